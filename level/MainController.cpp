/*
 * Runs a level from its data to its result. SetUpLevel loads the table, adjusts it and freezes it
 * in `attacks`, from which CreateChains builds a chain for each path in play. Finished paths are
 * counted in OnCompletePath, and the last one leads either to a win or, a second later, to a check
 * for a lost level. OnComplete turns isWin into the win, the revive offer or the loss and saves
 * the outcome, so isWin must be right before it is called. Set-up closes the input gate, and
 * AllowInteraction opens it again.
 */
#include "level/MainController.h"

#include <algorithm>
#include <sstream>

#include <fmt/format.h>

#include "chain/GameState.h"
#include "chain/NavigableSphereController.h"
#include "chain/Paths.h"
#include "chain/SphereController.h"
#include "core/DialogController.h"
#include "core/RemoteConfigDefaultValuesHelper.h"
#include "core/ScoreNumber.h"
#include "core/Timer.h"
#include "data/AppStateData.h"
#include "data/Attacks.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "level/BallShooter.h"
#include "level/InputControlsHandler.h"
#include "level/LevelAnalytics.h"
#include "level/LevelController.h"
#include "level/LevelDifficultySO.h"
#include "level/MissionDataSO.h"
#include "level/MissionsHandler.h"
#include "level/PowerOnBallsSO.h"
#include "progression/EventMissionsControllerGameplay.h"
#include "progression/WinStreakConfigSO.h"
#include "economy/LifeSO.h"
#include "screens/HeaderController.h"
#include "screens/BackButtonLogic.h"
#include "screens/MenuManager.h"
#include "screens/TutorialController.h"
#include "screens/TutorialHelper_CheckPhases.h"
#include "screens/WinScreenHelper.h"

namespace {

// Falls back on the saved total when no header is on screen, so that the analytics have a coin
// count either way.
int CoinsCurrent() {
    if (HeaderController* header = HeaderController::Instance()) return header->CurrentCoins();
    return engine::PlayerPrefs::GetInt("TotalCoins", 0);
}

}  // namespace

// --- the level's start ---------------------------------------------------------

void MainController::Awake() {
    instance = this;
    AppStateData::IsMapScene = false;
    // An asset assigned beforehand is kept; the shared one only fills the gap.
    if (!levelDifficultyData) levelDifficultyData = LevelDifficultySO::Get();
    ReadDifficultyStep();
    SubscribeLevelEffects();
}

void MainController::OnDestroy() {
    RestoreLevelData();
    // A shot or a gap closing cut off by the level's end leaves its play state
    // behind; the next scene starts from Normal.
    GameState::Init();
    // The statics are let go only if they still belong to this controller. If another one has
    // already put its own table or itself there, clearing them would pull the data from under the
    // new level.
    if (SphereController::attacks == attacks) SphereController::attacks.reset();
    attacks.reset();
    if (instance.get() == this) instance.reset();
    // The level's seekers are gone with it.
    NavigableSphereController::ResetStatics();
}

void MainController::Start() {
    if (loadLevelOnStart) SetUpLevel();
}

void MainController::Update() {
    // The key opens the pause dialog only in undisturbed play: not during a revive offer, not once
    // the level is won, and not after a ball has gone into a hole, when the end may be under way.
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape) || status != Status::Playing || ReviveActive ||
        isWin || numBallFallHoles > 0)
        return;
    DialogController* dialogs = DialogController::instance.get();
    // An open pause dialog takes the key itself (it resumes play); a dialog that took it this frame keeps it.
    if (!dialogs || dialogs->BackKeyTakenThisFrame() || dialogs->IsDialogShowing(DialogType::Pause)) return;
    // An open menu takes the key (the back stack closes it), and so does one still animating.
    if (BackButtonLogic::disableGlobalBackButton) return;
    if (BackButtonLogic* back = BackButtonLogic::Instance();
        back && (back->IsStackValidNoInvoke() || back->TookBackKeyThisFrame()))
        return;
    dialogs->ShowDialog(DialogType::Pause, DialogShow::REPLACE_CURRENT);
}

