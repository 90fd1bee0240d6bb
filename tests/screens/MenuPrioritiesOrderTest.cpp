/*
 * Drives MenuPrioritiesOrder through its two jobs: running a chain of reward steps while input is
 * held, and choosing which menu opens on a visit. The rotation tests build a controller with
 * Order, which swaps recording fakes in for the conditions and actions of the entries, and then
 * resolve it directly. The chain tests hang FakeStep objects on the controller and let Step and
 * StepSeconds run it, so their results depend on elapsed game time. Both sides share the static
 * initialOpen and sceneOpenedCounter, which outlive a controller and are therefore reset before
 * every test.
 */
#include "screens/MenuPrioritiesOrder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/CUtils.h"
#include "core/RatePopupHelper.h"
#include "screens/TutorialEvents.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "level/LevelController.h"
#include "screens/MapController.h"
#include "screens/SceneInput.h"
#include "tests/support/TestWorld.h"

namespace {

using Kind = MenuPrioritiesOrder::MenusForOrder;
using engine::PlayerPrefs;

// A chain step that reports when told to, or never.
class FakeStep : public engine::Behaviour, public IEventRewardable {
public:
    std::vector<std::string>* log = nullptr;
    bool reportAtOnce = true;
    bool skip = true;
    int asked = 0;
    // Starts as true, so reading false later proves that the step was asked and was told false.
    bool lastFlag = true;
    Continuation done;
    void AssignActionOnFinishedRewarding(Continuation a) override { done = std::move(a); }
    void CheckRewarding(bool previousSkipped) override {
        ++asked;
        lastFlag = previousSkipped;
        if (log) log->push_back(gameObject()->name() + (SceneInput::IsEnabled() ? " with input" : " without input"));
        // The report is made before CheckRewarding returns, so the controller must cope with a
        // step that finishes while it is still being asked. With reportAtOnce off, the step stays
        // silent until a test calls OnEventFinishedRewarding itself.
        if (reportAtOnce) OnEventFinishedRewarding(skip);
    }
    void OnEventFinishedRewarding(bool skipped) override {
        // The continuation stays empty until the controller assigns one, and calling an empty
        // std::function would throw.
        if (done) done(skipped);
    }
};

class MenuPrioritiesOrderTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // These are statics, so values left by an earlier test would otherwise decide which list
        // the next controller uses.
        MenuPrioritiesOrder::initialOpen = true;
        MenuPrioritiesOrder::sceneOpenedCounter = 0;
        engine::GameObject::Create(SceneInput::EVENT_SYSTEM)->AddComponent<engine::EventSystem>();
    }

    // An entry whose condition answers from `answers` and records that it was asked.
    MenuPrioritiesOrder::MenuWithPriority Entry(const std::string& name, Kind kind = Kind::RemoveAds) {
        // Both callables are left empty here; Order fills them in for every kind except None.
        return {name, kind, {}, {}};
    }
    MenuPrioritiesOrder* Order(std::vector<MenuPrioritiesOrder::MenuWithPriority> subsequent,
                               std::vector<MenuPrioritiesOrder::MenuWithPriority> initial = {}) {
        auto* order = engine::GameObject::Create("MenuPrioritiesOrder")->AddComponent<MenuPrioritiesOrder>();
        order->menusWithPriorityInitial = std::move(initial);
        order->menusWithPrioritySubsequent = std::move(subsequent);
        // Prepare has to run before the fakes go in, because it gives entries their real
        // conditions, as the rate test relies on.
        order->Prepare();
        // The fakes stand in for the kinds' conditions: each records its evaluation and
        // opens when it holds.
        for (auto* list : {&order->menusWithPriorityInitial, &order->menusWithPrioritySubsequent})
            for (auto& e : *list) {
                // A None entry keeps whatever Prepare left in it, so the tests see the
                // controller's own handling of that kind.
                if (e.menusForOrder == Kind::None) continue;
                const std::string name = e.name;
                // The name is captured by value because the lambda outlives this loop. A name that
                // a test never put into `holds` reads as false, since operator[] inserts a default
                // entry.
                e.condition = [this, name] {
                    evaluated.push_back(name);
                    return holds[name];
                };
                e.actionForOpen = [this, name] { opened.push_back(name); };
            }
        return order;
    }
    // Runs one later visit from a chosen index and returns the index it leaves behind. The records
    // are cleared first, so `evaluated` and `opened` describe this call alone. A counter of 2 lies
    // well under the limit of 20, so the rotation is allowed to run.
    int Resolve(MenuPrioritiesOrder* order, int index) {
        evaluated.clear();
        opened.clear();
        MenuPrioritiesOrder::initialOpen = false;
        MenuPrioritiesOrder::sceneOpenedCounter = 2;
        order->indexOfMenuFromSubsequentSceneOpen = index;
        order->ResolveSubsequent();
        return order->indexOfMenuFromSubsequentSceneOpen;
    }

    std::map<std::string, bool> holds;
    std::vector<std::string> evaluated, opened;
};

