#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/EventHandlers.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Writes down every contact report of its object as "enter B", "stay B", "exit B".
class ContactLog : public Behaviour {
public:
    std::vector<std::string>* log = nullptr;
    void OnTriggerEnter(Collider* other) override { Note("enter", other); }
    void OnTriggerStay(Collider* other) override { Note("stay", other); }
    void OnTriggerExit(Collider* other) override { Note("exit", other); }

private:
    void Note(const char* what, Collider* other) {
        log->push_back(name() + " " + what + " " + other->name());
    }
};

// Destroys "Food" as soon as it touches it.
class Eater : public Behaviour {
public:
    void OnTriggerEnter(Collider* other) override {
        if (other->name() == "Food") engine::Destroy(other->gameObject());
    }
};

class PhysicsTest : public TestWorld {
protected:
    SphereCollider* Ball(const std::string& name, Vector3 at, float radius = 0.25f) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* c = go->AddComponent<SphereCollider>();
        c->radius = radius;
        c->reportStay = true;
        go->AddComponent<ContactLog>()->log = &log;
        return c;
    }
    BoxCollider* Box(const std::string& name, Vector3 at, Vector3 size) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* c = go->AddComponent<BoxCollider>();
        c->size = size;
        c->reportStay = true;
        go->AddComponent<ContactLog>()->log = &log;
        return c;
    }
    // Balls strewn over a patch from `corner`, `spacing` apart, of seven sizes `radiusStep` apart,
    // some larger than a grid cell.
    std::vector<Collider*> Crowd(int count, float spacing, Vector2 corner, float radiusStep) {
        std::vector<Collider*> balls;
        for (int i = 0; i < count; ++i) {
            const float x = static_cast<float>((i * 37) % 101) * spacing + corner.x;
            const float y = static_cast<float>((i * 53) % 97) * spacing + corner.y;
            const float r = 0.05f + static_cast<float>(i % 7) * radiusStep;
            balls.push_back(Ball("b" + std::to_string(i), {x, y, 0}, r));
        }
        return balls;
    }
    std::vector<std::string> Take() {
        auto out = log;
        log.clear();
        return out;
    }
    std::vector<std::string> log;
};

using Lines = std::vector<std::string>;

TEST_F(PhysicsTest, EnterStayAndExitReachBothSides) {
    auto* a = Ball("A", {0, 0, 0});
    Ball("B", {2, 0, 0});
    Step();
    EXPECT_EQ(Take(), Lines{});
    a->transform()->SetPosition({1.6f, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Lines{"A enter B", "B enter A"}));
    Step();
    EXPECT_EQ(Take(), (Lines{"A stay B", "B stay A"}));
    a->transform()->SetPosition({0, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Lines{"A exit B", "B exit A"}));
}

TEST_F(PhysicsTest, StaysOnlyWhereASideAsksForThem) {
    auto* a = Ball("A", {0, 0, 0});
    auto* b = Ball("B", {0.3f, 0, 0});
    a->reportStay = b->reportStay = false;
    Step(2);
    EXPECT_EQ(Take(), (Lines{"A enter B", "B enter A"}));
    b->reportStay = true;
    Step();
    EXPECT_EQ(Take(), (Lines{"A stay B", "B stay A"}));
}

TEST_F(PhysicsTest, ContactsAreThreeDimensional) {
    // Over each other in the play plane, apart in depth: the sunk ball at the hole touches nothing.
    Ball("A", {0, 0, 0});
    auto* b = Ball("B", {0.1f, 0, 0.6f});
    Step();
    EXPECT_EQ(Take(), Lines{});
    b->transform()->SetPosition({0.1f, 0, 0.3f});
    Step();
    EXPECT_EQ(Take(), (Lines{"A enter B", "B enter A"}));
}

