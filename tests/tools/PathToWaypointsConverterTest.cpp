#include "tools/PathToWaypointsConverter.h"

#include <cmath>

#include <gtest/gtest.h>

using engine::Vector3;
using Converter = PathToWaypointsConverter;

namespace {

std::vector<Vector3> Flat(int n) {
    std::vector<Vector3> nodes;
    for (int i = 0; i < n; ++i)
        nodes.push_back({static_cast<float>(i), 1, 0});
    return nodes;
}

}  // namespace

TEST(PathToWaypointsConverter, RampsTheFirstEightNodesOnlyOnPathsLongerThanEight) {
    auto eight = Flat(8);
    Converter::ApplyRamp(eight);
    for (auto& n : eight)
        EXPECT_EQ(n.z, 0);

    auto nine = Flat(9);
    Converter::ApplyRamp(nine);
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
    ASSERT_EQ(nodes.size(), 6u);
    for (size_t i = 0; i < nodes.size(); ++i)
        EXPECT_NEAR(nodes[i].x, 0.2f * i, 1e-4f);
    EXPECT_EQ(nodes.front(), line.front());
    EXPECT_EQ(nodes.back(), line.back());

    // A quarter circle of radius 2: every node on the circle, no gap above the spacing.
    const float k = 0.5523f * 2;
    std::vector<Vector3> arc{{2, 0}, {2, k}, {k, 2}, {0, 2}};
    nodes = Converter::Sample(arc, 0.15f);
    EXPECT_EQ(nodes.front(), arc.front());
    EXPECT_EQ(nodes.back(), arc.back());
    for (size_t i = 0; i < nodes.size(); ++i) {
        EXPECT_NEAR(nodes[i].Magnitude(), 2, 2e-3f);
        if (i) {
            EXPECT_LE(Vector3::Distance(nodes[i - 1], nodes[i]), 0.15f + 1e-4f);
        }
    }
    EXPECT_NEAR(nodes.size() - 1, std::ceil(3.14159f / 0.15f), 1);
}

TEST(PathToWaypointsConverter, RejectsControlPointsThatAreNotCubicSegments) {
    const std::vector<Vector3> p4{{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    struct Bad {
        std::vector<Vector3> points;
        float spacing;
    };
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
    EXPECT_EQ(path.spawnerPosition, (Vector3{0, 1, Converter::SPAWNER_Z}));
    EXPECT_EQ(path.holePosition, (Vector3{11, 1, 0}));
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
    EXPECT_EQ((*out)[1].nodes.size(), 13u);
    EXPECT_EQ((*out)[1].nodes[0].z, 0.3f);

    paths[1].controlPoints.pop_back();
    std::string error;
    EXPECT_FALSE(Converter::SetWaypointPaths(paths, 0.25f, &error));
    EXPECT_NE(error.find("path 1 \"B\""), std::string::npos) << error;
}
