/*
 * Assembles a level's JSON by string formatting, which fixes the layout, and saves it to disk.
 * Write calls ToJson for the whole text, and ToJson joins fragments that the helpers return
 * without a trailing comma or newline. Floats go through Number, so they share one rounding. The
 * JSON library serves only to quote and escape strings.
 */
#include "tools/LevelWriter.h"

#include <cmath>
#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace {

std::string Number(float v) {
    return LevelWriter::Number(v);
}
std::string Point(const engine::Vector3& p) {
    return LevelWriter::Point(p);
}

// Quotes and escapes the string, so a quote or backslash inside stays valid JSON. The dump throws
// when the text is not valid UTF-8.
std::string Text(const std::string& s) {
    return nlohmann::json(s).dump();
}

std::string Bool(bool b) {
    return b ? "true" : "false";
}

std::string Waves(const std::vector<Attack>& waves) {
    if (waves.empty()) return "[]";
    std::string out = "[\n";
    for (size_t i = 0; i < waves.size(); ++i) {
        const Attack& w = waves[i];
        out += fmt::format(
            "    {{\"listBalls\": {}, \"ballFrom\": {}, \"ballTo\": {}, \"delay\": {}, \"numHidden\": {}, "
            "\"numBlack\": {}, \"numIce\": {}}}{}\n",
            Text(w.listBalls), w.ballFrom, w.ballTo, Number(w.delay), w.numHidden, w.numBlack, w.numIce,
            i + 1 < waves.size() ? "," : "");
    }
    return out + "  ]";
}

// The caller has already placed the opening bracket, so `indent` applies to the closing one and
// points sit two spaces deeper.
std::string Points(const std::vector<engine::Vector3>& points, const char* indent) {
    if (points.empty()) return "[]";
    std::string out = "[\n";
    for (size_t i = 0; i < points.size(); ++i)
        out += fmt::format("{}  {}{}\n", indent, Point(points[i]), i + 1 < points.size() ? "," : "");
    return out + indent + "]";
}

}  // namespace

float LevelWriter::Round(float v) {
    float r = std::round(v * 1000.0f) / 1000.0f;
    return r == 0 ? 0.0f : r;  // no "-0"
}

std::string LevelWriter::Number(float v) {
    return fmt::format("{}", Round(v));
}

std::string LevelWriter::Point(const engine::Vector3& p) {
    return fmt::format("[{}, {}, {}]", Number(p.x), Number(p.y), Number(p.z));
}

std::string LevelWriter::ToJson(const Attacks& a) {
    std::string paths = "[";
    // The comma leads each path after the first, and an empty list stays "[]" on one line.
    for (size_t i = 0; i < a.paths.size(); ++i)
        paths += fmt::format("{}\n    {}", i ? "," : "", Points(a.paths[i], "    "));
    paths += a.paths.empty() ? "]" : "\n  ]";

    std::string out = "{\n";
    // Appends to `out` at once, so the order of calls is the order in the file. `last` drops the
    // comma and belongs on the final call alone.
    auto member = [&](const char* key, const std::string& value, bool last = false) {
        out += fmt::format("  \"{}\": {}{}\n", key, value, last ? "" : ",");
    };
    member("startingSpeed", Number(a.startingSpeed));
    member("secondsToReachDefaultSpeed", Number(a.secondsToReachDefaultSpeed));
    member("manualEntranceSpeed", Number(a.manualEntranceSpeed));
    member("manualNewWaveSpeed", Number(a.manualNewWaveSpeed));
    member("manualSameWaveSpeed", Number(a.manualSameWaveSpeed));
    member("manualSphereNumberForDistance", Number(a.manualSphereNumberForDistance));
    member("speed", Number(a.speed));
    member("numPaths", std::to_string(a.numPaths));
    member("maxSameBalls", std::to_string(a.maxSameBalls));
    member("sameBallCoef", std::to_string(a.sameBallCoef));
    member("itemConfig",
           fmt::format("{{\"maxItems\": {}, \"randomCoef\": {}, \"minExplodeBalls\": {}, \"gapTime\": {}}}",
                       a.itemConfig.maxItems, Number(a.itemConfig.randomCoef), a.itemConfig.minExplodeBalls,
                       Number(a.itemConfig.gapTime)));
    member("canOverrideSpawnOrder", Bool(a.canOverrideSpawnOrder));
    member("spawnOrder", Text(a.spawnOrder));
    member("attacks", Waves(a.attacks));
    member("attacks2ndPath", Waves(a.attacks2ndPath));
    member("invertPaths", Bool(a.invertPaths));
    member("secondPathNoInitialDelay", Bool(a.secondPathNoInitialDelay));
    std::string cannon = "[";
    for (size_t i = 0; i < a.cannonPositionVector.size(); ++i)
        cannon += (i ? ", " : "") + Point(a.cannonPositionVector[i]);
    member("cannonPositionVector", cannon + "]");
    member("quad", Text(a.quad));
    member("score", std::to_string(a.score));
    member("mission", Text(a.mission));
    member("dracarisType", Text(std::string(DracarisTypeName(a.dracarisType))));
    member("pointsForSpawnPowerOnBalls", std::to_string(a.pointsForSpawnPowerOnBalls));
    member("bossPosition", Point(a.bossPosition));
    member("ignoreDynamicDifficulty", Bool(a.ignoreDynamicDifficulty));
    member("paths", paths, true);
    return out + "}\n";
}

bool LevelWriter::Write(const Attacks& level, const std::string& file) {
    // Binary mode keeps "\n" as written on platforms that would translate it.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << ToJson(level);
    // Closing flushes the buffer and can itself fail, so the test comes after it. A failed open
    // also leaves the stream in a failed state, so one test covers every step.
    out.close();
    if (!out) {
        engine::Log::Error(fmt::format("Cannot write level file {}", file));
        return false;
    }
    return true;
}
