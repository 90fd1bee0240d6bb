// Destruction and routines in the awkward orders that game code produces:
// callbacks that create, start or destroy while the world is tearing down.
// Run under the sanitizer build these catch freed memory being touched.
#include <gtest/gtest.h>

#include <string>

#include "core/SingletonPattern.h"
#include "engine/Behaviour.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Global rather than a member, so that the count outlives the behaviours that the tests destroy.
int gUpdates = 0;

class Counter : public Behaviour {
public:
    void Update() override { ++gUpdates; }
};

// Its routines write to members after a wait, so one that ran on after its Host was freed would
// touch dead memory.
class Host : public Behaviour {
public:
    int childSteps = 0;
    int after = 0;
    // Waits before it counts, so childSteps stays 0 until a later frame resumes it, and a full run
    // takes five resumes.
    Routine Child() {
        for (int i = 0; i < 5; ++i) {
            co_await WaitForNextFrame{};
            ++childSteps;
        }
    }
    Routine Parent() { co_await Child(); }
    // Switches its own owner off and only then awaits a child, so the child is begun on an
    // inactive object.
    Routine DeactivateThenAwait() {
        co_await WaitForNextFrame{};
        gameObject()->SetActive(false);
        co_await Child();
    }
    // Stopping from inside does not cut the code that is running: the first increment still
    // happens, the routine is dropped at the next wait, and after ends at 1, not 2.
    Routine StopSelf() {
        co_await WaitForNextFrame{};
        StopAllCoroutines();
        ++after;
        co_await WaitForNextFrame{};
        ++after;
    }
    GameObject* victim = nullptr;
    // Destroys another object, with a routine of its own waiting, while routines are being
    // resumed.
    Routine KillVictim() {
        co_await WaitForNextFrame{};
        World::Get().DestroyImmediate(victim);
    }
};

// Starts a routine on whoever it is told to from its own destruction.
class Restarter : public Behaviour {
public:
    Host* host = nullptr;
    void OnDestroy() override { host->StartCoroutine(host->Child()); }
};

// Adds a sibling from OnDestroy, so the parent's children change while that parent is being taken
// down.
class SpawnUnderParent : public Behaviour {
public:
    void OnDestroy() override { GameObject::Create("Effect", transform()->parent()); }
};

class DestructionTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The counter is a global and would otherwise carry over from the test before.
        gUpdates = 0;
    }
};

TEST_F(DestructionTest, DestroyImmediateLeavesNothingBehind) {
    auto* started = GameObject::Create("Started");
    started->AddComponent<Counter>();
    auto* pending = GameObject::Create("Pending");
    Step();
    auto* fresh = GameObject::Create("Fresh");
    fresh->AddComponent<Counter>();
    // Queues the object for destruction, and the direct call below then destroys it first; the
    // queued request must cope with an object that has already gone.
    Destroy(pending);
    world().DestroyImmediate(started);
    world().DestroyImmediate(fresh);  // still waiting for its Start
    world().DestroyImmediate(pending);
    Step(2);
    world().Quit();
    // The single update is that of Started in the first Step. Fresh was destroyed before it had a
    // frame, and the later steps have no Counter left to run.
    EXPECT_EQ(gUpdates, 1);
    EXPECT_TRUE(world().objects().empty());
}

TEST_F(DestructionTest, RoutinesStartedDuringDestructionDieWithTheirOwner) {
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    auto* other = GameObject::Create("Other")->AddComponent<Restarter>();
    other->host = host;
    auto* self = GameObject::Create("Self")->AddComponent<Restarter>();
    Step();
    // This Host is a child of the object whose OnDestroy starts a routine on it, so the routine
    // begins on an owner that is going in the same destruction.
    self->host = GameObject::Create("SelfHost", self->transform())->AddComponent<Host>();
    Destroy(host->gameObject());
    Destroy(other->gameObject());
    Destroy(self->gameObject());
    Step(8);
    EXPECT_EQ(world().LiveRoutineCount(), 0u);
}

TEST_F(DestructionTest, ObjectMadeUnderADyingParentGoesWithIt) {
    auto* parent = GameObject::Create("P");
    GameObject::Create("C", parent->transform())->AddComponent<SpawnUnderParent>();
    Step();
    Destroy(parent);
    Step();
    EXPECT_EQ(GameObject::Find("Effect"), nullptr);
}

