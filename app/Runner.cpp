#include "app/Runner.h"

#include "app/LevelRun.h"
#include "app/WindowRun.h"

#include <atomic>
#include <csignal>
#include <cstdio>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/PrefsDatabase.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "scenes/Scenes.h"

namespace app {
namespace {
std::atomic<bool> stopSignalled{false};

void OnStopSignal(int) {
    stopSignalled = true;
}

// A closed terminal (SIGHUP) ends the run like a stop request: through the quit path.
void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

int RunGame(const Options& opts) {
    if (!opts.saveDir.empty()) engine::Application::SetPersistentDataPath(opts.saveDir);
    // The saved state, opened (or begun) before any scene reads it; it saves on pause and quit.
    engine::PrefsDatabase::Current();
    engine::Random::InitState(opts.seed);
    auto& world = engine::World::Get();
    scenes::RegisterAll();
    // Every frame loop looks at the flag and quits.
    CatchStopSignals();
    if (!opts.screenshot.empty()) return RunScreenshot(opts);
    if (!opts.headless) {
        if (int code = RunWindow(opts); code >= 0) return code;
        engine::Log::Warning("orbchain: no window could be opened; running headless");
    }
    if (opts.level > 0) return RunLevel(opts);
    world.LoadSceneNow(scenes::START_SCENE);

    // Headless: the start-up scene at the fixed frame time.
    int frames = opts.frames > 0 ? opts.frames : 600;
    int run = 0;
    while (run < frames && !world.QuitRequested() && !StopSignalled()) {
        world.Step(FIXED_FRAME_TIME);
        ++run;
    }
    if (!world.QuitRequested()) world.Quit();
    std::printf("orbchain: ran %d frames (%.2f s of game time) in scene '%s'\n", run, engine::Time::time(),
                world.activeScene().name.c_str());
    return 0;
}
}  // namespace

bool StopSignalled() {
    return stopSignalled;
}

int Run(const Options& opts) {
    int code = RunGame(opts);
    std::fflush(stdout);
    // The world ends here, with its callbacks, not during static destruction.
    engine::World::Shutdown();
    // What the teardown saved goes in too; a clean exit leaves one self-contained file.
    engine::PrefsDatabase::SaveAndClose();
    return code;
}

}  // namespace app
