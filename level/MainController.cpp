#include "level/MainController.h"

#include <fmt/format.h>
#include <algorithm>

#include "chain/GameState.h"
#include "chain/NavigableSphereController.h"
#include "chain/Paths.h"
#include "chain/SphereController.h"
#include "core/DialogController.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "data/Attacks.h"
#include "level/BallShooter.h"
#include "level/InputControlsHandler.h"
#include "level/LevelController.h"
#include "level/MissionsHandler.h"

void MainController::Awake() {
    instance = this;
}

void MainController::OnDestroy() {
    if (instance.get() == this) instance.reset();
    // The level's seekers are gone with it.
    NavigableSphereController::ResetStatics();
}

void MainController::Start() {
    if (loadLevelOnStart) SetUpLevel();
}

void MainController::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape) || isWin || numBallFallHoles > 0) return;
    DialogController* dialogs = DialogController::instance.get();
    // An open pause dialog takes the key itself (it resumes play); a dialog that took it this frame keeps it.
    if (!dialogs || dialogs->BackKeyTakenThisFrame() || dialogs->IsDialogShowing(DialogType::Pause)) return;
    dialogs->ShowDialog(DialogType::Pause, DialogShow::REPLACE_CURRENT);
}

bool MainController::SetUpLevel() {
    int level = LevelController::GetCurrentLevel();
    std::optional<Attacks> loaded = Attacks::Load(level);
    if (!loaded) {
        engine::Log::Error(
            fmt::format("[level] level {} cannot be played: its file is missing or faulty", level));
        return false;
    }
    SetUpLevel(std::make_shared<const Attacks>(std::move(*loaded)));
    return true;
}

void MainController::SetUpLevel(std::shared_ptr<const Attacks> level) {
    SphereController::attacks = level;
    GameState::Init();
    GameState::pauseByItem = false;
    Sphere::ResetChangeColorIntervalForDifficulty();
    numCompletePaths = 0;
    numBallFallHoles = 0;
    isWin = false;
    status = Status::Playing;
    // Play input waits for the cannon to come into view.
    InputControlsHandler::allowInteraction = false;
    if (BallShooter* cannon = BallShooter::instance.get()) cannon->ShowDragon();

    Paths* paths = Paths::instance.get();
    if (!paths) paths = engine::GameObject::Create("Paths")->AddComponent<Paths>();
    paths->SetAuthoredPaths(level->paths);

    numPaths = std::min(level->numPaths, paths->GetNumberOfPaths());
    spheresControllers.clear();
    for (int i = 0; i < numPaths; ++i) {
        auto* go = engine::GameObject::Create(fmt::format("SphereController_{}", i));
        auto* chain = go->AddComponent<SphereController>();
        chain->index = i;
        chain->leaderBeginSpeed = level->startingSpeed;
        chain->secondsToReachDefaultSpeed = level->secondsToReachDefaultSpeed;
        spheresControllers.push_back(chain);
    }
    // The goal display that flies the goal into the header is not in the scene yet.
    MissionsHandler::missionArrivedToHeader = true;
}

int MainController::GetTotalBalls() const {
    int total = 0;
    for (const auto& chain : spheresControllers)
        if (chain) total += chain->Count();
    return total;
}

void MainController::OnCompletePath(int /*pathIndex*/) {
    ++numCompletePaths;
    if (numCompletePaths == numPaths) {
        isWin = true;
        OnAllBallsCleared.Invoke();
    }
}

void MainController::SetCompleteTime(float time) {
    completeTime = std::max(completeTime, time);
}

void MainController::GiveCompliment(engine::Vector3 /*beginPosition*/, int bonusScore, bool /*endLevel*/) {
    score += bonusScore;
}

void MainController::IncreaseFallingHole() {
    if (numBallFallHoles++ == 0) {
        isWin = false;
        engine::Log::Info("[level] a ball reached the hole");
    }
}
