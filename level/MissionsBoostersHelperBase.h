#pragma once
// The base of the two popups that show a level's goal and its pre-play
// boosters outside play (the level-start popup and the level-failed popup):
// the boosters' info button, and the booster slots told of app pauses and of
// the popup's end.
#include <array>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "level/LevelDifficulty.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class PrePlayBoosterHelper;

class MissionsBoostersHelperBase : public engine::Behaviour {
public:
    static constexpr const char* BOOSTERS_INFO_POPUP = "BoostersInfoPopup";
    static constexpr const char* LIVES_POPUP = "LivesPopup";

    engine::Ref<engine::Text> levelName;
    engine::Ref<PrePlayBoosterHelper> boosterHelper1;
    engine::Ref<PrePlayBoosterHelper> boosterHelper2;
    engine::Ref<PrePlayBoosterHelper> boosterHelper3;
    engine::Ref<engine::Button> boosterInfoButton;
    engine::Ref<engine::GameObject> missionPartsHolder;

    // The creation step; derived popups run it first in theirs.
    void Awake() override;
    void ButtonClicked_Info();
    // A slot's unlock animation is pending, and has finished.
    virtual void BoosterUnlocking() {}
    virtual void BoosterUnlocked() {}

    // Which of the three slots (precise shot, protector, spinner) a recommendation marks.
    static std::array<bool, 3> RecommendedSlots(LevelDifficulty::HelpfulBoosters helpful);
    // Out of lives: the lives popup or, on every outOfLivesModulus-th shortage and
    // at most once per scene (offerShown), the out-of-lives offer.
    static void OpenOutOfLives(bool& offerShown);
    // Gives each slot this popup as its owner.
    void InitSlots();
    // Marks the slots the level's row recommends.
    void RecommendSlots(LevelDifficulty::HelpfulBoosters helpful);

    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    template <class F>
    void EachSlot(F f) const;
};
