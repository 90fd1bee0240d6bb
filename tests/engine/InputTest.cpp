/*
 * Follows pointer and key input from fed events to the controls and scene objects that react.
 * Events given to Input wait for the next Step, which turns them into button, key and touch
 * states; the EventSystem then finds what lies under the pointer, interface first and scene
 * objects through the world raycaster, and calls the handlers. The fixture supplies a screen of
 * 720 x 1280, a camera, an event system and a canvas; tests add controls to them and count what is
 * heard. The raycaster is global, so TearDown must clear it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/Camera.h"
#include "engine/EventHandlers.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Stands for a scene object with a collider that takes pointer presses (the cannon).
class PressProbe : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    int downs = 0, ups = 0;
    // Kept so that a test can compare the reported hit with the place of the disc.
    Vector3 lastWorld;
    void OnPointerDown(const PointerEventData& e) override {
        ++downs;
        lastWorld = e.worldPosition;
    }
    void OnPointerUp(const PointerEventData&) override { ++ups; }
};

// Hears every pointer event an interface element can.
class PointerProbe : public Behaviour,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    // Sits beside a Button on the same object, so a test can tell a press that was merely let go
    // (ups) from one that became a click (clicks).
    int downs = 0, ups = 0, clicks = 0, endDrags = 0;
    void OnPointerDown(const PointerEventData&) override { ++downs; }
    void OnPointerUp(const PointerEventData&) override { ++ups; }
    void OnPointerClick(const PointerEventData&) override { ++clicks; }
    void OnBeginDrag(const PointerEventData&) override {}
    void OnDrag(const PointerEventData&) override {}
    void OnEndDrag(const PointerEventData&) override { ++endDrags; }
};

class InputTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // Fixes the size first, because the tests name screen points in pixels and convert world
        // points through the camera.
        Camera::SetScreenSize(720, 1280);
        auto* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>();
        eventSystem = GameObject::Create("EventSystem");
        eventSystem->AddComponent<EventSystem>();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        // Called for its effect, not its result: the canvas object needs a RectTransform before
        // children are laid out on it.
        RectTransform::Of(canvas);
    }
    void TearDown() override {
        // An installed raycaster holds a raw pointer to a scene object, so it is removed before
        // the world that owns the object goes.
        EventSystem::SetWorldRaycaster({});
        TestWorld::TearDown();
    }
    // A button of 100 x 100 pixels centred at a screen point.
    Button* MakeButton(Vector2 at, int* clicks) {
        auto* go = GameObject::Create("Button", canvas->transform());
        auto* rt = RectTransform::Of(go);
        rt->SetSizeDelta({100, 100});
        // On this canvas one unit is one pixel, so the screen point serves directly as the
        // position. A button at (360, 640) covers x 310 to 410 and y 590 to 690.
        go->transform()->SetPosition(Vector3(at));
        go->AddComponent<Image>();
        auto* b = go->AddComponent<Button>();
        // Copies the pointer, not the count, so the caller's variable has to live as long as the
        // button can be clicked.
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
    // The world raycaster the physics layer installs, here a single disc.
    void InstallDisc(GameObject* go, Vector3 centre, float radius) {
        // Captures by value, since the function is called in later frames when the arguments are
        // gone. A point exactly on the rim counts as a hit.
        EventSystem::SetWorldRaycaster([go, centre, radius](Vector3 p) {
            return Vector3::Distance(p, centre) <= radius ? std::vector<GameObject*>{go}
                                                          : std::vector<GameObject*>{};
        });
    }
    GameObject* eventSystem = nullptr;
    GameObject* canvas = nullptr;
};

TEST_F(InputTest, ButtonStatesLastOneFrameAndHoldBetween) {
    Input::PressMouse({10, 20});
    EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "fed events wait for the next input phase";
    // The frames of this test run press, move, release, nothing. Down and Up each hold for one of
    // them, GetMouseButton holds from the press until the release, and the touch follows as Began,
    // Moved, Ended and then no touch at all.
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), (Vector3{10, 20, 0}));
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, Input::TouchPhase::Began);
    Input::MoveMouse({30, 20});
    Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetTouch(0).phase, Input::TouchPhase::Moved);
    Input::ReleaseMouse({30, 20});
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetTouch(0).phase, Input::TouchPhase::Ended);
    // A frame without events is what clears Up and removes the ended touch.
    Step();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(7)) << "unknown buttons read as up";
}

TEST_F(InputTest, BackKeyIsDownForOneFrame) {
    Input::PressKey(KeyCode::Escape);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    // The key is already held, so this must not count as a new press, or a held back key would act
    // again and again.
    Input::PressKey(KeyCode::Escape);  // key repeat of a held key
    Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    Input::ReleaseKey(KeyCode::Escape);
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

TEST_F(InputTest, StateStartsAfreshInANewWorld) {
    Input::PressMouse({1, 1});
    Step();
    // The button was never released, so only the reset can account for it reading as up.
    World::Reset();
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, SimulatedClickReachesAButtonOnlyThroughTheEventSystem) {
    int clicks = 0;
    MakeButton({360, 640}, &clicks);
    Input::SimulateClick({360, 640});
    // Two steps, because the simulated press and release are spread over two frames and the click
    // comes with the release.
    Step(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0)) << "the click is also plain mouse input";

    Input::SimulateClick({100, 100});  // beside the button
    Step(2);
    EXPECT_EQ(clicks, 1);

    // Turns off delivery to controls only. Input goes on reading the mouse, which the checks below
    // follow frame by frame.
    eventSystem->SetActive(false);
    EXPECT_EQ(EventSystem::current(), nullptr);
    Input::SimulateClick({360, 640});
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "the mouse itself still reads";
    EXPECT_FALSE(Input::GetMouseButtonUp(0)) << "a release waits for the frame after its press";
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(clicks, 1) << "input is blocked while the scene's EventSystem is disabled";

    eventSystem->SetActive(true);
    Input::PressMouse({360, 640});
    Step();
    Input::ReleaseMouse({360, 640});
    Step();
    EXPECT_EQ(clicks, 2) << "a mouse press and release over two frames is the same click";
}

TEST_F(InputTest, ClickNeedsReleaseOverTheSameControlAndAnInteractableOne) {
    int clicks = 0;
    Button* b = MakeButton({360, 640}, &clicks);
    Input::PressMouse({360, 640});
    // Lies outside the button, which ends at x 410 and y 590, so the press has a target but the
    // release does not match it.
    Input::ReleaseMouse({600, 100});
    Step(2);
    EXPECT_EQ(clicks, 0);
    b->interactable = false;
    Input::SimulateClick({360, 640});
    Step(2);
    EXPECT_EQ(clicks, 0);
    b->interactable = true;
    // The button's own flag is true again here, so it is the group on its parent canvas that must
    // refuse the click.
    canvas->AddComponent<CanvasGroup>()->interactable = false;
    Input::SimulateClick({360, 640});
    Step(2);
    EXPECT_EQ(clicks, 0);
}

TEST_F(InputTest, InterfaceAboveBlocksSceneObjectsBelow) {
    auto* cannon = GameObject::Create("Cannon");
    auto* probe = cannon->AddComponent<PressProbe>();
    InstallDisc(cannon, {0, -3, 0}, 0.5f);
    // The disc lives in world units and the mouse in pixels, so the centre is converted to aim the
    // click at it.
    Vector2 screen = Vector2(Camera::main()->WorldToScreenPoint({0, -3, 0}));

    Input::SimulateClick(screen);
    Step(2);
    EXPECT_EQ(probe->downs, 1);
    EXPECT_EQ(probe->ups, 1);
    EXPECT_NEAR(probe->lastWorld.y, -3.0f, 1e-3f);
    // The cannon was hit, yet this stays false: scene objects do not count here, only interface
    // elements do.
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject());

    int clicks = 0;
    // Placed on the very point that reached the cannon before, so the button is the one thing that
    // differs.
    MakeButton(screen, &clicks);
    Input::SimulateClick(screen);
    Step(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(probe->downs, 1) << "the button over the cannon takes the press";
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());

    eventSystem->SetActive(false);
    Input::SimulateClick(screen);
    Step(2);
    EXPECT_EQ(probe->downs, 1) << "scene objects are gated by the event system too";
}

TEST_F(InputTest, RaycastListsTopmostFirstBySortingThenHierarchy) {
    int clicks = 0;
    auto* low = MakeButton({360, 640}, &clicks)->gameObject();
    auto* high = MakeButton({360, 640}, &clicks)->gameObject();  // later sibling draws over
    auto* over = GameObject::Create("Over");
    // The other canvas keeps its default order, so 5 puts Top before both buttons although it is
    // smaller.
    over->AddComponent<Canvas>()->sortingOrder = 5;
    auto* top = GameObject::Create("Top", over->transform());
    RectTransform::Of(top)->SetSizeDelta({50, 50});
    top->transform()->SetPosition({360, 640, 0});
    top->AddComponent<Image>();
    auto* silent = GameObject::Create("Silent", over->transform());
    RectTransform::Of(silent)->SetSizeDelta({50, 50});
    silent->transform()->SetPosition({360, 640, 0});
    // Later in the hierarchy than Top and at the same point, so it would come first in the list if
    // raycastTarget were ignored.
    silent->AddComponent<Image>()->raycastTarget = false;

    auto hits = EventSystem::current()->RaycastAll({360, 640});
    EXPECT_EQ(hits, (std::vector<GameObject*>{top, high, low}));
    // An inactive object drops out of the result, and the next one in order moves to the front.
    top->SetActive(false);
    EXPECT_EQ(EventSystem::current()->RaycastAll({360, 640}).front(), high);
}

TEST_F(InputTest, AWorldSpaceCanvasIsHitWhereTheCameraShowsIt) {
    auto* board = GameObject::Create("Board");
    board->AddComponent<Canvas>()->renderMode = Canvas::RenderMode::WorldSpace;
    RectTransform::Of(board)->SetSizeDelta({4, 4});
    auto* go = GameObject::Create("Sign", board->transform());
    RectTransform::Of(go)->SetSizeDelta({1, 1});
    // Sizes are world units here. The sign covers x 1.5 to 2.5 and y 2.5 to 3.5, so the click at
    // (2.3, 3.3) hits and the one at (2.7, 3) misses by 0.2.
    go->transform()->SetPosition({2, 3, 0});
    go->AddComponent<Image>();
    int clicks = 0;
    go->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    Input::SimulateClick(Vector2(Camera::main()->WorldToScreenPoint({2.3f, 3.3f, 0})));
    Step(2);
    EXPECT_EQ(clicks, 1);
    Input::SimulateClick(Vector2(Camera::main()->WorldToScreenPoint({2.7f, 3, 0})));
    Step(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, GroupsAndMasksDecideWhatTheRaycastSees) {
    int clicks = 0;
    GameObject* button = MakeButton({360, 640}, &clicks)->gameObject();
    auto* group = canvas->AddComponent<CanvasGroup>();
    // Set on the canvas, yet it hides the button below it from the raycast as well.
    group->blocksRaycasts = false;
    EXPECT_TRUE(EventSystem::current()->RaycastAll({360, 640}).empty());
    group->blocksRaycasts = true;
    EXPECT_EQ(EventSystem::current()->RaycastAll({360, 640}).size(), 1u);

    // Inside a masked window only the part within the mask takes the pointer.
    auto* window = GameObject::Create("Window", canvas->transform());
    // The mask covers x 340 to 380, while the button inside it still covers 310 to 410. The point
    // at x 400 is therefore on the button but cut away by the mask.
    RectTransform::Of(window)->SetSizeDelta({40, 40});
    window->transform()->SetPosition({360, 640, 0});
    window->AddComponent<RectMask2D>();
    // The button keeps its place on the screen when it changes parent, as the hit at the centre
    // shows.
    button->transform()->SetParent(window->transform());
    EXPECT_EQ(EventSystem::current()->RaycastAll({360, 640}).size(), 1u);
    EXPECT_TRUE(EventSystem::current()->RaycastAll({400, 640}).empty()) << "outside the mask";
}

TEST_F(InputTest, DraggingAScrollViewMovesItsContentAndCancelsTheClick) {
    auto* view = GameObject::Create("Scroll", canvas->transform());
    auto* viewRt = RectTransform::Of(view);
    viewRt->SetSizeDelta({400, 400});
    view->transform()->SetPosition({360, 640, 0});
    view->AddComponent<Image>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    // Without inertia the content stops with the pointer, so its position after the release can be
    // checked exactly.
    scroll->inertia = false;
    auto* content = GameObject::Create("Content", view->transform());
    auto* contentRt = RectTransform::Of(content);
    // Content of 1200 in a view of 400 leaves 800 pixels to scroll.
    contentRt->SetSizeDelta({400, 1200});
    scroll->content = contentRt;
    scroll->SetVerticalNormalizedPosition(1);  // top
    EXPECT_NEAR(contentRt->WorldRect().yMax(), viewRt->WorldRect().yMax(), 1e-3f);

    int clicks = 0;
    // The drag begins on a button inside the content, so the scroll view has to take over a press
    // that could have become a click.
    auto* item = GameObject::Create("Item", content->transform());
    RectTransform::Of(item)->SetSizeDelta({100, 100});
    item->transform()->SetPosition({360, 640, 0});
    item->AddComponent<Image>();
    item->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });

    Input::PressMouse({360, 640});
    Step();
    Input::MoveMouse({360, 700});
    Step();
    Input::MoveMouse({360, 760});
    Input::ReleaseMouse({360, 760});
    // The pointer went from 640 to 760 and the content follows by the full 120, with nothing lost
    // to a drag threshold. That is 120 of 800, so the normalized position falls from 1 to about
    // 0.85.
    Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(contentRt->WorldRect().yMax(), viewRt->WorldRect().yMax() + 120, 1e-3f);
    EXPECT_LT(scroll->verticalNormalizedPosition(), 1.0f);

    Input::PressMouse({360, 640});
    // Asks for 1360 pixels where 680 are left. The position must stop at 0, with the lower edges
    // of content and view in line.
    Input::MoveMouse({360, 2000});
    Input::ReleaseMouse({360, 2000});
    Step(2);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f) << "clamped at the bottom";
    EXPECT_NEAR(contentRt->WorldRect().yMin(), viewRt->WorldRect().yMin(), 1e-3f);
}

TEST_F(InputTest, ToggleFlipsAndShowsItsCheckMark) {
    auto* go = GameObject::Create("Toggle", canvas->transform());
    RectTransform::Of(go)->SetSizeDelta({80, 80});
    go->transform()->SetPosition({200, 200, 0});
    go->AddComponent<Image>();
    auto* mark = GameObject::Create("Check", go->transform());
    RectTransform::Of(mark);
    auto* check = mark->AddComponent<Image>();
    auto* toggle = go->AddComponent<Toggle>();
    toggle->graphic = check;
    std::vector<bool> heard;
    toggle->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
    // The toggle starts out on, so the first click turns it off and hides the check mark.
    Input::SimulateClick({200, 200});
    Step(2);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(check->enabled());
    // Updates the check mark but calls no listener, so heard still holds just the false from the
    // click.
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(check->enabled());
    EXPECT_EQ(heard, std::vector<bool>{false});
}

TEST_F(InputTest, APressCutOffMidwayIsLetGoWithoutAClick) {
    // The panel covers x 260 to 460, so away lies beside it and the second press cannot land on
    // the same element.
    const Vector2 at{360, 640}, away{100, 100};
    struct Case {
        const char* name;
        std::function<void()> cut;
    };
    const Case cuts[] = {
        {"event system disabled", [&] { eventSystem->SetActive(false); }},
        {"focus lost", [] { Input::Reset(); }},
        {"a second press elsewhere", [&] { Input::PressMouse(away); }},
    };
    for (const Case& c : cuts) {
        // Each cut is tried on a press that is held and on one that has become a drag, since a
        // drag also needs its end reported.
        for (bool drag : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (drag ? ", dragging" : ", held"));
            auto* go = GameObject::Create("Panel", canvas->transform());
            RectTransform::Of(go)->SetSizeDelta({200, 200});
            go->transform()->SetPosition(Vector3(at));
            go->AddComponent<Image>();
            auto* probe = go->AddComponent<PointerProbe>();
            auto* button = go->AddComponent<Button>();
            Input::PressMouse(at);
            Step();
            if (drag) {
                // Moves 40 pixels but stays on the panel, which reaches up to y 740, so leaving
                // the element plays no part in the result.
                Input::MoveMouse(at + Vector2{0, 40});
                Step();
            }
            ASSERT_EQ(probe->downs, 1);
            // The pressed look is required only for a plain hold; while dragging either state is
            // accepted.
            EXPECT_TRUE(button->IsPressed() || drag);
            c.cut();
            Step();
            EXPECT_EQ(probe->ups, 1) << "the held element is let go";
            EXPECT_EQ(probe->endDrags, drag ? 1 : 0);
            EXPECT_FALSE(button->IsPressed()) << "no control stays drawn pressed";
            // Undoes the first cut and changes nothing for the other two. It must come before the
            // release, which would otherwise be blocked and prove nothing.
            eventSystem->SetActive(true);
            // The real release arrives late. The element was already let go, so ups and endDrags
            // must keep their values and no click may follow.
            Input::ReleaseMouse(at);
            Step(2);
            EXPECT_EQ(probe->clicks, 0) << "a release after the cut clicks nothing";
            EXPECT_EQ(probe->ups, 1);
            EXPECT_EQ(probe->endDrags, drag ? 1 : 0);
            // Removes the panel at once, since the next round puts a new one in the same place,
            // and clears the input so that no press carries over.
            world().DestroyImmediate(go);
            Input::Reset();
            Step();
        }
    }
}

TEST_F(InputTest, AReleaseOfAForgottenPressIsNoRelease) {
    Input::PressMouse({10, 10});
    Step();
    // This release is still waiting when the reset comes, so the reset has to drop queued events
    // as well as the held button.
    Input::ReleaseMouse({10, 10});
    Input::Reset();  // focus lost in the same poll as the release
    // Finds no press to end, so it must not show as Up or as an ended touch.
    Input::ReleaseMouse({10, 10});
    Step();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
