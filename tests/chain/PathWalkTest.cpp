// The path walk, the distance queries and the play-state stack.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "chain/GameState.h"
#include "chain/Paths.h"
#include "chain/SphereController.h"
#include "tests/chain/ChainFixture.h"

using engine::Vector3;

namespace {

// One row of the walk table: where the walk starts, which way and how far it goes, and the point
// and stretch it must report. An empty `expected` means the walk must fail.
struct WalkCase {
    const char* name;
    std::vector<Vector3> path;
    Vector3 marker;
    // The node that begins the marker's stretch. Rows also pass values off the path: 7 on a
    // three-node path is clamped, -1 gives no place.
    int markerIndex;
    // -1 walks back toward the path's start, 1 walks on toward its end.
    int side;
    float distance;
    std::optional<Vector3> expected;
    int expectedIndex;  // unchanged (99) when there is no result
};

void ExpectNear(Vector3 a, Vector3 b, const char* name) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << name;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << name;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << name;
}

}  // namespace

TEST(PathWalk, FindsThePointAtThePathLengthFromTheMarker) {
    const auto L = fixture::LShape();
    const auto S = fixture::Short3();
    const auto H = fixture::Hairpin();
    // In "behind across a waypoint" the marker at 1.2 has 0.2 to go back to node 1, and the other
    // 0.27 ends at 0.73 on stretch 0, so the index drops too. The hairpin row asks for 4.5 along
    // the path, while its two points are only about 2.69 apart in a straight line.
    const std::vector<WalkCase> cases = {
        {"behind on the first stretch", S, {1.5f, 0, 0}, 1, -1, 0.47f, Vector3{1.03f, 0, 0}, 1},
        {"behind across a waypoint", S, {1.2f, 0, 0}, 1, -1, 0.47f, Vector3{0.73f, 0, 0}, 0},
        {"behind round the corner", L, {5, 0.2f, 0}, 1, -1, 0.47f, Vector3{4.73f, 0, 0}, 0},
        {"behind the start: no place", S, {0.3f, 0, 0}, 0, -1, 0.47f, std::nullopt, 99},
        {"a marker on node 0 gives no place", S, {0, 0, 0}, 0, -1, 0.47f, std::nullopt, 99},
        {"a marker index past the end is clamped", S, {2, 0, 0}, 7, -1, 0.47f, Vector3{1.53f, 0, 0}, 1},
        {"a negative marker index gives no place", S, {1, 0, 0}, -1, -1, 0.47f, std::nullopt, 99},
        {"ahead on the first stretch", S, {0.2f, 0, 0}, 0, 1, 0.5f, Vector3{0.7f, 0, 0}, 0},
        {"ahead across a waypoint", S, {0.8f, 0, 0}, 0, 1, 0.5f, Vector3{1.3f, 0, 0}, 1},
        {"ahead round the corner", L, {4, 0, 0}, 0, 1, 2, Vector3{5, 1, 0}, 1},
        {"ahead past the end: no place", S, {1.8f, 0, 0}, 1, 1, 0.5f, std::nullopt, 99},
        {"ahead from the last node: no place", S, {2, 0, 0}, 2, 1, 0.1f, std::nullopt, 99},
        {"zero distance is the marker's stretch end", S, {0.5f, 0, 0}, 0, -1, 0, Vector3{0.5f, 0, 0}, 0},
        {"hairpin: path length, not straight distance", H, {1, 1, 0}, 2, -1, 4.5f, Vector3{0, 3.5f, 0}, 0},
    };
    for (const auto& c : cases) {
        // 99 is no node of these paths, so a failed walk that still wrote to the index would show
        // up.
        int index = 99;
        auto p = SphereController::GetPosition(c.path, c.marker, c.markerIndex, c.side, c.distance, index);
        // Must be an ASSERT: the comparison below reads `*c.expected` whenever there is a point,
        // so both have to agree first.
        ASSERT_EQ(p.has_value(), c.expected.has_value()) << c.name;
        EXPECT_EQ(index, c.expectedIndex) << c.name;
        if (p) ExpectNear(*p, *c.expected, c.name);
    }
}

