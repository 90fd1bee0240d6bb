#include "app/Runner.h"

#include "app/AutoPlayRun.h"
#include "app/LevelRun.h"
#include "app/WindowRun.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>

#include <fmt/format.h>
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

void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

// An automatic run without a save folder of its own plays from a fresh state in
// a temporary one, so its output depends on its seed alone.
struct TemporarySaveDir {
    std::filesystem::path path;
    ~TemporarySaveDir() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

int RunGame(const Options& opts) {
    TemporarySaveDir temporary;
    if (opts.autoplay && opts.saveDir.empty()) {
        temporary.path =
            std::filesystem::temp_directory_path() / fmt::format("orbchain-autoplay-{}", getpid());
        std::error_code ec;
        std::filesystem::remove_all(temporary.path, ec);
        std::filesystem::create_directories(temporary.path, ec);
        engine::Application::SetPersistentDataPath(temporary.path);
    }
    if (!opts.saveDir.empty()) engine::Application::SetPersistentDataPath(opts.saveDir);
    // The saved state, opened (or begun) before any scene reads it; it saves on pause and quit.
    engine::PrefsDatabase::Current();
    engine::Random::InitState(opts.seed);
    auto& world = engine::World::Get();
    scenes::RegisterAll();
    if (!opts.screenshot.empty()) return RunScreenshot(opts);
    if (!opts.headless && !opts.autoplay) {
        if (int code = RunWindow(opts); code >= 0) return code;
        engine::Log::Warning("orbchain: no window could be opened; running headless");
    }
    // The window turns these into its own quit; headless loops look at the flag.
    CatchStopSignals();
    if (opts.autoplay) return RunAutoPlay(opts);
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
    return code;
}

}  // namespace app
