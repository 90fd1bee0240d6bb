// The cannon's slots: dealing from the spawn order and the board, the refresh
// after the board changed, the shot's gates, and special balls on request.
#include <gtest/gtest.h>

#include "chain/GameState.h"
#include "chain/SphereController.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "level/BallShooter.h"
#include "level/FooterBooster.h"
#include "level/MainController.h"
#include "tests/chain/ChainFixture.h"

using T = Sphere::Type;

class BallShooterTest : public ChainTest {
protected:
    // Starts a one-path level with the given spawn order and hands back the cannon. Both anchors
    // must hang on it before the first step, because that step deals the balls into the slots.
    BallShooter* Cannon(const std::string& spawnOrder, bool canOverride) {
        auto level = Level({fixture::Straight()});
        level->spawnOrder = spawnOrder;
        level->canOverrideSpawnOrder = canOverride;
        // The two slot anchors, as the scene gives them.
        BallShooter* cannon = BallShooter::instance.get();
        for (int i = 0; i < 2; ++i) {
            auto* anchor = engine::GameObject::Create(i == 0 ? "Slot0" : "Slot1", cannon->transform());
            anchor->transform()->SetLocalPosition({0, i == 0 ? 0.35f : -0.42f, 0});
            cannon->slots[i].transform = anchor->transform();
        }
        Play(level);
        Step();  // the chain sets the cannon up on its first frame
        return BallShooter::instance.get();
    }
    // An empty slot reads as Trace, so a comparison simply fails where reading the type directly
    // would go through a null ball.
    static T Slot(const BallShooter* c, int i) { return c->slots[i].sphere ? c->slots[i].sphere->type : T::Trace; }
};

TEST_F(BallShooterTest, TheSpawnOrderDealsTheFirstBalls) {
    struct Case {
        std::string order;
        bool canOverride;
        T slot0, slot1;
        bool switchAfterSetUp;
    };
    // "4" has one piece for two slots: slot 0 takes it, slot 1 repeats it, and running out turns
    // switchColorsOnCannon on. "3 1" is just long enough, so the flag stays off. In the third row
    // 5 is the next usable piece after 2 and lands in slot 1.
    const Case cases[] = {
        {"3 1", false, T::Sphere3, T::Sphere1, false},
        {"4", false, T::Sphere4, T::Sphere4, true},  // the later slot keeps the pass's kind
        {"2 0 x 9 5", false, T::Sphere2, T::Sphere5, false},  // pieces that are not colours are skipped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        // The order is dealt when the level starts, so each row needs a world of its own. Pointers
        // from the row before must not be used past this point.
        engine::World::Reset();
        SetUpScene();
        BallShooter* cannon = Cannon(c.order, c.canOverride);
        EXPECT_EQ(Slot(cannon, 0), c.slot0);
        EXPECT_EQ(Slot(cannon, 1), c.slot1);
        EXPECT_EQ(cannon->switchColorsOnCannon, c.switchAfterSetUp);
        EXPECT_EQ(cannon->slots[0].sphere->status, Sphere::Status::Preparing);
    }
    EXPECT_TRUE(Logged("spawn order piece 'x'"));
    EXPECT_TRUE(Logged("spawn order piece '0'"));
}

TEST_F(BallShooterTest, AShotReloadsFromTheNextSlotAndTheFactory) {
    BallShooter* cannon = Cannon("3 1", false);
    // Colour 1 on the board: the refresh after the reload keeps the ball that moved in.
    main->spheresControllers[0]->defaultSpeed = 0;
    Place(main->spheresControllers[0].get(), {T::Sphere1, T::Sphere1}, 6, 0);
    StepSeconds(1.4);  // the cannon comes into view
    ASSERT_TRUE(cannon->IsCharacterShown());
    int shots = 0;
    engine::ScopedConnection c = BallShooter::OnCannonShoot.Connect([&](Sphere*) { ++shots; });
    // The ball itself is held, not its colour, so the later check can tell a ball that moved up
    // from a new one of the same kind.
    engine::Ref<Sphere> next = cannon->slots[1].sphere.get();
    cannon->Shoot({0, 5, 0});
    EXPECT_EQ(shots, 1);
    EXPECT_EQ(cannon->ShotsCount(), 1);
    EXPECT_TRUE(cannon->IsReplacing());
    EXPECT_FALSE(cannon->slots[0].sphere);
    EXPECT_EQ(GameState::GetLastState(), GameState::State::Flying);
    // Two requests during the reload leave one pending mark, applyUpdate, and it is cleared by the
    // time the reload is over.
    cannon->UpdateBalls();
    cannon->UpdateBalls();
    EXPECT_TRUE(cannon->applyUpdate) << "a refresh during the reload waits for its end";
    Step(8);
    EXPECT_FALSE(cannon->IsReplacing());
    EXPECT_FALSE(cannon->applyUpdate);
    EXPECT_EQ(cannon->slots[0].sphere.get(), next.get());
    EXPECT_TRUE(cannon->slots[1].sphere);
    EXPECT_TRUE(cannon->switchColorsOnCannon) << "the spawn order ran out";
}

