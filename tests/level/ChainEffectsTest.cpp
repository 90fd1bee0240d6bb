// The level's holds on every chain (item pause, freeze, pause power, colour
// bomb), the rewind and slow powers, a power going off with its ball, the camera
// shake and the path-start emitters under the backward effect.
#include <gtest/gtest.h>

#include <array>

#include "chain/BallsEmitterController.h"
#include "chain/GameState.h"
#include "chain/MonoUtils.h"
#include "core/BrovikUtils.h"
#include "core/SoundManager.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "level/MainController.h"
#include "level/PowerOnBallsSO.h"
#include "scenes/LevelEffects.h"
#include "tests/chain/ChainFixture.h"

namespace {
using T = Sphere::Type;

// Starts timed holds and powers on the main controller, steps simulated time and reads the outcome
// from the head ball of one short straight chain. A hold stops the balls and its end sets them
// going unless another hold is left, so checks sit just before and just after a timer runs out.
// Play state, durations and slow factors are statics shared between tests, so TearDown or the test
// itself has to put them back.
class ChainEffectsTest : public ChainTest {
protected:
    void SetUp() override {
        ChainTest::SetUp();
        scenes::RegisterLevelEffectTemplates();
        // Kept before a test body can overwrite these statics. TearDown reads them back by index,
        // so both lists must keep the same order, and a new entry needs a larger array.
        saved_ = {PowerOnBallsSO::PAUSE_DURATION, PowerOnBallsSO::SLOW_DURATION, PowerOnBallsSO::REWIND_DURATION,
                  PowerOnBallsSO::SLOW_FACTOR, SphereController::slowDownFactor};
        chain = QuietChain(fixture::Straight());
        chain->defaultSpeed = 1;
        // A pusher at its tail: the segment drives, so a resume sets it going.
        balls = Place(chain, {T::Sphere1, T::Sphere2, T::Sphere3, T::Sphere1, T::Pusher}, 2, 1);
    }
    void TearDown() override {
        PowerOnBallsSO::PAUSE_DURATION = saved_[0];
        PowerOnBallsSO::SLOW_DURATION = saved_[1];
        PowerOnBallsSO::REWIND_DURATION = saved_[2];
        PowerOnBallsSO::SLOW_FACTOR = saved_[3];
        SphereController::slowDownFactor = saved_[4];
        SphereController::nearHoleNumber = 0;
        ChainTest::TearDown();
    }
    float HeadSpeed() const { return balls[0]->speed; }
    bool Moving() const { return balls[0]->speed > 0; }

