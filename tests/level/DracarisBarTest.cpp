// The dragon power bar: its rates, the delayed fill with the combo bonus, the
// full bar's dragon fire in the cannon, the emptying when it is fired and the
// lock below the unlock level.
#include <gtest/gtest.h>

#include "chain/GameState.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "level/BallShooter.h"
#include "level/DracarisFillHelper.h"
#include "level/InputControlsHandler.h"
#include "level/LevelController.h"
#include "level/MainController.h"
#include "scenes/MainScene.h"
#include "scenes/Scenes.h"
#include "tests/chain/ChainFixture.h"

namespace {
using T = Sphere::Type;

// Feeds the dragon power bar with made-up runs of balls and follows the result into the cannon.
// The amount grows a moment after a run is handed in, a full bar puts dragon fire in slot 0, and
// shooting that fire empties the bar and blocks filling until the fire is reported gone. The lock
// is settled when a bar wakes, so the unlock level must be set before one is built. A second
// fixture checks gauge and lock in the loaded scene.
class DracarisBarTest : public ChainTest {
protected:
    void SetUp() override {
        ChainTest::SetUp();
        LevelController::SetUnlockLevel(3);
        cannon = BallShooter::instance.get();
        for (int i = 0; i < 2; ++i) {
            auto* anchor = engine::GameObject::Create(i == 0 ? "Slot0" : "Slot1", cannon->transform());
            cannon->slots[i].transform = anchor->transform();
        }
        bar = Bar("Bar", lock);
        cannon->dracarisFillHelper = bar;
        main->dracarisFillHelper = bar;
        chain = QuietChain(fixture::Straight());
        // A still chain keeps out of the way while the tests step through the bar's delays.
        chain->defaultSpeed = 0;
        Place(chain, {T::Sphere1, T::Sphere2, T::Sphere1}, 6, 0);
        StepSeconds(1.4);  // the cannon comes into view
    }
    // A bar woken with its lock icon set, as a scene builds it.
    static DracarisFillHelper* Bar(const char* name, engine::GameObject*& icon) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        auto* b = go->AddComponent<DracarisFillHelper>();
        icon = engine::GameObject::Create("LockIcon");
        icon->SetActive(false);
        b->lockIcon = icon;
        go->SetActive(true);
        return b;
    }
    // A removed run of n balls (the bar counts them, drawn or not).
    static std::vector<Sphere*> Run(int n) { return std::vector<Sphere*>(static_cast<size_t>(n), nullptr); }

    BallShooter* cannon = nullptr;
    DracarisFillHelper* bar = nullptr;
    engine::GameObject* lock = nullptr;
    SphereController* chain = nullptr;
};

TEST_F(DracarisBarTest, EachTypeFillsAtItsRateAndAnUnknownTypeKeepsTheRateInForce) {
    struct Case {
        DracarisType type;
        float perBall, perCombo;
    };
    const Case cases[] = {{DracarisType::NORMAL, 0.02f, 0.01f},       {DracarisType::FAST, 0.025f, 0.015f},
                          {DracarisType::SLOW, 0.005f, 0.0025f},      {DracarisType::ULTRA_SLOW, 0.0035f, 0.0085f},
                          {DracarisType::ULTRA_FAST, 0.03f, 0.025f},  {DracarisType::NORMAL_SLOW, 0.01f, 0.009f}};
    for (const Case& c : cases) {
        bar->SetupFillValues(c.type);
        EXPECT_FLOAT_EQ(bar->fillIncrement, c.perBall) << static_cast<int>(c.type);
        EXPECT_FLOAT_EQ(bar->comboMultiplier, c.perCombo) << static_cast<int>(c.type);
    }
    // 9 matches none of the six types, so the rates stay as the last table entry, NORMAL_SLOW,
    // left them; reordering the table changes the two values expected below.
    bar->SetupFillValues(static_cast<DracarisType>(9));
    EXPECT_FLOAT_EQ(bar->fillIncrement, 0.01f);
    EXPECT_FLOAT_EQ(bar->comboMultiplier, 0.009f);
}

// NORMAL gives 0.02 a ball and 0.01 a combo step. Run one: 3 x 0.02 = 0.06, no bonus at combo 1.
// Run two: 4 x 0.02 + 2 x 0.01 = 0.10, total 0.16. Run three: 5 x 0.02 = 0.10, total 0.26.
TEST_F(DracarisBarTest, ARunFillsHalfASecondLaterWithABonusFromTheSecondComboStep) {
    bar->SetupFillValues(DracarisType::NORMAL);
    EXPECT_FALSE(lock->activeSelf());
    bar->MoveSmallTrailParticles(Run(3), 1);
    StepSeconds(0.4);
    EXPECT_EQ(bar->currentAmount, 0);
    StepSeconds(0.15);
    EXPECT_FLOAT_EQ(bar->currentAmount, 0.06f);
    bar->MoveSmallTrailParticles(Run(4), 2);
    StepSeconds(0.55);
    EXPECT_FLOAT_EQ(bar->currentAmount, 0.16f) << "0.08 for the balls and 0.02 for combo 2";
    bar->MoveSmallTrailParticles(Run(5), 0);  // the colour bomb: no bonus
    StepSeconds(0.55);
    EXPECT_FLOAT_EQ(bar->currentAmount, 0.26f);
}

