#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <utility>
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

// Destroys "Food" as soon as it touches it: at the frame's end, or at once.
class Eater : public Behaviour {
public:
    bool immediate = false;
    void OnTriggerEnter(Collider* other) override {
        if (other->name() != "Food") return;
        if (immediate)
            World::Get().DestroyImmediate(other->gameObject());
        else
            engine::Destroy(other->gameObject());
    }
};

class PhysicsTest : public TestWorld {
protected:
    SphereCollider* Ball(const std::string& name, Vector3 at, float radius = 0.25f) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* c = go->AddComponent<SphereCollider>();
        c->SetRadius(radius);
        c->SetReportStay(true);
        go->AddComponent<ContactLog>()->log = &log;
        return c;
    }
    BoxCollider* Box(const std::string& name, Vector3 at, Vector3 size) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* c = go->AddComponent<BoxCollider>();
        c->SetSize(size);
        c->SetReportStay(true);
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
    a->SetReportStay(false);
    b->SetReportStay(false);
    Step(2);
    EXPECT_EQ(Take(), (Lines{"A enter B", "B enter A"}));
    b->SetReportStay(true);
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
    // Destroyed at once, the food's memory is gone while the step still has its other contact
    // to report: the step must tell that from its own list without reading the freed collider.
    for (const bool immediate : {false, true}) {
        SCOPED_TRACE(immediate ? "destroyed at once" : "destroyed at the frame's end");
        auto* eater = Ball("Eater", {0, 0, 0});
        eater->gameObject()->AddComponent<Eater>()->immediate = immediate;
        auto* food = Ball("Food", {0.2f, 0, 0});
        Ref<SphereCollider> foodRef = food;
        auto* other = Ball("Other", {-0.2f, 0, 0});
        Step();
        const Lines heard = Take();
        // The eater is told first (it was made first); the food, destroyed, hears nothing of
        // either of its contacts, and is gone at the end of the frame.
        EXPECT_EQ(heard, (Lines{"Eater enter Food", "Eater enter Other", "Other enter Eater"}));
        EXPECT_FALSE(foodRef);
        Step();
        EXPECT_EQ(Take(), (Lines{"Eater stay Other", "Other stay Eater"}));
        World::Get().DestroyImmediate(eater->gameObject());
        World::Get().DestroyImmediate(other->gameObject());
        Step();
        Take();
    }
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

// Calls `react` on its first contact report.
class OnFirstContact : public Behaviour {
public:
    std::function<void()> react;
    void OnTriggerEnter(Collider*) override {
        if (auto f = std::exchange(react, nullptr)) f();
    }
};