bool MainController::SetUpLevel() {
    // Both values are static and outlive the level. OnMissionCompleted leaves pauseByItem set, so
    // without this reset the next level would begin paused.
    PowerOnBallsSO::spawnIntervalDynamic = PowerOnBallsSO::SPAWN_INTERVAL;
    GameState::pauseByItem = false;

    // Past the threshold the game replays randomly chosen earlier levels; the
    // title, the analytics and the replay rule keep the current level.
    level = LevelController::GetCurrentLevel();
    // Only `level` is swapped. With a threshold of 100 and a current level of 120, the table of
    // randomLvl is loaded while LevelController still says 120.
    if (level > EventMissionsControllerGameplay::fromWhichLevelToLoadRandomLevels)
        level = EventMissionsControllerGameplay::randomLvl;

    TutorialController::Initialize(level, -1);
    const TutorialPhaseSO* phase = TutorialController::RunningPhase();
    const bool tutorial = phase && phase->hasTutorialLevel;
    std::optional<Attacks> loaded = Attacks::Load(level, tutorial);
    // Leaves before `attacks` or the chains are touched; the caller learns of it from the false
    // result.
    if (!loaded) {
        engine::Log::Error(
            fmt::format("[level] level {} cannot be played: its file is missing or faulty", level));
        return false;
    }
    Attacks& a = *loaded;

    // The remote row changes the loaded table before the goal and the difficulty step are worked
    // out, so both start from the remote values.
    if (auto rows = RemoteConfigDefaultValuesHelper::remoteLevelsData)
        if (const Level* row = rows->GetLevel(level)) row->ApplyTo(a);

    MissionsHandler* goals = missionsHandler.get();
    // The order matters: the goal is assigned first, then the difficulty step is applied, and only
    // then is the goal set up, so that it takes in what the step changed. A level that ignores
    // dynamic difficulty skips just the middle part.
    if (goals) goals->AssignMission(MissionDataSO::Load(a.mission));
    if (!a.ignoreDynamicDifficulty) ApplyDifficultyStep(a);
    if (goals) goals->SetupMissionAfterDynamicDifficulty();
    pointsForSpawnPowerOnBalls = a.pointsForSpawnPowerOnBalls;

    const int area = GetActiveAreaFromPrefs();
    engine::Log::Info(fmt::format("[level] level {} in area {}", level, area));

    // From here on the table is const and shared. `loaded` has been moved from, so `a` must not be
    // read below this line; use `attacks`.
    attacks = std::make_shared<const Attacks>(std::move(a));
    CreateChains(*attacks);
    InputControlsHandler::allowInteraction = false;
    // For example, a starting speed of 5, a speed of 1 and 2 seconds give (5 - 1) * 2 + 1 = 9
    // seconds. The cannon is looked up when the timer fires, so one that is gone by then is simply
    // skipped.
    const float entrance =
        (attacks->startingSpeed - attacks->speed) * attacks->secondsToReachDefaultSpeed + 1.0f;
    Timer::Schedule(this, entrance, [] {
        if (BallShooter* shooter = BallShooter::instance.get()) shooter->ShowDragon();
    });
    progressMax = static_cast<float>(attacks->score);
    if (ScoreNumber* counter = ScoreNumber::instance.get(); counter && counter->progress)
        counter->progress->maxProgress = progressMax;
    GameState::Init();
    LevelAnalytics::UserInventoryLogEvent("level_started");
    LogLevelStarted();
    const auto* phaseCheck = gameObject()->GetComponent<TutorialHelper_CheckPhases>();
    // True only when the object carries the phase check and that phase is still to be completed;
    // without the component currency is available.
    CurrencyUnavailable = phaseCheck && !phaseCheck->CheckIfPhaseCompleted();
    StartLevelSchedules();
    return true;
}

// Starts a level from a table the caller already has. The table is used as it is: no remote
// values, goal, difficulty step, start events or level schedules.
void MainController::SetUpLevel(std::shared_ptr<const Attacks> levelInHand) {
    attacks = levelInHand;
    GameState::Init();
    GameState::pauseByItem = false;
    status = Status::Playing;
    // Play input waits for the cannon to come into view.
    InputControlsHandler::allowInteraction = false;
    if (BallShooter* cannon = BallShooter::instance.get()) cannon->ShowDragon();
    CreateChains(*levelInHand);
    // No goal display flies in: the first wave may start.
    MissionsHandler::missionArrivedToHeader = true;
}

