#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Templates.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

std::vector<std::string> gCalls;

class Probe : public Behaviour {
public:
    std::string id = "p";
    void Awake() override { gCalls.push_back(id + ":Awake"); }
    void OnEnable() override { gCalls.push_back(id + ":OnEnable"); }
    void Start() override { gCalls.push_back(id + ":Start"); }
    void Update() override { gCalls.push_back(id + ":Update"); }
    void LateUpdate() override { gCalls.push_back(id + ":LateUpdate"); }
    void OnDisable() override { gCalls.push_back(id + ":OnDisable"); }
    void OnDestroy() override { gCalls.push_back(id + ":OnDestroy"); }
};

// A behaviour of type T with its id, on an object of that name.
template <class T>
T* MakeWithId(const char* id) {
    auto* b = GameObject::Create(id)->AddComponent<T>();
    b->id = id;
    return b;
}

class LifecycleTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        gCalls.clear();
    }
};

TEST_F(LifecycleTest, CallbacksRunInOrderAcrossFrames) {
    auto* p = GameObject::Create("A")->AddComponent<Probe>();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"p:Awake", "p:OnEnable"}));
    Step();
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"p:Awake", "p:OnEnable", "p:Start", "p:Update", "p:LateUpdate"}));
    gCalls.clear();
    Destroy(p->gameObject());
    EXPECT_TRUE(gCalls.empty()) << "destruction waits for the end of the frame";
    Ref<Probe> ref(p);
    EXPECT_TRUE(ref);
    Step();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"p:Update", "p:LateUpdate", "p:OnDisable", "p:OnDestroy"}));
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
    auto* go = GameObject::Create("A");
    go->SetActive(false);
    go->AddComponent<Probe>();
    Step();
    EXPECT_TRUE(gCalls.empty());
    go->SetActive(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"p:Awake", "p:OnEnable"}));
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"p:Awake", "p:OnEnable", "p:OnDisable", "p:OnEnable"}));
}

TEST_F(LifecycleTest, DisabledBehaviourWakesButDoesNotStartOrUpdate) {
    auto* go = GameObject::Create("A");
    world().BeginBatch();
    auto* p = go->AddComponent<Probe>();
    p->SetEnabled(false);
    world().EndBatch();
    Step();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"p:Awake"}));
    p->SetEnabled(true);
    Step();
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"p:Awake", "p:OnEnable", "p:Start", "p:Update", "p:LateUpdate"}));
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildren) {
    auto* parent = GameObject::Create("Parent");
    auto* child = GameObject::Create("Child", parent->transform());
    child->AddComponent<Probe>()->id = "c";
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(gCalls.back(), "c:OnDisable");
    Destroy(parent);
    Step();
    EXPECT_EQ(gCalls.back(), "c:OnDestroy");
}

