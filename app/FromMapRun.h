#pragma once
// The automatic player from the map: it starts the game as a player does, closes
// an automatic popup, presses the level button and the level-start popup's play,
// plays the level, answers the end screen by its policies and goes on, until the
// level after the range would start. Every press goes through the real pointer
// input (UiClicker). With no life left it waits on the map for the refill on the
// run's own clock. A screen that offers no way on for a while is reported as
// stuck, and the run ends there. A seed gives the same output byte for byte.
#include <cstdint>
#include <string>
#include <vector>

#include "app/AutoPlayRun.h"

namespace app {

struct Options;

struct FromMapOptions {
    enum class Claim { Claim, MissOut };
    enum class AfterLoss { Retry, Map };

    AutoPlayOptions play;  // the in-level player, as for a level run
    int from = 1, to = 1;
    Claim claim = Claim::Claim;
    AfterLoss afterLoss = AfterLoss::Retry;
    // Seconds on the run's clock with nothing changing and no way on: stuck.
    double stuckSeconds = 60;
    // Losses of one level before the run moves the map on past it.
    int tries = 3;
    // Seconds on the run's clock a button must stay pressable before it is pressed.
    double reactionSeconds = 0.5;
};

struct FromMapResult {
    std::vector<std::string> lines;  // one JSON line per level played, then the stuck report if any
    std::vector<nlohmann::ordered_json> levels;  // the level lines, each with what the map showed after it
    bool stuck = false;
    std::string summary;
};

// Runs in the world as it stands (the scenes registered, the save folder set):
// enters the start-up scene and plays. Lines go to `print` as they are made.
FromMapResult PlayFromMap(const FromMapOptions& options, void (*print)(const std::string&) = nullptr);

bool ParseClaimPolicy(const std::string& text, FromMapOptions::Claim& out);
bool ParseAfterLossPolicy(const std::string& text, FromMapOptions::AfterLoss& out);

// The program's `--autoplay --from-map` run; the exit code (1 when stuck).
int RunFromMap(const Options& opts);

}  // namespace app
