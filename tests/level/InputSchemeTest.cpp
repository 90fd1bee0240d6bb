// Both aiming schemes driven by real pointer events in the gameplay scene: drag
// to aim and release to shoot, a tap on the cannon to swap, shooting where
// touched, and the play-input gate.
#include <gtest/gtest.h>

#include "chain/GameState.h"
#include "core/CUtils.h"
#include "engine/Camera.h"
#include "engine/Event.h"
#include "engine/Input.h"
#include "level/BallShooter.h"
#include "level/InputControlsHandler.h"
#include "level/InputControlsHandlerDefault.h"
#include "level/InputControlsHandlerNormal.h"
#include "level/LevelController.h"
#include "scenes/MainScene.h"
#include "tests/support/TestWorld.h"
#include "tests/support/TutorialFixtures.h"

using engine::Input;
using engine::Vector3;

// Loads the real gameplay scene and feeds it mouse events, so input, scheme, cannon and shot event
// are tested together. `Play` must come first in each test: it picks the scheme, loads the scene,
// waits until the cannon can fire and starts counting shots in `fired`. Events are set between
// steps and take effect when the next step runs, so a `Step` follows a press, move or release
// before its result is checked. Positions are given in world units relative to the cannon's root
// and turned into screen points by `Screen`.
class InputSchemeTest : public TestWorld {
protected:
    BallShooter* Play(int controls) {
        // The controls value and the level are set before the scene loads, because the cannon gets
        // its input handler while the scene is being set up. A value of 1 gives the drag scheme,
        // while 0 and 2 give the touch scheme.
        CUtils::SetControlsType(controls);
        // A player past the tutorial, whose phases hold play input.
        CompleteEveryTutorialPhase();
        LevelController::SetCurrentLevel(2);
        scenes::RegisterMainScene();
        world().LoadSceneNow(scenes::MAIN_SCENE);
        // The cannon comes into view once the chain has rolled in; play input opens then.
        Step();
        // The instance is checked first because the cannon may not exist yet. The remaining
        // conditions rule out the times when a press would be ignored: gate closed, cannon out of
        // view, slot empty, reload running or the game in a special state.
        auto ready = [] {
            BallShooter* c = BallShooter::instance.get();
            return c && InputControlsHandler::allowInteraction && c->IsCharacterShown() && c->slots[0].sphere &&
                   !c->IsReplacing() && GameState::IsNormal();
        };
        // The bound keeps a scene that never becomes ready from hanging the run. Reaching it is
        // not reported here, so the tests' own checks have to show it.
        for (int i = 0; i < 900 && !ready(); ++i) Step();
        BallShooter* cannon = BallShooter::instance.get();
        // Connected after the wait, so `fired` starts at zero when play opens. The connection is
        // kept in the fixture because the callback uses `this`.
        shots = BallShooter::OnCannonShoot.Connect([this](Sphere*) { ++fired; });
        return cannon;
    }
    static engine::Vector2 Screen(Vector3 world) {
        return engine::Vector2(engine::Camera::main()->WorldToScreenPoint(world));
    }
    // Aim is measured from this point, and a press on it counts as touching the cannon.
    static Vector3 Root() { return BallShooter::instance->parent->position(); }
    // Waits for a loaded, idle cannon, for at most 180 steps. Tests call it so that a missing shot
    // or swap cannot be blamed on a reload.
    void StepUntilNormal() {
        for (int i = 0; i < 180 && !(GameState::IsNormal() && BallShooter::instance->slots[0].sphere &&
                                      !BallShooter::instance->IsReplacing());
             ++i)
            Step();
    }
    int fired = 0;
    engine::ScopedConnection shots;
};

TEST_F(InputSchemeTest, DragToAimAndReleaseToShoot) {
    BallShooter* cannon = Play(1);
    ASSERT_TRUE(dynamic_cast<InputControlsHandlerNormal*>(cannon->inputControlsHandler.get()));
    ASSERT_TRUE(InputControlsHandler::allowInteraction);
    // The two points lie up and to the right, and up and to the left. Dragging from a to b must
    // end on the direction (-1, 3) normalized, about (-0.32, 0.95), so the sign of x shows that
    // the aim followed the drag.
    const Vector3 a = Root() + Vector3{1, 3, 0}, b = Root() + Vector3{-1, 3, 0};
    Input::PressMouse(Screen(a));
    Step();
    EXPECT_NEAR(cannon->pressedPosition.x, a.x, 0.02f);
    Input::MoveMouse(Screen(b));
    Step();
    const Vector3 aim = (b - Root()).Normalized();
    EXPECT_NEAR(cannon->currentDirection.x, aim.x, 0.01f);
    EXPECT_NEAR(cannon->currentDirection.y, aim.y, 0.01f);
    EXPECT_EQ(fired, 0) << "holding only aims";
    // Taken before the release, since firing empties or refills the slot and the ball in flight
    // could no longer be reached through it.
    engine::Ref<Sphere> loaded = cannon->slots[0].sphere.get();
    Input::ReleaseMouse(Screen(b));
    Step();
    EXPECT_EQ(fired, 1);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->status, Sphere::Status::Flying);
    EXPECT_NEAR(loaded->flyingDirection.x, aim.x, 0.01f);

    // During the reload, holding does not turn the cannon.
    Input::PressMouse(Screen(a));
    Step();
    // This point would turn the aim to about (0.89, 0.45). The x value staying near -0.32 shows
    // that the hold was ignored during the reload.
    Input::MoveMouse(Screen(Root() + Vector3{2, 1, 0}));
    Step();
    EXPECT_NEAR(cannon->currentDirection.x, aim.x, 0.01f);
    Input::ReleaseMouse(Screen(a));
    Step();
}