TEST_F(LifecycleTest, TemplateWakesWholeAfterBuilding) {
    Templates::Register("Test/Pair", [](Transform* parent) {
        auto* root = GameObject::Create("Pair", parent);
        auto* a = root->AddComponent<Probe>();
        a->id = "a";
        auto* b = GameObject::Create("B", root->transform())->AddComponent<Probe>();
        b->id = "b";
        gCalls.push_back("built");
        return root;
    });
    auto* holder = GameObject::Create("Holder");
    GameObject* copy =
        Templates::Instantiate("Test/Pair", Vector3{1, 2, 0}, Quaternion::identity(), holder->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"built", "a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));
    EXPECT_EQ(copy->transform()->parent(), holder->transform());
    EXPECT_EQ(copy->transform()->position(), (Vector3{1, 2, 0}));
    EXPECT_EQ(Templates::Instantiate("Test/Missing"), nullptr);
    EXPECT_TRUE(Logged("Test/Missing"));
}

TEST_F(LifecycleTest, SceneChangeKeepsPersistentObjects) {
    world().RegisterScene("One", 0, [] { GameObject::Create("InOne"); });
    world().RegisterScene("Two", 1, [] { GameObject::Create("InTwo"); });
    world().LoadSceneNow("One");
    auto* keeper = GameObject::Create("Keeper");
    DontDestroyOnLoad(keeper);
    Ref<GameObject> inOne(GameObject::Find("InOne"));
    ASSERT_TRUE(inOne);
    EXPECT_TRUE(world().LoadScene(1));
    EXPECT_TRUE(inOne) << "a load takes effect at the end of the frame";
    Step();
    EXPECT_FALSE(inOne);
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    EXPECT_NE(GameObject::Find("InTwo"), nullptr);
    EXPECT_EQ(world().activeScene().name, "Two");
    EXPECT_FALSE(world().LoadScene("Nowhere"));
}

TEST_F(LifecycleTest, FindByNamePathTagAndType) {
    auto* root = GameObject::Create("Root");
    auto* a = GameObject::Create("A", root->transform());
    auto* b = GameObject::Create("B", a->transform());
    b->SetTag("Ball");
    b->AddComponent<Probe>();
    EXPECT_EQ(root->transform()->Find("A/B"), b->transform());
    EXPECT_EQ(GameObject::Find("Root/A/B"), b);
    EXPECT_EQ(GameObject::FindWithTag("Ball"), b);
    EXPECT_EQ(FindObjectOfType<Probe>(), b->GetComponent<Probe>());
    a->SetActive(false);
    EXPECT_EQ(GameObject::Find("B"), nullptr);
    EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
    EXPECT_NE(FindObjectOfType<Probe>(true), nullptr);
    EXPECT_EQ(root->transform()->Find("A/B"), b->transform()) << "paths find inactive children";
}

TEST_F(LifecycleTest, DelayedDestroyUsesGameTime) {
    auto* go = GameObject::Create("Doomed");
    Ref<GameObject> ref(go);
    Destroy(go, 0.5f);
    Time::SetTimeScale(0);
    StepSeconds(1.0);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(1);
    StepSeconds(0.52);
    EXPECT_FALSE(ref);
}

// A Ref never touches its object: it must read null once the object is gone, even after the
// object's liveness slot (and most likely its memory) went to a newer object.
TEST_F(LifecycleTest, RefToAReplacedObjectReadsNull) {
    std::vector<Ref<GameObject>> gone;
    for (int round = 0; round < 3; ++round) {
        auto* go = GameObject::Create("Short-lived");
        Ref<GameObject> ref(go);
        Ref<Object> asBase(ref);
        Ref<GameObject> copy = ref;
        ASSERT_EQ(ref.get(), go);
        ASSERT_EQ(asBase.get(), go);
        Destroy(go);
        Step();
        EXPECT_FALSE(ref);
        EXPECT_FALSE(asBase);
        EXPECT_EQ(copy.get(), nullptr);
        gone.push_back(ref);
    }
    // New objects take the freed slots; the old references stay null and the new ones hold.
    std::vector<GameObject*> fresh;
    for (int i = 0; i < 3; ++i)
        fresh.push_back(GameObject::Create("Newer"));
    for (const Ref<GameObject>& old : gone)
        EXPECT_FALSE(old);
    for (GameObject* go : fresh) {
        Ref<GameObject> ref(go);
        EXPECT_EQ(ref.get(), go);
        EXPECT_TRUE(ref == go);
    }
    Ref<GameObject> empty;
    EXPECT_FALSE(empty);
    empty = fresh[0];
    EXPECT_TRUE(empty);
    empty.reset();
    EXPECT_EQ(empty.get(), nullptr);
}

// A holder's identity is worked out when it is read: moving it away from the origin and back
// must move its children with it each time.
TEST(TransformTest, HolderMovedOffTheOriginAndBack) {
    World::Reset();
    auto* holder = GameObject::Create("Holder");
    auto* child = GameObject::Create("C", holder->transform());
    child->transform()->SetLocalPosition({1, 2, 0});
    EXPECT_EQ(child->transform()->position(), (Vector3{1, 2, 0}));
    holder->transform()->SetLocalPosition({5, 0, 0});
    EXPECT_EQ(child->transform()->position(), (Vector3{6, 2, 0}));
    holder->transform()->SetLocalScale({2, 2, 2});
    EXPECT_EQ(child->transform()->position(), (Vector3{7, 4, 0}));
    holder->transform()->SetLocalPosition(Vector3::zero());
    holder->transform()->SetLocalScale(Vector3::one());
    EXPECT_EQ(child->transform()->position(), (Vector3{1, 2, 0}));
    child->transform()->SetPosition({3, 3, 0});
    EXPECT_EQ(child->transform()->localPosition(), (Vector3{3, 3, 0}));
    holder->transform()->SetLocalRotation(Quaternion::AngleZ(90));
    EXPECT_NEAR(child->transform()->position().x, -3, 1e-5);
    EXPECT_NEAR(child->transform()->position().y, 3, 1e-5);
    World::Reset();
}

TEST(TransformTest, HierarchyPositionsRotationsAndSiblings) {
    World::Reset();
    auto* parent = GameObject::Create("P");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetRotation(Quaternion::AngleZ(90));
    auto* child = GameObject::Create("C", parent->transform());
    child->transform()->SetLocalPosition({1, 0, 0});
    Vector3 w = child->transform()->position();
    EXPECT_NEAR(w.x, 10, 1e-5);
    EXPECT_NEAR(w.y, 1, 1e-5);
    EXPECT_NEAR(child->transform()->eulerAngles().z, 90, 1e-3);
    child->transform()->SetParent(nullptr);
    EXPECT_NEAR(child->transform()->position().y, 1, 1e-5) << "world position stays";
    auto* s1 = GameObject::Create("S1", parent->transform());
    auto* s2 = GameObject::Create("S2", parent->transform());
    s2->transform()->SetAsFirstSibling();
    EXPECT_EQ(s2->transform()->GetSiblingIndex(), 0);
    EXPECT_EQ(s1->transform()->GetSiblingIndex(), 1);
    EXPECT_EQ(parent->transform()->GetChild(0), s2->transform());
    World::Reset();
}

}  // namespace