TEST(PathWalk, AMarkerOffThePolylineGivesAPointOnIt) {
    // A head that cut the corner of the L: its follower lands back on the path.
    const auto L = fixture::LShape();
    int index = 0;
    // The marker is 0.2 off one leg and 0.3 off the other. Only the stretch and y = 0 are checked;
    // how far along the leg the point lands is left open.
    auto p = SphereController::GetPosition(L, {4.8f, 0.3f, 0}, 1, -1, 0.47f, index);
    ASSERT_TRUE(p);
    EXPECT_EQ(index, 0);
    EXPECT_NEAR(p->y, 0, 1e-5f);
}

TEST(PathWalk, BehindFromTheLastNodeStaysOnTheLineToTheMarker) {
    // A leader whose index sits on the last node: there is no node after it to walk toward.
    const auto S = fixture::Short3();
    int index = 0;
    // The marker is 1 away from the last node along z, so a distance of 0.5 lands halfway between
    // the two, and the index stays 2.
    auto p = SphereController::GetPosition(S, {2, 0, 1}, 2, -1, 0.5f, index);
    ASSERT_TRUE(p);
    EXPECT_EQ(index, 2);
    ExpectNear(*p, {2, 0, 0.5f}, "toward the marker");
}

TEST(PathWalk, EmptyPathGivesNothing) {
    int index = 5;
    // Both directions must give up before reading a node, and leave the caller's index alone.
    EXPECT_FALSE(SphereController::GetPosition({}, {0, 0, 0}, 0, -1, 0.47f, index));
    EXPECT_FALSE(SphereController::GetPosition({}, {0, 0, 0}, 0, 1, 0.47f, index));
    EXPECT_EQ(index, 5);
}

TEST(GameStateStack, PushesAndPopsAsAStackOverNormal) {
    int raised = 0;
    // Connected before Init, so the later check for 0 also shows that Init itself does not raise
    // the event.
    engine::ScopedConnection connection = GameState::OnNormalState.Connect([&] { ++raised; });
    GameState::Init();
    EXPECT_TRUE(GameState::IsNormal());

    // Two flights need two ends: the first EndFlying takes off one entry and stays silent, the
    // second uncovers Normal and raises the event.
    GameState::BeginFlying();
    GameState::BeginFlying();
    GameState::EndFlying();
    EXPECT_TRUE(GameState::IsFlying());
    EXPECT_FALSE(GameState::IsNormal());
    EXPECT_EQ(raised, 0);
    GameState::EndFlying();
    EXPECT_TRUE(GameState::IsNormal());
    EXPECT_EQ(raised, 1);

    // Ending what is not there still tells that play is normal.
    GameState::EndFlying();
    // Both unmatched ends raise the event, taking the count from 1 to 3, so a listener must bear
    // hearing it while play is already normal.
    GameState::EndJoining();
    EXPECT_EQ(raised, 3);

    // Backwarding goes on top of Reversing, and IsReversing still answers true, so it is not a
    // test of the last state alone.
    GameState::BeginReversing();
    GameState::BeginBackwarding();
    EXPECT_EQ(GameState::GetLastState(), GameState::State::Backwarding);
    EXPECT_TRUE(GameState::IsReversing());
    GameState::EndBackwarding();  // never raises
    EXPECT_EQ(raised, 3);
    EXPECT_FALSE(GameState::IsBackwarding());
    GameState::EndReversing();
    EXPECT_EQ(raised, 4);
    EXPECT_EQ(GameState::states, std::vector<GameState::State>{GameState::State::Normal});

    // Init throws away a join that was never ended, which also leaves the shared stack at Normal
    // for the next test.
    GameState::BeginJoining();
    GameState::Init();
    EXPECT_TRUE(GameState::IsNormal());
    connection.Disconnect();
}

