/*
 * Checks which camera counts as the main one and how it maps between world and screen. The first
 * test changes tags, enabled flags and active objects step by step, so each expectation builds on
 * the state left by the one before.
 */
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

class CameraTest : public TestWorld {
protected:
    Camera* Make(const char* name, bool tagged) {
        auto* go = GameObject::Create(name);
        if (tagged) go->SetTag("MainCamera");
        return go->AddComponent<Camera>();
    }
};

TEST_F(CameraTest, TheMainCameraIsTheTaggedOneElseTheFirstThatWorks) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = Make("First", false);
    Camera* second = Make("Second", false);
    EXPECT_EQ(Camera::main(), first);
    Camera* tagged = Make("Tagged", true);
    EXPECT_EQ(Camera::main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    first->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), second);
    // No step runs before the check, so the camera must be passed over as soon as its destruction
    // is asked for.
    Destroy(second->gameObject());
    EXPECT_EQ(Camera::main(), nullptr) << "a camera being destroyed is not the main one";
    Step();
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, ScreenAndWorldPointsRoundTripAndVisibilityHasAMargin) {
    Camera::SetScreenSize(720, 1280);
    Camera* cam = Make("Main", true);
    // The size is half the visible height: with the camera at y 1, the view reaches from -5 to 7.
    // So 6.9 is inside and 7.3 needs the margin of 0.5.
    cam->orthographicSize = 6;
    cam->transform()->SetPosition({0, 1, -10});
    Vector3 screen = cam->WorldToScreenPoint({1.5f, -2, 0});
    Vector3 back = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    EXPECT_NEAR(back.x, 1.5f, 1e-4f);
    EXPECT_NEAR(back.y, -2, 1e-4f);
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 1, 0}).x, 360, 1e-3f);
    EXPECT_TRUE(cam->IsVisible({0, 6.9f, 0}));
    EXPECT_FALSE(cam->IsVisible({0, 7.3f, 0}));
    EXPECT_TRUE(cam->IsVisible({0, 7.3f, 0}, 0.5f));
}

}  // namespace
