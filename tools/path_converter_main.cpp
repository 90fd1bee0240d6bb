// path_converter: Bezier paths in, waypoint lists out.
//
//   path_converter paths.json [-o waypoints.json] [--spacing 0.2] [--into Levels/Level_5.json]
//
// The input is {"paths": [{"name": "Path1", "controlPoints": [[x, y], [x, y, z], ...]}]}
// with 3n + 1 control points per path (anchor, control, control, anchor, ...).
// The output lists each path's nodes (the first eight on the depth ramp), its
// start marker and its hole. With --into, the nodes replace the paths of a level file.
#include <fstream>
#include <iostream>
#include <sstream>

#include <fmt/format.h>
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "tools/LevelWriter.h"
#include "tools/PathToWaypointsConverter.h"

using Json = nlohmann::json;

namespace {

std::optional<std::string> ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Turns Bezier paths into waypoint lists"};
    std::string input, output, into;
    float spacing = PathToWaypointsConverter::DEFAULT_SPACING;
    app.add_option("input", input, "Bezier paths (JSON)")->required();
    app.add_option("-o,--output", output, "where to write the waypoint lists (default: standard output)");
    app.add_option("--spacing", spacing, "longest distance between two nodes");
    app.add_option("--into", into, "a level file whose paths the nodes replace");
    CLI11_PARSE(app, argc, argv);

    auto text = ReadFile(input);
    if (!text) {
        std::cerr << "cannot read " << input << "\n";
        return 1;
    }
    std::string error;
    auto paths = PathToWaypointsConverter::ParsePaths(*text, &error);
    if (!paths) {
        std::cerr << input << ": " << error << "\n";
        return 1;
    }
    auto converted = PathToWaypointsConverter::SetWaypointPaths(*paths, spacing, &error);
    if (!converted) {
        std::cerr << input << ": " << error << "\n";
        return 1;
    }

    if (!into.empty()) {
        auto levelText = ReadFile(into);
        auto level = levelText ? Attacks::FromJson(*levelText, into) : std::nullopt;
        if (!level) {
            std::cerr << "cannot read the level " << into << "\n";
            return 1;
        }
        level->paths.clear();
        for (auto& p : *converted)
            level->paths.push_back(p.nodes);
        level->numPaths = static_cast<int>(level->paths.size());
        return LevelWriter::Write(*level, into) ? 0 : 1;
    }

    // One point per line, like the level files.
    std::string out = "{\"paths\": [\n";
    for (size_t i = 0; i < converted->size(); ++i) {
        const auto& p = (*converted)[i];
        out += fmt::format("  {{\"name\": {}, \"nodeCount\": {},\n", Json(p.name).dump(), p.nodeCount);
        out += fmt::format("   \"spawner\": {{\"position\": {}, \"angle\": {}}},\n",
                           LevelWriter::Point(p.spawnerPosition), LevelWriter::Number(p.spawnerAngle));
        out += fmt::format("   \"hole\": {},\n   \"nodes\": [\n", LevelWriter::Point(p.holePosition));
        for (size_t k = 0; k < p.nodes.size(); ++k)
            out +=
                fmt::format("    {}{}\n", LevelWriter::Point(p.nodes[k]), k + 1 < p.nodes.size() ? "," : "");
        out += fmt::format("  ]}}{}\n", i + 1 < converted->size() ? "," : "");
    }
    out += "]}\n";
    if (output.empty()) {
        std::cout << out;
        return 0;
    }
    std::ofstream file(output, std::ios::binary | std::ios::trunc);
    file << out;
    if (file.flush()) return 0;
    std::cerr << "cannot write " << output << "\n";
    return 1;
}
