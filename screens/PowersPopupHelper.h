#pragma once
// The level-start popup "MissionsBoostersPopup": the level's title coloured by
// its difficulty, the rows of its goal, the three pre-play booster slots with
// the ones the level recommends marked, and the win-streak crate. Play starts
// the level while a life is left; out of lives it opens the lives popup or,
// every few times, the out-of-lives offer.
#include <string>

#include "engine/Object.h"
#include "level/LevelDifficulty.h"
#include "level/MissionsBoostersHelperBase.h"

class LevelDifficultySO;
class MissionDataSO;
class WinStreakProgressHelper;

namespace engine {
class Button;
class Image;
}  // namespace engine

class PowersPopupHelper : public MissionsBoostersHelperBase {
public:
    static constexpr const char* POPUP_NAME = "MissionsBoostersPopup";
    static constexpr const char* LIVES_POPUP = "LivesPopup";
    static constexpr float ROWS_OFF_DELAY = 0.35f;  // game time after closing
    // Goal row children, by index.
    static constexpr int ROW_LABEL = 0, ROW_ICON = 1, ROW_VALUE = 2, ROW_LARGE_ICON = 3;

    LevelDifficultySO* levelDifficulty = nullptr;
    engine::Ref<engine::Image> headerImage, headerXimage, headerImageOutline;
    engine::Ref<engine::Button> playButton;
    MissionDataSO* defaultMission = nullptr;
    engine::Ref<WinStreakProgressHelper> winStreakProgressHelper;
    bool specialOfferOutOfLivesShow = false;

    // Whether a slot of this recommendation is marked (slot 0 precise shot, 1 protector, 2 spinner).
    static bool Recommends(LevelDifficulty::HelpfulBoosters helpful, int slot);
    // The out-of-lives tap shows the offer rather than the lives popup: the count
    // is a multiple of the modulus (a modulus of 0 or less takes only a count of 0).
    static bool OutOfLivesOfferDue(int outOfLives, int modulus);

    void Awake() override;
    void OnPopupOpened();
    void OnPopupClosed();
    void LoadMission(int level);
    void ButtonClicked_Play();
    void BoosterUnlocking() override;
    void BoosterUnlocked() override;

private:
    // The goal shown for `level`; past the threshold the replay level's, drawn
    // anew (a bounded number of times) while it is a boss or bonus level or has no file.
    const MissionDataSO* GoalFor(int level);
    const MissionDataSO* DesignedGoal(int level, bool* levelFound);
    void ShowRows(const MissionDataSO& goal);
    void StyleHeader(const LevelDifficulty* row, int unlockLevel);
    void SetPlayInteractable();

    // Slots that have reported an unlock begun and not yet ended (a slot closed
    // mid-unlock reports the end), so Play waits for every one of them.
    int unlockingSlots_ = 0;
};
