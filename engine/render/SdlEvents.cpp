#include "engine/render/SdlEvents.h"

#include <SDL2/SDL.h>

#include "engine/Input.h"
#include "engine/World.h"

namespace engine::render {
namespace {

KeyCode MapKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        default:
            return KeyCode::None;
    }
}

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

void SdlEvents::Pump(World& world, int screenHeight) {
    SDL_Event e;
    auto point = [screenHeight](int x, int y) {
        return Vector2{static_cast<float>(x), static_cast<float>(screenHeight - y)};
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
                if (KeyCode k = MapKey(e.key.keysym.sym); k != KeyCode::None && !e.key.repeat)
                    Input::PressKey(k);
                break;
            case SDL_KEYUP:
                if (KeyCode k = MapKey(e.key.keysym.sym); k != KeyCode::None) Input::ReleaseKey(k);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) world.Pause(true);
                if (e.window.event == SDL_WINDOWEVENT_RESTORED) world.Pause(false);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Input::Reset();
                break;
            default:
                break;
        }
    }
}

}  // namespace engine::render
