#include "app/Runner.h"

#include "app/AutoPlayRun.h"
#include "app/FromMapRun.h"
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
#include "engine/PlatformMessages.h"
#include "engine/PrefsDatabase.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/WebRequest.h"
#include "engine/World.h"
#include "level/PrePlayBoosterGameplayHandler.h"
#include "scenes/Scenes.h"
#include "sdk/RemoteConfig.h"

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
    if (!opts.remoteConfig.empty()) engine::Settings::Set(sdk::RemoteConfig::URL_SETTING, opts.remoteConfig);
    // The saved state, opened (or begun) before any scene reads it; it saves on pause and quit.
    engine::PrefsDatabase::Current();
    engine::Random::InitState(opts.seed);
    auto& world = engine::World::Get();
    scenes::RegisterAll();
    // Every run says which scenes it passes through.
    world.sceneLoaded.Connect([](engine::Scene scene) {
        std::printf("orbchain: scene '%s' (build index %d) at %.2f s\n", scene.name.c_str(), scene.buildIndex,
                    engine::Time::time());
    });
    // Platform messages from the setting and the command line reach the first scene's objects.
    engine::PlatformMessages::SendFromSettings();
    for (const std::string& m : opts.messages)
        engine::PlatformMessages::SendEncoded(m);
    // Every frame loop looks at the flag and quits.
    CatchStopSignals();
    if (const std::string unknown = PrePlayBoosterGameplayHandler::ChooseForNextLevel(opts.boosters); !unknown.empty()) {
        std::fprintf(stderr, "orbchain: --boosters knows precise, protector and spinner, not '%s'\n", unknown.c_str());
        return 2;
    }
    if (!opts.screenshot.empty()) return RunScreenshot(opts);
    if (!opts.headless && !opts.autoplay) {
        if (int code = RunWindow(opts); code >= 0) return code;
        engine::Log::Warning("orbchain: no window could be opened; running headless");
    }
    if (opts.autoplay && opts.fromMap) return RunFromMap(opts);
    if (opts.autoplay) return RunAutoPlay(opts);
    if (opts.level > 0) return RunLevel(opts);
    EnterFirstScene(opts);

    // Headless: the start-up scene at the fixed frame time.
    int frames = opts.frames > 0 ? opts.frames : 600;
    int run = 0;
    while (run < frames && !world.QuitRequested() && !StopSignalled()) {
        world.Step(FIXED_FRAME_TIME);
        ++run;
    }
    // Answers still on their way (bounded by their time-outs) are delivered before the end.
    if (!StopSignalled()) {
        engine::WebRequest::WaitForPending();
        for (int i = 0; i < 3; ++i)
            world.Step(FIXED_FRAME_TIME);
    }
    if (opts.background && !world.QuitRequested()) {
        std::printf("orbchain: the game goes to the background\n");
        world.Pause(true);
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