namespace {

std::vector<std::string> gOrder;

class OrderProbe : public Behaviour {
public:
    void Start() override { gOrder.push_back("Start"); }
    void Update() override { gOrder.push_back("Update"); }
    void LateUpdate() override { gOrder.push_back("LateUpdate"); }
    Routine Tick() {
        for (;;) {
            co_await WaitForNextFrame{};
            gOrder.push_back("Routine");
        }
    }
    Routine EndOfFrame() {
        for (;;) {
            co_await WaitForEndOfFrame{};
            gOrder.push_back("EndOfFrameWait");
        }
    }
};

TEST_F(LifecycleTest, OneFrameFollowsTheWrittenOrder) {
    gOrder.clear();
    for (auto [phase, label] :
         std::vector<std::pair<Phase, const char*>>{{Phase::EndOfFrame, "EndOfFrame"},
                                                    {Phase::Draw, "Draw"},
                                                    {Phase::Animation, "Animation"},
                                                    {Phase::Physics, "Physics"},
                                                    {Phase::Input, "Input"},
                                                    {Phase::MainThreadQueue, "Queue"}}) {
        std::string name = label;
        world().AddSystem(phase, [name] { gOrder.push_back(name); });
    }
    auto* p = GameObject::Create("P")->AddComponent<OrderProbe>();
    p->StartCoroutine(p->Tick());
    p->StartCoroutine(p->EndOfFrame());
    world().PostToMainThread([] { gOrder.push_back("Posted"); });
    Step();
    EXPECT_EQ(gOrder,
              (std::vector<std::string>{"Posted", "Queue", "Input", "Physics", "Start", "Update", "Routine",
                                        "Animation", "LateUpdate", "Draw", "EndOfFrameWait", "EndOfFrame"}));
    gOrder.clear();
    Time::SetTimeScale(0);
    Step();
    EXPECT_EQ(std::count(gOrder.begin(), gOrder.end(), "Physics"), 0)
        << "no contacts while time stands still";
}

// Systems run in place: one may remove itself (its captures stay alive to its end) and add others
// mid-run, which run in the same pass when they belong to its phase.
TEST_F(LifecycleTest, ASystemMayRemoveItselfAndAddOthersWhileItRuns) {
    gOrder.clear();
    int self = 0;
    const std::string label(64, 'x');  // a capture too big to sit inside the function object
    self = world().AddSystem(Phase::Animation, [this, &self, label] {
        world().RemoveSystem(self);
        for (int i = 0; i < 16; ++i)
            world().AddSystem(i == 0 ? Phase::Animation : Phase::Draw, [i] {
                if (i < 2) gOrder.push_back("added" + std::to_string(i));
            });
        gOrder.push_back(label.substr(0, 4));
    });
    Step();
    Step();
    EXPECT_EQ(gOrder, (std::vector<std::string>{"xxxx", "added0", "added1", "added0", "added1"}));
}

}  // namespace

namespace {
// A component that adds another when it wakes, as a canvas adds its rect.
struct AddsOnAwake : engine::Behaviour {
    void Awake() override {
        for (int i = 0; i < 8; ++i) gameObject()->AddComponent<engine::Behaviour>();
    }
};
}  // namespace