void MainController::CreateChains(const Attacks& a) {
    // Takes the member, not the parameter, so callers must store the table in `attacks` first. It
    // is set before the chains are made, since they share it through this static.
    SphereController::attacks = attacks;
    Sphere::ResetChangeColorIntervalForDifficulty();
    if (colorChangeTimeAdded != 0) Sphere::AddChangeColorIntervalForDifficulty(colorChangeTimeAdded);
    numCompletePaths = 0;
    numBallFallHoles = 0;
    isWin = false;
    status = Status::Playing;
    // Play input waits for the cannon to come into view.
    InputControlsHandler::allowInteraction = false;
    if (BallShooter* cannon = BallShooter::instance.get()) cannon->ShowDragon();

    Paths* paths = Paths::instance.get();
    if (!paths) paths = engine::GameObject::Create("Paths")->AddComponent<Paths>();
    paths->SetAuthoredPaths(a.paths);

    // A table that asks for 3 paths when 2 exist plays with 2. OnCompletePath waits for exactly
    // numPaths finished paths, so a count that is too high would leave the level without an end.
    numPaths = std::min(a.numPaths, paths->GetNumberOfPaths());
    // A level set up again replaces the chains of the one before: they stop now (their waves
    // with them) and go, with their balls, at the end of the frame.
    for (const auto& old : spheresControllers) {
        SphereController* chain = old.get();
        if (!chain) continue;
        chain->SetEnabled(false);
        chain->StopAllCoroutines();
        for (Sphere* ball : chain->spheres)
            engine::Destroy(ball->gameObject());
        // The chains may share one holder object, which the new chains use too.
        if (chain->gameObject() == sphereControllersObject.get())
            engine::Destroy(chain);
        else
            engine::Destroy(chain->gameObject());
    }
    // The old chains exist until the end of the frame. Left in the list, they would still be
    // counted by GetTotalBalls and would stand ahead of the new ones.
    spheresControllers.clear();
    for (int i = 0; i < numPaths; ++i) {
        // With a holder object set, all chains become components of that one object; otherwise
        // each gets its own. The clean-up above relies on this difference.
        engine::GameObject* go = sphereControllersObject.get();
        if (!go) go = engine::GameObject::Create(fmt::format("SphereController_{}", i));
        auto* chain = go->AddComponent<SphereController>();
        chain->index = i;
        chain->leaderBeginSpeed = a.startingSpeed;
        chain->secondsToReachDefaultSpeed = a.secondsToReachDefaultSpeed;
        spheresControllers.push_back(chain);
    }
}

// Finds the active area in a saved text of entries split by '#', each with an id, '$', a state
// and, after an optional '@', more data that is ignored. "1$2@x#3$Active@y" gives 3: the first
// entry's state is 2, the second one's is "Active". The first active entry wins, and area 1 is the
// answer when nothing is saved or nothing is active.
int MainController::GetActiveAreaFromPrefs() {
    constexpr int ACTIVE = 1;
    if (!engine::PlayerPrefs::HasKey("BuildSystem")) return 1;
    std::stringstream entries(engine::PlayerPrefs::GetString("BuildSystem", ""));
    for (std::string entry; std::getline(entries, entry, '#');) {
        std::string head = entry.substr(0, entry.find('@'));
        size_t dollar = head.find('$');
        if (dollar == std::string::npos) continue;
        std::string idText = head.substr(0, dollar), state = head.substr(dollar + 1);
        int id = 0;
        // At most eight digits are accepted, which always fits an int, so std::stoi can't throw on
        // a damaged entry; such an entry is passed over.
        bool idOk = !idText.empty() && idText.size() < 9 &&
                    std::all_of(idText.begin(), idText.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!idOk) continue;
        id = std::stoi(idText);
        if (state == "Active" || state == std::to_string(ACTIVE)) return id;
    }
    return 1;
}

// --- play -------------------------------------------------------------------------

int MainController::GetTotalBalls() const {
    int total = 0;
    // Chains that have been destroyed count as empty.
    for (const auto& chain : spheresControllers)
        if (chain) total += chain->Count();
    return total;
}

