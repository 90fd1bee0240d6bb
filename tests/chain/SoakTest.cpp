// Every generated level over several seeds, played with random legal shots for
// minutes of game time, the chain's invariants checked after every frame: the
// list order agrees with the links, the colour record with the board, no ball
// is removed twice, the play-state stack is back to [Normal] whenever nothing
// moves, and no two balls of a path overlap unless one is being inserted.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <map>

#include "chain/Bound.h"
#include "chain/GameState.h"
#include "chain/SphereController.h"
#include "data/Attacks.h"
#include "engine/Collider.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "level/BallShooter.h"
#include "level/MainController.h"
#include "tests/chain/ChainFixture.h"

namespace {

constexpr float QUIET_SECONDS = 8;    // longer than the last watchdog of a reversal
// Balls nearer than this drove into each other. Contacts are found from the last frame's
// places, so two segments meeting at the reverse speed may close well inside the contact
// distance (0.44) before they are linked.
constexpr float OVERLAP = 0.15f;

bool Quiet(const std::vector<SphereController*>& chains) {
    const BallShooter* cannon = BallShooter::instance.get();
    if (cannon && cannon->flyingBall && cannon->flyingBall->status == Sphere::Status::Flying) return false;
    for (const SphereController* c : chains) {
        if (c->ReversePending()) return false;
        for (const Sphere* s : c->spheres)
            if (s->status == Sphere::Status::Joining || (s->Direction() == -1 && s->speed > 0)) return false;
    }
    return true;
}

std::string CheckSpacing(const std::vector<SphereController*>& chains) {
    for (const SphereController* c : chains) {
        const int last = static_cast<int>(c->Waypoints().size()) - 1;
        const auto& list = c->spheres;
        auto joiningNear = [&](size_t i) {
            for (size_t k = i > 0 ? i - 1 : 0; k <= i + 2 && k < list.size(); ++k)
                if (list[k]->status == Sphere::Status::Joining) return true;
            return false;
        };
        for (size_t i = 0; i + 1 < list.size(); ++i) {
            const Sphere* a = list[i];
            const Sphere* b = list[i + 1];
            // The entry is left out: a wave's new ball there can meet a segment that ran back
            // to the start before either is linked (see the closing note).
            // Linked balls are placed 0.47 apart along the path by the chain's pass; what must
            // never happen is one segment driving into another.
            if (b->Leader() == a || a->pathIndex >= last - 1 || joiningNear(i) ||
                b->GetDistanceToBegin() < Sphere::ROOM_FOR_ONE)
                continue;
            const float d = engine::Vector3::Distance(a->Position(), b->Position());
            if (d < OVERLAP)
                return fmt::format("path {} balls {} and {} are {:.3f} apart (of {}): kinds {} {} status {} {} linked {} dir {} {} speed {} {} begin {} {} idx {} {}", c->index, i, i + 1, d, list.size(),
                                   (int)a->type, (int)b->type, (int)a->status, (int)b->status, b->Leader() == a, a->Direction(), b->Direction(), a->speed, b->speed, a->GetDistanceToBegin(), b->GetDistanceToBegin(), a->pathIndex, b->pathIndex);
        }
    }
    return "";
}

}  // namespace

class SoakTest : public ChainTest {};

TEST_F(SoakTest, RandomShotsOverEveryGeneratedLevelKeepTheChainWhole) {
    constexpr int LEVELS = 30;
    constexpr uint64_t SEEDS = 2;
#if defined(__SANITIZE_ADDRESS__)
    constexpr int FRAMES = 60 * 20;  // the sanitizer build runs about ten times slower
#else
    constexpr int FRAMES = 60 * 120;
#endif
    int totalShots = 0, totalRemoved = 0, totalJoins = 0;
    const int played = ForEachGeneratedLevel(LEVELS, SEEDS, 104729, [&](int levelNumber, uint64_t seed, auto shared) {
        auto* bound = engine::GameObject::Create("Bound");
        bound->transform()->SetPosition({0, 1, 0});
        bound->AddComponent<engine::BoxCollider>()->SetSize({12, 16, 20});
        bound->AddComponent<Bound>();
        std::vector<SphereController*> chains = Play(shared);

        std::map<Sphere*, engine::Ref<Sphere>> removed;
        std::string twice;
        engine::ScopedConnection onRemoved = Sphere::OnSphereDestroyedEvent.Connect([&](Sphere* s) {
            auto [it, fresh] = removed.try_emplace(s, s);
            if (!fresh && it->second) twice = fmt::format("a ball of kind {} was removed twice", static_cast<int>(s->type));
            it->second = s;
            ++totalRemoved;
        });
        engine::ScopedConnection onJoined = Sphere::OnSpheresJoinedEvent.Connect([&] { ++totalJoins; });
        float quietFor = 0;
        float nextShot = 2;
        for (int frame = 0; frame < FRAMES; ++frame) {
            Step();
            const float now = engine::Time::time();
            BallShooter* cannon = BallShooter::instance.get();
            if (now >= nextShot && cannon && cannon->slots[0].sphere && cannon->IsCharacterShown() &&
                !cannon->IsReplacing() && GameState::IsNormal()) {
                // At a ball of the chain, or now and then anywhere.
                engine::Vector3 target{engine::Random::Range(-3.0f, 3.0f), engine::Random::Range(-2.0f, 5.0f), 0};
                SphereController* chain = chains[engine::Random::Range(0, static_cast<int>(chains.size()))];
                if (chain->Count() > 0 && engine::Random::value() < 0.85f)
                    target = chain->spheres[engine::Random::Range(0, chain->Count())]->Position();
                if (engine::Random::value() < 0.15f) cannon->ExchangeBalls();
                cannon->Shoot({target.x, target.y, 0});
                ++totalShots;
                nextShot = now + engine::Random::Range(0.3f, 0.9f);
            }
            const std::string where = fmt::format("level {} seed {} frame {}", levelNumber, seed, frame);
            ASSERT_EQ(twice, "") << where;
            ASSERT_EQ(CheckInvariants(chains), "") << where;
            ASSERT_EQ(CheckSpacing(chains), "") << where;
            quietFor = Quiet(chains) ? quietFor + static_cast<float>(FRAME) : 0;
            if (quietFor > QUIET_SECONDS) {
                ASSERT_EQ(GameState::states, std::vector<GameState::State>{GameState::State::Normal}) << where;
            }
            // A ball at the hole loses the level, but the chain plays on for the soak.
            if (main->isWin) break;
        }
    });
    EXPECT_GE(played, static_cast<int>(SEEDS) * 25) << "the generated levels are missing";
    // The soak is worth something only if the mechanic ran in it.
    EXPECT_GT(totalShots, played * 20);
    EXPECT_GT(totalRemoved, totalShots / 4);
    EXPECT_GT(totalJoins, played);
    std::printf("soak: %d games, %d shots, %d balls removed, %d gaps closed\n", played, totalShots, totalRemoved,
                totalJoins);
}