// 50 balls at 0.02 just fill the bar, and 5 more bring it to 1.1. After the shot a run is refused
// when it is handed in, not when its delay ends: 0.7 s later, with filling allowed again, the
// amount is still 0. The last 5 balls then count up from empty to 0.1.
TEST_F(DracarisBarTest, AFullBarLoadsDragonFireOnceWhichEmptiesItAndBlocksItUntilItIsOut) {
    bar->SetupFillValues(DracarisType::NORMAL);
    bar->MoveSmallTrailParticles(Run(50), 1);
    StepSeconds(0.55);
    EXPECT_GE(bar->currentAmount, 1.0f);
    EXPECT_TRUE(bar->dracarisFilled);
    EXPECT_FALSE(InputControlsHandler::allowInteraction) << "input waits for the trail";
    StepSeconds(0.6);
    ASSERT_TRUE(cannon->slots[0].sphere);
    EXPECT_EQ(cannon->slots[0].sphere->type, T::Dracaris);
    EXPECT_TRUE(InputControlsHandler::allowInteraction);

    bar->MoveSmallTrailParticles(Run(5), 1);
    StepSeconds(0.55);
    EXPECT_GT(bar->currentAmount, 1.05f) << "the full bar keeps counting";
    EXPECT_EQ(bar->timesFilled, 1) << "but sends no second dragon fire";

    cannon->Shoot({0, 5, 0});
    EXPECT_FALSE(bar->canFillBar);
    bar->MoveSmallTrailParticles(Run(5), 1);  // refused at once
    StepSeconds(0.2);
    EXPECT_EQ(bar->currentAmount, 0);
    bar->AllowFillingDracarisBar();  // the fire has left the play area
    StepSeconds(0.5);
    EXPECT_EQ(bar->currentAmount, 0) << "a run refused while the fire flew stays refused";
    bar->MoveSmallTrailParticles(Run(5), 1);
    StepSeconds(0.55);
    EXPECT_FLOAT_EQ(bar->currentAmount, 0.1f);
    GameState::Init();
}

// This fire was not paid for by the bar, so shooting it keeps the 10 x 0.02 = 0.2 already
// gathered. The block on filling during the flight applies to it all the same.
TEST_F(DracarisBarTest, DragonFireFromTheFooterLeavesTheBarsFill) {
    bar->SetupFillValues(DracarisType::NORMAL);
    bar->MoveSmallTrailParticles(Run(10), 1);
    StepSeconds(0.55);
    bar->ActivateDracarisInstant();
    StepSeconds(0.1);
    ASSERT_EQ(cannon->slots[0].sphere->type, T::Dracaris);
    cannon->Shoot({0, 5, 0});
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(bar->currentAmount, 0.2f);
    EXPECT_FALSE(bar->canFillBar) << "still nothing while it flies";
    GameState::Init();
}

TEST_F(DracarisBarTest, BelowTheUnlockLevelTheBarIsLockedForTheLevel) {
    LevelController::SetUnlockLevel(2);
    engine::GameObject* icon = nullptr;
    // A new bar is needed because the one from SetUp woke at unlock level 3. At the NORMAL rate 60
    // balls would give 1.2, so the zero below shows that both the delayed and the direct way in
    // are shut.
    DracarisFillHelper* locked = Bar("LockedBar", icon);
    EXPECT_TRUE(locked->dracaricDisabled);
    EXPECT_TRUE(icon->activeSelf());
    locked->MoveSmallTrailParticles(Run(60), 1);
    locked->FillDracarisBar(60, 1);
    StepSeconds(0.6);
    EXPECT_EQ(locked->currentAmount, 0);
    EXPECT_FALSE(locked->dracarisFilled);
}

// The real scene: the gauge shows the fill (capped at full) and the lock follows the unlock level.
class DracarisSceneTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        scenes::RegisterAll();
    }
    // Both levels are set before the scene loads, since the bar settles its lock as it wakes. Each
    // call loads the scene anew, so a bar pointer from an earlier call must not be used again.
    DracarisFillHelper* Play(int level, int unlocked) {
        LevelController::SetUnlockLevel(unlocked);
        LevelController::SetCurrentLevel(level);
        world().LoadSceneNow(scenes::MAIN_SCENE);
        Step(3);
        return MainController::instance->dracarisFillHelper.get();
    }
};

TEST_F(DracarisSceneTest, TheGaugeShowsTheFillAndTheLockFollowsTheUnlockedLevel) {
    DracarisFillHelper* bar = Play(1, 2);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->lockIcon->activeSelf());
    bar = Play(1, 3);
    EXPECT_FALSE(bar->lockIcon->activeSelf()) << "replaying level 1 once level 3 is open";
    bar->FillDracarisBar(10, 1);
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(bar->DisplayedProgress(), 0.2f);
    EXPECT_FLOAT_EQ(bar->liquidRendererFront->material.GetFloat(engine::Material::PROGRESS), 0.2f);
    bar->dracarisFilled = true;  // no second sequence: only the gauge
    // currentAmount becomes 0.2 + 100 x 0.02 = 2.2, while the displayed value stops at 1.
    bar->FillDracarisBar(100, 1);
    StepSeconds(0.3);
    EXPECT_GT(bar->currentAmount, 1);
    EXPECT_FLOAT_EQ(bar->DisplayedProgress(), 1) << "the gauge shows a full bar, not more";
}

}  // namespace