TEST_F(InputSchemeTest, ATapOnTheCannonSwapsAndFiresNothing) {
    BallShooter* cannon = Play(1);
    StepUntilNormal();
    // Both balls are remembered before the tap, so the swap is checked by identity and not by
    // colour, which may be equal.
    engine::Ref<Sphere> first = cannon->slots[0].sphere.get(), second = cannon->slots[1].sphere.get();
    const Vector3 before = cannon->currentDirection;
    Input::PressMouse(Screen(Root()));
    Step();
    EXPECT_TRUE(cannon->IsCannonPointerDown());
    // A move of 0.05 on each axis stands for a finger's jitter. It must still count as a tap, so
    // the direction is compared exactly.
    Input::MoveMouse(Screen(Root() + Vector3{0.05f, 0.05f, 0}));
    Step();
    EXPECT_EQ(cannon->currentDirection, before) << "a tap does not move the aim";
    Input::ReleaseMouse(Screen(Root()));
    Step();
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(cannon->slots[0].sphere.get(), second.get());
    EXPECT_EQ(cannon->slots[1].sphere.get(), first.get());
    // The slots already hold the swapped balls while the exchange is still animating; a quarter of
    // a second later the animation is over.
    EXPECT_TRUE(cannon->IsExchanging());
    EXPECT_FALSE(cannon->IsCannonPointerDown()) << "cleared at the end of the release's frame";
    StepSeconds(0.25);
    EXPECT_FALSE(cannon->IsExchanging());
}

TEST_F(InputSchemeTest, ShootWhereTouchedWhileHeld) {
    BallShooter* cannon = Play(0);
    ASSERT_TRUE(dynamic_cast<InputControlsHandlerDefault*>(cannon->inputControlsHandler.get()));
    Input::PressMouse(Screen(Root() + Vector3{0, 4, 0}));
    Step();
    EXPECT_EQ(fired, 1);
    StepSeconds(3);
    // A lower bound, as the number of shots in three seconds depends on how long each flight
    // takes.
    EXPECT_GE(fired, 3) << "again each time the last shot landed and the next is loaded";
    Input::ReleaseMouse(Screen(Root() + Vector3{0, 4, 0}));
    Step();
    // The count is taken after the release, and the cannon is then given time to reload. The
    // second hold therefore starts with a cannon that could fire, and only the touched place keeps
    // it silent.
    const int before = fired;
    StepUntilNormal();
    Input::PressMouse(Screen(Root()));
    StepSeconds(1);
    EXPECT_EQ(fired, before) << "a finger held on the cannon fires nothing";
    Input::ReleaseMouse(Screen(Root()));
    Step();
}

TEST_F(InputSchemeTest, TheGateHoldsEveryPress) {
    BallShooter* cannon = Play(1);
    // Waiting first leaves the closed gate as the only reason for the presses to do nothing. Both
    // kinds are tried: one on the cannon, which would swap, and one above it, which would shoot.
    StepUntilNormal();
    InputControlsHandler::allowInteraction = false;
    Input::PressMouse(Screen(Root()));
    Step();
    EXPECT_FALSE(cannon->IsCannonPointerDown());
    Input::ReleaseMouse(Screen(Root()));
    Step();
    Input::PressMouse(Screen(Root() + Vector3{0, 4, 0}));
    Step();
    Input::ReleaseMouse(Screen(Root() + Vector3{0, 4, 0}));
    Step();
    EXPECT_EQ(fired, 0);
    // The gate is static and would otherwise stay closed after this test.
    InputControlsHandler::allowInteraction = true;
}

TEST_F(InputSchemeTest, AnyControlsValueButOneIsTheTouchScheme) {
    BallShooter* cannon = Play(2);
    EXPECT_TRUE(dynamic_cast<InputControlsHandlerDefault*>(cannon->inputControlsHandler.get()));
}