// Each row gives a list, a starting index and the names whose conditions hold, then the expected
// questions, openings and next index. In the full scan, index 1 of A, B, C asks B, C, A and B
// again, opens nothing and moves on to 2. With a None at position 2 and nothing holding before it,
// the scan ends there: C is not asked and the index becomes 3.
TEST_F(MenuPrioritiesOrderTest, TheRotationEvaluatesOpensAndMovesAsItsTableSays) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, Kind>> list;
        int index;
        std::vector<std::string> holding;
        std::vector<std::string> evaluated, opened;
        int next;
    };
    // Each list ends with the four override kinds, which the data must hold and
    // which never hold here; `evaluated` leaves out their evaluations.
    const std::vector<Case> cases = {
        {"the entry at the index holds", {{"A", Kind::RemoveAds}, {"B", Kind::AreaBuild}}, 0, {"A"}, {"A"}, {"A"}, 1},
        {"[A, None, B], A false, B holds", {{"A", Kind::RemoveAds}, {"-", Kind::None}, {"B", Kind::AreaBuild}}, 0,
         {"B"}, {"A", "B"}, {"B"}, 3},
        {"[A, None, B], neither holds", {{"A", Kind::RemoveAds}, {"-", Kind::None}, {"B", Kind::AreaBuild}}, 0, {},
         {"A", "B"}, {}, 2},
        {"a full scan: every entry once, the first twice, one step on",
         {{"A", Kind::RemoveAds}, {"B", Kind::AreaBuild}, {"C", Kind::FreeRewards}}, 1, {}, {"B", "C", "A", "B"}, {},
         2},
        {"the scan stops at the first that holds",
         {{"A", Kind::RemoveAds}, {"B", Kind::AreaBuild}, {"C", Kind::FreeRewards}}, 0, {"C"}, {"A", "B", "C"}, {"C"},
         3},
        {"a None met in the scan holds and opens nothing",
         {{"A", Kind::RemoveAds}, {"B", Kind::AreaBuild}, {"-", Kind::None}, {"C", Kind::FreeRewards}}, 0, {},
         {"A", "B"}, {}, 3},
    };
    // This is the order in which the overrides are asked, whatever their position in the list.
    const std::vector<std::string> overrides = {"offer", "race", "bomb", "mine"};
    for (const Case& c : cases) {
        holds.clear();
        for (const auto& h : c.holding) holds[h] = true;
        std::vector<MenuPrioritiesOrder::MenuWithPriority> list;
        for (const auto& [name, kind] : c.list) list.push_back(Entry(name, kind));
        for (auto [name, kind] : {std::pair{"offer", Kind::SpecialOfferInitial}, {"race", Kind::LE_RaftRace},
                                  {"bomb", Kind::LE_Bomb}, {"mine", Kind::LE_GoldMine}})
            list.push_back(Entry(name, kind));
        MenuPrioritiesOrder* order = Order(list);
        const int next = Resolve(order, c.index);
        // An assertion that stops the test, since the iterator arithmetic below needs at least
        // four elements.
        ASSERT_GE(evaluated.size(), 4u) << c.what;
        EXPECT_EQ(std::vector<std::string>(evaluated.begin(), evaluated.begin() + 4), overrides) << c.what;
        std::vector<std::string> rotated;
        // The override entries are also members of the list, so the rotation may ask them a second
        // time. Those repeats are dropped to leave just the names the table speaks of.
        for (auto it = evaluated.begin() + 4; it != evaluated.end(); ++it)
            if (std::find(overrides.begin(), overrides.end(), *it) == overrides.end()) rotated.push_back(*it);
        EXPECT_EQ(rotated, c.evaluated) << c.what;
        EXPECT_EQ(opened, c.opened) << c.what;
        EXPECT_EQ(next, c.next) << c.what;
        // The default of -9 cannot be mistaken for a real index, so a missing save fails the
        // comparison.
        EXPECT_EQ(PlayerPrefs::GetInt(MenuPrioritiesOrder::INDEX_PREFS_NAME, -9), next) << c.what;
        engine::Destroy(order->gameObject());
        Step();
    }
}

