// The level's timed parts that start with it (the path-start emitters, the power
// balls) and the power-ball schedule: every interval a suitable ball of a chain
// takes a power kind, paid from the level's budget, until the budget is spent or
// the level is over.
#include "level/MainController.h"

#include <fmt/format.h>

#include "chain/BallsEmitterController.h"
#include "chain/MonoUtils.h"
#include "chain/Paths.h"
#include "chain/SphereController.h"
#include "core/Timer.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "level/DracarisFillHelper.h"
#include "level/LevelController.h"
#include "level/PowerOnBallsRandomSpawnerSO.h"
#include "level/PowerOnBallsSO.h"

namespace {

constexpr float EMITTERS_DELAY = 1;
// Bounds the search, so a chain without a suitable ball costs the tick its power ball but cannot
// stall the game.
constexpr int TRIES_PER_TICK = 10;
constexpr const char* EMITTER_TAG = "BallsEmitter";
// An emitter's box: room for one ball at the path start.
constexpr float EMITTER_SIZE = 4 * Sphere::RADIUS;

// A ball can carry one power, so one that has either the power's object or its data is refused, as
// are special balls, fairies and balls that are exploding or destroyed.
bool Suitable(const Sphere& s) {
    return !s.activePowerOnBallObj && !s.activePowerOnBallSO && Sphere::IsNormalBall(s.type) && !s.isFairy &&
           s.status != Sphere::Status::Exploding && s.status != Sphere::Status::Destroyed;
}

}  // namespace

// The handlers capture this controller, so the connections must not outlive it. A shake animator
// that is already assigned is kept; if none is found on the camera either, CameraShake plays
// nothing.
void MainController::SubscribeLevelEffects() {
    warningHole_ = SphereController::OnWarningHoleUpdated.Connect(
        [this](bool near) { SphereController_OnWarningHoleUpdated(near); });
    spheresJoined_ = Sphere::OnSpheresJoinedEvent.Connect([this] { Sphere_OnSpheresJoinedEvent(); });
    if (!cameraShakeAnimator)
        if (engine::GameObject* camera = engine::GameObject::FindWithTag("MainCamera"))
            cameraShakeAnimator = camera->GetComponent<engine::Animator>();
}

// Refills the budget and forgets the last kind, so a level starts its schedule fresh. Emitters are
// placed now and collected a second later, which also picks up tagged ones that appear in between.
void MainController::StartLevelSchedules() {
    availablePointsToSpawnPowerOnBalls = pointsForSpawnPowerOnBalls;
    lastActivePowerOnBalls = nullptr;
    powerBallsSpawned = 0;
    if (DracarisFillHelper* bar = dracarisFillHelper.get(); bar && attacks) bar->SetupFillValues(attacks->dracarisType);
    PlaceBallsEmitters();
    Timer::Schedule(this, EMITTERS_DELAY, [this] { CollectBallsEmitters(); });
    Timer::Schedule(this, PowerOnBallsSO::INITIAL_DELAY, [this] { SpawnPowerOnBall(); });
}

void MainController::PlaceBallsEmitters() {
    // A scene that brings its own emitters keeps them; else one stands at each path's start.
    if (!engine::GameObject::FindGameObjectsWithTag(EMITTER_TAG).empty()) return;
    Paths* paths = Paths::instance.get();
    if (!paths) return;
    for (int i = 0; i < numPaths; ++i) {
        const std::vector<engine::Vector3>& waypoints = paths->GetRawWaypoints(i);
        if (waypoints.empty()) continue;
        engine::GameObject* marker = engine::GameObject::Create(fmt::format("BallsEmitter_{}", i));
        // The tag is how CollectBallsEmitters finds the marker later; the controller component is
        // added there, not here.
        marker->SetTag(EMITTER_TAG);
        marker->transform()->SetPosition(waypoints.front());
        marker->transform()->SetLocalScale(engine::Vector3::one() * EMITTER_SIZE);
    }
}

void MainController::CollectBallsEmitters() {
    // Emptied first, so that collecting again does not list an emitter twice. Backward and
    // EndBackwardLater switch the colliders of the emitters in this list.
    ballsEmitters.clear();
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag(EMITTER_TAG)) {
        BallsEmitterController* emitter = go->GetComponent<BallsEmitterController>();
        if (!emitter) emitter = go->AddComponent<BallsEmitterController>();
        ballsEmitters.push_back(emitter);
    }
}