TEST_F(LifecycleTest, AComponentWakingOnActivationMayAddComponentsToItsObject) {
    engine::GameObject* go = engine::GameObject::Create("Popup");
    go->SetActive(false);
    go->AddComponent<AddsOnAwake>();
    go->SetActive(true);
    EXPECT_EQ(go->GetComponents<engine::Behaviour>().size(), 9u);
}

namespace {
// Behaviours with one frame callback of their own, or none: the world stops calling the
// engine's empty ones, and must still call every behaviour's own, in creation order.
struct UpdateOnly : engine::Behaviour {
    std::string id;
    void Update() override { gCalls.push_back(id + ":Update"); }
};
struct LateOnly : engine::Behaviour {
    std::string id;
    void LateUpdate() override { gCalls.push_back(id + ":LateUpdate"); }
};
struct NoFrameCallbacks : engine::Behaviour {};
}  // namespace

TEST_F(LifecycleTest, EachBehaviourKeepsItsOwnFrameCallbacksInCreationOrder) {
    auto make = [](const char* name) { return GameObject::Create(name); };
    auto* a = make("A")->AddComponent<UpdateOnly>();
    a->id = "a";
    make("N1")->AddComponent<NoFrameCallbacks>();
    auto* b = make("B")->AddComponent<LateOnly>();
    b->id = "b";
    auto* n2 = make("N2")->AddComponent<NoFrameCallbacks>();
    make("P")->AddComponent<Probe>();
    auto* c = make("C")->AddComponent<UpdateOnly>();
    c->id = "c";
    const std::vector<std::string> frame{"a:Update", "p:Update", "c:Update", "b:LateUpdate", "p:LateUpdate"};
    Step();
    gCalls.clear();
    for (int i = 0; i < 3; ++i) {
        Step();
        EXPECT_EQ(gCalls, frame) << "frame " << i;
        gCalls.clear();
    }
    // Switched off and on again, destroyed between them, made after them: the order holds.
    a->SetEnabled(false);
    Destroy(n2->gameObject());
    Step();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"p:Update", "c:Update", "b:LateUpdate", "p:LateUpdate"}));
    gCalls.clear();
    a->SetEnabled(true);
    auto* d = make("D")->AddComponent<LateOnly>();
    d->id = "d";
    Step(2);
    std::vector<std::string> twice;
    for (int i = 0; i < 2; ++i)
        twice.insert(twice.end(),
                     {"a:Update", "p:Update", "c:Update", "b:LateUpdate", "p:LateUpdate", "d:LateUpdate"});
    EXPECT_EQ(gCalls, twice);
}

namespace {
// A behaviour that can say its Update has nothing to do, and can wake another in its Update.
struct Idler : engine::Behaviour {
    std::string id;
    bool idleAfterUpdate = false;
    Idler* wakes = nullptr;
    void Update() override {
        gCalls.push_back(id + ":Update");
        if (wakes) wakes->SetUpdateNeeded(true);
        if (idleAfterUpdate) SetUpdateNeeded(false);
    }
    void LateUpdate() override { gCalls.push_back(id + ":LateUpdate"); }
};
}  // namespace

TEST_F(LifecycleTest, AnIdleUpdateIsPassedByInItsPlaceUntilItIsWoken) {
    auto make = MakeWithId<Idler>;
    Idler* a = make("a");
    Idler* gone = make("gone");
    Idler* b = make("b");
    Idler* c = make("c");
    Step();
    b->idleAfterUpdate = true;
    Step();
    gCalls.clear();
    // Idle: no Update, and its LateUpdate goes on.
    Step();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a:Update", "gone:Update", "c:Update", "a:LateUpdate",
                                                "gone:LateUpdate", "b:LateUpdate", "c:LateUpdate"}));
    // Woken during the pass by one ahead of it: called in that pass, in its place. Those ahead
    // of it go, so its entry moves, and it is still the one woken.
    b->idleAfterUpdate = false;
    Destroy(gone->gameObject());
    Step();
    a->wakes = b;
    gCalls.clear();
    Step();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a:Update", "b:Update", "c:Update", "a:LateUpdate",
                                                "b:LateUpdate", "c:LateUpdate"}));
    // Woken by one after it: called from the next frame on.
    a->wakes = nullptr;
    b->idleAfterUpdate = true;
    Step();
    b->idleAfterUpdate = false;
    c->wakes = b;
    gCalls.clear();
    Step();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a:Update", "c:Update", "a:LateUpdate", "b:LateUpdate",
                                                "c:LateUpdate"}));
    gCalls.clear();
    Step();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a:Update", "b:Update", "c:Update", "a:LateUpdate",
                                                "b:LateUpdate", "c:LateUpdate"}));
    // An idle behaviour still goes with its object, and one without an Update stays out.
    c->wakes = nullptr;
    b->idleAfterUpdate = true;
    Step();
    Destroy(b->gameObject());
    auto* none = GameObject::Create("none")->AddComponent<NoFrameCallbacks>();
    Step();
    none->SetUpdateNeeded(true);
    gCalls.clear();
    Step();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a:Update", "c:Update", "a:LateUpdate", "c:LateUpdate"}));
}