// The step keeps its live colliders between steps: each change that decides what takes part, or
// what a collider measures, is seen by the very next step, whether made between steps or by a
// report. A step that missed it would report the contacts of the stale list.
TEST_F(PhysicsTest, EveryChangeToTheCollidersIsSeenByTheNextStep) {
    // A at the origin and B 0.6 to its right, both of radius 0.25: apart until a change.
    struct Scene {
        SphereCollider* a;
        SphereCollider* b;
        GameObject* holder;  // inactive
    };
    struct Case {
        const char* what;
        std::function<void(Scene&)> before;  // then a step
        std::function<void(Scene&)> change;
        Lines heard;  // at the next step
        size_t contacts;
    };
    auto touch = [](Scene& s) { s.b->transform()->SetPosition({0.3f, 0, 0}); };
    auto under = [](Scene& s) { s.b->transform()->SetParent(s.holder->transform()); };
    auto nothing = [](Scene&) {};
    const Lines entered{"A enter B", "B enter A"}, stayed{"A stay B", "B stay A"};
    const std::vector<Case> cases = {
        {"a radius written", nothing, [](Scene& s) { s.b->SetRadius(0.4f); }, entered, 1},
        {"a centre written", nothing,
         [](Scene& s) {
             s.b->SetCenter({-0.2f, 0, 0});
         },
         entered, 1},
        {"a box's size written",
         [&](Scene&) {
             Box("Box", {2, 0, 0}, {0.2f, 0.2f, 0.2f});
         },
         [&](Scene&) {
             FindObjectOfType<BoxCollider>()->SetSize({3, 1, 1});
         },
         {"B enter Box", "Box enter B"},
         1},
        {"stays asked for",
         [&](Scene& s) {
             touch(s);
             s.a->SetReportStay(false);
             s.b->SetReportStay(false);
         },
         [](Scene& s) { s.b->SetReportStay(true); }, stayed, 1},
        {"stays no longer asked for",
         touch,
         [](Scene& s) {
             s.a->SetReportStay(false);
             s.b->SetReportStay(false);
         },
         {},
         1},
        {"switched on",
         [&](Scene& s) {
             touch(s);
             s.b->SetEnabled(false);
         },
         [](Scene& s) { s.b->SetEnabled(true); }, entered, 1},
        {"switched off", touch, [](Scene& s) { s.b->SetEnabled(false); }, {}, 0},
        {"deactivated", touch, [](Scene& s) { s.b->gameObject()->SetActive(false); }, {}, 0},
        {"activated",
         [&](Scene& s) {
             touch(s);
             s.b->gameObject()->SetActive(false);
         },
         [](Scene& s) { s.b->gameObject()->SetActive(true); }, entered, 1},
        {"its holder activated",
         [&](Scene& s) {
             touch(s);
             under(s);
         },
         [](Scene& s) { s.holder->SetActive(true); }, entered, 1},
        {"moved under an inactive holder", touch, under, {}, 0},
        {"moved out from under an inactive holder",
         [&](Scene& s) {
             touch(s);
             under(s);
         },
         [](Scene& s) { s.b->transform()->SetParent(nullptr); }, entered, 1},
        {"its object marked for destruction", touch, [](Scene& s) { Destroy(s.b->gameObject()); }, {}, 0},
        {"the collider marked for destruction", touch, [](Scene& s) { Destroy(s.b); }, {}, 0},
        {"its object destroyed at once",
         touch,
         [](Scene& s) { World::Get().DestroyImmediate(s.b->gameObject()); },
         {},
         0},
        {"a collider added",
         [&](Scene&) {
             GameObject* c = GameObject::Create("C");
             c->transform()->SetPosition({-0.3f, 0, 0});
             c->AddComponent<ContactLog>()->log = &log;
         },
         [](Scene&) { GameObject::Find("C")->AddComponent<SphereCollider>(); },
         {"A enter C", "C enter A"},
         1},
        {"a collider made by a report",
         [&](Scene& s) {
             touch(s);
             s.a->gameObject()->AddComponent<OnFirstContact>()->react = [&] { Ball("C", {-0.3f, 0, 0}); };
         },
         nothing,
         {"A enter C", "C enter A", "A stay B", "B stay A"},
         2},
        {"a radius written by a report",
         [&](Scene& s) {
             touch(s);
             s.a->gameObject()->AddComponent<OnFirstContact>()->react = [&s] { s.b->SetRadius(0); };
         },
         nothing,
         {"A exit B", "B exit A"},
         0},
        {"deactivated by a report",
         [&](Scene& s) {
             touch(s);
             s.a->gameObject()->AddComponent<OnFirstContact>()->react = [&s] {
                 s.b->gameObject()->SetActive(false);
             };
         },
         nothing,
         {},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World::Reset();
        log.clear();
        Scene scene{Ball("A", {0, 0, 0}), Ball("B", {0.6f, 0, 0}), GameObject::Create("Holder")};
        scene.holder->SetActive(false);
        c.before(scene);
        Step();
        Take();
        c.change(scene);
        // The step alone: the end of a frame would free what was marked for destruction.
        Physics::Simulate();
        EXPECT_EQ(Take(), c.heard);
        EXPECT_EQ(Physics::ContactCount(), c.contacts);
        Step();  // and after the end of the frame
    }
}

// A report whose handler runs a step of its own (as a test may): the inner step's reports go to
// an object of many behaviours, and the outer report still reaches each behaviour of its own
// object once, the one after the handler included. (With one list for both, the inner step
// refilled the list the outer report was walking, and the behaviour after the handler missed it.)
TEST_F(PhysicsTest, AReportThatRunsAStepOfItsOwnStillReachesEveryBehaviourOfItsObject) {
    auto* a = Ball("A", {0, 0, 0});
    Ball("B", {0.3f, 0, 0});
    auto* c = Ball("C", {5, 0, 0});
    auto* d = Ball("D", {9, 0, 0});
    for (int i = 0; i < 16; ++i)
        c->gameObject()->AddComponent<ContactLog>()->log = &log;
    a->gameObject()->AddComponent<OnFirstContact>()->react = [d] {
        d->transform()->SetPosition({5.3f, 0, 0});
        Physics::Simulate();
    };
    a->gameObject()->AddComponent<ContactLog>()->log = &log;
    Physics::Simulate();
    const Lines heard = Take();
    auto count = [&](const std::string& line) { return std::count(heard.begin(), heard.end(), line); };
    EXPECT_EQ(count("A enter B"), 2);  // both of A's logs, before and after the handler
    EXPECT_EQ(count("B enter A"), 1);
    EXPECT_EQ(count("C enter D"), 17);  // the inner step's
    EXPECT_EQ(count("D enter C"), 1);
}

// Runs steps of many colliders against comparing every pair of live colliders: after each
// step, the contacts counted and the enter and exit reports sent. `all` holds the colliders in
// the order made, null once destroyed.
class EveryPairTest : public PhysicsTest {
protected:
    using Pair = std::pair<size_t, size_t>;

    // A step, and whether it matched; the first mismatch of a case is reported, with the step.
    bool StepAndCompare(int step) {
        Take();
        Step();
        std::set<Pair> now;
        auto live = [&](size_t i) { return all[i] && all[i]->enabled(); };
        for (size_t i = 0; i < all.size(); ++i)
            for (size_t j = i + 1; j < all.size(); ++j)
                if (live(i) && live(j) && all[i]->Overlaps(*all[j])) now.insert({i, j});
        Lines expected;
        auto both = [&](const Pair& p, const char* what) {
            expected.push_back(all[p.first]->name() + " " + what + " " + all[p.second]->name());
            expected.push_back(all[p.second]->name() + " " + what + " " + all[p.first]->name());
        };
        for (const Pair& p : now)
            if (!previous.count(p)) both(p, "enter");
        for (const Pair& p : previous)
            if (!now.count(p)) both(p, "exit");
        Lines heard;
        for (const std::string& line : Take())
            if (line.find(" stay ") == std::string::npos) heard.push_back(line);
        std::sort(expected.begin(), expected.end());
        std::sort(heard.begin(), heard.end());
        contactsSeen += now.size();
        previous = std::move(now);
        const bool same = heard == expected && Physics::ContactCount() == previous.size();
        EXPECT_EQ(heard, expected) << "step " << step;
        EXPECT_EQ(Physics::ContactCount(), previous.size()) << "step " << step;
        return same;
    }
    // Switched off or destroyed: its contacts end without an exit.
    void Drop(size_t index) {
        std::erase_if(previous, [index](const Pair& p) { return p.first == index || p.second == index; });
    }
    Collider* Add(Collider* c) {
        c->SetReportStay(false);
        all.push_back(c);
        return c;
    }
    std::string NextName() { return "c" + std::to_string(all.size()); }
    // Sixty balls in rows of eight, `spacing` apart, of `sizes` radii `radiusStep` apart from `radius`.
    void Rows(float spacing, float radius, float radiusStep, int sizes) {
        for (int i = 0; i < 60; ++i)
            Add(Ball(NextName(),
                     {static_cast<float>(i % 8) * spacing, static_cast<float>(i / 8) * spacing, 0},
                     radius + static_cast<float>(i % sizes) * radiusStep));
    }
    // A new world for the next case.
    void StartAfresh() {
        World::Reset();
        log.clear();
        all.clear();
        previous.clear();
        contactsSeen = 0;
    }

    std::vector<Collider*> all;
    std::set<Pair> previous;
    size_t contactsSeen = 0;
};

// Many balls and small boxes (and the play-area box) over a patch of the board, changed at
// random before each step in the ways a game changes them.
TEST_F(EveryPairTest, TheStepFindsEveryPairThroughRandomChanges) {
    struct Case {
        const char* what;
        unsigned seed;
        float drift;     // the most each collider moves in x and y in a step
        float teleport;  // the chance, per collider and step, of a jump anywhere on the patch
        float rescale;   // of a new scale, from a tenth to three times (past a cell: large)
        int fast;        // colliders moving 0.4 a step, across the patch and round
        float toggle;    // of being switched off, or on again
        float churn;     // of being destroyed, and of a new one being made
    };
    const std::vector<Case> cases = {
        {"drifting slowly", 1, 0.02f, 0, 0, 0, 0, 0},
        {"drifting, some jumping", 2, 0.02f, 0.01f, 0, 0, 0, 0},
        {"drifting and scaled", 3, 0.01f, 0, 0.03f, 0, 0, 0},
        {"one fast mover", 4, 0.02f, 0, 0, 1, 0, 0},
        {"many fast movers", 5, 0.02f, 0, 0, 12, 0, 0},
        {"switched off and on", 6, 0.02f, 0, 0, 1, 0.02f, 0},
        {"destroyed and made", 7, 0.02f, 0, 0, 1, 0, 0.01f},
        {"all of these", 8, 0.03f, 0.01f, 0.02f, 3, 0.01f, 0.01f},
    };
    constexpr float half = 3;  // of the patch's side
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartAfresh();
        std::mt19937 random(c.seed);
        auto uniform = [&](float lo, float hi) {
            return std::uniform_real_distribution<float>(lo, hi)(random);
        };
        auto chance = [&](float p) { return p > 0 && uniform(0, 1) < p; };
        auto anywhere = [&] {
            // Mostly flat, a few raised as far as a ball's radius.
            return Vector3{uniform(-half, half), uniform(-half, half),
                           chance(0.2f) ? uniform(-0.3f, 0.3f) : 0};
        };
        auto make = [&] {
            if (chance(0.8f))
                Add(Ball(NextName(), anywhere(), uniform(0.05f, 0.25f)));
            else
                Add(Box(NextName(), anywhere(),
                        {uniform(0.05f, 0.45f), uniform(0.05f, 0.45f), uniform(0.05f, 1)}));
        };
        for (int i = 0; i < 100; ++i)
            make();
        Add(Box("Bound", {0, 0, 0}, {2 * half - 1, 2 * half - 1, 2}));
        std::vector<Vector3> velocity(all.size());
        for (int i = 0; i < c.fast; ++i) {
            const float angle = uniform(0, 6.2832f);
            velocity[static_cast<size_t>(i)] = {0.4f * std::cos(angle), 0.4f * std::sin(angle), 0};
        }
        for (int step = 0; step < 150; ++step) {
            for (size_t i = 0; i + 1 < all.size(); ++i) {  // the play-area box stays
                Collider* col = all[i];
                if (!col || col->name() == "Bound") continue;
                Transform* t = col->transform();
                const Vector3 v = i < velocity.size() ? velocity[i] : Vector3{};
                if (v.SqrMagnitude() > 0) {
                    Vector3 p = t->position() + v;
                    if (std::fabs(p.x) > half + 1) p.x = -p.x;  // round the patch
                    if (std::fabs(p.y) > half + 1) p.y = -p.y;
                    t->SetPosition(p);
                } else if (chance(c.teleport)) {
                    t->SetPosition(anywhere());
                } else if (c.drift > 0) {
                    t->Translate({uniform(-c.drift, c.drift), uniform(-c.drift, c.drift), 0});
                }
                if (chance(c.rescale)) {
                    const float k = uniform(0.1f, 3);
                    t->SetLocalScale(chance(0.5f) ? Vector3{k, k, k} : Vector3{k, uniform(0.1f, 3), 1});
                }
                if (chance(c.toggle)) {
                    col->SetEnabled(!col->enabled());
                    if (!col->enabled()) Drop(i);
                }
                if (chance(c.churn)) {
                    World::Get().DestroyImmediate(col->gameObject());
                    all[i] = nullptr;
                    Drop(i);
                }
            }
            if (chance(c.churn * 100)) make();
            if (!StepAndCompare(step)) break;
        }
        EXPECT_GT(contactsSeen, 1000u);
    }
}

