#pragma once
// Headless levels played to their end by the automatic player: one JSON line
// per level and, for a range, a summary line. The same seed gives the same
// output byte for byte.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AutoPlayer.h"
#include "engine/Event.h"

namespace app {

struct Options;

struct AutoPlayOptions {
    uint64_t seed = 12345;
    AutoPlayer::RevivePolicy revive = AutoPlayer::RevivePolicy::Coins;
    // A level that has not ended after this much game time is reported as stalled.
    double cutoffSeconds = 900;
    // Seconds of game time between progress lines (0: none).
    double progressEvery = 10;
    // Pre-play boosters chosen again before every level (each level start spends its choice).
    std::string boosters;
    bool usePowerUps = false;
};

struct LevelResult {
    int level = 0;
    uint64_t seed = 0;
    std::string result;  // "win", "loss" or "stalled"
    double gameSeconds = 0;
    int shots = 0;
    std::string json;  // the level's JSON line
    // What must hold once the level has ended and its scene is gone.
    bool timeScaleOne = false;
    bool stackNormal = false;
    bool backKeyFree = false;  // no menu animation holds the back key
    std::vector<std::string> menus;  // the menus the level opened, in order
    int completions = 0;
    bool goalRestored = false;
};

// One level watched from just before its scene loads to just after it is gone:
// the automatic player that plays it and what its JSON line reports.
class LevelWatch {
public:
    // Before the level's scene loads: the balances and tutorial phases it starts from.
    LevelWatch(int level, const AutoPlayOptions& options);
    // The level's scene is loaded: its clock starts.
    void Begin();
    // After each frame of play; true once the level has ended or has run out of time.
    bool AfterStep(std::vector<std::string>* progress);
    // The level has ended and its end screen is up: what play left.
    void Ended();
    // The level's scene is gone: what it changed.
    void Left();

    AutoPlayer& player() { return player_; }
    const LevelResult& result() const { return result_; }
    nlohmann::ordered_json& line() { return line_; }
    // The result with its JSON line.
    LevelResult TakeResult();

private:
    AutoPlayOptions options_;
    AutoPlayer player_;
    LevelResult result_;
    nlohmann::ordered_json line_;
    int stepBefore_ = 0;
    nlohmann::ordered_json before_;
    std::string phasesBefore_;
    std::string missionPath_;
    int destroyed_ = 0;
    engine::ScopedConnection destroyedConnection_;
    double start_ = 0;
    double nextProgress_ = 0;
};

// Plays one level in the running world (the scenes registered) and leaves the
// gameplay scene afterwards. Progress lines go to `progress` when given.
LevelResult PlayLevel(int level, const AutoPlayOptions& options, std::vector<std::string>* progress);
// "summary: levels 30, wins 24, losses 6, stalls 0, mean shots 41.3".
std::string SummaryLine(const std::vector<LevelResult>& results);
// "A-B" or "N" into a range; false when malformed.
bool ParseLevelRange(const std::string& text, int& from, int& to);

// The program's autoplay run: prints as it goes; the exit code.
int RunAutoPlay(const Options& opts);

}  // namespace app