class DistanceTest : public ChainTest {};

TEST_F(DistanceTest, QueriesOnAChain) {
    SphereController* chain = QuietChain(fixture::LShape());
    // An empty chain answers with sentinels instead of reading a ball. 2147483648 is a power of
    // two, so a float holds it exactly and EXPECT_EQ works.
    EXPECT_EQ(chain->DistanceToLast(), SphereController::EMPTY_DISTANCE);
    EXPECT_EQ(chain->DistanceToFirst(), 2147483648.0f);

    // Head half a unit up the second leg of the L, two balls behind it.
    auto balls = Place(chain, {Sphere::Type::Sphere1, Sphere::Type::Sphere2, Sphere::Type::Sphere3}, 5.5f, 0);
    // Place returns the head first. At 5.5 along, the head is 0.5 up the second leg; the tail is 2
    // x 0.47 behind, at 4.56 on the first.
    Sphere* head = balls[0];
    Sphere* tail = balls[2];
    EXPECT_EQ(head->pathIndex, 1);
    EXPECT_EQ(tail->pathIndex, 0);
    // Measured along the path, round the corner; the straight line between the two would be only
    // about 0.67.
    EXPECT_NEAR(Sphere::GetDistance(*tail, *head), 0.94f, 1e-4f);
    EXPECT_NEAR(head->GetTotalDistanceFromBeginning(), 5, 1e-4f);  // waypoint-granular
    EXPECT_NEAR(tail->GetTotalDistanceFromBeginning(), 0, 1e-4f);
    // To the end of the L and down the sink node.
    EXPECT_NEAR(head->GetDistanceToEnd(), 5.5f, 1e-4f);
    // This one is a straight line to the start: 5 across and 0.5 up give the root of 25.25, not
    // the 5.5 walked.
    EXPECT_NEAR(head->GetDistanceToBegin(), std::sqrt(25.25f), 1e-4f);
    EXPECT_NEAR(chain->DistanceToFirst(), std::sqrt(25.25f), 1e-4f);
    EXPECT_NEAR(chain->DistanceToLast(), 4.56f, 1e-4f);
    // Counted from the node at the ball's pathIndex, here (5, 0); Destination is the node after
    // it.
    EXPECT_NEAR(head->DistanceToIndex(), 0.5f, 1e-4f);
    EXPECT_EQ(head->Destination(), (Vector3{5, 5, 0}));
}

TEST_F(DistanceTest, AroundSpheresStopBeforeAPusher) {
    SphereController* chain = QuietChain(fixture::Straight());
    using T = Sphere::Type;
    auto balls = Place(chain, {T::Sphere1, T::Sphere2, T::Sphere3, T::Sphere4, T::Pusher}, 10, 0);
    // The order matters: the balls ahead with the nearest first, then the ball itself, then those
    // behind. The second ball behind would be the pusher, so that side ends after one.
    std::vector<Sphere*> around = balls[2]->GetAroundSpheres(2);
    EXPECT_EQ(around, (std::vector<Sphere*>{balls[1], balls[0], balls[2], balls[3]}));
}

TEST_F(DistanceTest, ListNeighboursGiveNothingPastTheEnds) {
    SphereController* chain = QuietChain(fixture::Straight());
    auto balls = Place(chain, {Sphere::Type::Sphere1, Sphere::Type::Sphere2}, 5, 0);
    // Next means toward the head and previous toward the tail, the reverse of what the list's
    // index order suggests.
    EXPECT_EQ(balls[0]->GetNext(), nullptr);
    EXPECT_EQ(balls[0]->GetPrevious(), balls[1]);
    EXPECT_EQ(balls[1]->GetNext(), balls[0]);
    EXPECT_EQ(balls[1]->GetPrevious(), nullptr);
    // The index overloads take values outside the list on either side and answer null.
    EXPECT_EQ(chain->GetNext(-3), nullptr);
    EXPECT_EQ(chain->GetPrevious(7), nullptr);
}
