/*
 * Runs the popup shown after a lost level: it lists which mission parts were met, colours the
 * header by difficulty and handles the two ways out. Opening sets up the slots, styles the header,
 * then shows a try-again offer, either directly or through the win-streak helper. Leaving by
 * either button locks both, schedules the scene change and then asks for an interstitial; trying
 * again with no lives left opens the out-of-lives screen instead and locks nothing.
 */
#include "screens/LevelFailedPopupHelper.h"

#include "core/LanguageHelper.h"
#include "core/SceneController.h"
#include "core/SoundManager.h"
#include "core/Timer.h"
#include "data/AppStateData.h"
#include "economy/AdsManager.h"
#include "economy/LifeSO.h"
#include "economy/OnLoseOffersController.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/LevelAnalytics.h"
#include "level/LevelController.h"
#include "level/LevelDifficultySO.h"
#include "level/MainController.h"
#include "level/MissionDataSO.h"
#include "progression/EventMissionsControllerGameplay.h"
#include "progression/WinStreakConfigSO.h"
#include "progression/WinStreakProgressHelper.h"
#include "screens/HeaderController.h"
#include "screens/LossScreens.h"
#include "screens/TutorialController.h"
#include "screens/TutorialEvents.h"

namespace {

// Null for a missing row or an index past its last child, so a row with fewer children is filled
// as far as it goes.
engine::GameObject* Child(engine::Transform* row, int index) {
    return row && index < row->childCount() ? row->GetChild(index)->gameObject() : nullptr;
}

template <class T>
T* ChildComponent(engine::Transform* row, int index) {
    engine::GameObject* go = Child(row, index);
    return go ? go->GetComponent<T>() : nullptr;
}

void SetText(engine::Text* text, const std::string& value) {
    if (text) text->text = value;
}

void SetActive(engine::Transform* t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}

}  // namespace

void LevelFailedPopupHelper::Awake() {
    MissionsBoostersHelperBase::Awake();
    if (!lifeSO) lifeSO = LifeSO::Get();
    if (!levelDifficulty) levelDifficulty = LevelDifficultySO::Get();
    if (!onLoseOffersController) onLoseOffersController = engine::FindObjectOfType<OnLoseOffersController>();
    // The listeners hold a checked reference rather than a bare this, so a click that arrives
    // after the popup is destroyed does nothing.
    engine::Ref<LevelFailedPopupHelper> self(this);
    if (tryAgainButton)
        tryAgainButton->onClick.AddListener([self] {
            if (self) self->ButtonClicked_TryAgain();
        });
    if (closeButton)
        closeButton->onClick.AddListener([self] {
            if (self) self->ButtonClicked_Close();
        });
}

// Rows are the holder's children, matched to mission parts by index: with 2 parts and 4 rows the
// last two are switched off, and without a mission all are. Parts beyond the last row are not
// shown. In a row, child 0 is the label, 1 the normal icon, 2 the value and 3 the larger icon, so
// their order in the scene matters.
void LevelFailedPopupHelper::SetupMission(const MissionDataSO* mission, const std::vector<bool>& completed) {
    engine::Transform* holder = missionPartsHolder ? missionPartsHolder->transform() : nullptr;
    if (!holder) return;
    const int parts = mission ? mission->MissionParts() : 0;
    for (int i = 0; i < holder->childCount(); ++i) {
        engine::Transform* row = holder->GetChild(i);
        row->gameObject()->SetActive(i < parts);
        if (i >= parts) continue;
        const std::string icon = mission->GetIcon(i);
        SetActive(Child(row, 1) ? Child(row, 1)->transform() : nullptr, !mission->useLargerIcon);
        SetActive(Child(row, 3) ? Child(row, 3)->transform() : nullptr, mission->useLargerIcon);
        if (auto* image = ChildComponent<engine::Image>(row, mission->useLargerIcon ? 3 : 1)) image->sprite = icon;
        std::string label;
        std::string value;
        // A boss part reads "Defeat" with the translated target beside it. Clear-all and survive
        // parts keep an empty label and show the target as the value. Other kinds show the target
        // as the label and the raw amount as the value.
        switch (mission->GetMissionType(i)) {
            case MissionType::BOSS:
                label = LanguageHelper::GetTranslation("Defeat");
                value = LanguageHelper::GetTranslation(mission->GetTarget(i));
                break;
            case MissionType::CLEAR_ALL:
            case MissionType::SURVIVE:
                value = mission->GetTarget(i);
                break;
            default:
                label = mission->GetTarget(i);
                value = std::to_string(mission->GetRawAmount(i));
                break;
        }
        SetText(ChildComponent<engine::Text>(row, 0), label);
        SetText(ChildComponent<engine::Text>(row, 2), value);
        // The size test comes first because completed may be shorter than the mission; a part with
        // no entry counts as failed.
        const bool done = i < static_cast<int>(completed.size()) && completed[static_cast<size_t>(i)];
        SetActive(row->Find("Checkmark"), done);
        SetActive(row->Find("Failed"), !done);
    }
}

// Gives the level whose difficulty counts: with a threshold of 100 and randomLvl at 42, level 100
// gives 100 and level 101 gives 42.
int LevelFailedPopupHelper::StyledLevel(int currentLevel) {
    return currentLevel > EventMissionsControllerGameplay::fromWhichLevelToLoadRandomLevels
               ? EventMissionsControllerGameplay::randomLvl
               : currentLevel;
}