TEST_F(MenuPrioritiesOrderTest, AnOverrideOpensOutsideTheRotationAndKeepsTheIndex) {
    // The race entry is listed before the offer, yet the offer is expected to be asked first. The
    // bomb holds, so the mine and A are not asked at all and the index stays at 0.
    MenuPrioritiesOrder* order =
        Order({Entry("A"), Entry("race", Kind::LE_RaftRace), Entry("offer", Kind::SpecialOfferInitial),
               Entry("bomb", Kind::LE_Bomb), Entry("mine", Kind::LE_GoldMine)});
    holds["bomb"] = true;
    holds["A"] = true;
    EXPECT_EQ(Resolve(order, 0), 0);
    EXPECT_EQ(evaluated, (std::vector<std::string>{"offer", "race", "bomb"}));
    EXPECT_EQ(opened, (std::vector<std::string>{"bomb"}));
    // Past the limit only the overrides can open anything.
    holds["bomb"] = false;
    evaluated.clear();
    // ResolveSubsequent is called directly here because Resolve would set the counter back to 2.
    // At 21 entry A still holds but is not even asked; at 20 it opens.
    MenuPrioritiesOrder::sceneOpenedCounter = 21;
    order->ResolveSubsequent();
    EXPECT_EQ(evaluated, (std::vector<std::string>{"offer", "race", "bomb", "mine"}));
    EXPECT_EQ(order->indexOfMenuFromSubsequentSceneOpen, 0);
    MenuPrioritiesOrder::sceneOpenedCounter = 20;
    order->ResolveSubsequent();
    EXPECT_EQ(opened.back(), "A") << "the 20th entry still rotates";
}

TEST_F(MenuPrioritiesOrderTest, AStaleIndexOrAMissingOverrideKindNoLongerSilencesTheRotation) {
    MenuPrioritiesOrder* order = Order({Entry("A"), Entry("B", Kind::AreaBuild)});
    holds["A"] = true;
    // The list has two entries, so 7 is out of range: the scan restarts at 0, A holds there, and
    // the index moves to 1. An index of -1 is treated the same way.
    EXPECT_EQ(Resolve(order, 7), 1) << "an index past a shortened list starts again at the top";
    EXPECT_EQ(opened, (std::vector<std::string>{"A"}));
    EXPECT_TRUE(Logged("the saved rotation index 7"));
    EXPECT_TRUE(Logged("no SpecialOfferInitial entry"));
    EXPECT_EQ(Resolve(order, -1), 1);
    // An empty list opens nothing.
    MenuPrioritiesOrder* empty = Order({});
    // With nothing to rotate through, even an index of 3 is left as it was.
    EXPECT_EQ(Resolve(empty, 3), 3);
    EXPECT_TRUE(opened.empty());
}

