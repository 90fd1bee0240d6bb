// The dynamic difficulty: the step k (1..6) read at the level's start, applied
// to the level and its goal, stepped after the level's result, and the goal's
// shots put back when the scene ends.
#include <fmt/format.h>

#include "data/Attacks.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "level/LevelController.h"
#include "level/LevelDifficultySO.h"
#include "level/MainController.h"
#include "level/MissionDataSO.h"
#include "level/MissionsHandler.h"
#include "level/PowerOnBallsSO.h"

using engine::PlayerPrefs;

namespace {
bool InRange(int step) {
    return step >= 1 && step <= LevelDifficultySO::STEPS;
}
}  // namespace

int MainController::SteppedUp(int k) {
    return k <= 5 ? k + 1 : k;
}

int MainController::SteppedDown(int k) {
    if (k < 2) return k;
    return k == 6 ? 4 : k - 1;
}

void MainController::ReadDifficultyStep() {
    dynamicLevelDiffIndex = PlayerPrefs::GetInt(DYNAMIC_LEVEL_DIFF_INDEX, DEFAULT_DIFFICULTY_STEP);
    dynamicLevelDiffIndex_Analytics = dynamicLevelDiffIndex;
    indexOfLastPlayedLevel = PlayerPrefs::GetInt(INDEX_OF_LAST_PLAYED_LEVEL, 0);
    if (indexOfLastPlayedLevel == LevelController::GetCurrentLevel()) {
        levelAlreadyPlayed = true;
        indexOfLastDifficulty = PlayerPrefs::GetInt(INDEX_OF_LAST_DIFFICULTY, DEFAULT_DIFFICULTY_STEP);
    } else {
        indexOfLastDifficulty = dynamicLevelDiffIndex;
        PlayerPrefs::SetInt(INDEX_OF_LAST_DIFFICULTY, dynamicLevelDiffIndex);
        PlayerPrefs::SetInt(INDEX_OF_LAST_PLAYED_LEVEL, LevelController::GetCurrentLevel());
        PlayerPrefs::Save();
    }
}

void MainController::ApplyDifficultyStep(Attacks& a) {
    const LevelDifficultySO* d = levelDifficultyData ? levelDifficultyData : LevelDifficultySO::Get();
    MissionsHandler* goals = missionsHandler.get();
    MissionDataSO* goal = goals ? goals->mission() : nullptr;
    if (LevelController::GetUnlockLevel() >= d->DifficultyStartsOnLvl) {
        speedBeforeMultiplier = a.speed;
        pointsForSpawnPowerOnBallsBeforeMultiplier = a.pointsForSpawnPowerOnBalls;
        dracarisTypeBeforeMultiplier = a.dracarisType;
        ballsCountBeforeMultiplier = goal ? goal->ballsCount : MissionDataSO::NO_SHOT_LIMIT;
        goalBeforeMultiplier = goal;
        valuesCopiedBeforeMultiplier = true;
        const int k = dynamicLevelDiffIndex;
        if (InRange(k)) {
            const int i = k - 1;
            if (auto* f = LevelDifficultySO::At(d->speedLevelMultiplier, i, "speedLevelMultiplier"))
                a.speed *= *f;
            if (auto* n = LevelDifficultySO::At(d->pointsOfPowerOnBallsToAdd, i, "pointsOfPowerOnBallsToAdd"))
                a.pointsForSpawnPowerOnBalls += *n;
            if (auto* t = LevelDifficultySO::At(d->dracarisType, i, "dracarisType")) a.dracarisType = *t;
            if (auto* s =
                    LevelDifficultySO::At(d->frequencyOfPowerOnBallsToAdd, i, "frequencyOfPowerOnBallsToAdd"))
                PowerOnBallsSO::spawnIntervalDynamic += *s;
            if (auto* c = LevelDifficultySO::At(d->colorChangeTimeToAdd, i, "colorChangeTimeToAdd"))
                colorChangeTimeAdded = *c;
            // A retry keeps the shots and boss bonuses of its first attempt. That
            // step was saved from an earlier k and may be out of range: then the
            // current one serves.
            int m = levelAlreadyPlayed ? indexOfLastDifficulty : k;
            if (!InRange(m)) {
                engine::Log::Warning(fmt::format(
                    "[diff] saved step {} of the first attempt is out of range; step {} serves", m, k));
                m = k;
            }
            const int j = m - 1;
            if (goal && goal->HasShotLimit())
                if (auto* moves = LevelDifficultySO::At(d->numberOfMovesToAdd, j, "numberOfMovesToAdd"))
                    goal->ballsCount += *moves;
            if (goals && goals->IsBossLevel()) {
                auto* h = LevelDifficultySO::At(d->healthBossToAdd, j, "healthBossToAdd");
                auto* f = LevelDifficultySO::At(d->frequencyOfPowerBossToAdd, j, "frequencyOfPowerBossToAdd");
                auto* b = LevelDifficultySO::At(d->blinkBossToAdd, j, "blinkBossToAdd");
                goals->SetDynamicDifficultyForBoss(h ? *h : 0, f ? *f : 0, b ? *b : 0);
            }
        }
    }
    if (a.speed < d->minSpeedOnLvl)
        a.speed = d->minSpeedOnLvl;
    else if (a.speed > d->maxSpeedOnLvl)
        a.speed = d->maxSpeedOnLvl;
}

void MainController::StepDifficultyUp() {
    SaveStep(SteppedUp(dynamicLevelDiffIndex));
}

void MainController::StepDifficultyDown() {
    SaveStep(SteppedDown(dynamicLevelDiffIndex));
}

void MainController::SaveStep(int next) {
    // The step holds still until the player has reached the levels it acts on.
    const LevelDifficultySO* d = levelDifficultyData ? levelDifficultyData : LevelDifficultySO::Get();
    if (LevelController::GetUnlockLevel() < d->DifficultyStartsOnLvl || next == dynamicLevelDiffIndex) return;
    dynamicLevelDiffIndex = next;
    PlayerPrefs::SetInt(DYNAMIC_LEVEL_DIFF_INDEX, next);
    PlayerPrefs::Save();
}

void MainController::CheckAndReduceSpeedOnLevel() {
    StepDifficultyDown();
}

void MainController::RestoreLevelData() {
    if (!valuesCopiedBeforeMultiplier) return;
    valuesCopiedBeforeMultiplier = false;
    // The level asset is read afresh at the next load; the goal asset is shared
    // for the run and must get its authored shots back.
    if (goalBeforeMultiplier) goalBeforeMultiplier->ballsCount = ballsCountBeforeMultiplier;
    goalBeforeMultiplier = nullptr;
}
