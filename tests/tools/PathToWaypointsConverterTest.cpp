/*
 * Tests the path converter at three levels: the geometry helpers on small hand-made curves, the
 * parsing and conversion of whole documents, and the command line program run as a child process.
 * Expected numbers follow from simple lines and a circle whose lengths are known. The failure
 * cases check the message as well as the refusal, so that an input is rejected for the intended
 * reason.
 */
#include "tools/PathToWaypointsConverter.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>

#include <gtest/gtest.h>

using engine::Vector3;
using Converter = PathToWaypointsConverter;

namespace {

// Gives n nodes one unit apart along x, at height 1 and depth 0, so any change to x, y or z shows
// up.
std::vector<Vector3> Flat(int n) {
    std::vector<Vector3> nodes;
    for (int i = 0; i < n; ++i)
        nodes.push_back({static_cast<float>(i), 1, 0});
    return nodes;
}

}  // namespace

TEST(PathToWaypointsConverter, RampsTheFirstEightNodesOnlyOnPathsLongerThanEight) {
    // Eight nodes is the longest path that must stay flat.
    auto eight = Flat(8);
    Converter::ApplyRamp(eight);
    for (auto& n : eight)
        EXPECT_EQ(n.z, 0);

    auto nine = Flat(9);
    Converter::ApplyRamp(nine);
    // The depth falls in pairs over the first eight nodes; the ninth keeps its 0.
    const float expected[] = {0.3f, 0.3f, 0.2f, 0.2f, 0.1f, 0.1f, 0.05f, 0.05f, 0};
    for (size_t i = 0; i < nine.size(); ++i) {
        EXPECT_EQ(nine[i].z, expected[i]) << i;
        EXPECT_EQ(nine[i].x, static_cast<float>(i));  // x and y stay
        EXPECT_EQ(nine[i].y, 1);
    }
}

TEST(PathToWaypointsConverter, SamplesEvenlyAndKeepsBothEnds) {
    // A straight cubic with uneven handles: arc-length sampling still spaces nodes evenly.
    std::vector<Vector3> line{{0, 0}, {0.1f, 0}, {0.2f, 0}, {1, 0}};
    auto nodes = Converter::Sample(line, 0.2f);
    // A length of 1 at spacing 0.2 makes 5 gaps, hence 6 nodes. Stepping the curve parameter
    // evenly would fail here: at the halfway parameter this curve is only at x = 0.2375, not 0.5.
    ASSERT_EQ(nodes.size(), 6u);
    for (size_t i = 0; i < nodes.size(); ++i)
        EXPECT_NEAR(nodes[i].x, 0.2f * i, 1e-4f);
    // The ends are compared exactly, unlike the inner nodes, because sampling must not move them.
    EXPECT_EQ(nodes.front(), line.front());
    EXPECT_EQ(nodes.back(), line.back());

    // A quarter circle of radius 2: every node on the circle, no gap above the spacing.
    const float k = 0.5523f * 2;
    std::vector<Vector3> arc{{2, 0}, {2, k}, {k, 2}, {0, 2}};
    nodes = Converter::Sample(arc, 0.15f);
    EXPECT_EQ(nodes.front(), arc.front());
    EXPECT_EQ(nodes.back(), arc.back());
    for (size_t i = 0; i < nodes.size(); ++i) {
        // The tolerance is needed because a cubic only approximates a circle.
        EXPECT_NEAR(nodes[i].Magnitude(), 2, 2e-3f);
        if (i) {
            EXPECT_LE(Vector3::Distance(nodes[i - 1], nodes[i]), 0.15f + 1e-4f);
        }
    }
    // The quarter circle is 2 * pi / 2 = 3.14159 long, which at 0.15 gives 20.9 and so 21 gaps,
    // with one allowed either way.
    EXPECT_NEAR(nodes.size() - 1, std::ceil(3.14159f / 0.15f), 1);
}