namespace {
// A LateUpdate that takes over the LateUpdate of others, in the order given.
struct Taker : engine::Behaviour {
    std::vector<engine::Behaviour*> takes;
    std::vector<uint32_t> hints;
    std::vector<bool> taken;
    void LateUpdate() override {
        gCalls.push_back("taker:LateUpdate");
        hints.resize(takes.size(), UINT32_MAX);
        taken.clear();
        for (size_t i = 0; i < takes.size(); ++i)
            taken.push_back(World::Get().TakeOverLateUpdate(takes[i], hints[i]));
    }
};
}  // namespace

TEST_F(LifecycleTest, ALateUpdateTakenOverIsPassedByInThatPassOnly) {
    auto make = MakeWithId<LateOnly>;
    LateOnly* a = make("a");
    LateOnly* gone = make("gone");
    auto* taker = GameObject::Create("taker")->AddComponent<Taker>();
    LateOnly* b = make("b");
    LateOnly* c = make("c");
    auto* none = GameObject::Create("none")->AddComponent<NoFrameCallbacks>();
    Step();
    // One already called, itself, one taken twice, one without a LateUpdate of its own.
    taker->takes = {a, taker, b, b, c, none};
    gCalls.clear();
    Step();
    EXPECT_EQ(taker->taken, (std::vector<bool>{false, false, true, false, true, false}));
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a:LateUpdate", "gone:LateUpdate", "taker:LateUpdate"}));
    // Nothing lasts past the pass.
    taker->takes.clear();
    gCalls.clear();
    Step();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a:LateUpdate", "gone:LateUpdate", "taker:LateUpdate",
                                                "b:LateUpdate", "c:LateUpdate"}));
    uint32_t hint = UINT32_MAX;
    EXPECT_FALSE(World::Get().TakeOverLateUpdate(b, hint)) << "no LateUpdate pass runs";
    // The entries move up when one ahead goes: the hints kept from before are stale, and the
    // entries are found again.
    taker->takes = {b, c};
    Step();
    const std::vector<uint32_t> before = taker->hints;
    Destroy(gone->gameObject());
    Step();
    gCalls.clear();
    Step();
    EXPECT_NE(taker->hints, before);
    EXPECT_EQ(taker->taken, (std::vector<bool>{true, true}));
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a:LateUpdate", "taker:LateUpdate"}));
}