void MainController::OnCompletePath(int /*pathIndex*/) {
    ++numCompletePaths;
    // An exact match, so the decision is made once: with 2 paths the first call returns here and
    // the second goes on.
    if (numCompletePaths != numPaths) return;
    // The last ball fell into the hole: the offer that it opened decides first.
    if (ReviveActive) {
        // Only noted here, so that the board is not decided while the player is still choosing.
        boardClearedDuringOffer = true;
        return;
    }
    DecideClearedBoard();
}

void MainController::DecideClearedBoard() {
    MissionsHandler* goals = missionsHandler.get();
    // A cleared board wins only a goal that is won by clearing it; on other goals
    // a win flag set here would stay behind and turn a later loss into a win.
    const bool clearingWins =
        !goals || goals->HasPart(MissionType::CLEAR_ALL) || goals->HasPart(MissionType::BONUS_LEVEL);
    if (clearingWins) {
        // The flag is set before the event, so listeners already see a won level.
        isWin = true;
        OnAllBallsCleared.Invoke();
    } else {
        StartCoroutine(CheckClearedBoard());
    }
}

engine::Routine MainController::CheckClearedBoard() {
    // Balls that were on their way (eggs into the hole) report first.
    co_await engine::WaitForSeconds(1.0f);
    MissionsHandler* goals = missionsHandler.get();
    // The second of waiting may have changed everything, so the state is checked again: the level
    // may have ended, an offer may be open or new balls may have come in.
    if (status != Status::Playing || ReviveActive || GetTotalBalls() > 0) co_return;
    // A goal that has been met or failed in the meantime ends the level by its own path.
    if (goals && (goals->allMissionPartsCompleted || goals->missionFailed)) co_return;
    // An empty board is not final while a chain still has balls to send.
    for (const auto& chain : spheresControllers)
        if (chain && !chain->completeSpawning) co_return;
    // Nothing is left to collect: the goal can no longer be met.
    engine::Log::Info("[level] the board is clear and the goal is not met: the level is lost");
    isWin = false;
    // Skips the revive offer, as a revive would bring back no balls to collect.
    OnComplete(true);
}

void MainController::SetCompleteTime(float time) {
    // Keeps the longest time reported: 2.0 followed by 1.5 stays 2.0.
    completeTime = std::max(completeTime, time);
}

void MainController::GiveCompliment(engine::Vector3 /*beginPosition*/, int bonusScore, bool /*endLevel*/) {
    // The score is held here and in the on-screen counter, so both have to be raised together.
    score += bonusScore;
    if (ScoreNumber* counter = ScoreNumber::instance.get()) counter->AddScore(bonusScore);
}

void MainController::OnMissionCompleted(bool missionCompleted) {
    // Freezes the play and stores the result, but does not end the level; OnComplete later reads
    // isWin.
    GameState::pauseByItem = true;
    StopAllSpheres();
    isWin = missionCompleted;
}

void MainController::AllowInteraction() {
    // While a tutorial blocks the screen the request is dropped, not remembered, so it has to be
    // made again once the blocker is gone.
    if (TutorialController::tutorialAvailable && TutorialController::blockerEnabled) return;
    InputControlsHandler::allowInteraction = true;
}

// --- the level's end --------------------------------------------------------------

void MainController::OnComplete(bool ignoreRevive) {
    // Several things can report the end of a level. The first report closes it, so the rewards,
    // the difficulty step and the analytics are not applied twice.
    if (status == Status::Completed) return;
    status = Status::Completed;
    if (isWin) {
        // A win can follow a paused moment (a revive accepted on an emptied board).
        ResumeTimeScale();
        WinScreenHelper::numStars = 1;
        // A won level costs no life: leaving the game on the win screen takes none.
        if (LifeSO* lives = LifeSO::Get()) lives->CanRemoveLifeInGameplay = false;
        if (MenuManager* menus = MenuManager::Instance()) menus->OpenMenu(WIN_SCREEN, true, 100, true);
        StepDifficultyUp();
    } else {
        // With a revive left the level is not over yet: the offer is made, one revive is used up
        // and the return skips the whole loss below. The status stays Completed, so further
        // reports are ignored until play is set going again.
        if (numberOfRevives > 0 && !ignoreRevive) {
            ChanceForRevive(false);
            --numberOfRevives;
            return;
        }
        ResumeTimeScale();
        StopAllSpheres();
        // The lose screen is opened from here only when the failure popup is turned off; the event
        // is raised in both cases.
        if (dontShowLevelFailedPopup) OpenLoseScreen();
        OnLevelFailed.Invoke();
    }
    // Reached only by a final result, never by a revive offer, so this counts finished levels.
    ++completionsProcessed;
    ReviveActive = false;
    if (isWin) {
        // Based on the unlocked level, not on the one just played: with 12 unlocked, a win makes
        // it 13.
        LevelController::SetUnlockLevel(LevelController::GetUnlockLevel() + 1);
    } else {
        StepDifficultyDown();
        LevelAnalytics::UserInventoryLogEvent("level_failed");
    }
    LogLevelResult(isWin);
    LevelAnalytics::LogEventMulti("Level_Finished", {{"coins_current", CoinsCurrent()},
                                                     {"level", LevelController::GetCurrentLevel()},
                                                     {"completed", isWin ? 1 : 0}});
    // Written out at once, so the result is kept even if the game is closed on the end screen.
    engine::PlayerPrefs::Save();
}

