#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace app {

// The frame time of every run that does not follow a display: headless, screenshots, tests.
inline constexpr double FIXED_FRAME_TIME = 1.0 / 60.0;

struct Options {
    bool headless = false;
    int frames = 0;
    std::string saveDir;
    uint64_t seed = 12345;
    int level = 0;                 // play this level's chains headless (0: none)
    bool autoplay = false;         // headless: the automatic player plays --level or --levels
    std::string levels;            // "A-B"
    std::string revive = "coins";  // the automatic player's answer to a revive offer
    double cutoff = 900;           // game seconds after which an automatic level is stalled
    std::string screenshot;        // draw offscreen and write this PNG (empty: none)
    std::string remoteConfig;      // address of the remote-configuration document (empty: the setting's)
    std::string shots;             // a level run fires at these world points, "x,y;x,y;..."
    int controls = -1;  // the aiming scheme for this run (the "controls_type" setting; -1: as saved)
    bool background = false;  // headless: the game goes to the background before it quits
    std::vector<std::string> messages;  // platform messages "Object:Method:text"
    std::string boosters;  // pre-play boosters for the level(s) played, "precise,protector,spinner"
    std::string powerUps = "never";  // the automatic player's use of the footer power-ups
    bool fromMap = false;            // --autoplay starts from the map and clicks through the screens
    std::string claim = "claim";     // the automatic player's answer to the win screen: claim, miss-out
    std::string afterLoss = "retry";  // its answer to a lost level: retry, map
    double stuckAfter = 60;          // seconds of the run's clock without a way on that count as stuck
    int tries = 3;                   // losses of one level before a from-map run moves past it
};

// Boots the engine, loads the start-up scene and runs the frame loop.
int Run(const Options& opts);

// SIGTERM, SIGINT or SIGHUP arrived: the frame loop ends through the quit path,
// so the stores save.
bool StopSignalled();

}  // namespace app