TEST_F(DestructionTest, RoutinesThatStopDeactivateOrDestroyFromInside) {
    auto* stopper = GameObject::Create("Stopper")->AddComponent<Host>();
    stopper->StartCoroutine(stopper->StopSelf());
    auto* deactivator = GameObject::Create("Deactivator")->AddComponent<Host>();
    deactivator->StartCoroutine(deactivator->DeactivateThenAwait());
    auto* killer = GameObject::Create("Killer")->AddComponent<Host>();
    auto* victim = GameObject::Create("Victim")->AddComponent<Host>();
    killer->victim = victim->gameObject();
    killer->StartCoroutine(killer->KillVictim());
    victim->StartCoroutine(victim->Child());
    // Ten frames are more than the five that Child needs, so a childSteps of 0 means that it was
    // held back, not that it was checked too early.
    Step(10);
    EXPECT_EQ(stopper->after, 1) << "a stopped routine runs on only to its next wait";
    EXPECT_EQ(deactivator->childSteps, 0) << "nothing runs on an inactive owner";
    EXPECT_EQ(GameObject::Find("Victim"), nullptr);
}

TEST_F(DestructionTest, StoppingAParentStopsTheChildItAwaits) {
    auto* h = GameObject::Create("H")->AddComponent<Host>();
    Coroutine c = h->StartCoroutine(h->Parent());
    Step();
    h->StopCoroutine(c);
    Step(10);
    // Left running, the child would reach 5. One step at most is allowed, for the frame before the
    // stop.
    EXPECT_LE(h->childSteps, 1);
    EXPECT_EQ(world().LiveRoutineCount(), 0u);
}

// Placed as a local in a routine, it counts coroutine frames: alive falls back only when the frame
// and its locals are destroyed.
struct Sentinel {
    static inline int alive = 0;
    Sentinel() { ++alive; }
    ~Sentinel() { --alive; }
};
// The loop has no exit, so its Sentinel can go only if the suspended frame itself is destroyed.
class Forever : public Behaviour {
public:
    Routine Go() {
        Sentinel s;
        for (;;)
            co_await WaitForNextFrame{};
    }
};

TEST_F(DestructionTest, ResetFreesTheFramesOfWaitingRoutines) {
    auto* f = GameObject::Create("F")->AddComponent<Forever>();
    f->StartCoroutine(f->Go());
    Step(2);
    EXPECT_EQ(Sentinel::alive, 1);
    World::Reset();
    EXPECT_EQ(Sentinel::alive, 0);
}

// Asks for an immediate load from inside Update, where the objects of the current scene are still
// being walked.
class SceneSwitcher : public Behaviour {
public:
    void Update() override {
        if (Time::frameCount() == 2) World::Get().LoadSceneNow("Two");
    }
};

TEST_F(DestructionTest, SceneLoadsAskedMidFrameWaitForItsEnd) {
    world().RegisterScene("One", 0, [] {
        GameObject::Create("S")->AddComponent<SceneSwitcher>();
        for (int i = 0; i < 20; ++i)
            GameObject::Create("C")->AddComponent<Counter>();
    });
    world().RegisterScene("Two", 1, [] { GameObject::Create("InTwo"); });
    world().LoadSceneNow("One");
    // Twenty counters over two frames make 40 updates. A smaller number would mean that the load
    // asked for in frame 2 tore the scene down before the frame was over.
    Step(2);
    EXPECT_EQ(world().activeScene().name, "Two");
    EXPECT_EQ(gUpdates, 40) << "every behaviour of the frame still updated";

    // Registering more scenes while a load is pending keeps the pending one intact.
    world().LoadScene("One");
    // Twenty additions give a growing list of scenes cause to move its entries, which would upset
    // a pending load that pointed into it.
    for (int i = 0; i < 20; ++i)
        world().RegisterScene("X" + std::to_string(i), 10 + i, [] {});
    Step();
    EXPECT_EQ(world().activeScene().name, "One");
}

// The counts are static, so both copies add to them and a second copy that came alive would show
// as 2.
class Desk : public SingletonPattern<Desk> {
public:
    static inline int enables = 0, starts = 0;
    void OnEnable() override { ++enables; }
    void Start() override { ++starts; }
};

TEST_F(DestructionTest, DuplicateManagerNeitherEnablesNorStarts) {
    Desk::enables = Desk::starts = 0;
    world().RegisterScene("First", 0, [] {});
    world().RegisterScene("Second", 1, [] { GameObject::Create("Desk copy")->AddComponent<Desk>(); });
    world().LoadSceneNow("First");
    // Scene First is empty, so this call is what brings the first Desk into being; the copy in
    // Second then meets an instance that already exists.
    Desk::Instance();
    Step();
    // Picks the scene by its registered index, here Second, rather than by name.
    world().LoadScene(1);
    Step(3);
    EXPECT_EQ(Desk::enables, 1);
    EXPECT_EQ(Desk::starts, 1);
}

}  // namespace
