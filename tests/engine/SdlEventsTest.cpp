#include <gtest/gtest.h>

#include <SDL2/SDL.h>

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
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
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
        SDL_PushEvent(&e);
    }
    void Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat ? 1 : 0;
        SDL_PushEvent(&e);
    }
    void PumpAndStep() {
        SdlEvents::Pump(world(), HEIGHT);
        Step();
    }
};

class QuitProbe : public Behaviour {
public:
    bool quit = false;
    void OnApplicationQuit() override { quit = true; }
};

TEST_F(SdlEventsTest, AWindowClickIsTheSameClickAsAnyOther) {
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto* go = GameObject::Create("Button", canvas->transform());
    RectTransform::Of(go)->SetSizeDelta({100, 100});
    go->transform()->SetPosition({360, 400, 0});  // screen points run bottom up
    go->AddComponent<Image>();
    int clicks = 0;
    go->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });

    Mouse(SDL_MOUSEBUTTONDOWN, 360, HEIGHT - 400);
    PumpAndStep();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vector3{360, 400, 0}));
    Mouse(SDL_MOUSEBUTTONUP, 360, HEIGHT - 400);
    PumpAndStep();
    EXPECT_EQ(clicks, 1);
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
    SdlEvents::Pump(world(), HEIGHT);
    EXPECT_TRUE(world().QuitRequested());
    EXPECT_TRUE(probe->quit);
}

}  // namespace
