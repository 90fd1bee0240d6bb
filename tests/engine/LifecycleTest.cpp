#include <gtest/gtest.h>

#include <algorithm>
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
