/*
 * Pushes made-up SDL events into SDL's own queue and checks what the engine makes of them: mouse
 * and key state, button clicks, pausing and quitting. The small helpers fill in and push one event
 * each; SdlEvents::Pump then drains the queue into the world, and Step runs the frame in which
 * input and UI react. Window rows count from the top and screen points from the bottom, so the
 * tests convert with HEIGHT - 1 - y. Pause and quit callbacks are recorded by two probe
 * components.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <utility>
#include <vector>

#include "engine/Camera.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/render/SdlEvents.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using engine::render::SdlEvents;

namespace {

// The window's events as SDL delivers them, through the same pump as the game.
class SdlEventsTest : public TestWorld {
protected:
    static constexpr int HEIGHT = 1280;
    void SetUp() override {
        TestWorld::SetUp();
        Camera::SetScreenSize(720, HEIGHT);
        // Only the event subsystem is started, so no window or display is needed.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // Drops whatever is already queued, so that a test sees only its own events.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        TestWorld::TearDown();
    }
    void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        // SDL copies the event into its queue, so the local may go out of scope.
        SDL_PushEvent(&e);
    }
    void Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat ? 1 : 0;
        SDL_PushEvent(&e);
    }
    void Motion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        SDL_PushEvent(&e);
    }
    void Window(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        SDL_PushEvent(&e);
    }
    // An event system and a button of 100 x 100 centred at screen point (360, 400).
    Button* ButtonAt400(int* clicks) {
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        auto* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        auto* go = GameObject::Create("Button", canvas->transform());
        RectTransform::Of(go)->SetSizeDelta({100, 100});
        // With its size of 100 the button covers x 310 to 410 and y 350 to 450.
        go->transform()->SetPosition({360, 400, 0});  // screen points run bottom up
        go->AddComponent<Image>();
        auto* button = go->AddComponent<Button>();
        // Keeps the caller's pointer, so the counter must outlive the button.
        button->onClick.AddListener([clicks] { ++*clicks; });
        return button;
    }
    void PumpAndStep() {
        // Pumping comes first so that the frame run by Step sees the new input.
        events.Pump(world(), HEIGHT);
        Step();
    }
    SdlEvents events;
};

class PauseProbe : public Behaviour {
public:
    std::vector<bool> heard;
    void OnApplicationPause(bool paused) override { heard.push_back(paused); }
};

class QuitProbe : public Behaviour {
public:
    bool quit = false;
    void OnApplicationQuit() override { quit = true; }
};

TEST_F(SdlEventsTest, AWindowClickIsTheSameClickAsAnyOther) {
    int clicks = 0;
    ButtonAt400(&clicks);

    // Window row 1280 - 1 - 400 = 879 is screen height 400, the button's centre.
    Mouse(SDL_MOUSEBUTTONDOWN, 360, HEIGHT - 1 - 400);
    PumpAndStep();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vector3{360, 400, 0}));
    Mouse(SDL_MOUSEBUTTONUP, 360, HEIGHT - 1 - 400);
    PumpAndStep();
    EXPECT_EQ(clicks, 1);
    // Unconverted, row 400 lands at screen height 879, well outside the button, so the count must
    // stay at 1.
    Mouse(SDL_MOUSEBUTTONDOWN, 360, 400);  // top down: the other half of the screen
    Mouse(SDL_MOUSEBUTTONUP, 360, 400);
    PumpAndStep();
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(SdlEventsTest, EscapeIsTheBackKeyAndRepeatsAreNotNewPresses) {
    Key(SDL_KEYDOWN, SDLK_ESCAPE);
    PumpAndStep();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    // A held key sends further key-downs marked as repeats: the key still counts as held, but not
    // as newly pressed.
    Key(SDL_KEYDOWN, SDLK_ESCAPE, true);
    PumpAndStep();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Key(SDL_KEYUP, SDLK_ESCAPE);
    PumpAndStep();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(SdlEventsTest, ClosingTheWindowGoesThroughTheQuitPath) {
    auto* probe = GameObject::Create("Probe")->AddComponent<QuitProbe>();
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    // No Step follows: both the quit request and the callback must come from the pump itself.
    events.Pump(world(), HEIGHT);
    EXPECT_TRUE(world().QuitRequested());
    EXPECT_TRUE(probe->quit);
}

TEST_F(SdlEventsTest, TheWindowsEdgeRowsAreTheScreensEdgeRows) {
    // Screen row = 1279 - window row, giving 1279, 0 and 639. Using HEIGHT without the -1 would
    // put each row one off.
    const std::pair<int, float> rows[] = {{0, HEIGHT - 1.0f}, {HEIGHT - 1, 0.0f}, {640, HEIGHT - 641.0f}};
    for (auto [windowY, screenY] : rows) {
        Motion(5, windowY);
        PumpAndStep();
        EXPECT_EQ(Input::mousePosition(), (Vector3{5, screenY, 0})) << "window row " << windowY;
    }
}

TEST_F(SdlEventsTest, MinimisingPausesOnceAndOnlyARealReturnResumes) {
    auto* probe = GameObject::Create("Probe")->AddComponent<PauseProbe>();
    struct Change {
        Uint8 event;
        bool paused;
    };
    // Run in order on one pump, since the paused state carries over from row to row. The first two
    // rows find nothing to resume; HIDDEN straight after MINIMIZED, and SHOWN after RESTORED,
    // repeat a state already reached.
    const Change changes[] = {
        {SDL_WINDOWEVENT_MAXIMIZED, false}, {SDL_WINDOWEVENT_RESTORED, false},  // un-maximised
        {SDL_WINDOWEVENT_MINIMIZED, true},  {SDL_WINDOWEVENT_HIDDEN, true},
        {SDL_WINDOWEVENT_RESTORED, false},  {SDL_WINDOWEVENT_SHOWN, false},
        {SDL_WINDOWEVENT_HIDDEN, true},     {SDL_WINDOWEVENT_SHOWN, false},
    };
    for (const Change& c : changes) {
        Window(c.event);
        events.Pump(world(), HEIGHT);
        EXPECT_EQ(events.paused(), c.paused) << "window event " << int(c.event);
    }
    // Eight events but four calls: only a change of state is passed on.
    EXPECT_EQ(probe->heard, (std::vector<bool>{true, false, true, false}));
}

TEST_F(SdlEventsTest, LosingFocusMidPressLetsTheButtonGoWithoutAClick) {
    int clicks = 0;
    Button* button = ButtonAt400(&clicks);
    const int y = HEIGHT - 1 - 400;
    Mouse(SDL_MOUSEBUTTONDOWN, 360, y);
    PumpAndStep();
    EXPECT_TRUE(button->IsPressed());
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    // Losing focus has to end the press by itself, as no button-up has arrived yet.
    PumpAndStep();
    EXPECT_FALSE(button->IsPressed());
    Mouse(SDL_MOUSEBUTTONUP, 360, y);  // the button was let go in another window
    PumpAndStep();
    EXPECT_EQ(clicks, 0);
}

}  // namespace
