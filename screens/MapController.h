#pragma once
// The map scene's controller: the scene's entry (map analytics on, the unlock
// level read, objects hidden at chosen unlock levels), the development
// controls, and the statics that time the rate step of the map-entry chain.
#include <string>
#include <vector>

#include "core/BaseController.h"
#include "engine/Object.h"

class Rewardable;

namespace engine {
class Text;
}

class MapController : public BaseController {
public:
    static constexpr const char* GAMEPLAY_SCENE = "Main";
    static constexpr const char* HOME_SCREEN = "HomeScreen";
    static constexpr const char* DIFFICULTY_KEY = "dynamicLevelDiffIndex";
    static constexpr int DEFAULT_DIFFICULTY = 3;
    static constexpr int MAX_DIFFICULTY = 6;
    static constexpr int MANUAL_COINS = 2000;

    static inline int levelRate = 14;
    static inline int levelRateModulo = 10;
    static inline int minTimeRate = 0;
    // How many times the shortest special offer was shown from the map in this run.
    static inline int shortestOffer = 0;

    struct ObjectDisablerPerLevel {
        int unlockedLevel = 0;
        std::vector<engine::Ref<engine::GameObject>> objects;
        // Switches the objects off when the unlock level is exactly this entry's.
        void DisableObjects(int unlockLevel) const;
    };
    std::vector<ObjectDisablerPerLevel> objectsToDisablePerLevel;

    // Development controls, shown in the development mode only.
    engine::Ref<engine::GameObject> manualUnlockLevelInputField, manualSetDifficulty, labelDiffHolder,
        manualAddCoinsButton;
    engine::Ref<engine::Text> currentDifficultyLabel;

    int unlockLevel = 1;

    // The rate step of the map-entry chain: the game is not rated, the unlocked
    // level is levelRate or a later multiple of levelRateModulo, and more than
    // minTimeRate seconds have passed since the last "remind me later".
    static bool RatePopupDue();
    // Opens "RatePopup" when it is due; true when it did.
    static bool OpenRatePopupIfDue();

    // Loads the gameplay scene.
    void OpenLevel();
    void OpenShop() {}
    void CheckAndEnableHomeScreen();
    // Development controls: a whole number becomes the unlock level; the
    // difficulty step is clamped to 0..6, shown and saved at once.
    void OnManualUnlockLevelInputFieldValueChanged(const std::string& text);
    void OnManualSetDifficultyInputFieldValueChanged(const std::string& text);
    void ButtonClick_ManualAddCoins(Rewardable* coins);

    void Awake() override;
    void Start() override;
};
