// The two ways a level is lost (a ball in the hole, no shots left), the revive
// offer at time scale 0, its three answers and the rewind after a revive. On a
// bonus level both losses are a win instead.
#include <cmath>

#include <fmt/format.h>

#include "chain/BallsEmitterController.h"
#include "chain/GameState.h"
#include "chain/Paths.h"
#include "chain/SphereController.h"
#include "core/DialogController.h"
#include "core/SoundManager.h"
#include "data/AppStateData.h"
#include "economy/LifeSO.h"
#include "economy/ReviveDataSO.h"
#include "economy/RevivePopupHelper.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "level/BallShooter.h"
#include "level/FooterBooster.h"
#include "level/LevelController.h"
#include "level/MainController.h"
#include "level/MissionDataSO.h"
#include "level/MissionsHandler.h"
#include "screens/LoseScreenHelper.h"
#include "screens/Menu.h"
#include "screens/MenuManager.h"
#include "screens/TutorialController.h"

namespace {
// The rewind sound's length sets how long the chains run back. The audio layer
// does not report clip lengths yet: this is the sound's authored length.
constexpr float REWIND_SOUND_SECONDS = 1.3f;
}  // namespace

void MainController::ResumeTimeScale() {
    // Whoever resumes sets 1 unless another pause still holds play.
    if (FooterBooster::gameplayPausedByPowerUp) return;
    if (DialogController* dialogs = DialogController::instance.get();
        dialogs && dialogs->IsDialogShowing(DialogType::Pause))
        return;
    if (engine::Time::timeScale() != 1.0f) engine::Time::SetTimeScale(1.0f);
}

bool MainController::SpendLifeForLoss(bool countLifeLost) {
    if (lossLifeSettled) return false;
    lossLifeSettled = true;
    LifeSO* lives = LifeSO::Get();
    if (!TutorialController::CheckIfPhaseCompleted(LIVES_TUTORIAL_PHASE)) {
        // Forgiven; leaving the game now must not take it after all.
        if (lives) lives->CanRemoveLifeInGameplay = false;
        return false;
    }
    if (lives) lives->RemoveLife();
    if (countLifeLost) {
        AppStateData data;
        ++data.lifeLostNumber;
        data.SaveData();
    }
    return true;
}

void MainController::OpenLoseScreen() {
    MenuManager* menus = MenuManager::Instance();
    if (!menus) return;
    const TutorialController* tutorial = TutorialController::Current();
    const bool instructions = tutorial && tutorial->currentPhase && !tutorial->CurrentStepHasNoInstructions();
    if (Menu* menu = menus->GetMenu(LOSE_SCREEN); menu && instructions)
        if (auto* screen = menu->gameObject()->GetComponent<LoseScreenHelper>()) screen->Tut_AdjustLowerButtons();
    menus->OpenMenu(LOSE_SCREEN, true, 100, true);
}

void MainController::IncreaseFallingHole() {
    ++holeArrivals;
    MissionsHandler* goals = missionsHandler.get();
    // The chains alone (tools, tests) have no goal to lose.
    if (!goals) return;
    // Once the goal is met, or while an offer is open or the level has ended, a
    // ball at the hole changes nothing: it would turn a won level into a loss
    // or open a second offer.
    if (status == Status::Completed || ReviveActive) return;
    if (goals && (goals->allMissionPartsCompleted || goals->missionFailed)) return;
    if (goals && goals->IsBonusLevel()) {
        isWin = true;
        OnAllBallsCleared.Invoke();
        StopAllSpheres();
        return;
    }
    if (numBallFallHoles++ == 0) {
        isWin = false;
        OnComplete(false);
    }
}

void MainController::CheckForRevivePopupWithShots() {
    MissionsHandler* goals = missionsHandler.get();
    if (status == Status::Completed || ReviveActive) return;
    if (goals && goals->IsBonusLevel()) {
        isWin = true;
        OnAllBallsCleared.Invoke();
        StopAllSpheres();
        return;
    }
    if (goals && goals->OnlyEggsMissionLeft()) {
        int rolling = 0;
        bool anyBall = false;
        for (const auto& chain : spheresControllers)
            if (chain) {
                rolling += static_cast<int>(chain->currentRollingEggs.size());
                anyBall = anyBall || chain->Count() > 0;
            }
        if (numPaths == 0 || !anyBall || rolling == goals->GetRemainingEggsCount()) {
            if (BallShooter* shooter = BallShooter::instance.get()) shooter->ForceDisableShot();
            return;
        }
    }
    // Out of shots is a loss: a win flag left from a cleared board must not end it as a win.
    isWin = false;
    if (numberOfRevives == 0) {
        OnComplete(false);
        return;
    }
    ChanceForRevive(true);
    --numberOfRevives;
}

