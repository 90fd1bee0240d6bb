/*
 * Checks when coroutines resume and when they die: their bodies write numbers into a list, which
 * is compared after a known number of frames or seconds. Host supplies the bodies and the shared
 * marks; the tests start them with StartCoroutine and then move time on with Step or StepSeconds.
 * The last two tests use no coroutines: one ends event connections through an owner, a scope and
 * the handler itself, the other checks seeded random numbers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

class Host : public Behaviour {
public:
    std::vector<int64_t> marks;
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            marks.push_back(Time::frameCount());
            co_await WaitForNextFrame{};
        }
        // Reached only when the loop runs out, so a routine stopped part-way leaves no -1.
        marks.push_back(-1);
    }
    Routine GameSeconds(float s) {
        co_await WaitForSeconds(s);
        marks.push_back(1);
    }
    Routine RealSeconds(float s) {
        co_await WaitForSecondsRealtime(s);
        marks.push_back(2);
    }
    bool flag = false;
    Routine UntilFlag() {
        co_await WaitUntil([this] { return flag; });
        marks.push_back(3);
    }
    Routine Child() {
        co_await WaitForSeconds(0.1f);
        marks.push_back(10);
    }
    Routine Parent() {
        // Awaits the child directly, without StartCoroutine; the parent goes on only after the
        // child's body has ended, so 10 comes before 11.
        co_await Child();
        marks.push_back(11);
    }
    Routine EndOfFrame() {
        co_await WaitForEndOfFrame{};
        marks.push_back(Time::frameCount() * 100);
    }
    void LateUpdate() override { lateFrames.push_back(Time::frameCount()); }
    std::vector<int64_t> lateFrames;
};

using RoutineTest = TestWorld;

TEST_F(RoutineTest, RunsAtOnceToTheFirstWaitThenOncePerFrame) {
    auto* h = GameObject::Create("H")->AddComponent<Host>();
    h->StartCoroutine(h->Frames(3));
    EXPECT_EQ(h->marks, (std::vector<int64_t>{0}));
    // The start marked frame 0; steps 1 and 2 mark 1 and 2, and step 3 resumes the routine once
    // more to leave its loop and add -1.
    Step(3);
    EXPECT_EQ(h->marks, (std::vector<int64_t>{0, 1, 2, -1}));
    EXPECT_EQ(world().LiveRoutineCount(), 0u);
}

TEST_F(RoutineTest, TimeScaleZeroStopsGameTimeWaitsOnly) {
    auto* h = GameObject::Create("H")->AddComponent<Host>();
    Time::SetTimeScale(0);
    h->StartCoroutine(h->GameSeconds(0.5f));
    h->StartCoroutine(h->RealSeconds(0.5f));
    StepSeconds(0.6);
    EXPECT_EQ(h->marks, (std::vector<int64_t>{2}));
    Time::SetTimeScale(1);
    // None of the frozen 0.6 s counted, so the game-time wait still needs its whole 0.5 s.
    StepSeconds(0.55);
    EXPECT_EQ(h->marks, (std::vector<int64_t>{2, 1}));
}

TEST_F(RoutineTest, OneSecondWaitAtSixtyFramesTakesSixtyFrames) {
    auto* h = GameObject::Create("H")->AddComponent<Host>();
    h->StartCoroutine(h->RealSeconds(1.0f));
    h->StartCoroutine(h->GameSeconds(1.0f));
    // Both waits must end on frame 60 exactly: summing 1/60 s steps may neither finish early nor
    // slip to a 61st frame through rounding.
    Step(59);
    EXPECT_TRUE(h->marks.empty());
    Step(1);
    EXPECT_EQ(h->marks.size(), 2u);
}

TEST_F(RoutineTest, DiesWithDeactivationOrDestructionButNotWithDisabling) {
    auto* parent = GameObject::Create("P");
    auto* h = GameObject::Create("H", parent->transform())->AddComponent<Host>();
    h->StartCoroutine(h->GameSeconds(0.2f));
    h->SetEnabled(false);
    StepSeconds(0.3);
    EXPECT_EQ(h->marks, (std::vector<int64_t>{1})) << "disabling the component keeps its routines";

    h->StartCoroutine(h->GameSeconds(0.2f));
    // No frame runs between the two calls, so the routine has to be dropped by the deactivation
    // itself; reactivating doesn't bring it back.
    parent->SetActive(false);
    parent->SetActive(true);
    StepSeconds(0.3);
    EXPECT_EQ(h->marks, (std::vector<int64_t>{1})) << "a parent's deactivation drops them";

    h->StartCoroutine(h->GameSeconds(0.2f));
    // The component is still disabled, yet the new routine starts; a count of 1 also shows that
    // the dropped one is gone.
    EXPECT_EQ(world().LiveRoutineCount(), 1u);
    Destroy(h->gameObject());
    Step();
    EXPECT_EQ(world().LiveRoutineCount(), 0u);
    StepSeconds(0.3);  // nothing resumes into the freed owner
}

TEST_F(RoutineTest, StartOnInactiveObjectFailsWithALogLine) {
    auto* go = GameObject::Create("H");
    auto* h = go->AddComponent<Host>();
    go->SetActive(false);
    EXPECT_FALSE(h->StartCoroutine(h->Frames(1)));
    EXPECT_TRUE(Logged("inactive"));
}

TEST_F(RoutineTest, StopAndConditionsAndChildren) {
    auto* h = GameObject::Create("H")->AddComponent<Host>();
    Coroutine c = h->StartCoroutine(h->Frames(100));
    Step(2);
    h->StopCoroutine(c);
    Step(2);
    // Frames 0, 1 and 2 were marked before the stop, and the two later steps add nothing.
    EXPECT_EQ(h->marks.size(), 3u);
    EXPECT_TRUE(c.Finished());

    h->marks.clear();
    h->StartCoroutine(h->UntilFlag());
    Step(3);
    EXPECT_TRUE(h->marks.empty());
    h->flag = true;
    Step();
    EXPECT_EQ(h->marks, (std::vector<int64_t>{3}));

    h->marks.clear();
    h->StartCoroutine(h->Parent());
    StepSeconds(0.2);
    EXPECT_EQ(h->marks, (std::vector<int64_t>{10, 11}));
}

TEST_F(RoutineTest, EndOfFrameWaitResumesAfterLateUpdate) {
    auto* h = GameObject::Create("H")->AddComponent<Host>();
    Step();
    // The first step already recorded frame 1 here; clearing leaves only the frame under test.
    h->lateFrames.clear();
    h->StartCoroutine(h->EndOfFrame());
    Step();
    ASSERT_EQ(h->marks.size(), 1u);
    // 200 is frame 2 times 100, the same frame that LateUpdate recorded.
    EXPECT_EQ(h->marks[0], 200);
    EXPECT_EQ(h->lateFrames, (std::vector<int64_t>{2}));
}

TEST_F(RoutineTest, EventConnectionsDisconnectWithTheirOwner) {
    Event<int> ev;
    int total = 0;
    auto* owner = GameObject::Create("Owner");
    ev.Connect(owner, [&](int v) { total += v; });
    {
        ScopedConnection scoped = ev.Connect([&](int v) { total += 100 * v; });
        ev.Invoke(1);
    }
    // 1 from the owner's handler plus 100 from the scoped one, which disconnects at the closing
    // brace.
    EXPECT_EQ(total, 101);
    Destroy(owner);
    Step();
    ev.Invoke(1);
    EXPECT_EQ(total, 101);
    EXPECT_EQ(ev.Count(), 0u);

    // A handler that disconnects itself during delivery.
    Connection self;
    int calls = 0;
    // The lambda captures the handle by reference because self is assigned only after Connect
    // returns.
    self = ev.Connect([&](int) {
        ++calls;
        self.Disconnect();
    });
    ev.Invoke(0);
    ev.Invoke(0);
    EXPECT_EQ(calls, 1);
}

TEST(RandomTest, SeededRangesStayInBounds) {
    Random::InitState(7);
    float first = Random::value();
    Random::InitState(7);
    EXPECT_EQ(Random::value(), first);
    for (int i = 0; i < 10000; ++i) {
        // The integer upper bound is exclusive, so only 2, 3 and 4 may come out, while value() may
        // reach 1 itself. An empty range such as (3, 3) gives its lower bound.
        int r = Random::Range(2, 5);
        EXPECT_GE(r, 2);
        EXPECT_LT(r, 5);
        float f = Random::value();
        EXPECT_GE(f, 0.0f);
        EXPECT_LE(f, 1.0f);
    }
    EXPECT_EQ(Random::Range(3, 3), 3);
}

}  // namespace
