// level_generator: writes level files from parameters and a seed.
//
//   level_generator --out assets/Levels --from 1 --to 30 --seed 2026 [--tutorial 1]
//   level_generator --level 5 --shape spiral --colours 5 --waves 2 --balls 40 -o Level_5.json
//
// Without overrides a level follows the plan of the committed levels; every
// file written is read back by the level loader before the tool reports success.
#include <filesystem>
#include <iostream>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "tools/LevelGenerator.h"
#include "tools/LevelWriter.h"

namespace {

bool WriteChecked(const Attacks& level, const std::filesystem::path& file) {
    if (!LevelWriter::Write(level, file.string())) return false;
    if (!Attacks::FromJson(LevelWriter::ToJson(level), file.string())) {
        std::cerr << file << ": the written level does not load\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Writes level files from parameters and a seed"};
    std::string outDir = ".", outFile, shape;
    int from = 1, to = 30, level = 0, colours = 0, waves = 0, balls = 0;
    std::vector<int> tutorials;
    float speed = 0;
    uint64_t seed = 2026;
    app.add_option("--out", outDir, "folder for Level_N.json files");
    app.add_option("--from", from, "first level of the plan");
    app.add_option("--to", to, "last level of the plan");
    app.add_option("--seed", seed, "seed of the layouts and ball strings");
    app.add_option("--tutorial", tutorials, "also write Level_N_Tutorial for these levels");
    app.add_option("--level", level, "write one level, with the overrides below");
    app.add_option("-o,--output", outFile, "file for --level (default: <out>/Level_N.json)");
    app.add_option("--shape", shape, "spiral, s-curve, zigzag or two-paths");
    app.add_option("--colours", colours, "colours in the ball strings (3 to 6)")->check(CLI::Range(1, 6));
    app.add_option("--waves", waves, "waves per path")->check(CLI::Range(1, 20));
    app.add_option("--balls", balls, "balls per wave")->check(CLI::Range(1, 500));
    app.add_option("--speed", speed, "running speed of the chain")->check(CLI::Range(0.01f, 20.0f));
    CLI11_PARSE(app, argc, argv);

    std::filesystem::create_directories(outDir);
    // Each level's goal is authored by hand under assets/Missions/ with the level's name.
    auto MissionPath = [](int n, bool tutorial) {
        return fmt::format("Missions/Level_{}{}", n, tutorial ? "_Tutorial" : "");
    };
    auto path = [&](int n, bool tutorial) {
        return std::filesystem::path(outDir) / fmt::format("Level_{}{}.json", n, tutorial ? "_Tutorial" : "");
    };

    if (level > 0) {
        auto p = LevelGenerator::ForLevel(level, seed);
        if (!shape.empty()) {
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
        a.mission = MissionPath(level, false);
        return WriteChecked(a, outFile.empty() ? path(level, false) : std::filesystem::path(outFile)) ? 0 : 1;
    }

    for (int n = from; n <= to; ++n) {
        auto p = LevelGenerator::ForLevel(n, seed);
        auto a = LevelGenerator::Generate(p);
        a.mission = MissionPath(n, false);
        if (!WriteChecked(a, path(n, false))) return 1;
        size_t nodes = 0;
        for (auto& w : a.paths)
            nodes += w.size();
        std::cout << fmt::format("Level_{}: {}, {} path(s), {} nodes, {} colours, {} waves\n", n,
                                 LevelGenerator::ShapeName(p.shape), a.numPaths, nodes, p.colours, p.waves);
    }
    for (int n : tutorials) {
        auto a = LevelGenerator::Generate(LevelGenerator::ForTutorial(n, seed));
        a.mission = MissionPath(n, true);
        if (!WriteChecked(a, path(n, true))) return 1;
        std::cout << fmt::format("Level_{}_Tutorial\n", n);
    }
    return 0;
}