void MainController::ChanceForRevive(bool reviveWithShots) {
    StopAllSpheres();
    MissionsHandler* goals = missionsHandler.get();
    const bool shotLimit = goals && goals->mission() && goals->mission()->HasShotLimit();
    const bool laterPaidRevive =
        !firstRevive && LevelController::GetUnlockLevel() > RevivePopupHelper::freeReviveLvl;
    lastRevivePopup = shotLimit || laterPaidRevive || reviveWithShots ? REVIVE_AND_SHOTS_POPUP : REVIVE_POPUP;

    engine::Time::SetTimeScale(0);
    numBallFallHoles = 0;
    status = Status::Playing;

    MenuManager* menus = MenuManager::Instance();
    Menu* popup = menus ? menus->GetMenu(lastRevivePopup) : nullptr;
    RevivePopupHelper* helper = popup ? popup->gameObject()->GetComponent<RevivePopupHelper>() : nullptr;
    if (helper) helper->Setup(shotLimit, firstRevive);
    if (menus) menus->OpenPopUpMenu(lastRevivePopup);
    ReviveActive = true;
    TutorialController::CheckFirebaseEventForAction(TutorialController::TutEventAction::REVIVE_SHOW, false);
    SoundManager::PlaySound(Sounds::REWIND_POPUP_APPEAR);

    const ReviveDataSO* data = helper && helper->reviveDataSO ? helper->reviveDataSO : ReviveDataSO::Get();
    averageDistanceLower = CalculateDistanceFromHole(data->percentBackwardLower);
    averageDistanceHigher = CalculateDistanceFromHole(data->percentBackwardHigher);
    firstRevive = false;
    if (!popup) {
        // No popup can answer: the offer is declined at once rather than left open at time scale 0.
        engine::Log::Warning(fmt::format("[level] no revive popup \"{}\"; the level ends", lastRevivePopup));
        OnComplete(true);
    }
}

float MainController::DistanceFromHole(const std::vector<engine::Vector3>& wp, int percent) {
    const int n = static_cast<int>(wp.size());
    if (n < 2) return 0;
    // In single precision, as the authored tables were tuned with it.
    int b = static_cast<int>((100.0f - static_cast<float>(percent)) / 100.0f * static_cast<float>(n));
    if (b < 1) b = 1;
    float d = 0;
    for (int k = n - 1; k >= b; --k)
        d += engine::Vector3::Distance(wp[static_cast<size_t>(k)], wp[static_cast<size_t>(k - 1)]);
    return d;
}

float MainController::CalculateDistanceFromHole(int percent) const {
    Paths* paths = Paths::instance.get();
    if (!paths || numPaths <= 0) return 0;
    float sum = 0;
    for (int i = 0; i < numPaths; ++i)
        sum += DistanceFromHole(paths->GetRawWaypoints(i), percent);
    return sum / static_cast<float>(numPaths);
}

void MainController::DoBackwardAfterRevive(bool percentLower, int shotsNumber) {
    ResumeTimeScale();
    ResumeAllSpheres();
    const float distance = percentLower ? averageDistanceLower : averageDistanceHigher;
    const float t = REWIND_SOUND_SECONDS > 0 ? REWIND_SOUND_SECONDS : DEFAULT_BACKWARD_TIME;
    Backward(t, distance / t);
    if (MissionsHandler* goals = missionsHandler.get()) goals->IncreaseShotsNumber(shotsNumber);
    SoundManager::PlaySound(Sounds::REWIND);
    ReviveActive = false;
    // The ball that fell emptied the board while the offer was open: the board is clear now.
    if (boardClearedDuringOffer) {
        boardClearedDuringOffer = false;
        DecideClearedBoard();
    }
}

void MainController::LevelFailedAfterRevive() {
    ResumeTimeScale();
    OnComplete(true);
}

void MainController::Backward(float overrideTime, float customBackwardSpeed) {
    for (const auto& emitter : ballsEmitters)
        if (emitter) emitter->EnableCollider();
    GameState::BeginBackwarding();
    for (const auto& chain : spheresControllers)
        if (chain) chain->BeginBackwarding(customBackwardSpeed);
    StartCoroutine(EndBackwardLater(overrideTime > 0 ? overrideTime : DEFAULT_BACKWARD_TIME));
}

engine::Routine MainController::EndBackwardLater(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    for (const auto& chain : spheresControllers)
        if (chain) chain->EndBackwarding();
    GameState::EndBackwarding();
    for (const auto& emitter : ballsEmitters)
        if (emitter) emitter->ReenableCollider();
}
