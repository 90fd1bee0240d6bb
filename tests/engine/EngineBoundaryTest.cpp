// What the engine does with game code that throws, work queued for a world that
// is gone, objects kept across scene loads and the time scale.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/MainThread.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

class Thrower : public Behaviour {
public:
    bool throwInUpdate = false;
    int updates = 0, lateUpdates = 0;
    void Update() override {
        // Counts before it throws, so updates tells how often the engine called in, not how often
        // the call succeeded.
        ++updates;
        if (throwInUpdate) throw std::runtime_error("bad wave data");
    }
    void LateUpdate() override { ++lateUpdates; }
    // Waits a frame first, so that the exception comes out when the engine resumes the routine and
    // not inside StartCoroutine.
    Routine Failing() {
        co_await WaitForNextFrame();
        throw std::logic_error("routine gave up");
    }
};

class Counter : public Behaviour {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

class EngineBoundaryTest : public TestWorld {};

TEST_F(EngineBoundaryTest, AThrowingUpdateIsLoggedByNameAndTheFrameAndTheGameGoOn) {
    auto* bad = GameObject::Create("Wave Spawner")->AddComponent<Thrower>();
    auto* good = GameObject::Create("Other")->AddComponent<Counter>();
    // Bad is created before Other and throws in each frame, so an exception that left the update
    // loop would show up as missing counts below.
    bad->throwInUpdate = true;
    Step(3);
    EXPECT_EQ(bad->updates, 3) << "it is called again next frame";
    EXPECT_EQ(bad->lateUpdates, 3) << "the rest of the frame runs";
    EXPECT_EQ(good->updates, 3);
    EXPECT_TRUE(Logged("Update of Thrower"));
    EXPECT_TRUE(Logged("'Wave Spawner'"));
    EXPECT_TRUE(Logged("bad wave data"));
}

TEST_F(EngineBoundaryTest, ThrowingQueuedCallbacksRoutinesAndTweensStopOnlyThemselves) {
    auto* host = GameObject::Create("Host")->AddComponent<Thrower>();
    int laterCallbacks = 0;
    // Queued ahead of the counting callback on purpose: if the exception ended the emptying of the
    // queue, the second one would be lost.
    PostToMainThread([] { throw std::runtime_error("download result unreadable"); });
    PostToMainThread([&] { ++laterCallbacks; });
    Coroutine failing = host->StartCoroutine(host->Failing());
    Tweens::To(nullptr, 0.1f, [](float) { throw std::runtime_error("tween apply"); });
    float reached = 0;
    Tweens::To(nullptr, 0.1f, [&](float p) { reached = p; });
    // A step is 1/60 s, so ten of them cover about 0.17 s, enough for the tweens of 0.1 s to
    // finish.
    Step(10);
    EXPECT_EQ(laterCallbacks, 1) << "the queue is emptied past the one that threw";
    EXPECT_TRUE(Logged("download result unreadable"));
    EXPECT_TRUE(failing.Finished());
    EXPECT_TRUE(Logged("A routine of Thrower on 'Host'"));
    EXPECT_TRUE(Logged("routine gave up"));
    EXPECT_EQ(reached, 1.0f) << "other tweens still play to their end";
    EXPECT_TRUE(Logged("tween apply"));
}

TEST_F(EngineBoundaryTest, AThrowingFrameLeavesTheWorldBetweenFramesSoSceneLoadsAreAtOnce) {
    world().RegisterScene("Next", 1, [] { GameObject::Create("Next content"); });
    GameObject::Create("Bad")->AddComponent<Thrower>()->throwInUpdate = true;
    // The exception leaves Update in the middle of the frame. The world must still mark the frame
    // as over, or the load below would be put off.
    Step();
    EXPECT_TRUE(world().LoadSceneNow("Next"));
    EXPECT_FALSE(world().SceneLoadPending()) << "not deferred as if a frame were still running";
    EXPECT_TRUE(GameObject::Find("Next content"));
}

TEST_F(EngineBoundaryTest, WorkQueuedForAWorldThatIsResetNeverRunsInTheNext) {
    int ran = 0;
    PostToMainThread([&] { ++ran; });
    // Has to discard queued callbacks too. They may capture things of the old world by reference,
    // as this one does with a local.
    World::Reset();
    Step();
    EXPECT_EQ(ran, 0);
    // A second post shows that the queue still works after the reset, so the 0 above is not due to
    // a dead queue.
    PostToMainThread([&] { ++ran; });
    Step();
    EXPECT_EQ(ran, 1);
}

TEST_F(EngineBoundaryTest, OnlyRootObjectsAreKeptAcrossSceneLoads) {
    world().RegisterScene("Level", 1, [] {
        auto* root = GameObject::Create("Root");
        auto* kept = GameObject::Create("Manager", root->transform());
        GameObject::Create("Sibling", root->transform());
        // Manager has a parent, so the request is refused with a log line and Manager goes with
        // its scene.
        DontDestroyOnLoad(kept);
        DontDestroyOnLoad(GameObject::Create("Keeper"));
    });
    // Each load makes one Keeper and one Sibling. After three loads the Keepers have piled up to
    // 3, while the Siblings were replaced each time and leave 1.
    for (int i = 0; i < 3; ++i) {
        world().LoadScene("Level");
        Step();
    }
    int siblings = 0, keepers = 0;
    for (GameObject* go : world().objects()) {
        siblings += go->name() == "Sibling";
        keepers += go->name() == "Keeper";
    }
    EXPECT_EQ(siblings, 1) << "a child asked to be kept stays in its scene, so its root is not kept";
    EXPECT_EQ(keepers, 3) << "a root asked to be kept survives every load";
    EXPECT_TRUE(Logged("only works for root objects"));
}

TEST_F(EngineBoundaryTest, TheTimeScaleRefusesNaNInfinityAndNegatives) {
    Time::SetTimeScale(0.5f);
    // NaN needs a test of its own in the setter, since comparisons such as NaN < 0 are false.
    // -0.0001 makes sure that small negatives are not rounded to an accepted zero.
    for (float bad : {std::nanf(""), -1.0f, -0.0001f, std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(bad);
        Time::SetTimeScale(bad);
        EXPECT_EQ(Time::timeScale(), 0.5f);
    }
    EXPECT_TRUE(Logged("Time scale"));
    // Zero is a valid scale, so the limit lies just below it.
    Time::SetTimeScale(0);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // No frame runs at scale 0, so the difference measures scale 2 alone: 6 steps x 1/60 s x 2 =
    // 0.2 s.
    double before = Time::timeAsDouble();
    Time::SetTimeScale(2);
    Step(6);
    EXPECT_NEAR(Time::timeAsDouble() - before, 0.2, 1e-6);
}

}  // namespace