TEST_F(PhysicsTest, SwitchedOffEndsSilentlyAndSwitchedOnReportsAgain) {
    auto* a = Ball("A", {0, 0, 0});
    Ball("B", {0.3f, 0, 0});
    Step();
    Take();
    a->SetEnabled(false);
    Step();
    EXPECT_EQ(Take(), Lines{}) << "no exit, no stay while off";
    a->SetEnabled(true);
    Step();
    EXPECT_EQ(Take(), (Lines{"A enter B", "B enter A"}));
    // Off and on again between two steps still counts as a new contact.
    a->SetEnabled(false);
    a->SetEnabled(true);
    Step();
    EXPECT_EQ(Take(), (Lines{"A enter B", "B enter A"}));
    // An inactive object is out of play as well.
    a->gameObject()->SetActive(false);
    Step();
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(PhysicsTest, NothingWhileScaledTimeStandsStill) {
    auto* a = Ball("A", {0, 0, 0});
    Ball("B", {2, 0, 0});
    Step();
    Time::SetTimeScale(0);
    a->transform()->SetPosition({1.8f, 0, 0});
    Step(3);
    EXPECT_EQ(Take(), Lines{});
    Time::SetTimeScale(1);
    Step();
    EXPECT_EQ(Take(), (Lines{"A enter B", "B enter A"}));
}

TEST_F(PhysicsTest, ABoxReportsTheBallsThatLeaveIt) {
    Box("Bound", {0, 0, 0}, {10, 10, 10});
    auto* shot = Ball("Shot", {0, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Lines{"Bound enter Shot", "Shot enter Bound"}));
    shot->transform()->SetPosition({5.1f, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Lines{"Bound stay Shot", "Shot stay Bound"})) << "still touching the edge";
    shot->transform()->SetPosition({5.5f, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Lines{"Bound exit Shot", "Shot exit Bound"}));
}

TEST_F(PhysicsTest, ASideDestroyedByAnEarlierReportHearsNoMore) {
    auto* eater = Ball("Eater", {0, 0, 0});
    eater->gameObject()->AddComponent<Eater>();
    auto* food = Ball("Food", {0.2f, 0, 0});
    Ref<SphereCollider> foodRef = food;
    Ball("Other", {-0.2f, 0, 0});
    Step();
    const Lines heard = Take();
    // The eater is told first (it was made first); the food, destroyed, hears nothing of either
    // of its contacts, and is gone at the end of the frame.
    EXPECT_EQ(heard, (Lines{"Eater enter Food", "Eater enter Other", "Other enter Eater"}));
    EXPECT_FALSE(foodRef);
    Step();
    EXPECT_EQ(Take(), (Lines{"Eater stay Other", "Other stay Eater"}));
}

TEST_F(PhysicsTest, TheGridFindsTheSamePairsAsComparingEveryPair) {
    // A crowd of balls and sizes around cell edges, against the plain all-pairs count.
    std::vector<Collider*> balls = Crowd(300, 0.07f, {-3.5f, -3.4f}, 0.06f);
    Box("Bound", {0, 0, 0}, {4, 4, 1});
    Step();
    size_t expected = 0;
    std::vector<Collider*> all = balls;
    all.push_back(FindObjectOfType<BoxCollider>());
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j)
            if (all[i]->Overlaps(*all[j])) ++expected;
    EXPECT_GT(expected, 100u);
    EXPECT_EQ(Physics::ContactCount(), expected);
}