    SphereController* chain = nullptr;
    std::vector<Sphere*> balls;
    std::array<float, 5> saved_{};
};

// The second freeze comes at 2 s. The chain is still held at 4.9 s and released by 5.1 s, so that
// call does not restart the timer, which would give 7 s.
TEST_F(ChainEffectsTest, TheFreezeHoldsTheChainsFiveSecondsWithItsEffectAndIgnoresASecondFreeze) {
    engine::GameObject* effect = engine::GameObject::Create("FreezeEffect");
    effect->SetActive(false);
    MonoUtils::instance->freezeEffect = effect;
    SoundManager::ClearRequests();
    main->FreezeTime();
    EXPECT_TRUE(main->FreezeTimeActive);
    EXPECT_TRUE(GameState::pauseByItem);
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_FALSE(Moving());
    EXPECT_EQ(SoundManager::Requests().at(0).sound, Sounds::FREEZE_TIME_ARRIVAL);
    StepSeconds(2);
    main->FreezeTime();  // the footer guards this too: a second freeze adds nothing
    StepSeconds(2.9);
    EXPECT_FALSE(Moving()) << "still frozen before 5 s";
    StepSeconds(0.2);
    EXPECT_FALSE(main->FreezeTimeActive);
    EXPECT_FALSE(GameState::pauseByItem);
    EXPECT_TRUE(Moving());
}

// Three overlaps. Freeze of 5 s with a pause power of 8 s: at 5.2 s the pause power still holds,
// at 8.2 s nothing does. Item pause with a freeze from 1 s on: at 5.2 s the freeze has run 4.2 s,
// at 6.2 s it is over. Last, a colour bomb flag raised by hand outlives a 1 s pause power.
TEST_F(ChainEffectsTest, EachHoldResumesOnlyWhenNoOtherHoldIsLeft) {
    // A freeze ending while the pause power runs leaves the chains to the pause power.
    PowerOnBallsSO::PAUSE_DURATION = 8;
    main->FreezeTime();
    main->ExecutePowerOnBall_Pause();
    StepSeconds(5.2);
    EXPECT_FALSE(main->FreezeTimeActive);
    EXPECT_FALSE(Moving());
    StepSeconds(3);
    EXPECT_FALSE(main->PowerOnBall_PauseActive);
    EXPECT_TRUE(Moving());

    // The item pause ending while a freeze holds the chains keeps them, and the wave spawner, held.
    main->PauseByItem();
    StepSeconds(1);
    main->FreezeTime();
    StepSeconds(4.2);
    EXPECT_FALSE(Moving()) << "the item pause is over, the freeze is not";
    // Item pause and freeze share this flag, so the first of them to end must not clear it.
    EXPECT_TRUE(GameState::pauseByItem);
    StepSeconds(1);
    EXPECT_TRUE(Moving());
    EXPECT_FALSE(GameState::pauseByItem);

    // The colour bomb's hold outlasts the pause power.
    PowerOnBallsSO::PAUSE_DURATION = 1;
    main->SpheresPausedByColorBomb = true;
    main->ExecutePowerOnBall_Pause();
    StepSeconds(1.2);
    EXPECT_FALSE(main->PowerOnBall_PauseActive);
    EXPECT_FALSE(Moving());
    main->SpheresPausedByColorBomb = false;
}

// A 1 s pause would be over long before 5 s, but the shot in flight keeps it waiting.
// STATE_WAIT_LIMIT caps that wait: stepping so long on top of the 5 s passes the cap, and the
// chain is released although the flight never ended.
TEST_F(ChainEffectsTest, AHoldWaitsForCalmPlayButNotForever) {
    PowerOnBallsSO::PAUSE_DURATION = 1;
    GameState::BeginFlying();  // a play state that never ends
    main->ExecutePowerOnBall_Pause();
    StepSeconds(5);
    EXPECT_TRUE(main->PowerOnBall_PauseActive) << "it waits for the shot to land";
    EXPECT_FALSE(Moving());
    StepSeconds(MainController::STATE_WAIT_LIMIT);
    EXPECT_FALSE(main->PowerOnBall_PauseActive);
    EXPECT_TRUE(Moving());
    EXPECT_TRUE(Logged("gave up waiting"));
    GameState::EndFlying();
}

// First slow at 0 s, second at 3.15 s, checks at 7.15 s and 9.25 s. Still slow at 7.15 s rules out
// an end six seconds after the first call; normal at 9.25 s shows that the second call restarts
// the time and does not add up to twelve seconds.
TEST_F(ChainEffectsTest, ASlowIsExtendedByASecondAndEndsSixSecondsAfterIt) {
    main->ExecutePowerOnBall_Slow();
    EXPECT_TRUE(main->PowerOnBall_SlowActive);
    EXPECT_EQ(HeadSpeed(), 1) << "the slow comes 0.1 s later";
    StepSeconds(0.15);
    EXPECT_FLOAT_EQ(balls[0]->slowDownSpeed, PowerOnBallsSO::SLOW_FACTOR);
    StepSeconds(3);
    main->ExecutePowerOnBall_Slow();
    StepSeconds(4);  // 7 s after the first
    EXPECT_TRUE(main->PowerOnBall_SlowActive);
    EXPECT_GT(balls[0]->slowDownSpeed, 0);
    StepSeconds(2.1);  // 6 s after the second
    EXPECT_FALSE(main->PowerOnBall_SlowActive);
    EXPECT_EQ(balls[0]->slowDownSpeed, 0);
    EXPECT_EQ(HeadSpeed(), 1);
}

// 0.3 against a near-hole factor of 0.3 is not lower, so the power counts as active yet
// slowDownSpeed stays 0. 0.2 is lower and is applied; when it ends the balls take 0.3, since the
// chain is still near the hole.
TEST_F(ChainEffectsTest, NearTheHoleTheSlowActsOnlyWhenItIsSlowerAndEndsAtTheNearHoleFactor) {
    main->nearHole = true;
    SphereController::slowDownFactor = 0.3f;
    PowerOnBallsSO::SLOW_FACTOR = 0.3f;
    main->ExecutePowerOnBall_Slow();
    StepSeconds(0.2);
    EXPECT_TRUE(main->PowerOnBall_SlowActive);
    EXPECT_EQ(balls[0]->slowDownSpeed, 0) << "not below the near-hole factor: nothing changes";

    PowerOnBallsSO::SLOW_FACTOR = 0.2f;
    main->ExecutePowerOnBall_Slow();
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(balls[0]->slowDownSpeed, 0.2f);
    StepSeconds(PowerOnBallsSO::SLOW_DURATION);
    EXPECT_FALSE(main->PowerOnBall_SlowActive);
    EXPECT_FLOAT_EQ(balls[0]->slowDownSpeed, 0.3f) << "back to the near-hole factor, not to full speed";
}

// Two speed changes arrive during the freeze and neither may set the balls going. The last check
// falls at 5.5 s, past the 5 s freeze but inside the six seconds of the slow.
TEST_F(ChainEffectsTest, ASlowWhileTheChainsAreFrozenLeavesThemStopped) {
    main->FreezeTime();
    main->ExecutePowerOnBall_Slow();
    main->SlowDownSpeed(-1, 0);  // the near-hole warning
    StepSeconds(0.5);
    EXPECT_FALSE(Moving());
    StepSeconds(5);
    EXPECT_TRUE(Moving());
    EXPECT_FLOAT_EQ(balls[0]->slowDownSpeed, PowerOnBallsSO::SLOW_FACTOR) << "the resume takes the slow in force";
}

TEST_F(ChainEffectsTest, TheRewindRunsTheChainsBackAtTheirSpeedAndLeavesNoBallMarked) {
    PowerOnBallsSO::REWIND_DURATION = 1;
    main->ExecutePowerOnBall_Rewind();
    StepSeconds(0.15);
    EXPECT_TRUE(main->PowerOnBall_RewindActive);
    // The rewind shows in the direction alone; the speed stays positive, so Moving() cannot tell
    // backward from forward.
    EXPECT_EQ(balls[0]->Direction(), -1);
    EXPECT_FLOAT_EQ(HeadSpeed(), chain->defaultSpeed);
    // A gap closing turns a segment forward during the rewind: it keeps the mark until the end.
    balls[0]->SetDirection(1);
    balls[0]->OnHeadChanged();
    StepSeconds(1);
    EXPECT_FALSE(main->PowerOnBall_RewindActive);
    for (Sphere* b : chain->spheres) {
        EXPECT_FALSE(b->rewindActive);
        EXPECT_EQ(b->Direction(), 1);
    }
}

// The request is kept, not dropped: the freeze ends at 5 s and the rewind runs at 5.3 s. That
// check is the telling one, since a 1 s rewind started at once would also be inactive at 2 s.
TEST_F(ChainEffectsTest, TheRewindWaitsForNormalPlayAndNoFreeze) {
    PowerOnBallsSO::REWIND_DURATION = 1;
    main->FreezeTime();
    main->ExecutePowerOnBall_Rewind();
    StepSeconds(2);
    EXPECT_FALSE(main->PowerOnBall_RewindActive);
    StepSeconds(3.3);
    EXPECT_TRUE(main->PowerOnBall_RewindActive) << "the freeze is over";
    StepSeconds(1.2);
    EXPECT_FALSE(main->PowerOnBall_RewindActive);
}

TEST_F(ChainEffectsTest, APowerGoesOffWithItsBallAndIsLostAfterItsBlink) {
    auto* pause = engine::Resources::Load<PowerOnBallsSO>("PowerBalls/Pause");
    ASSERT_EQ(pause->powerType, PowerOnBallType::PAUSE);
    balls[1]->ApplyPowerOnBall(pause);
    ASSERT_TRUE(balls[1]->activePowerOnBallObj);
    SoundManager::ClearRequests();
    balls[1]->BeginExploding();
    balls[1]->MyDestroy(false, true, true, 0);
    EXPECT_TRUE(main->PowerOnBall_PauseActive);
    EXPECT_EQ(main->powerBallsFired, 1);
    EXPECT_EQ(SoundManager::Requests().at(0).sound, Sounds::POWER_ON_BALLS_ACTIVATE);

    balls[2]->ApplyPowerOnBall(pause);
    // A raw pointer, good only while the ball holds the overlay; it must not be used after the
    // blink has ended.
    engine::GameObject* overlay = balls[2]->activePowerOnBallObj.get();
    StepSeconds(PowerOnBallsSO::DURATION_BEFORE_BLINK + 0.1);
    ASSERT_NE(overlay->transform()->childCount(), 0);
    EXPECT_EQ(overlay->transform()->GetChild(0)->gameObject()->GetComponent<engine::Animator>()->currentState(),
              "Pulsing");
    StepSeconds(PowerOnBallsSO::BLINK_DURATION);
    EXPECT_FALSE(balls[2]->activePowerOnBallObj);
    EXPECT_EQ(balls[2]->activePowerOnBallSO, nullptr);
    balls[2]->BeginExploding();
    balls[2]->MyDestroy(false, true, true, 0);
    EXPECT_EQ(main->powerBallsFired, 1) << "a lost power does not go off";
}

// Strength n plays entry n - 1 of CAMERA_SHAKE_ARRAY, so 1 to 4 use entries 0 to 3. The refused
// values would index outside that range.
TEST_F(ChainEffectsTest, TheCameraShakesAtFourStrengthsAndRefusesOthers) {
    engine::GameObject* camera = engine::GameObject::Create("Camera");
    auto* anim = camera->AddComponent<engine::Animator>();
    anim->SetController(engine::Animator::LoadController("CameraShake"));
    main->cameraShakeAnimator = anim;
    for (int strength = 1; strength <= 4; ++strength) {
        main->CameraShake(strength);
        Step();
        EXPECT_EQ(anim->currentState(), MainController::CAMERA_SHAKE_ARRAY[static_cast<size_t>(strength - 1)]);
    }
    // Lets the last accepted shake run out; otherwise its state would still show and the Idle
    // check below would fail for a call that was refused.
    StepSeconds(1);
    for (int strength : {0, 5, -3}) {
        main->CameraShake(strength);
        Step();
        EXPECT_EQ(anim->currentState(), "Idle");
    }
    EXPECT_TRUE(Logged("camera shake of strength 5 refused"));
}

TEST_F(ChainEffectsTest, TheEmittersAtThePathStartsWakeWithTheBackwardEffect) {
    main->StartLevelSchedules();
    StepSeconds(1.1);
    ASSERT_EQ(main->ballsEmitters.size(), 1u);
    BallsEmitterController* emitter = main->ballsEmitters[0].get();
    Step();
    ASSERT_TRUE(emitter->addedCollider);
    EXPECT_FALSE(emitter->addedCollider->enabled()) << "nothing is seen before the first backward effect";
    main->Backward(0.5f, 2);
    EXPECT_TRUE(emitter->addedCollider->enabled());
    StepSeconds(0.6);
    EXPECT_TRUE(emitter->addedCollider->enabled()) << "switched off and on again at the end";
}

// The reversal ends between 0.5 s and 0.9 s after ResolveSpinner, if it is still the last play
// state. In the second half a shot begins after the call, so the reversal remains and Init has to
// clear both states.
TEST_F(ChainEffectsTest, TheSpinnersResolutionEndsAReversalStillLastAfterItsPause) {
    GameState::BeginReversing();
    main->ResolveSpinner();
    StepSeconds(0.5);
    EXPECT_TRUE(GameState::IsReversing());
    StepSeconds(0.4);
    EXPECT_FALSE(GameState::IsReversing());

    GameState::BeginReversing();
    main->ResolveSpinner();
    GameState::BeginFlying();  // the last state is a shot: the reversal is left alone
    StepSeconds(0.9);
    EXPECT_TRUE(GameState::IsReversing());
    GameState::Init();
}

// Both calls pass 2.5, so the position decides. The head at 2 keeps running back; the new ball at
// 0.5 becomes the first head and is turned, which also ends the reversal.
TEST_F(ChainEffectsTest, TheStuckWatchdogTurnsTheFirstHeadRunningBackAtThePathStart) {
    GameState::BeginReversing();
    balls[0]->SetDirection(-1);
    balls[0]->OnHeadChanged();
    main->CheckForStuck(2.5f);
    EXPECT_EQ(balls[0]->Direction(), -1) << "its tail is at the start, but the head is 2 along";
    Sphere* near = PlaceAt(chain, T::Sphere4, {0.5f, 0, 0}, 0);
    near->SetDirection(-1);
    main->CheckForStuck(2.5f);
    EXPECT_EQ(near->Direction(), 1);
    EXPECT_FALSE(GameState::IsReversing());
}

// The booster number indexes boosterTransforms. Number 1 needs 1 s for its flight: not counted at
// 0.9 s, counted at 1.1 s. Number 0 has a null entry and 5 lies past the end of the two entries.
TEST_F(ChainEffectsTest, ABonusBoosterFliesToItsButtonAndIsCountedOnArrival) {
    engine::GameObject* button = engine::GameObject::Create("BoosterButton");
    button->transform()->SetPosition({7, 0, 0});
    main->boosterTransforms = {nullptr, button->transform()};
    const int before = Brovik::Utils::GetBoosterNumber(1);
    main->GiveBonusBooster({0, 0, 0}, 1);
    StepSeconds(0.9);
    EXPECT_EQ(Brovik::Utils::GetBoosterNumber(1), before);
    StepSeconds(0.2);  // 7 units at 7 a second
    EXPECT_EQ(Brovik::Utils::GetBoosterNumber(1), before + 1);
    main->GiveBonusBooster({0, 0, 0}, 0);  // no button for it
    main->GiveBonusBooster({0, 0, 0}, 5);
    EXPECT_TRUE(Logged("no booster button 5"));
}

}  // namespace