TEST_F(BallShooterTest, NoShotUnlessEveryGateIsOpen) {
    BallShooter* cannon = Cannon("", true);
    int shots = 0;
    engine::ScopedConnection c = BallShooter::OnCannonShoot.Connect([&](Sphere*) { ++shots; });
    cannon->Shoot({0, 5, 0});
    EXPECT_EQ(shots, 0) << "before the character is shown";
    StepSeconds(1.4);
    main->ReviveActive = true;
    cannon->Shoot({0, 5, 0});
    EXPECT_EQ(shots, 0) << "while the revive offer is up";
    main->ReviveActive = false;
    cannon->MissionCompleted(true);
    cannon->Shoot({0, 5, 0});
    EXPECT_EQ(shots, 0) << "after the goal was met";
    // Passing false opens this gate again, and the shot that follows shows that nothing else was
    // holding the cannon back.
    cannon->MissionCompleted(false);
    cannon->Shoot({0, 5, 0});
    EXPECT_EQ(shots, 1);
    cannon->Shoot({0, 5, 0});
    EXPECT_EQ(shots, 1) << "the loaded slot is empty during the reload";
}

TEST_F(BallShooterTest, TheRefreshReplacesColoursThatLeftTheBoard) {
    BallShooter* cannon = Cannon("", true);
    SphereController* chain = main->spheresControllers[0].get();
    chain->defaultSpeed = 0;
    Place(chain, {T::Sphere2, T::Sphere2}, 6, 0);
    cannon->SpawnBalls(T::Sphere1, 2);  // both slots hold a colour not on the board
    ASSERT_EQ(Slot(cannon, 1), T::Sphere1);
    // The flag alone decides here: board and slots are the same before both refreshes, Sphere1 in
    // the two slots and Sphere2 as the one colour on the chain. Off, the balls stay; on, both
    // become Sphere2.
    cannon->switchColorsOnCannon = false;
    cannon->UpdateBalls();
    EXPECT_EQ(Slot(cannon, 0), T::Sphere1) << "kept while the colours may not be switched";
    cannon->switchColorsOnCannon = true;
    cannon->UpdateBalls();
    EXPECT_EQ(Slot(cannon, 0), T::Sphere2);
    EXPECT_EQ(Slot(cannon, 1), T::Sphere2);
    EXPECT_EQ(CheckInvariants({chain}), "");
}

TEST_F(BallShooterTest, SpecialBallsOnRequest) {
    BallShooter* cannon = Cannon("", true);
    StepSeconds(1.4);
    cannon->CreateBomb();
    Step(2);
    EXPECT_EQ(Slot(cannon, 0), T::Bomb);
    EXPECT_TRUE(FooterBooster::bombEquipped);
    // A replacement bomb would have the same type, so only the object shows that the second
    // request left the slot alone.
    engine::Ref<Sphere> bomb = cannon->slots[0].sphere.get();
    // Cleared by hand, so that the second request has to raise it again although it loads no new
    // ball.
    FooterBooster::bombEquipped = false;
    cannon->CreateBomb();
    Step(2);
    EXPECT_EQ(cannon->slots[0].sphere.get(), bomb.get()) << "a bomb already loaded stays";
    EXPECT_TRUE(FooterBooster::bombEquipped);
    FooterBooster::bombEquipped = false;

    cannon->RestorePreviousBall();
    EXPECT_EQ(cannon->slots[0].sphere.get(), bomb.get()) << "nothing saved, nothing restored";
    cannon->SpawnBalls(T::Sphere3, 1);
    // The backup remembers a kind, with Trace meaning none. Here Sphere3 is saved, a bomb takes
    // the slot, and the restore brings Sphere3 back and empties the backup.
    cannon->BackupCurrentBall();
    cannon->SpawnBalls(T::Bomb, 1);
    cannon->RestorePreviousBall();
    EXPECT_EQ(Slot(cannon, 0), T::Sphere3);
    EXPECT_EQ(cannon->backupBallTypeForPowerUp, T::Trace);
}
