#pragma once
// The lose screen ("LoseScreen"), for levels that ask for it instead of the
// level-failed popup: the level, the life it cost, and the coins the level had
// earned, a share of which a rewarded video wins back. Restart plays the level
// again (or asks for lives); the map button leaves.
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class LifeSO;
namespace engine {
class Animator;
class Button;
class Text;
}  // namespace engine

class LoseScreenHelper : public engine::Behaviour {
public:
    static constexpr const char* MENU_NAME = "LoseScreen";
    static constexpr const char* YOU_COULD_HAVE_WON = "YouCouldHaveWonText";
    // Waited after the press before the video is asked for, so its click animation plays.
    static constexpr float REGAIN_DELAY = 1.0f;

    LifeSO* lifeSO = nullptr;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::GameObject> youCouldHaveWonText;
    // Its first child carries the coin amount text.
    engine::Ref<engine::GameObject> coinsHolder;
    engine::Ref<engine::Button> buttonRegainCurrency;
    engine::Ref<engine::Text> regainPercentText;
    engine::Ref<engine::Animator> menuAnimator;
    int percentToRegain = 20;
    engine::Ref<engine::GameObject> buttonMap;
    engine::Ref<engine::GameObject> buttonRestart;
    engine::Ref<engine::Button> buttonRestartNew;
    engine::Ref<engine::Button> buttonMapButton;
    engine::Ref<engine::GameObject> heart;
    // The screen offers no coins.
    bool noGainingCurrencyActive = false;
    engine::Ref<engine::GameObject> failedAnimationHolderEN;
    engine::Ref<engine::GameObject> failedAnimationHolderOther;
    int coinsReward = 0;
    // The coins a watched video won back (0 until then).
    int coinsRegained = 0;

    void Start() override;
    void OnMenuOpened();
    void ButtonClicked_RegainCurrency();
    void HandleReward();
    void GiveReward();
    void ButtonClicked_RestartNew();
    void ButtonClicked_Map();
    void DisableCurrencyElements();
    void Tut_AdjustLowerButtons();
    // The share a video wins back, rounded up.
    int RegainedCoins() const;
    float FinalCoinsReward() const { return static_cast<float>(coinsReward) * static_cast<float>(percentToRegain) / 100.0f; }

private:
    engine::Routine HandleRewardLater();
    engine::Text* CoinsAmountText() const;
    bool leaving_ = false;
};
