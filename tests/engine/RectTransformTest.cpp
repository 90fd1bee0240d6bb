/*
 * Checks where a rect lands on a 720 x 1280 screen for given anchors, pivot, size and anchored
 * position, with y growing upward from the bottom edge. The fixture sets the screen size, then
 * adds a canvas and has it placed; the tests hang fresh elements under it and compare world rects
 * in pixels. The expected numbers hold for that screen size, so the two have to change together.
 */
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

class RectTransformTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Camera::SetScreenSize(720, 1280);
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        Canvas::Batches();  // places the screen canvas
    }
    RectTransform* Child(Transform* parent) { return RectTransform::Of(GameObject::Create("E", parent)); }
    GameObject* canvas = nullptr;
};

TEST_F(RectTransformTest, AnchorsPlaceTheRectInsideTheParent) {
    struct Case {
        Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Rect expected;  // screen pixels on a 720 x 1280 screen
    };
    // In the second row the anchor is the parent's top left, (0, 1280), and the offset puts the
    // pivot at (20, 1250). The pivot is the rect's own top left corner, so its lower left is 50
    // below, at (20, 1200).
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {310, 615, 100, 50}},
        {{0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50}, {20, 1200, 100, 50}},      // top left corner
        {{1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 50}, {610, 10, 100, 50}},       // bottom right
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20, 680, 1240}},  // stretched with insets
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200}, {0, 1080, 720, 200}},       // header strip
    };
    for (const Case& c : cases) {
        RectTransform* rt = Child(canvas->transform());
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchored);
        Rect r = rt->WorldRect();
        EXPECT_NEAR(r.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(r.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(r.width, c.expected.width, 1e-3f);
        EXPECT_NEAR(r.height, c.expected.height, 1e-3f);
        EXPECT_NEAR(rt->anchoredPosition().x, c.anchored.x, 1e-3f);
        EXPECT_NEAR(rt->anchoredPosition().y, c.anchored.y, 1e-3f);
    }
}

TEST_F(RectTransformTest, OffsetsAndStretchAgreeWithSizeAndScaleApplies) {
    RectTransform* rt = Child(canvas->transform());
    // Insets go left, bottom, right, top; the last two come back negated, and the size is 720 - 10
    // - 30 by 1280 - 20 - 40.
    rt->Stretch(10, 20, 30, 40);
    EXPECT_EQ(rt->offsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(rt->offsetMax(), (Vector2{-30, -40}));
    EXPECT_EQ(rt->size(), (Vector2{680, 1220}));
    RectTransform* inner = Child(rt->transform());
    inner->SetSizeDelta({100, 100});
    rt->transform()->SetLocalScale({2, 2, 1});
    Rect r = inner->WorldRect();
    EXPECT_NEAR(r.width, 200, 1e-3f) << "the parent's scale reaches the child";
    EXPECT_NEAR(r.center().x, rt->WorldRect().center().x, 1e-3f);
}

}  // namespace
