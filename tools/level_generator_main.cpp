// level_generator: writes level files from parameters and a seed.
//
//   level_generator --out assets/Levels --from 1 --to 100 --seed 2026 [--tutorial 1]
//                   [--missions assets/Missions]
//   level_generator --level 5 --shape spiral --colours 5 --waves 2 --balls 40 -o Level_5.json
//
// Without overrides a level follows the plan of the committed levels; every
// file written is read back by the level loader before the tool reports success.
#include <filesystem>
#include <fstream>
#include <iostream>

#include <nlohmann/json.hpp>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "tools/LevelGenerator.h"
#include "tools/LevelWriter.h"

namespace {

// Writes the level, then feeds the loader a second ToJson of the same object rather than the bytes
// on disk. When the loader refuses it, the file stays where it was written and the caller gets
// false.
bool WriteChecked(const Attacks& level, const std::filesystem::path& file) {
    if (!LevelWriter::Write(level, file.string())) return false;
    if (!Attacks::FromJson(LevelWriter::ToJson(level), file.string())) {
        std::cerr << file << ": the written level does not load\n";
        return false;
    }
    return true;
}

// The goal file of a level past the hand-authored ones (assets/Missions/README.md).
bool WriteGoal(int n, const std::filesystem::path& file) {
    // The goal needs at least one part, since front() on an empty list is undefined. The first
    // part alone decides whether the whole file is a boss goal.
    const LevelGenerator::Goal goal = LevelGenerator::GoalFor(n);
    // ordered_json keeps keys in insertion order, so the file lists them as they are written here
    // instead of alphabetically.
    nlohmann::ordered_json parts = nlohmann::ordered_json::array();
    const bool boss = goal.parts.front().type == "Boss";
    for (const auto& part : goal.parts)
        parts.push_back({{"description", boss ? "the stone golem's base health" : ""},
                         {"typeSO", "Missions/Types/" + part.type},
                         {"amount", part.amount}});
    nlohmann::ordered_json doc{{"missionParts", parts}, {"ballsCount", goal.ballsCount}, {"useLargerIcon", boss}};
    // The boss keys are added only for a boss goal; other goal files leave them out entirely.
    if (boss) {
        doc["bossIcon"] = "MissionBoss";
        doc["bossName"] = "Stone Golem";
        doc["bossMessage"] = "Hit the golem while its stones and fog are down";
        doc["bossPrefab"] = "Game/Boss/StoneGolem";
    }
    std::ofstream out(file);
    out << doc.dump(2) << "\n";
    // A failed open also ends up here: the stream is already in a failed state, so the output
    // above does nothing and this one test catches it.
    if (!out) {
        std::cerr << file << ": cannot write\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Writes level files from parameters and a seed"};
    std::string outDir = ".", outFile, shape, missionsDir;
    // Zero in level, colours, waves and balls means "not given". The range checks below refuse 0
    // for the last three, so it can't clash with a real value.
    int from = 1, to = 30, level = 0, colours = 0, waves = 0, balls = 0;
    std::vector<int> tutorials;
    float speed = 0;
    uint64_t seed = 2026;
    app.add_option("--out", outDir, "folder for Level_N.json files");
    app.add_option("--from", from, "first level of the plan");
    app.add_option("--to", to, "last level of the plan");
    app.add_option("--seed", seed, "seed of the layouts and ball strings");
    app.add_option("--tutorial", tutorials, "also write Level_N_Tutorial for these levels");
    app.add_option("--missions", missionsDir,
                   "also write the goal files of the planned levels past the hand-authored ones here");
    app.add_option("--level", level, "write one level, with the overrides below");
    app.add_option("-o,--output", outFile, "file for --level (default: <out>/Level_N.json)");
    app.add_option("--shape", shape, "spiral, s-curve, zigzag or two-paths");
    app.add_option("--colours", colours, "colours in the ball strings (3 to 6)")->check(CLI::Range(1, 6));
    app.add_option("--waves", waves, "waves per path")->check(CLI::Range(1, 20));
    app.add_option("--balls", balls, "balls per wave")->check(CLI::Range(1, 500));
    app.add_option("--speed", speed, "running speed of the chain")->check(CLI::Range(0.01f, 20.0f));
    // This macro returns from main by itself on a bad option or --help, so nothing is created on
    // disk before the arguments are valid.
    CLI11_PARSE(app, argc, argv);

    std::filesystem::create_directories(outDir);
    // Every level names its goal file under assets/Missions/ (hand-authored up to
    // LAST_TUNED_LEVEL, written by --missions past it).
    auto MissionPath = [](int n, bool tutorial) {
        // For example, 5 with tutorial set gives "Missions/Level_5_Tutorial", with no .json
        // ending, unlike the file names built below.
        return fmt::format("Missions/Level_{}{}", n, tutorial ? "_Tutorial" : "");
    };
    auto path = [&](int n, bool tutorial) {
        return std::filesystem::path(outDir) / fmt::format("Level_{}{}.json", n, tutorial ? "_Tutorial" : "");
    };

    // Single-level mode returns from inside this block, so --from, --to, --tutorial and --missions
    // have no effect with it.
    if (level > 0) {
        // Start from the level's planned parameters; each override given then replaces just its
        // own field.
        auto p = LevelGenerator::ForLevel(level, seed);
        if (!shape.empty()) {
            // An unknown name stops the run before any level is generated or written.
            auto s = LevelGenerator::ParseShape(shape);
            if (!s) {
                std::cerr << "unknown shape " << shape << "\n";
                return 1;
            }
            p.shape = *s;
        }
        if (colours) p.colours = colours;
        if (waves) p.waves = waves;
        if (balls) p.ballsPerWave = balls;
        if (speed > 0) p.speed = speed;
        auto a = LevelGenerator::Generate(p);
        // Generate returns the level, so its goal path is filled in afterwards and must be set
        // before the write.
        a.mission = MissionPath(level, false);
        return WriteChecked(a, outFile.empty() ? path(level, false) : std::filesystem::path(outFile)) ? 0 : 1;
    }

    // Both ends are included, and from greater than to writes no planned levels. The first failure
    // ends the run with 1, leaving the files already written in place.
    for (int n = from; n <= to; ++n) {
        auto p = LevelGenerator::ForLevel(n, seed);
        auto a = LevelGenerator::Generate(p);
        a.mission = MissionPath(n, false);
        if (!WriteChecked(a, path(n, false))) return 1;
        // Strictly greater, so the goal files of levels up to LAST_TUNED_LEVEL are never
        // overwritten here.
        if (!missionsDir.empty() && n > LevelGenerator::LAST_TUNED_LEVEL) {
            std::filesystem::create_directories(missionsDir);
            if (!WriteGoal(n, std::filesystem::path(missionsDir) / fmt::format("Level_{}.json", n))) return 1;
        }
        // Summed over all paths, so a two-path level reports both together.
        size_t nodes = 0;
        for (auto& w : a.paths)
            nodes += w.size();
        std::cout << fmt::format("Level_{}: {}, {} path(s), {} nodes, {} colours, {} waves\n", n,
                                 LevelGenerator::ShapeName(p.shape), a.numPaths, nodes, p.colours, p.waves);
    }
    // Tutorials come on top of the plan: --tutorial 1 alone still writes levels 1 to 30 first,
    // from the defaults.
    for (int n : tutorials) {
        auto a = LevelGenerator::Generate(LevelGenerator::ForTutorial(n, seed));
        a.mission = MissionPath(n, true);
        if (!WriteChecked(a, path(n, true))) return 1;
        std::cout << fmt::format("Level_{}_Tutorial\n", n);
    }
    return 0;
}
