#include "app/WindowRun.h"

#include <optional>

#include "app/LevelRun.h"
#include "app/ShotDriver.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>

#include "engine/Application.h"
#include "engine/AudioBackend.h"
#include "engine/World.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/Graphics.h"
#include "engine/render/SdlEvents.h"
#include "engine/render/SdlRenderer.h"
#include "level/LevelController.h"
#include "scenes/MainScene.h"
#include "scenes/Scenes.h"

namespace app {
namespace {
using engine::render::SdlRenderer;

constexpr int SCREENSHOT_FRAMES = 120;
// A long stall (a dragged window, a debugger) counts as one slow frame, not a jump.
constexpr double MAX_FRAME_TIME = 0.1;
// While minimised the loop only waits for the window to come back.
constexpr int PAUSED_WAIT_MS = 250;

}  // namespace

void EnterFirstScene(const Options& opts) {
    auto& world = engine::World::Get();
    if (opts.level > 0) {
        LevelController::SetUnlockLevel(std::max(LevelController::GetUnlockLevel(), opts.level));
        LevelController::SetCurrentLevel(opts.level);
        world.LoadSceneNow(scenes::MAIN_SCENE);
    } else {
        world.LoadSceneNow(scenes::START_SCENE);
    }
}

int RunWindow(const Options& opts) {
    auto renderer = SdlRenderer::CreateWindowed("orbchain");
    if (!renderer) return -1;
    auto& world = engine::World::Get();
    engine::render::Graphics::SetBackend(renderer.get());
    // Sound goes to the speakers when there are any; otherwise it is recorded as headless.
    if (auto mixer = engine::audio::SdlMixerBackend::Open()) engine::AudioBackend::Install(std::move(mixer));
    EnterFirstScene(opts);

    // Vsync paces the loop; without it, wait out the display's frame. A frame rate
    // the game asks for that is lower than the display's slows it further.
    SDL_DisplayMode mode{};
    const int displayRate =
        SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    int run = 0;
    bool failed = false;
    engine::render::SdlEvents events;
    while (!world.QuitRequested()) {
        if (StopSignalled()) world.Quit();
        events.Pump(world, renderer->height());
        if (world.QuitRequested()) break;
        if (events.paused()) {
            // The game stands still while nobody can see it; the frame clock
            // starts afresh on return, so no time passes in one jump.
            SDL_WaitEventTimeout(nullptr, PAUSED_WAIT_MS);
            last = SDL_GetPerformanceCounter();
            continue;
        }
        Uint64 now = SDL_GetPerformanceCounter();
        double delta =
            std::min(static_cast<double>(now - last) / static_cast<double>(frequency), MAX_FRAME_TIME);
        last = now;
        world.Step(delta);
        ++run;
        if (run == 1 && !LevelStarted(opts)) {
            world.Quit();
            failed = true;
            break;
        }
        if (opts.frames > 0 && run >= opts.frames && !world.QuitRequested()) world.Quit();
        const int wanted = engine::Application::targetFrameRate();
        const int rate = wanted > 0 ? std::min(wanted, displayRate) : displayRate;
        const Uint64 frameTicks = frequency / static_cast<Uint64>(rate);
        Uint64 spent = SDL_GetPerformanceCounter() - now;
        if (spent < frameTicks) SDL_Delay(static_cast<Uint32>((frameTicks - spent) * 1000 / frequency));
    }
    engine::render::Graphics::SetBackend(nullptr);
    engine::AudioBackend::Install(nullptr);
    if (failed) return 1;
    std::printf("orbchain: %d frames in the window, closed in scene '%s'\n", run,
                world.activeScene().name.c_str());
    return 0;
}

int RunScreenshot(const Options& opts) {
    auto renderer = SdlRenderer::CreateOffscreen();
    if (!renderer) return 1;
    auto& world = engine::World::Get();
    EnterFirstScene(opts);
    // Scripted shots, as in the level run: the picture shows them landing.
    std::optional<ShotDriver> driver;
    if (!ShotDriver::FromOption(opts.shots, driver)) return 2;
    if (driver) world.AddSystem(engine::Phase::EndOfFrame, [&driver] { driver->Frame(); });
    const int frames = engine::render::FrameCapture::Run(
        world, *renderer, opts.frames > 0 ? opts.frames : SCREENSHOT_FRAMES, FIXED_FRAME_TIME);
    if (!LevelStarted(opts)) {
        if (!world.QuitRequested()) world.Quit();
        return 1;
    }
    bool saved = renderer->SavePng(opts.screenshot);
    if (!world.QuitRequested()) world.Quit();
    if (!saved) return 1;
    std::printf("orbchain: wrote %s after %d frames in scene '%s'\n", opts.screenshot.c_str(), frames,
                world.activeScene().name.c_str());
    return 0;
}

}  // namespace app