TEST_F(MenuPrioritiesOrderTest, TheChainHoldsInputRunsItsStepsInOrderAndTheFirstEntryUsesTheInitialList) {
    std::vector<std::string> log;
    auto* order = engine::GameObject::Create("MenuPrioritiesOrder")->AddComponent<MenuPrioritiesOrder>();
    std::vector<FakeStep*> steps;
    for (const char* name : {"First", "Second", "Third"}) {
        auto* step = engine::GameObject::Create(name)->AddComponent<FakeStep>();
        step->log = &log;
        // First and Third report that they were skipped, Second that it was not. Each flag reaches
        // the step after it, so the steps should be told false, true and false.
        step->skip = std::string(name) != "Second";
        order->rewardableEventObjects.emplace_back(step->gameObject());
        steps.push_back(step);
    }
    // A single None entry lets the first visit resolve its initial list without opening a menu.
    order->menusWithPriorityInitial = {Entry("none yet", Kind::None)};
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"First without input", "Second without input", "Third without input"}));
    EXPECT_FALSE(steps[0]->lastFlag) << "the first step is told that nothing before it was skipped";
    EXPECT_TRUE(steps[1]->lastFlag);
    EXPECT_FALSE(steps[2]->lastFlag);
    EXPECT_FALSE(SceneInput::IsEnabled());
    // The two waits bracket the delay: 0.4 s is still too early, and 0.5 s in total is past 0.45
    // s.
    StepSeconds(0.4);
    EXPECT_FALSE(SceneInput::IsEnabled());
    StepSeconds(0.1);
    EXPECT_TRUE(SceneInput::IsEnabled()) << "input comes back 0.45 s after the last step";
    EXPECT_FALSE(MenuPrioritiesOrder::initialOpen);
    EXPECT_EQ(MenuPrioritiesOrder::sceneOpenedCounter, 1);
}

TEST_F(MenuPrioritiesOrderTest, LaterEntriesWaitBeforeTheFirstStepAndAnEmptyChainNeverHoldsInput) {
    // Marks this as a later visit. The first step is then not asked in the first frame, as it
    // would be on the initial one, but within the 0.7 s that follow.
    MenuPrioritiesOrder::initialOpen = false;
    auto* order = engine::GameObject::Create("MenuPrioritiesOrder")->AddComponent<MenuPrioritiesOrder>();
    auto* step = engine::GameObject::Create("Only")->AddComponent<FakeStep>();
    order->rewardableEventObjects.emplace_back(step->gameObject());
    Step();
    EXPECT_EQ(step->asked, 0);
    StepSeconds(0.7);
    EXPECT_EQ(step->asked, 1);
    engine::Destroy(order->gameObject());
    engine::Destroy(step->gameObject());
    Step();
    // Input is switched on explicitly, so the second half does not depend on where the destroyed
    // controller left it.
    SceneInput::SetEnabled(true);

    engine::GameObject::Create("MenuPrioritiesOrder")->AddComponent<MenuPrioritiesOrder>();
    // The count is compared with a fresh reading because the controller above may already have
    // raised it.
    const int before = MenuPrioritiesOrder::sceneOpenedCounter;
    Step();
    EXPECT_TRUE(SceneInput::IsEnabled());
    Step();
    EXPECT_TRUE(SceneInput::IsEnabled());
    EXPECT_EQ(MenuPrioritiesOrder::sceneOpenedCounter, before + 1) << "the resolve runs a frame later";
}

