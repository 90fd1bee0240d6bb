/*
 * Plays one level at the fixed frame time and reports its chains as text. RunLevel sets the level,
 * loads the main scene and steps once so that LevelStarted can check for chains, then steps until
 * an outcome is reached. Describe builds each report from the live controller, using
 * DistanceToHole for the front ball.
 */
#include "app/LevelRun.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "app/Runner.h"
#include "app/ShotDriver.h"
#include "chain/Paths.h"
#include "chain/SphereController.h"
#include "core/CUtils.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "level/LevelController.h"
#include "level/MainController.h"
#include "scenes/MainScene.h"

namespace app {
namespace {

// Path length from a ball to the end of its path.
float DistanceToHole(const SphereController& chain, const Sphere& ball) {
    const auto& wp = chain.Waypoints();
    const int last = static_cast<int>(wp.size()) - 1;
    // A path without waypoints gives 0 and avoids indexing at -1.
    if (last < 0) return 0;
    // Clamped so that an index outside the path still picks a valid waypoint.
    const int at = std::min(std::max(ball.pathIndex, 0), last);
    if (at == last) return engine::Vector3::Distance(ball.Position(), wp[last]);
    // The ball's own stretch to the next waypoint, then the full segments after it. With 5
    // waypoints and index 2, that is ball to 3 plus 3 to 4.
    float d = engine::Vector3::Distance(ball.Position(), wp[at + 1]);
    for (int k = at + 1; k < last; ++k)
        d += engine::Vector3::Distance(wp[k], wp[k + 1]);
    return d;
}

std::string Describe(const MainController& main) {
    std::string line = fmt::format("[{:6.1f} s]", engine::Time::time());
    for (size_t i = 0; i < main.spheresControllers.size(); ++i) {
        const SphereController* chain = main.spheresControllers[i].get();
        if (!chain) continue;
        if (chain->spheres.empty())
            line += fmt::format("  path {}: {:3d} balls", i, 0);
        else
            line += fmt::format("  path {}: {:3d} balls, front {:6.2f} from the hole", i, chain->Count(),
                                DistanceToHole(*chain, *chain->spheres.front()));
    }
    return line;
}

}  // namespace

// Having no level asked for counts as started. Otherwise a controller with at least one chain must
// exist.
bool LevelStarted(const Options& opts) {
    if (opts.level <= 0) return true;
    const MainController* main = MainController::instance.get();
    if (main && !main->spheresControllers.empty()) return true;
    std::fprintf(stderr, "orbchain: level %d could not be loaded\n", opts.level);
    return false;
}

// Returns 2 for unreadable shots, 1 when the level does not load and 0 for any outcome of play, a
// lost level included.
int RunLevel(const Options& opts) {
    auto& world = engine::World::Get();
    std::optional<ShotDriver> driver;
    if (!opts.shots.empty()) {
        std::string error;
        auto points = ShotDriver::Parse(opts.shots, error);
        if (!points) {
            std::fprintf(stderr, "orbchain: --shots: %s\n", error.c_str());
            return 2;
        }
        driver.emplace(std::move(*points), 0.5f);
    }
    if (opts.controls >= 0) CUtils::SetControlsType(opts.controls);
    LevelController::SetUnlockLevel(opts.level);
    LevelController::SetCurrentLevel(opts.level);
    world.LoadSceneNow(scenes::MAIN_SCENE);
    world.Step(FIXED_FRAME_TIME);  // the level controller starts and loads the level
    if (!LevelStarted(opts)) {
        world.Quit();  // what the start changed is saved all the same
        return 1;
    }
    MainController* main = MainController::instance.get();

    // The default of 36000 frames is ten minutes at 60 frames a second.
    const int frames = opts.frames > 0 ? opts.frames : 60 * 600;
    // Starts at 1 because the step that loaded the level counts as a frame.
    int run = 1;
    int nextReport = 1;
    std::string outcome = "the frames ran out";
    while (run < frames && !world.QuitRequested()) {
        if (StopSignalled()) {
            outcome = "the run was stopped";
            break;
        }
        world.Step(FIXED_FRAME_TIME);
        ++run;
        if (driver) driver->Frame();
        if (engine::Time::time() >= static_cast<float>(nextReport)) {
            std::printf("%s\n", Describe(*main).c_str());
            ++nextReport;
        }
        // Tested before the win, so a frame that has both reports the hole.
        if (main->numBallFallHoles > 0) {
            outcome = "a ball reached the hole";
            break;
        }
        if (main->isWin) {
            outcome = "every path is clear";
            break;
        }
    }
    // Printed before Quit, while the controller behind main is still needed for the last
    // description.
    std::printf("%s\norbchain: level %d, %s after %d frames (%.2f s of game time)\n", Describe(*main).c_str(),
                opts.level, outcome.c_str(), run, engine::Time::time());
    world.Quit();
    return 0;
}

}  // namespace app