const char* LevelFailedPopupHelper::TitleKey(LevelDifficulty::LevelDiffcultyEnum difficulty) {
    switch (difficulty) {
        case LevelDifficulty::LevelDiffcultyEnum::Hard: return "Hard Level ###";
        case LevelDifficulty::LevelDiffcultyEnum::UltraHard: return "Ultra Hard Level ###";
        default: return "Level ###";
    }
}

void LevelFailedPopupHelper::StyleHeader() {
    using D = LevelDifficulty::LevelDiffcultyEnum;
    const int current = LevelController::GetCurrentLevel();
    const int styled = StyledLevel(current);
    const LevelDifficulty* row = levelDifficulty ? levelDifficulty->ForLevel(styled) : nullptr;
    // No table or no row means Normal, which keeps colours null and so leaves the header's colours
    // as they were.
    const D difficulty = row ? row->levelDiffculty : D::Normal;
    // A boss tag colours only a designed level; a replay level keeps the plain look.
    const bool designed = current <= EventMissionsControllerGameplay::fromWhichLevelToLoadRandomLevels;
    const engine::Color* colours = nullptr;
    if (levelDifficulty) {
        const LevelDifficultySO& d = *levelDifficulty;
        if (difficulty == D::Hard) colours = &d.hardColorHeader;
        else if (difficulty == D::UltraHard) colours = &d.ultraHardColorHeader;
        else if (difficulty == D::Boss && designed) colours = &d.bossColorHeader;
    }
    if (colours) {
        const LevelDifficultySO& d = *levelDifficulty;
        // The last branch of both choices can only be boss, as colours is set for hard, ultra hard
        // and boss alone.
        const engine::Color x = difficulty == D::Hard ? d.hardColorX : difficulty == D::UltraHard ? d.ultraHardColorX : d.bossColorX;
        const engine::Color outline = difficulty == D::Hard        ? d.headerOutlineColorHard
                                      : difficulty == D::UltraHard ? d.headerOutlineColorUltraHard
                                                                   : d.headerOutlineColorBoss;
        if (headerImage) headerImage->color = *colours;
        if (headerXimage) headerXimage->color = x;
        if (headerImageOutline) {
            headerImageOutline->color = outline;
            headerImageOutline->gameObject()->SetActive(true);
        }
    }
    // The title carries the player's own level number, not that of the replay level that set the
    // difficulty.
    if (levelName)
        levelName->text = LanguageHelper::ReplaceNumber(
            LanguageHelper::GetTranslation(TitleKey(difficulty)), current);
    RecommendSlots(row ? row->helpfulBoosters : LevelDifficulty::HelpfulBoosters::None);
}

void LevelFailedPopupHelper::OnMenuOpened() {
    InitSlots();
    StyleHeader();
    LossScreens::SendLoseTutorialEvents();
    if (!onLoseOffersController) onLoseOffersController = engine::FindObjectOfType<OnLoseOffersController>();
    engine::Ref<OnLoseOffersController> offers = onLoseOffersController;
    auto showOffer = [offers] {
        if (offers) offers->ShowTryAgainOffer();
    };
    WinStreakProgressHelper* streak = winStreakProgressHelper.get();
    // The offer goes to the streak helper as a callback. It is shown from here only without a
    // helper or when HandleLoseScreen returns false; a true result leaves the call to the helper.
    if (!streak || !streak->HandleLoseScreen(showOffer)) showOffer();
}

void LevelFailedPopupHelper::OnMenuClosed() {
    if (onLoseOffersController) onLoseOffersController->HideTryAgainOffer();
}

void LevelFailedPopupHelper::LockButtons() {
    // Once this is set both handlers return at once, so a second click cannot schedule another
    // scene change or ask for another ad.
    leaving_ = true;
    if (tryAgainButton) tryAgainButton->interactable = false;
    if (closeButton) closeButton->interactable = false;
}

void LevelFailedPopupHelper::ButtonClicked_TryAgain() {
    if (leaving_) return;
    SoundManager::PlaySound(Sounds::BUTTON_CLICK);
    // Tested before LockButtons, so that both buttons still work after the out-of-lives screen has
    // been opened.
    if (LossScreens::OutOfLives(lifeSO)) {
        OpenOutOfLives(specialOfferOutOfLivesShow);
        return;
    }
    LockButtons();
    Timer::Schedule(this, LEAVE_DELAY, [] {
        if (SceneController* scenes = SceneController::Instance()) scenes->LoadSceneWithTransition("Main");
    });
    const AppStateData data;
    // Without a main controller the event reports DEFAULT_DIFFICULTY_STEP.
    const MainController* main = MainController::instance.get();
    LevelAnalytics::LogEventMulti(
        "Level_Restart",
        {{"restarted_level_no", LevelController::GetCurrentLevel()},
         {"coins_current", LossScreens::HeaderCoins()},
         {"difficulty", main ? main->dynamicLevelDiffIndex_Analytics : MainController::DEFAULT_DIFFICULTY_STEP},
         {"precise_shot", data.preciseShotUsingStatus},
         {"protector", data.protectorUsingStatus},
         {"spinner", data.spinnerUsingStatus},
         {"streak_level", WinStreakConfigSO::WinStreakIndexBeforeLevelFailed}});
    LossScreens::ShowInterstitial(LossScreens::InterstitalEnum::LoseRestart);
}

// Unlike trying again, leaving for the map does not depend on the lives left, so they are not
// checked.
void LevelFailedPopupHelper::ButtonClicked_Close() {
    if (leaving_) return;
    SoundManager::PlaySound(Sounds::BUTTON_CLICK);
    LockButtons();
    Timer::Schedule(this, LEAVE_DELAY, [] { LossScreens::LoadMap(); });
    LossScreens::ShowInterstitial(LossScreens::InterstitalEnum::LoseHome);
}
