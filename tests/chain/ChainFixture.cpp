/*
 * Builds a playable chain scene without a display and checks that its linked lists stay
 * consistent. The usual path is QuietChain, which sets up a level with no waves and steps one
 * frame, then Place, which puts linked balls at exact distances. Tests with real levels go through
 * ForEachGeneratedLevel and Play instead. CheckInvariants can follow either path, comparing the
 * balls on the board with the colour record that the chains share.
 */
#include "tests/chain/ChainFixture.h"

#include <fmt/format.h>
#include <algorithm>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "chain/GameState.h"
#include "chain/MonoUtils.h"
#include "chain/Paths.h"
#include "core/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "level/BallShooter.h"
#include "level/LevelController.h"
#include "level/MainController.h"
#include "level/MissionsHandler.h"
#include "scenes/ChainTemplates.h"

using engine::Vector3;

namespace fixture {
std::vector<Sphere::Type> Kinds(const SphereController& chain) {
    std::vector<Sphere::Type> kinds;
    for (const Sphere* s : chain.spheres)
        kinds.push_back(s->type);
    return kinds;
}

std::vector<Vector3> Straight() {
    std::vector<Vector3> nodes;
    for (int i = 0; i <= 40; ++i)
        nodes.push_back({0.5f * static_cast<float>(i), 0, 0});
    return nodes;
}
std::vector<Vector3> LShape() {
    return {{0, 0, 0}, {5, 0, 0}, {5, 5, 0}};
}
std::vector<Vector3> Hairpin() {
    return {{0, 0, 0}, {0, 4, 0}, {1, 4, 0}, {1, 0, 0}};
}
std::vector<Vector3> Short3() {
    return {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
}
}  // namespace fixture

void ChainTest::SetUp() {
    TestWorld::SetUp();
    GameState::Init();
    // These are statics, so they outlive a test's world and would leak into the next test.
    // SetUpScene itself resets just the play state and the colour record; a test that rebuilds its
    // scene midway must put back any other static it changed.
    GameState::pauseByItem = false;
    SphereController::lastSphere = 0;
    SphereController::sameSpheres = 0;
    SphereController::waveIndex = 0;
    SphereController::currentTypes.clear();
    Sphere::ResetChangeColorIntervalForDifficulty();
    LevelController::SetUnlockLevel(1);
    MissionsHandler::missionArrivedToHeader = false;
    SoundManager::ClearRequests();
    SetUpScene();
}

void ChainTest::SetUpScene() {
    GameState::Init();
    SphereController::currentTypes.clear();
    scenes::RegisterChainTemplates();
    scenes::FillChainRegistry(*engine::GameObject::Create("MonoUtils")->AddComponent<MonoUtils>());
    engine::GameObject::Create("BallShooter")->AddComponent<BallShooter>();
    main = engine::GameObject::Create("MainController")->AddComponent<MainController>();
    // Cleared before the first frame, so the level in play is the one a test hands to Play.
    main->loadLevelOnStart = false;
}

void ChainTest::TearDown() {
    SphereController::attacks.reset();
    TestWorld::TearDown();
}

std::shared_ptr<Attacks> ChainTest::Level(std::vector<std::vector<Vector3>> paths,
                                          std::vector<Attack> waves) {
    auto level = std::make_shared<Attacks>();
    // The size is read before the move below empties the argument.
    level->numPaths = static_cast<int>(paths.size());
    level->paths = std::move(paths);
    level->attacks = std::move(waves);
    return level;
}

std::vector<SphereController*> ChainTest::Play(std::shared_ptr<const Attacks> level) {
    main->SetUpLevel(std::move(level));
    std::vector<SphereController*> chains;
    // These are plain pointers into the current scene: after a world reset, call Play again
    // instead of keeping them.
    for (auto& c : main->spheresControllers)
        chains.push_back(c.get());
    return chains;
}

SphereController* ChainTest::QuietChain(std::vector<Vector3> path, bool withSink) {
    SphereController* chain = Play(Level({std::move(path)})).front();
    if (withSink) Paths::instance->AddLastNode();
    // This first frame sets the chain's speeds, so a test that wants another defaultSpeed must
    // assign it after QuietChain returns.
    Step();  // the chain starts: speeds from the level
    return chain;
}

std::vector<Sphere*> ChainTest::Place(SphereController* chain, const std::vector<Sphere::Type>& kinds,
                                      float headDistance, float speed) {
    std::vector<Sphere*> placed;
    const auto& wp = chain->Waypoints();
    for (size_t i = 0; i < kinds.size(); ++i) {
        // Distances count down from the head: with the head at 12 and a spacing of 0.47, the next
        // balls stand at 11.53 and 11.06. If a distance has no place on the path, the test fails
        // and the shorter list is returned.
        float along = headDistance - Sphere::SPACING * static_cast<float>(i);
        int at = 0;
        auto p = SphereController::GetPosition(wp, wp[0], 0, 1, along, at);
        if (!p) {
            ADD_FAILURE() << "no place " << along << " along the path";
            break;
        }
        Sphere* ball = PlaceAt(chain, kinds[i], *p, at);
        // The first ball gets no leader, so each call makes a separate segment. The head's speed
        // is set before the next ball is placed, because the followers take their motion from the
        // ball ahead through CopyArgs.
        if (!placed.empty()) {
            ball->SetLeader(placed.back());
            ball->CopyArgs(*placed.back());
        } else {
            ball->speed = speed;
        }
        placed.push_back(ball);
    }
    return placed;
}

Sphere* ChainTest::PlaceAt(SphereController* chain, Sphere::Type kind, Vector3 at, int pathIndex) {
    Sphere* ball = chain->Spawn(true, kind, false, 0, false);
    ball->transform()->SetPosition(at);
    // Position and path index must be set together, since the index tells which stretch of the
    // path the ball stands on.
    ball->pathIndex = pathIndex;
    return ball;
}

int ChainTest::ForEachGeneratedLevel(
    int levels, uint64_t seeds, uint64_t seedPrime,
    const std::function<void(int levelNumber, uint64_t seed, std::shared_ptr<const Attacks> level)>& play) {
    int played = 0;
    for (int levelNumber = 1; levelNumber <= levels; ++levelNumber) {
        std::optional<Attacks> level = Attacks::Load(levelNumber);
        if (!level) continue;
        auto shared = std::make_shared<const Attacks>(std::move(*level));
        for (uint64_t seed = 1; seed <= seeds; ++seed) {
            engine::World::Reset();
            // Seeding comes after the reset and before the scene is built. With a seedPrime of
            // 1000, seed 2 on level 7 gives 2007; pairs stay distinct while the level numbers do
            // not exceed seedPrime.
            engine::Random::InitState(seed * seedPrime + static_cast<uint64_t>(levelNumber));
            LevelController::SetUnlockLevel(levelNumber);
            SetUpScene();
            ++played;
            play(levelNumber, seed, shared);
            // A fatal assertion inside the callback returns from the callback alone, so the loop
            // has to look for it here. The failed run is already counted.
            if (::testing::Test::HasFatalFailure()) return played;
        }
    }
    return played;
}

std::string ChainTest::CheckInvariants(const std::vector<SphereController*>& chains) {
    if (GameState::states.empty() || GameState::states[0] != GameState::State::Normal)
        return "the play-state stack does not start with Normal";
    std::set<const Sphere*> seen;
    std::map<Sphere::Type, int> onBoard;
    for (const SphereController* chain : chains) {
        const auto& list = chain->spheres;
        for (size_t i = 0; i < list.size(); ++i) {
            const Sphere* s = list[i];
            // The set spans all the chains passed in, so a ball listed on two paths is caught as
            // well.
            if (!seen.insert(s).second)
                return fmt::format("a ball is listed twice (path {}, index {})", chain->index, i);
            if (s->controller.get() != chain)
                return fmt::format("path {} index {} has another owner", chain->index, i);
            if (s->status == Sphere::Status::Destroyed || s->status == Sphere::Status::Exploding)
                return fmt::format("path {} index {} is removed but listed", chain->index, i);
            const Sphere* ahead = i > 0 ? list[i - 1] : nullptr;
            // A missing leader is allowed, as it marks the head of a segment behind a gap. A
            // leader that is set must be the previous entry, so the first ball may have none.
            if (s->Leader() && s->Leader() != ahead)
                return fmt::format("path {} index {}: its leader is not the ball ahead", chain->index, i);
            // Both links exist or neither does: a one-sided link would make a walk forward and a
            // walk back disagree about where a segment ends.
            if (ahead && (ahead->Follower() == s) != (s->Leader() == ahead))
                return fmt::format("path {} index {}: the links disagree", chain->index, i);
            if (s->Follower() && (i + 1 >= list.size() || s->Follower() != list[i + 1]))
                return fmt::format("path {} index {}: its follower is not the ball behind", chain->index, i);
            if (Sphere::IsNormalBall(s->type)) ++onBoard[s->type];
        }
        for (const Sphere* pusher : chain->listPushers)
            if (std::find(list.begin(), list.end(), pusher) == list.end())
                return fmt::format("path {} lists a pusher that is not on its path", chain->index);
    }
    std::map<Sphere::Type, int> recorded;
    for (const SphereType& entry : SphereController::currentTypes) {
        if (entry.number <= 0) return "the colour record holds an empty entry";
        // Checked before storing, because the map would silently keep the later of two entries for
        // one colour.
        if (recorded.count(entry.type)) return "the colour record holds a colour twice";
        recorded[entry.type] = entry.number;
    }
    // The record is shared by all chains, so pass every chain in play: leaving one out makes its
    // normal balls look like surplus entries. Other kinds, such as those IsNormalBall rejects, are
    // not counted.
    if (recorded != onBoard) {
        std::string text = "the colour record disagrees with the board:";
        for (auto& [t, n] : onBoard)
            text += fmt::format(" board {}={}", static_cast<int>(t), n);
        for (auto& [t, n] : recorded)
            text += fmt::format(" record {}={}", static_cast<int>(t), n);
        return text;
    }
    return "";
}