// One tick of the schedule, which books the next tick itself. It stops for good once the level is
// completed or the budget is used up. A budget too small for the available kinds keeps ticking
// without making a ball.
void MainController::SpawnPowerOnBall() {
    if (status == Status::Completed || availablePointsToSpawnPowerOnBalls <= 0) {
        engine::Log::Info("[power] the power-ball schedule ends");
        return;
    }
    Sphere* chosen = nullptr;
    const int paths = static_cast<int>(spheresControllers.size());
    const int path = paths >= 2 ? engine::Random::Range(0, paths) : 0;
    if (SphereController* chain = paths > 0 ? spheresControllers[static_cast<size_t>(path)].get() : nullptr) {
        for (int attempt = 0; attempt < TRIES_PER_TICK && chain->Count() > 0; ++attempt) {
            const int count = chain->Count();
            // The first two balls and the last are left out when the chain is long enough: with 10
            // balls the draw starts at index 2 and stays below 9. With 3 balls or fewer the index
            // is 2, which the clamp lowers to 1 for two balls and 0 for one.
            int index = count - 1 > 2 ? engine::Random::Range(2, count - 1) : 2;
            index = std::clamp(index, 0, count - 1);
            Sphere* candidate = chain->spheres[static_cast<size_t>(index)];
            if (candidate && Suitable(*candidate)) {
                chosen = candidate;
                break;
            }
        }
    }
    // The interval is read afresh at each tick, so the amount that ApplyDifficultyStep adds to it
    // takes effect from the next booking.
    const float next = PowerOnBallsSO::spawnIntervalDynamic +
                       static_cast<float>(engine::Random::Range(PowerOnBallsSO::SPAWN_OFFSET_MIN,
                                                                PowerOnBallsSO::SPAWN_OFFSET_MAX));
    // Booked before the early returns below, so a tick that finds no ball or no kind does not end
    // the schedule.
    Timer::Schedule(this, next, [this] { SpawnPowerOnBall(); });
    // The ball must be found before a kind is asked for, because GetPowerOnBalls pays from the
    // budget as it chooses.
    if (!chosen) return;
    PowerOnBallsSO* kind = GetPowerOnBalls();
    if (!kind) return;
    chosen->ApplyPowerOnBall(kind);
    ++powerBallsSpawned;
    engine::Log::Info(fmt::format("[power] a {} ball on path {} ({} budget points left)",
                                  kind->powerName.empty() ? kind->name() : kind->powerName, path,
                                  availablePointsToSpawnPowerOnBalls));
}

// Choosing has side effects: the kind's price is taken from the budget and the kind is remembered
// as the last one. Call it only when a ball is ready to take the result, which may be null.
PowerOnBallsSO* MainController::GetPowerOnBalls() {
    PowerOnBallsRandomSpawnerSO* spawner = nullptr;
    if (MonoUtils* registry = MonoUtils::instance.get()) spawner = registry->powerOnBallsRandomSpawner;
    if (!spawner) spawner = PowerOnBallsRandomSpawnerSO::Get();
    if (!spawner || spawner->powerOnBallsList.empty()) return nullptr;
    // A copy, because the filtering below would otherwise remove kinds from the spawner asset's
    // own list.
    std::vector<PowerOnBallsSO*> kinds = spawner->powerOnBallsList;
    const int unlocked = LevelController::GetUnlockLevel();
    // With 5 points left, a kind costing 5 stays and one costing 6 goes. A negative price is
    // dropped too, since paying it would raise the budget.
    std::erase_if(kinds, [&](const PowerOnBallsSO* k) {
        return !k || unlocked < k->minUnlockedLevel || availablePointsToSpawnPowerOnBalls < k->pointsToSpawn ||
               k->pointsToSpawn < 0;
    });
    PowerOnBallsSO* chosen = nullptr;
    if (kinds.size() > 1) {
        // With a choice, the last kind is not repeated: if A and B remain and A came last, B is
        // taken. A kind that is the sole one left may repeat.
        std::erase(kinds, lastActivePowerOnBalls);
        if (!kinds.empty()) chosen = kinds[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(kinds.size())))];
    } else if (kinds.size() == 1) {
        chosen = kinds.front();
    }
    if (!chosen) return nullptr;
    lastActivePowerOnBalls = chosen;
    // Cannot take the budget below zero, as kinds dearer than it were filtered out above.
    availablePointsToSpawnPowerOnBalls -= chosen->pointsToSpawn;
    return chosen;
}
