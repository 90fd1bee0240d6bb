/*
 * Drains SDL's queue on each Pump and forwards the events it knows to Input or the world. Keys and
 * buttons pass through small mapping functions whose "no match" results are dropped in Pump, and
 * positions through a vertical flip. Window events that hide or bring back the window meet in
 * SetPaused, which hands on changes of state only.
 */
#include "engine/render/SdlEvents.h"

#include <SDL2/SDL.h>

#include <utility>

#include "engine/Input.h"
#include "engine/World.h"

namespace engine::render {
namespace {

constexpr std::pair<SDL_Keycode, KeyCode> KEYS[] = {
    {SDLK_ESCAPE, KeyCode::Escape},  // Android's back button arrives as AC_BACK
    {SDLK_AC_BACK, KeyCode::Escape},      {SDLK_SPACE, KeyCode::Space}, {SDLK_RETURN, KeyCode::Return},
    {SDLK_BACKSPACE, KeyCode::Backspace}, {SDLK_TAB, KeyCode::Tab},     {SDLK_LEFT, KeyCode::LeftArrow},
    {SDLK_RIGHT, KeyCode::RightArrow},    {SDLK_UP, KeyCode::UpArrow},  {SDLK_DOWN, KeyCode::DownArrow},
};

// An unlisted key gives None, which Pump ignores on press and release alike.
KeyCode MapKey(SDL_Keycode key) {
    for (auto [sdl, code] : KEYS)
        if (sdl == key) return code;
    return KeyCode::None;
}

// SDL numbers the middle button 2 and the right one 3; the engine wants right as 1 and middle as
// 2. Other buttons give -1 and are dropped.
int MapButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

void SdlEvents::SetPaused(World& world, bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    world.Pause(paused);
}

void SdlEvents::Pump(World& world, int screenHeight) {
    SDL_Event e;
    auto point = [screenHeight](int x, int y) {
        // Rows run from 0 to screenHeight - 1, hence the extra 1: with a height of 100, row 0
        // becomes 99 and row 99 becomes 0.
        return Vector2{static_cast<float>(x), static_cast<float>(screenHeight - 1 - y)};
    };
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                if (!world.QuitRequested()) world.Quit();
                break;
            case SDL_MOUSEMOTION:
                Input::MoveMouse(point(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (int b = MapButton(e.button.button); b >= 0)
                    Input::PressMouse(point(e.button.x, e.button.y), b);
                break;
            case SDL_MOUSEBUTTONUP:
                if (int b = MapButton(e.button.button); b >= 0)
                    Input::ReleaseMouse(point(e.button.x, e.button.y), b);
                break;
            case SDL_KEYDOWN:
                // A held key makes SDL send repeats; just the first press counts.
                if (KeyCode k = MapKey(e.key.keysym.sym); k != KeyCode::None && !e.key.repeat)
                    Input::PressKey(k);
                break;
            case SDL_KEYUP:
                if (KeyCode k = MapKey(e.key.keysym.sym); k != KeyCode::None) Input::ReleaseKey(k);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        SetPaused(world, true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                    case SDL_WINDOWEVENT_SHOWN:
                        SetPaused(world, false);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // A release made while another window has the focus may not arrive here,
                        // so the input state is reset now.
                        Input::Reset();
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
}

}  // namespace engine::render