// Every step reports each pair still in contact (every side asks for stays): the reports of a
// step name exactly the pairs found, to be held against comparing every pair of live colliders.
TEST_F(PhysicsTest, TheStepFindsEveryPairThroughSwitchesFarVolumesAndMovedHolders) {
    std::vector<Collider*> all = Crowd(200, 0.05f, {-2.5f, -2.4f}, 0.05f);
    all.push_back(Box("Bound", {0, 0, 0}, {3, 3, 1}));
    all.push_back(Box("Brick", {0.5f, 0.5f, 0}, {0.3f, 0.2f, 1}));  // a small box, in the grid
    auto* farOff = Ball("Far", {1.0e6f, 0, 0});  // the grid's cells span far too wide for an array
    auto* farMate = Ball("FarMate", {1.0e6f + 0.3f, 0.1f, 0});
    all.push_back(farOff);
    all.push_back(farMate);
    GameObject* holder = GameObject::Create("Holder");
    auto live = [](const Collider* c) { return c->enabled() && c->gameObject()->activeInHierarchy(); };
    auto check = [&](const std::string& what) {
        SCOPED_TRACE(what);
        Take();
        Step();
        std::vector<std::string> heard;
        for (const std::string& line : Take()) {
            const size_t space = line.find(' ');
            const size_t next = line.find(' ', space + 1);
            if (line.compare(space + 1, next - space - 1, "exit") == 0) continue;
            heard.push_back(line.substr(0, space) + " " + line.substr(next + 1));
        }
        std::vector<std::string> expected;
        for (size_t i = 0; i < all.size(); ++i)
            for (size_t j = i + 1; j < all.size(); ++j)
                if (live(all[i]) && live(all[j]) && all[i]->Overlaps(*all[j])) {
                    expected.push_back(all[i]->name() + " " + all[j]->name());
                    expected.push_back(all[j]->name() + " " + all[i]->name());
                }
        std::sort(heard.begin(), heard.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_GT(expected.size(), 200u);
        EXPECT_EQ(heard, expected);
        EXPECT_EQ(Physics::ContactCount(), expected.size() / 2);
    };
    check("a volume far off the board");
    farOff->gameObject()->SetActive(false);
    farMate->gameObject()->SetActive(false);
    check("all on the board");

    // Switched off, deactivated, and some moved, between steps.
    for (size_t i = 0; i < 200; ++i) {
        if (i % 5 == 0) all[i]->SetEnabled(false);
        if (i % 7 == 0) all[i]->gameObject()->SetActive(false);
        if (i % 3 == 0) all[i]->transform()->Translate({0.13f, -0.07f, 0});
    }
    check("some off, some moved");
    for (size_t i = 0; i < 200; ++i) {
        all[i]->SetEnabled(true);
        all[i]->gameObject()->SetActive(true);
    }
    check("all back");

    // Under a holder that moves and scales: the places and sizes come through it.
    for (size_t i = 0; i < 200; i += 2)
        all[i]->transform()->SetParent(holder->transform());
    holder->transform()->SetPosition({0.21f, -0.17f, 0});
    holder->transform()->SetLocalScale({1.3f, 1.3f, 1});
    check("half under a moved, scaled holder");
    holder->SetActive(false);
    check("the holder deactivated");
}

TEST_F(PhysicsTest, RaycastTakesTheNearestWithinReachOnTheMaskedLayers) {
    Ball("Near", {0, 2, 0});
    auto* far = Ball("Far", {0, 5, 0});
    far->gameObject()->SetLayer(3);
    Box("Wall", {0, 8, 0}, {4, 1, 1});

    auto hit = Physics::Raycast({0, 0, 0}, {0, 1, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->name(), "Near");
    EXPECT_NEAR(hit->distance, 1.75f, 1e-4f);
    EXPECT_NEAR(hit->point.y, 1.75f, 1e-4f);

    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 1, 0}, 1.5f)) << "beyond the reach";
    hit = Physics::Raycast({0, 0, 0}, {0, 1, 0}, 100, ~(1 << 0));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->name(), "Far");
    hit = Physics::Raycast({0, 0, 0}, {0, 1, 0}, 100, 1 << 0 & ~1);
    EXPECT_FALSE(hit);
    hit = Physics::Raycast({3, 0, 0}, {-1, 1, 0}, 100);
    EXPECT_FALSE(hit && hit->collider->name() == "Wall");
    hit = Physics::Raycast({1, 6, 0}, {0, 1, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->name(), "Wall");
    EXPECT_NEAR(hit->distance, 1.5f, 1e-4f);
}

// Takes pointer presses on its collider.
class Pressable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    int downs = 0, ups = 0;
    void OnPointerDown(const PointerEventData&) override { ++downs; }
    void OnPointerUp(const PointerEventData&) override { ++ups; }
};

TEST_F(PhysicsTest, PointerPressesReachCollidersThroughTheEventSystem) {
    Camera::SetScreenSize(720, 1280);
    auto* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 6;
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    // A box over the whole board on the ignore-raycast layer does not swallow the press.
    auto* bound = Box("Bound", {0, 0, 0}, {20, 20, 20});
    bound->gameObject()->SetLayer(Physics::IgnoreRaycastLayer);
    auto* cannon = Ball("Cannon", {0, -4, 0}, 0.5f);
    auto* press = cannon->gameObject()->AddComponent<Pressable>();
    Step();

    Camera* camera = Camera::main();
    const Vector3 onCannon = camera->WorldToScreenPoint({0.2f, -4, 0});
    const Vector3 beside = camera->WorldToScreenPoint({2, -4, 0});
    Input::PressMouse(Vector2(onCannon));
    Step();
    Input::ReleaseMouse(Vector2(beside));
    Step();
    EXPECT_EQ(press->downs, 1);
    EXPECT_EQ(press->ups, 1) << "the release goes to the collider the press began on";
    Input::PressMouse(Vector2(beside));
    Step();
    EXPECT_EQ(press->downs, 1);
}

}  // namespace
