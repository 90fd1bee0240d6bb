#pragma once
// The level-failed popup ("LevelFailedPopup"): the lost level's goal with each
// part ticked or crossed, its title coloured by difficulty, the three pre-play
// boosters for the next try, the win streak emptied and the try-again offer.
// Try again restarts the level (or asks for lives), close returns to the map.
#include <string>
#include <vector>

#include "engine/Object.h"
#include "level/LevelDifficulty.h"
#include "level/MissionsBoostersHelperBase.h"

class LevelDifficultySO;
class LifeSO;
class MissionDataSO;
class OnLoseOffersController;
class WinStreakProgressHelper;
namespace engine {
class Image;
}

class LevelFailedPopupHelper : public MissionsBoostersHelperBase {
public:
    static constexpr const char* MENU_NAME = "LevelFailedPopup";
    // Waited before the scene change, so the click is heard.
    static constexpr float LEAVE_DELAY = 0.1f;

    LevelDifficultySO* levelDifficulty = nullptr;
    engine::Ref<engine::Image> headerImage;
    engine::Ref<engine::Image> headerXimage;
    engine::Ref<engine::Image> headerImageOutline;
    engine::Ref<engine::Button> tryAgainButton;
    engine::Ref<engine::Button> closeButton;
    LifeSO* lifeSO = nullptr;
    engine::Ref<WinStreakProgressHelper> winStreakProgressHelper;
    engine::Ref<OnLoseOffersController> onLoseOffersController;
    // The out-of-lives offer was shown from this popup in this scene.
    bool specialOfferOutOfLivesShow = false;

    void Awake() override;

    // Fills the goal rows; one completion flag per goal part. Called before the popup opens.
    void SetupMission(const MissionDataSO* mission, const std::vector<bool>& completed);
    void OnMenuOpened();
    void OnMenuClosed();
    void ButtonClicked_TryAgain();
    void ButtonClicked_Close();

    // The difficulty row that styles the popup: the level played, or the replay
    // level standing in for it past the designed levels.
    static int StyledLevel(int currentLevel);
    // The title's key for a difficulty.
    static const char* TitleKey(LevelDifficulty::LevelDiffcultyEnum difficulty);

private:
    void StyleHeader();
    // Both buttons go dead once one has sent the player on.
    void LockButtons();
    bool leaving_ = false;
};