// Whether a LateUpdate is due is kept beside its entry, so that taking it over does not read
// it: every change of it must be seen. Each case is run twice, once with the behaviour taken
// over and once not: it is taken exactly when its own LateUpdate is called.
TEST_F(LifecycleTest, ALateUpdateIsTakenOverExactlyWhenItWouldBeCalled) {
    struct Case {
        const char* name;
        std::function<void(LateOnly* x, GameObject* parent)> change;
        bool due;
    };
    const std::vector<Case> cases = {
        {"unchanged", [](LateOnly*, GameObject*) {}, true},
        {"switched off", [](LateOnly* x, GameObject*) { x->SetEnabled(false); }, false},
        {"switched off and on",
         [](LateOnly* x, GameObject*) {
             x->SetEnabled(false);
             x->SetEnabled(true);
         },
         true},
        {"object inactive", [](LateOnly* x, GameObject*) { x->gameObject()->SetActive(false); }, false},
        {"parent inactive", [](LateOnly*, GameObject* p) { p->SetActive(false); }, false},
        {"parent inactive and active again",
         [](LateOnly*, GameObject* p) {
             p->SetActive(false);
             p->SetActive(true);
         },
         true},
        {"being destroyed", [](LateOnly* x, GameObject*) { Destroy(x); }, false},
        // Only the object is marked: its behaviours run to the end of the frame.
        {"its object being destroyed", [](LateOnly* x, GameObject*) { Destroy(x->gameObject()); }, true},
    };
    for (const Case& k : cases) {
        for (bool takeOver : {false, true}) {
            SCOPED_TRACE(std::string(k.name) + (takeOver ? ", taken over" : ""));
            World::Reset();
            gCalls.clear();
            auto* taker = GameObject::Create("taker")->AddComponent<Taker>();
            GameObject* parent = GameObject::Create("parent");
            auto* x = GameObject::Create("x", parent->transform())->AddComponent<LateOnly>();
            x->id = "x";
            Step();
            k.change(x, parent);
            if (takeOver) taker->takes = {x};
            gCalls.clear();
            Step();
            if (takeOver) {
                EXPECT_EQ(taker->taken, std::vector<bool>{k.due});
                EXPECT_EQ(gCalls, std::vector<std::string>{"taker:LateUpdate"});
            } else {
                EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "x:LateUpdate"), k.due ? 1 : 0);
            }
        }
    }
    // Not started yet: made during the frame, after the Starts.
    World::Reset();
    struct Maker : engine::Behaviour {
        Taker* taker = nullptr;
        void Update() override {
            auto* x = GameObject::Create("x")->AddComponent<LateOnly>();
            x->id = "x";
            taker->takes = {x};
        }
    };
    auto* taker = GameObject::Create("taker")->AddComponent<Taker>();
    GameObject::Create("maker")->AddComponent<Maker>()->taker = taker;
    gCalls.clear();
    Step();
    EXPECT_EQ(taker->taken, std::vector<bool>{false});
    EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "x:LateUpdate"), 0);
}

// The passes skip the entries they pass by (idle, not due, taken over) many at a time: among
// enough behaviours for several words of those flags, each pass still calls exactly the ones
// it would call one by one, also when the entries move up after others have gone.
TEST_F(LifecycleTest, ThePassesCallExactlyTheDueOnesAmongManyPassedBy) {
    auto* taker = GameObject::Create("taker")->AddComponent<Taker>();
    std::vector<Idler*> idlers;
    for (int i = 0; i < 150; ++i) {
        auto* b = GameObject::Create("idler")->AddComponent<Idler>();
        b->id = std::to_string(i);
        b->idleAfterUpdate = true;
        idlers.push_back(b);
    }
    Step(2);  // each has been called once and is idle now
    auto calls = [](const char* callback) {
        std::vector<std::string> out;
        for (const std::string& c : gCalls)
            if (c.ends_with(callback) && !c.starts_with("taker")) out.push_back(c.substr(0, c.find(':')));
        return out;
    };
    int first = 0;  // the first still there
    auto allBut = [&](std::vector<int> left) {
        std::vector<std::string> out;
        for (int i = first; i < 150; ++i)
            if (std::find(left.begin(), left.end(), i) == left.end()) out.push_back(std::to_string(i));
        return out;
    };
    // Woken in the pass by one ahead of it, words apart: called in its place in that pass. One
    // woken by one after it is called from the next frame on.
    idlers[3]->SetUpdateNeeded(true);
    idlers[3]->wakes = idlers[130];
    idlers[140]->SetUpdateNeeded(true);
    idlers[140]->wakes = idlers[70];
    taker->takes = {idlers[5], idlers[63], idlers[64], idlers[149]};
    idlers[80]->SetEnabled(false);
    gCalls.clear();
    Step();
    EXPECT_EQ(calls(":Update"), (std::vector<std::string>{"3", "130", "140"}));
    EXPECT_EQ(taker->taken, (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(calls(":LateUpdate"), allBut({5, 63, 64, 80, 149}));
    idlers[3]->wakes = idlers[140]->wakes = nullptr;
    gCalls.clear();
    Step();
    EXPECT_EQ(calls(":Update"), (std::vector<std::string>{"70"}));
    // Ten ahead go: every entry moves up, its flags with it.
    for (first = 0; first < 10; ++first)
        Destroy(idlers[first]->gameObject());
    idlers[100]->idleAfterUpdate = false;
    idlers[100]->SetUpdateNeeded(true);
    taker->takes = {idlers[64], idlers[120]};
    Step();
    gCalls.clear();
    Step();
    EXPECT_EQ(calls(":Update"), (std::vector<std::string>{"100"}));
    EXPECT_EQ(calls(":LateUpdate"), allBut({64, 80, 120}));
    idlers[80]->SetEnabled(true);
    gCalls.clear();
    Step();
    EXPECT_EQ(calls(":LateUpdate"), allBut({64, 120}));
}