TEST(PathToWaypointsConverter, RejectsControlPointsThatAreNotCubicSegments) {
    const std::vector<Vector3> p4{{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    struct Bad {
        std::vector<Vector3> points;
        float spacing;
    };
    // A chain of cubics needs 4 points, then 3 more for each further segment, so 0, 1, 3 and 5
    // points are refused. The next two cases pair valid points with a zero and a negative spacing,
    // and the last has four equal points and so no length.
    const Bad cases[] = {{{}, 0.2f},
                         {{{0, 0}}, 0.2f},
                         {{{0, 0}, {1, 0}, {2, 0}}, 0.2f},
                         {{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, 0.2f},
                         {p4, 0},
                         {p4, -1},
                         {{{1, 1}, {1, 1}, {1, 1}, {1, 1}}, 0.2f}};
    for (const Bad& c : cases) {
        std::string error;
        EXPECT_TRUE(Converter::Sample(c.points, c.spacing, &error).empty());
        EXPECT_FALSE(error.empty()) << c.points.size();
    }
}

TEST(PathToWaypointsConverter, PlacesTheStartAndHoleMarkers) {
    auto path = Converter::FromNodes("Path1", Flat(12));
    EXPECT_EQ(path.name, "Path1");
    EXPECT_EQ(path.nodeCount, 12);
    // The start marker takes x and y from node 0 but has a depth of its own.
    EXPECT_EQ(path.spawnerPosition, (Vector3{0, 1, Converter::SPAWNER_Z}));
    EXPECT_EQ(path.holePosition, (Vector3{11, 1, 0}));
    // Turning down, (0, -1), by 90 degrees counterclockwise gives (1, 0), the direction from node
    // 0 to node 1.
    EXPECT_NEAR(path.spawnerAngle, 90, 1e-4f);  // down turned to point along +x

    // Down already points from node 0 to node 1: no turn.
    auto falling = Converter::FromNodes("Path2", {{0, 0}, {0, -1}});
    EXPECT_NEAR(falling.spawnerAngle, 0, 1e-4f);
}

TEST(PathToWaypointsConverter, ConvertsEveryPathOrNamesTheOneThatFails) {
    std::vector<Converter::BezierPath> paths{{"A", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
                                             {"B", {{0, 1}, {1, 1}, {2, 1}, {3, 1}}}};
    auto out = Converter::SetWaypointPaths(paths, 0.25f);
    ASSERT_TRUE(out);
    ASSERT_EQ(out->size(), 2u);
    EXPECT_EQ((*out)[1].name, "B");
    // A length of 3 at spacing 0.25 gives 12 gaps and 13 nodes. That is more than eight, so the
    // ramp applies and the first node has depth 0.3.
    EXPECT_EQ((*out)[1].nodes.size(), 13u);
    EXPECT_EQ((*out)[1].nodes[0].z, 0.3f);

    // Leaves the second path with three points. One bad path must fail the whole call, and the
    // message counts paths from 0.
    paths[1].controlPoints.pop_back();
    std::string error;
    EXPECT_FALSE(Converter::SetWaypointPaths(paths, 0.25f, &error));
    EXPECT_NE(error.find("path 1 \"B\""), std::string::npos) << error;
}

// Input the converter cannot turn into a level's path is refused with the
// member named, never written out as a wrong path or as text that is not JSON.
TEST(PathToWaypointsConverter, RefusesInputItCannotConvertFaithfully) {
    struct Case {
        std::string doc;
        float spacing;
        const char* error;
    };
    // A valid line of length 3, so the rows that use it can fail only because of their spacing.
    const std::string line = R"({"paths": [{"controlPoints": [[0, 0], [1, 0], [2, 0], [3, 0]]}]})";
    const Case cases[] = {
        {R"({"paths": [{"controlPoints": [[0, 0], [1e39, 0], [2, 0], [3, 0]]}]})", 0.2f,
         "paths[0].controlPoints[1][0]: coordinate 1e+39 outside"},
        {R"({"paths": [{"controlPoints": [[0, 0], [1, 0], [2, 0], [3, -5000]]}]})", 0.2f,
         "paths[0].controlPoints[3][1]: coordinate -5000 outside"},
        {R"({"paths": [{"controlPoints": [[0, "a"], [1, 0], [2, 0], [3, 0]]}]})", 0.2f,
         "paths[0].controlPoints[0][1]: expected a number"},
        {R"({"paths": [{"controlPoints": [[0, 0, 0, 0]]}]})", 0.2f,
         "paths[0].controlPoints[0]: expected [x, y]"},
        {R"({"paths": 3})", 0.2f, "expected an object with a list \"paths\""},
        {line, 1e-9f, "nodes (a level's path has at most 10000)"},
        {line, std::numeric_limits<float>::infinity(), "spacing must be a number above 0"},
        {line, std::numeric_limits<float>::quiet_NaN(), "spacing must be a number above 0"},
    };
    // The document errors are expected from ParsePaths and the spacing errors from
    // SetWaypointPaths. Both write to the same string, so one check after the branch serves every
    // row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        std::string error;
        auto paths = Converter::ParsePaths(c.doc, &error);
        if (paths) {
            EXPECT_FALSE(Converter::SetWaypointPaths(*paths, c.spacing, &error));
        }
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    // Within the bounds the program's input converts.
    auto paths = Converter::ParsePaths(line);
    ASSERT_TRUE(paths);
    // 3 / 0.001 is about 3000 nodes, below the limit of 10000 that the spacing of 1e-9 breaks.
    EXPECT_TRUE(Converter::SetWaypointPaths(*paths, 0.001f));
}

TEST(PathToWaypointsConverter, TheProgramFailsWithAMessageAndWritesNothing) {
    // The process id keeps test programs that run at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("path-converter-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "in.json")
        << R"({"paths": [{"controlPoints": [[0, 0], [1e39, 0], [2, 0], [3, 0]]}]})";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // program reads it.
    std::ofstream(dir / "line.json") << R"({"paths": [{"controlPoints": [[0, 0], [1, 0], [2, 0], [3, 0]]}]})";
    auto run = [&](const std::string& args) {
        std::string cmd =
            std::string(PATH_CONVERTER_BINARY) + " " + args + " > " + (dir / "log.txt").string() + " 2>&1";
        // The shell sends both output streams to log.txt, which is read back only after the
        // program has ended. A run that did not exit normally is reported as -1, so it cannot pass
        // for the expected exit code 1.
        int status = std::system(cmd.c_str());
        std::ifstream in(dir / "log.txt");
        return std::pair{WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                         std::string(std::istreambuf_iterator<char>(in), {})};
    };
    const std::pair<std::string, const char*> cases[] = {
        {(dir / "in.json").string(), "coordinate 1e+39 outside"},
        {(dir / "line.json").string() + " --spacing 1e-9", "spacing 1e-09 gives"},
    };
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(args);
        auto [code, text] = run(args + " -o " + (dir / "out.json").string());
        EXPECT_EQ(code, 1);
        EXPECT_NE(text.find(message), std::string::npos) << text;
        // Checked after each failing run, since even a partial output file would be wrong.
        EXPECT_FALSE(std::filesystem::exists(dir / "out.json"));
    }
    // The same binary must succeed on valid input with the default spacing, which shows that the
    // failures above come from the input.
    EXPECT_EQ(run((dir / "line.json").string()).first, 0);
    std::filesystem::remove_all(dir);
}
