// libFuzzer target: any bytes as a level file. A file is either refused with
// an error line naming it, or loads within every ceiling. See tools/fuzz/README.md for how to run it.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "data/Attacks.h"
#include "data/BallStringParser.h"
#include "data/LevelLimits.h"
#include "engine/Log.h"

namespace {

// Passed to FromJson and searched for by the log sink, so both must use this same string or a
// proper refusal would trip the check.
constexpr const char* NAME = "Levels/Fuzz";
// Set by the log sink when an error line names the file; cleared before each input.
bool named = false;

void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "level loader fuzz: %s\n", what);
    // Kills the process on the spot, so libFuzzer records the current input as a crash.
    __builtin_trap();
}

// A NaN coordinate fails too, because every comparison with NaN is false.
bool Within(const engine::Vector3& p) {
    return std::fabs(p.x) <= LevelLimits::MAX_COORDINATE && std::fabs(p.y) <= LevelLimits::MAX_COORDINATE &&
           std::fabs(p.z) <= LevelLimits::MAX_COORDINATE;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The static's initialiser runs on the first input only, so the sink is installed once per
    // process.
    static const bool quiet = [] {
        engine::Log::SetSink([](const engine::LogRecord& r) {
            if (r.level == engine::LogLevel::Error &&
                r.message.find(std::string("Level file ") + NAME + ": ") != std::string::npos)
                named = true;
        });
        return true;
    }();
    (void)quiet;
    // Without this reset, a refusal logged for an earlier input would vouch for a silent one now.
    named = false;
    auto level = Attacks::FromJson(std::string_view(reinterpret_cast<const char*>(data), size), NAME);
    if (!level) {
        Check(named, "a file was refused without a line naming it");
        return 0;
    }
    Check(level->numPaths == 1 || level->numPaths == 2, "a level with neither one nor two paths");
    Check(static_cast<int>(level->paths.size()) == level->numPaths, "paths and numPaths disagree");
    for (const auto& path : level->paths) {
        Check(path.size() >= 2 && path.size() <= static_cast<size_t>(LevelLimits::MAX_PATH_NODES),
              "a path's node count beyond its bounds");
        for (const auto& node : path)
            Check(Within(node), "a node beyond the coordinate bound");
    }
    Check(!level->attacks.empty() && level->attacks.size() <= static_cast<size_t>(LevelLimits::MAX_WAVES),
          "a wave count beyond its bounds");
    for (const auto* waves : {&level->attacks, &level->attacks2ndPath})
        for (const Attack& wave : *waves) {
            // An explicit ball string is counted by its split parts; otherwise ballTo is the
            // count. A negative ballTo turns into a huge size_t and trips the check below.
            const size_t balls = wave.listBalls.empty() ? static_cast<size_t>(wave.ballTo)
                                                        : BallStringParser::Split(wave.listBalls).size();
            Check(balls <= static_cast<size_t>(LevelLimits::MAX_BALLS_PER_WAVE), "a wave beyond its ceiling");
        }
    return 0;
}