void MainController::LogLevelStarted() {
    AppStateData data;
    LevelAnalytics::LogEventMulti("Level_Started",
                                  {{"started_level_no", LevelController::GetCurrentLevel()},
                                   {"coins_current", CoinsCurrent()},
                                   {"difficulty", dynamicLevelDiffIndex},
                                   {"precise_shot", data.preciseShotUsingStatus},
                                   {"protector", data.protectorUsingStatus},
                                   {"spinner", data.spinnerUsingStatus},
                                   {"streak_level", WinStreakConfigSO::GetWinStreakIndex()}});
}

// Logs the result first and changes the streaks afterwards, so the event carries the streaks as
// they stood before this level. The difficulty comes from its own analytics field, because
// OnComplete has already moved the step by now.
void MainController::LogLevelResult(bool win) {
    AppStateData data;
    const int current = LevelController::GetCurrentLevel();
    LevelAnalytics::Parameters p{{win ? "completed_level_no" : "failed_level_no", current},
                                 {"coins_current", CoinsCurrent()},
                                 {"difficulty", dynamicLevelDiffIndex_Analytics},
                                 {"precise_shot", data.preciseShotUsingStatus},
                                 {"protector", data.protectorUsingStatus},
                                 {"spinner", data.spinnerUsingStatus},
                                 {"streak_level", WinStreakConfigSO::GetWinStreakIndex()}};
    if (win) {
        p.push_back({"consecutive_lose", data.consecutiveLoseNumber});
        p.push_back({"consecutive_win", data.consecutiveWinNumber});
        LevelAnalytics::LogEventMulti("Level_Completed", p);
        // A losing streak is measured when a win ends it. After three losses with a record of 2,
        // this win logs consecutive_lose 3, raises the record to 3 and sends the extra event; then
        // the losing streak drops to 0 and the winning streak grows by one.
        if (data.maxConsecutiveLoseNumber < data.consecutiveLoseNumber) {
            data.maxConsecutiveLoseNumber = data.consecutiveLoseNumber;
            LevelAnalytics::LogEventMulti(
                "Max_Consecutive_Lose_Amount",
                {{"consecutive_lose_max", data.maxConsecutiveLoseNumber}, {"level", current}});
        }
        ++data.consecutiveWinNumber;
        data.consecutiveLoseNumber = 0;
        data.SaveData();
        LevelAnalytics::UserInventoryLogEvent("level_completed");
    } else {
        p.push_back({"consecutive_win", data.consecutiveWinNumber});
        p.push_back({"consecutive_lose", data.consecutiveLoseNumber});
        LevelAnalytics::LogEventMulti("Level_Failed", p);
        // The mirror case: a loss ends the winning streak, so this is where its record is
        // compared, before the reset below wipes the number.
        if (data.maxConsecutiveWinNumber < data.consecutiveWinNumber) {
            data.maxConsecutiveWinNumber = data.consecutiveWinNumber;
            LevelAnalytics::LogEventMulti(
                "Max_Consecutive_Win_Amount",
                {{"consecutive_win_max", data.maxConsecutiveWinNumber}, {"level", current}});
        }
        data.consecutiveWinNumber = 0;
        ++data.consecutiveLoseNumber;
        data.SaveData();
    }
}