// Single volumes taken across every boundary of what the step keeps, in steps too small to
// jump one: each step must find exactly the pairs that meet.
TEST_F(EveryPairTest, TheStepFindsEveryPairOnTheWayInAndOut) {
    struct Case {
        const char* what;
        std::function<void()> build;
        std::function<void(int)> move;  // before each of the steps
        int steps;
    };
    // A ball coming from `from` to the centre of one at the origin in 512 steps, and back.
    auto approach = [this](Vector3 from) {
        return Case{"",
                    [this, from] {
                        Add(Ball("Still", {0, 0, 0}));
                        Add(Ball("Coming", from));
                    },
                    [this, from](int step) {
                        const float k = static_cast<float>(step < 512 ? step : 1024 - step) / 512;
                        all[1]->transform()->SetPosition(from * (1 - k));
                    },
                    1024};
    };
    std::vector<Case> cases;
    for (const auto& [what, from] :
         std::vector<std::pair<const char*, Vector3>>{{"a ball coming in along x", {2, 0, 0}},
                                                      {"along y, from below", {0, -2, 0}},
                                                      {"on a slant", {1.5f, 1.25f, 0}},
                                                      {"in depth", {0, 0, 2}}}) {
        cases.push_back(approach(from));
        cases.back().what = what;
    }
    cases.push_back({"a ball shrinking away from its neighbour, growing back and past a cell",
                     [this] {
                         Add(Ball("Still", {0, 0, 0}));
                         Add(Ball("Breathing", {0.45f, 0, 0}));
                     },
                     [this](int step) {
                         // From 1 down to 0.1, up to 2.2 (wider than a cell) and back, 1/200 a step.
                         const float k = step < 180 ? 1 - step / 200.0f : 0.1f + (step - 180) / 200.0f;
                         const float scale = step < 600 ? k : 2.2f - (step - 600) / 200.0f;
                         all[1]->transform()->SetLocalScale({scale, scale, scale});
                     },
                     900});
    cases.push_back({"a crowd moved at once, now a little, now far", [this] { Rows(0.45f, 0.2f, 0.03f, 3); },
                     [this](int step) {
                         const Vector3 by = step % 10 == 9 ? Vector3{3, -2, 0} : Vector3{0.13f, 0.07f, 0};
                         for (Collider* c : all)
                             c->transform()->Translate(step % 20 == 19 ? by * -1 : by);
                     },
                     60});
    cases.push_back({"the cell side changed under a drifting crowd", [this] { Rows(0.4f, 0.15f, 0.02f, 4); },
                     [this](int step) {
                         constexpr float sides[] = {0.5f, 0.25f, 2, 0.375f};
                         Physics::cellSize = sides[(step / 10) % 4];
                         for (Collider* c : all)
                             c->transform()->Translate({0.011f, step % 20 < 10 ? 0.007f : -0.007f, 0});
                     },
                     80});
    cases.push_back({"balls in odd places: far off, NaN or endless in depth, of a negative radius",
                     [this] {
                         constexpr float nan = std::numeric_limits<float>::quiet_NaN();
                         constexpr float inf = std::numeric_limits<float>::infinity();
                         Add(Ball("Near", {0, 0, 0}));
                         Add(Ball("Far", {1.0e6f, 0, 0}));
                         Add(Ball("FarMate", {1.0e6f + 0.3f, 0, 0}));
                         Add(Ball("NaNDeep", {0.3f, 0, nan}));
                         Add(Ball("EndlessDeep", {-0.3f, 0, inf}));
                         Add(Ball("NaNWide", {nan, 0, 0}));
                         Add(Box("DeepBox", {0, 0.3f, 0}, {0.2f, 0.2f, inf}));
                         Add(Ball("Inside", {0, -0.3f, 0}, -0.25f));
                         Add(Ball("InsideMate", {0.2f, -0.3f, 0}, -0.25f));
                     },
                     [this](int step) {
                         for (Collider* c : all)
                             c->transform()->Translate({step % 2 ? 0.01f : -0.01f, 0.005f, 0});
                     },
                     20});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartAfresh();
        c.build();
        for (int step = 0; step < c.steps; ++step) {
            c.move(step);
            if (!StepAndCompare(step)) break;
        }
        Physics::cellSize = 0.5f;  // as a case may have left it
        EXPECT_GT(contactsSeen, 0u);
    }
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