TEST_F(MenuPrioritiesOrderTest, AStepThatNeverReportsIsPassedOverSoTheMapGetsInputBack) {
    auto* order = engine::GameObject::Create("MenuPrioritiesOrder")->AddComponent<MenuPrioritiesOrder>();
    auto* silent = engine::GameObject::Create("Silent")->AddComponent<FakeStep>();
    silent->reportAtOnce = false;
    auto* next = engine::GameObject::Create("Next")->AddComponent<FakeStep>();
    order->rewardableEventObjects = {engine::Ref<engine::GameObject>(silent->gameObject()),
                                     engine::Ref<engine::GameObject>(next->gameObject())};
    Step();
    // Stops one second short of the timeout, then goes one second past it, so the pass to the next
    // step must fall between the two checks.
    StepSeconds(order->stepTimeout - 1);
    EXPECT_EQ(next->asked, 0);
    StepSeconds(2);
    EXPECT_EQ(next->asked, 1);
    EXPECT_TRUE(next->lastFlag);
    StepSeconds(0.5);
    EXPECT_TRUE(SceneInput::IsEnabled());
    // A late report of the silent step does not run the chain twice.
    silent->OnEventFinishedRewarding(false);
    EXPECT_EQ(next->asked, 1);
}

TEST_F(MenuPrioritiesOrderTest, AStepThatGaveInputBackKeepsTheVisit) {
    auto* order = engine::GameObject::Create("MenuPrioritiesOrder")->AddComponent<MenuPrioritiesOrder>();
    auto* phase = engine::GameObject::Create("Phase")->AddComponent<FakeStep>();
    phase->reportAtOnce = false;
    auto* next = engine::GameObject::Create("Next")->AddComponent<FakeStep>();
    order->rewardableEventObjects = {engine::Ref<engine::GameObject>(phase->gameObject()),
                                     engine::Ref<engine::GameObject>(next->gameObject())};
    Step();
    // Input coming back during a silent step means the player is already busy with it. The timeout
    // then must not pass the step over, so the next one is not asked even a second after the
    // limit.
    SceneInput::SetEnabled(true);
    StepSeconds(order->stepTimeout + 1);
    EXPECT_EQ(next->asked, 0);
}

TEST_F(MenuPrioritiesOrderTest, TheRateEntryHoldsAtItsLevelAndEveryTenthAfterAndOpensThePopup) {
    // The flag is static, so it is cleared before the test to make the later check meaningful, and
    // again at the end for the tests that follow.
    RatePopupHelper::eventTriggered_TutorialOpen = false;
    auto* order = engine::GameObject::Create("MenuPrioritiesOrder")->AddComponent<MenuPrioritiesOrder>();
    order->menusWithPriorityInitial = {{"Rate", Kind::Rate, {}, {}}};
    order->Prepare();
    auto& rate = order->menusWithPriorityInitial[0];
    std::vector<int> due;
    for (int level = 1; level <= 41; ++level) {
        LevelController::SetUnlockLevel(level);
        if (rate.condition()) due.push_back(level);
    }
    // Level 14 is due by itself; after it the multiples of ten count, not steps of ten from 14, so
    // 24 is absent and 20 is present.
    EXPECT_EQ(due, (std::vector<int>{14, 20, 30, 40}));
    const int modulo = MapController::levelRateModulo;
    // A remainder by zero is undefined in C++, so the condition has to deal with 0 before
    // dividing. The old value is put back below because the field is static.
    MapController::levelRateModulo = 0;
    LevelController::SetUnlockLevel(20);
    EXPECT_FALSE(rate.condition()) << "a modulo of 0 matches no level above 14";
    MapController::levelRateModulo = modulo;
    // Level 14 makes the entry due again, so ResolveInitial goes through the real condition and
    // the real opening action.
    LevelController::SetUnlockLevel(14);
    order->ResolveInitial();
    EXPECT_TRUE(Logged("[ord] opens Rate"));
    EXPECT_TRUE(RatePopupHelper::eventTriggered_TutorialOpen) << "the popup was opened by the chain";
    EXPECT_TRUE(TutorialEvents::Load().CheckIfEventTriggered("Tutorial_Show_Rate"));
    RatePopupHelper::eventTriggered_TutorialOpen = false;
}

}  // namespace
