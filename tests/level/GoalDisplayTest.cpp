// The goal display: the slots and counters with their count-down, the middle
// panel's timing, the pacing of flights, the boss's pips against the health
// bounds and the bonus coins; on the scene's goal panel with goals made in code.
#include <gtest/gtest.h>

#include "chain/GameState.h"
#include "chain/Sphere.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "economy/BoosterDataSO.h"
#include "economy/PrePlayBoosterHelper.h"
#include "engine/Resources.h"
#include "level/PrePlayBoosterGameplayHandler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "level/MissionsBoostersHelperBase.h"
#include "screens/MenuManager.h"
#include "level/InputControlsHandler.h"
#include "level/LevelDifficultySO.h"
#include "level/MissionTypeSO.h"
#include "level/MissionsHandler.h"
#include "scenes/GoalPanel.h"
#include "tests/support/CodeGoal.h"
#include "tests/support/TestWorld.h"

namespace {

using M = MissionType;
using T = Sphere::Type;
using Part = MissionsHandler::MissionPartGameplay;

// Drives the goal panel through one handler that each test gives a goal built in code. Tests then
// report destroyed balls, shots or boss hits and step the world, because slots, counters, pips and
// coins change over time and not in the call itself. The helpers read the panel by child position,
// so they depend on the layout that `BuildGoalPanel` makes. Three seconds of stepping after `Goal`
// lets the introduction finish before a test looks at flights. Where a test needs several goals,
// `OnDisable` is called by hand between them.
class GoalDisplayTest : public TestWorld {
protected:
    // The object stays inactive while the component is added and the panel is built, so the
    // handler goes live only once its references are filled in. Activating it earlier would start
    // it on an unbuilt panel.
    void SetUp() override {
        TestWorld::SetUp();
        GameState::Init();
        InputControlsHandler::allowInteraction = true;
        engine::GameObject* go = engine::GameObject::Create("MissionsHandler");
        go->SetActive(false);
        handler = go->AddComponent<MissionsHandler>();
        scenes::BuildGoalPanel(*handler);
        go->SetActive(true);
    }
    // The health bounds are static and the boss test raises the upper one, so 3 and 6 are put back
    // here. Otherwise a bound of 9 could leak into whichever test runs next.
    void TearDown() override {
        LevelDifficultySO::minHealthBossValue = 3;
        LevelDifficultySO::maxHealthBossValue = 6;
        TestWorld::TearDown();
    }

    // Each pair is a mission type and its amount. The default of -1 shots means no limit, which
    // the shot counter shows as the infinity symbol.
    MissionsHandler* Goal(std::vector<std::pair<MissionType, int>> parts, int shots = -1) {
        return codeGoal.AssignTo(handler, parts, shots);
    }
    // A ball that looks like one, reported destroyed.
    Sphere* Destroy(T kind) {
        // The sprite gives the flight something to copy, and the fixed position (1, 2) is what the
        // flight test measures from. The ball object itself stays alive: only the static event is
        // raised, so the returned pointer can still be read afterwards.
        auto* go = engine::GameObject::Create("Ball");
        go->AddComponent<engine::SpriteRenderer>()->sprite = "Ball/Colour";
        go->transform()->SetPosition({1, 2, 0});
        auto* s = go->AddComponent<Sphere>();
        s->type = kind;
        Sphere::OnSphereDestroyedEvent.Invoke(s);
        return s;
    }
    engine::GameObject* Slot(int i) { return handler->missionPartsHolder[static_cast<size_t>(i)].get(); }
    // Child 1 of a slot holds the number and child 2 the tick. Reordering a slot's children would
    // break this helper and `Ticked`.
    std::string Counter(int i) {
        return Slot(i)->transform()->GetChild(1)->gameObject()->GetComponent<engine::Text>()->text;
    }
    bool Ticked(int i) { return Slot(i)->transform()->GetChild(2)->gameObject()->activeSelf(); }
    engine::GameObject* MiddlePanel() {
        return handler->missionHolderMiddleScreen->transform()->GetChild(0)->gameObject();
    }
    // Steps until `done` holds; the seconds it took, or -1 within `limit`.
    double SecondsUntil(const std::function<bool()>& done, double limit = 5) {
        // Time is measured from the call, so two calls in a row time two consecutive stages. A
        // condition that already holds gives 0 without a step.
        const double start = engine::Time::timeAsDouble();
        while (engine::Time::timeAsDouble() - start < limit) {
            if (done()) return engine::Time::timeAsDouble() - start;
            Step();
        }
        // The -1 lies outside the tolerance of the `EXPECT_NEAR` checks that use it, so a
        // condition that is not met in time fails there and the loop cannot hang.
        return -1;
    }

    CodeGoal codeGoal;
    MissionsHandler* handler = nullptr;
};

}  // namespace

TEST_F(GoalDisplayTest, TheGoalShowsInTheMiddleAfterASecondThenFliesIntoTheHeader) {
    Goal({{M::COLLECT_RED, 10}, {M::SURVIVE, 60}});
    EXPECT_FALSE(MiddlePanel()->activeSelf());
    // A used slot is active but scaled to zero until its icon arrives, whereas an unused one is
    // inactive. The two checks tell these states apart.
    EXPECT_EQ(Slot(0)->transform()->localScale(), engine::Vector3::zero());
    EXPECT_FALSE(Slot(2)->activeSelf()) << "a slot beyond the goal stays hidden";
    EXPECT_EQ(Counter(0), "10");
    const double shown = SecondsUntil([&] { return MiddlePanel()->activeSelf(); });
    EXPECT_NEAR(shown, 1.0, 0.02);
    EXPECT_FALSE(MissionsHandler::missionArrivedToHeader);
    // This clock starts when the middle panel appears, not when the goal is assigned, so the
    // expected time leaves out the first second.
    const double arrived = SecondsUntil([] { return MissionsHandler::missionArrivedToHeader; });
    EXPECT_NEAR(arrived, MissionsHandler::MIDDLE_PANEL_EVENT_TIME + 0.47, 0.05) << "the first slot's arrival";
    // The slots pop in one after another, so the extra time lets the second one arrive and both
    // reach full scale.
    StepSeconds(0.6);
    EXPECT_EQ(Slot(0)->transform()->localScale(), engine::Vector3::one()) << "each slot pops in";
    EXPECT_EQ(Slot(1)->transform()->localScale(), engine::Vector3::one());
    StepSeconds(1);
    EXPECT_FALSE(MiddlePanel()->activeSelf()) << "the panel's animation hides it at its end";
}

// Two values run side by side here: `amount` drops as soon as a ball is destroyed, while the text
// and the tick wait for the copy to land. With 2 red to collect, the first ball gives amount 1 and
// text "2", then text "1" about a second later. The second ball completes the part at once, but
// its tick comes only after the next flight.
TEST_F(GoalDisplayTest, TheCounterFollowsTheFlightsWhileThePartIsDecidedAtTheCount) {
    Goal({{M::COLLECT_RED, 2}, {M::COLLECT_BLUE, 5}});
    StepSeconds(3);
    Destroy(T::Sphere4);
    EXPECT_EQ(handler->missionParts[0].amount, 1);
    EXPECT_EQ(Counter(0), "2") << "the copy is still on its way";
    StepSeconds(1.1);
    EXPECT_EQ(Counter(0), "1");
    EXPECT_FALSE(Ticked(0));
    Destroy(T::Sphere4);
    EXPECT_TRUE(handler->missionParts[0].completed) << "completed when counted";
    EXPECT_FALSE(Ticked(0));
    StepSeconds(1.1);
    EXPECT_TRUE(Ticked(0)) << "ticked when the last copy arrives";
    EXPECT_FALSE(Slot(0)->transform()->GetChild(1)->gameObject()->activeSelf());
    // Red balls must not touch the blue part, so its counter still reads 5.
    EXPECT_EQ(Counter(1), "5");
}

TEST_F(GoalDisplayTest, ACountedBallsCopyFliesToItsSlotInTheHeader) {
    // The gameplay scene's view: 12 units high around y 1, the header at its top.
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition({0, 1, -10});
    // An orthographic size of 6 is half the height, so around y 1 the view runs from -5 to 7. The
    // later bound of 5.6 therefore means the top 1.4 units.
    camera->AddComponent<engine::Camera>()->orthographicSize = 6;
    Goal({{M::COLLECT_RED, 3}});
    StepSeconds(3);
    // Read after the introduction, as the flight's target in world units, so the copy's path can
    // be compared with it directly.
    const engine::Vector3 slot = handler->missionParts[0].SlotWorldPosition();
    EXPECT_GT(slot.y, 5.6f) << "in the header band at the top of the view";
    EXPECT_LT(slot.x, 0) << "the first slot is on the left";
    Destroy(T::Sphere4);
    // The copy is found by the ball's own name with a suffix, which is why `Destroy` must name its
    // object "Ball".
    engine::GameObject* copy = engine::GameObject::Find("Ball (copy)");
    ASSERT_TRUE(copy);
    // The ball was at y 2, so after 0.2 seconds the copy has dipped by one unit to about 1.
    StepSeconds(0.2);
    EXPECT_NEAR(copy->transform()->position().y, 1, 0.05) << "it first drops below the ball";
    EXPECT_FLOAT_EQ(copy->transform()->position().z, MissionsHandler::FLIGHT_DEPTH);
    // Together with the 0.2 above this makes 0.98 seconds, just before landing. The tolerance of
    // 0.3 is wide because the copy moves fastest here, so one frame covers a lot of distance.
    StepSeconds(0.78);  // easing in, it covers the last stretch fastest
    EXPECT_NEAR(copy->transform()->position().x, slot.x, 0.3);
    EXPECT_NEAR(copy->transform()->position().y, slot.y - 0.25f, 0.3);
    // The flight has now lasted 1.03 seconds, so the copy has landed and the counter goes from 3
    // to 2.
    StepSeconds(0.05);
    EXPECT_EQ(Counter(0), "2");
}

TEST_F(GoalDisplayTest, FlightsCountedTogetherStartOneAfterAnother) {
    Goal({{M::COLLECT_RED, 10}});
    StepSeconds(3);
    std::vector<double> starts;
    auto report = [&] {
        // The callback stores the time at which it is run, not the time of the request, so
        // `starts` shows the spacing that `Pace` added.
        Part::Pace(handler, [&] { starts.push_back(engine::Time::timeAsDouble()); });
    };
    const double t0 = engine::Time::timeAsDouble();
    for (int i = 0; i < 5; ++i)
        report();
    // The fifth start was due at 0.18, so by 0.5 its gap of 0.045 has long passed. The next
    // request must not wait in a queue, but the one after it must again wait 0.045.
    StepSeconds(0.5);
    report();
    report();
    StepSeconds(0.2);
    // Fatal on purpose, since the checks below index up to `starts[6]`.
    ASSERT_EQ(starts.size(), 7u);
    const double expected[] = {0, 0.045, 0.09, 0.135, 0.18};
    // A callback can run only on a frame, so each start may be off by one frame of 1/60 second.
    // The small extra absorbs rounding.
    for (size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(starts[i] - t0, expected[i], 1.0 / 60 + 1e-6) << i;
    EXPECT_NEAR(starts[5] - t0, 0.5, 1.0 / 60 + 1e-6) << "half a second later: at once";
    EXPECT_NEAR(starts[6] - starts[5], 0.045, 1.0 / 60 + 1e-6) << "and the gap is back to 0.045";
}

TEST_F(GoalDisplayTest, TheCompletedPanelComesSoonerOnGoalsWonWhole) {
    struct Case {
        M first;
        double delay;
    };
    for (const Case& c : {Case{M::CLEAR_ALL, 0.5}, Case{M::SURVIVE, 0.5}, Case{M::COLLECT_RED, 1.0}}) {
        // One handler serves all three cases, so it is disabled by hand and its completed flag
        // cleared before each new goal. A flag left set would carry the last case's win into the
        // next.
        handler->OnDisable();
        handler->allMissionPartsCompleted = false;
        Goal({{c.first, 100}});
        StepSeconds(3);
        // Hidden by hand so that the wait below can end only when the completed panel shows it
        // again, not on a leftover from the introduction.
        MiddlePanel()->SetActive(false);
        // Called directly, so no case has to work through its amount of 100. Only the delay that
        // the first part's type selects is measured.
        handler->OnMissionCompleted();
        const double shown = SecondsUntil([&] { return MiddlePanel()->activeSelf(); });
        EXPECT_NEAR(shown, c.delay, 0.02) << MissionTypeName(c.first);
        EXPECT_TRUE(MiddlePanel()->transform()->Find("ClearedText")->gameObject()->activeSelf());
    }
}

TEST_F(GoalDisplayTest, BossPipsFollowTheHealthBoundsAndEmptyFromTheLast) {
    struct Case {
        int base, offset, max, pips;
    };
    // The pips are base plus offset, held between 3 and the maximum. 7 + 1 = 8 is cut to 6, 1 + 0
    // is raised to 3, 5 passes unchanged, and 9 passes only because that case lifts the maximum to
    // 9.
    for (const Case& c : {Case{7, 1, 6, 6}, Case{1, 0, 6, 3}, Case{5, 0, 6, 5}, Case{9, 0, 9, 9}}) {
        LevelDifficultySO::maxHealthBossValue = c.max;
        // The offset and the maximum have to be in place before the goal is assigned.
        handler->healthDynamic = c.offset;
        Goal({{M::BOSS, c.base}});
        EXPECT_EQ(handler->BossPipsToShow(), c.pips);
        StepSeconds(2.2);
        int shown = 0;
        for (const auto& pip : handler->bossHealthHorizontalLayout)
            shown += pip->activeSelf();
        EXPECT_EQ(shown, c.pips) << c.base << " + " << c.offset << " within 3.." << c.max;
        EXPECT_EQ(Slot(0)->transform()->localScale(), engine::Vector3::zero()) << "the boss panel stands for it";
        handler->OnDisable();
    }
    // Five pips: a hit down to 4 empties the fifth.
    LevelDifficultySO::maxHealthBossValue = 6;
    handler->healthDynamic = 0;
    Goal({{M::BOSS, 5}});
    StepSeconds(2.2);
    // The argument is the health left, which is also the index of the pip to empty: 4 left empties
    // index 4, the fifth pip, and index 3 stays filled.
    handler->OnBossHealthReduced(4);
    auto filled = [&](size_t i) {
        return handler->bossHealthHorizontalLayout[i]->transform()->GetChild(0)->gameObject()->activeSelf();
    };
    EXPECT_TRUE(filled(3));
    EXPECT_FALSE(filled(4));
    // There is no pip at index 40, so the call must log it instead of reading past the layout.
    handler->OnBossHealthReduced(40);
    EXPECT_TRUE(Logged("no health pip 40"));
}

TEST_F(GoalDisplayTest, BonusCoinsComeFromThePoolInTurnAndCountOnArrival) {
    Goal({{M::BONUS_LEVEL, 0}});
    StepSeconds(3);
    // The test relies on a pool of ten: the total of 10 after the loop and the reuse by the 11th
    // ball both follow from that size.
    ASSERT_EQ(handler->bonusCoinsPoolSize, scenes::BONUS_COINS);
    for (int i = 0; i < scenes::BONUS_COINS; ++i) {
        Destroy(T::Sphere1);
        StepSeconds(0.5);
    }
    EXPECT_EQ(handler->BonusLevelCoins(), 10);
    Sphere* eleventh = Destroy(T::Sphere2);
    // Coins are taken in turn, so after indices 0 to 9 the 11th ball comes back to index 0. By
    // then that coin's flight began five seconds ago and is over.
    engine::GameObject* first = handler->bonusCoinsPool[0].get();
    EXPECT_TRUE(first->activeSelf()) << "the 11th coin reuses the first";
    // The coin starts half a unit nearer than the ball, at (1, 2, -0.5).
    EXPECT_EQ(first->transform()->position(), (eleventh->Position() + engine::Vector3{0, 0, -0.5f}));
    StepSeconds(1.5);
    EXPECT_EQ(Counter(0), "11");
    EXPECT_FALSE(first->activeSelf()) << "back in the pool";

    // An empty pool: a coin still counts, at once.
    handler->OnDisable();
    handler->bonusCoinsPool.clear();
    // The list and its stored size are separate fields and must agree. With a size left at ten,
    // the handler would reach into an empty list.
    handler->bonusCoinsPoolSize = 0;
    Goal({{M::BONUS_LEVEL, 0}});
    Destroy(T::Sphere3);
    // No step comes between the ball and this check, so the coin is counted within the call. The
    // result is 1 and not 12, since a new goal restarts the total.
    EXPECT_EQ(Counter(0), "1");
    EXPECT_EQ(handler->BonusLevelCoins(), 1);
}

TEST_F(GoalDisplayTest, TheShotCounterAndTheLastShotsMessage) {
    Goal({{M::CLEAR_ALL, 0}}, 6);
    EXPECT_EQ(handler->shotAmountText->text, "6");
    EXPECT_FALSE(handler->infiniteSymbol->activeSelf());
    // One shot takes the count from 6 to 5, and with five left the last-shots message appears. The
    // count does not need the ball, so null is passed.
    handler->OnCannonShoot(nullptr);
    EXPECT_EQ(handler->shotAmountText->text, "5");
    EXPECT_TRUE(handler->last5ShotsMessageHolder->activeSelf());
    handler->OnDisable();
    Goal({{M::CLEAR_ALL, 0}}, -1);
    EXPECT_TRUE(handler->infiniteSymbol->activeSelf());
    EXPECT_FALSE(handler->shotAmountText->gameObject()->activeSelf());
}

TEST_F(GoalDisplayTest, TheGoalPopupsBaseOpensTheBoostersInfoAndTellsItsSlots) {
    engine::GameObject::Create("MenuManager")->AddComponent<MenuManager>();
    engine::GameObject* go = engine::GameObject::Create("PowersPopup");
    // Kept inactive until its button and slots are assigned, so that the popup starts with all its
    // references.
    go->SetActive(false);
    auto* popup = go->AddComponent<MissionsBoostersHelperBase>();
    auto* button = engine::GameObject::Create("Info", go->transform())->AddComponent<engine::Button>();
    popup->boosterInfoButton = button;
    const char* assets[] = {PrePlayBoosterGameplayHandler::PRECISE_SHOT_ASSET,
                            PrePlayBoosterGameplayHandler::PROTECTOR_ASSET, PrePlayBoosterGameplayHandler::SPINNER_ASSET};
    BoosterDataSO* boosters[3];
    PrePlayBoosterHelper* slots[3];
    for (int i = 0; i < 3; ++i) {
        // Each slot gets its own booster because the unlimited timer is kept on the booster data,
        // not on the slot. Sharing one would mix up the countdowns.
        boosters[i] = engine::Resources::Load<BoosterDataSO>(assets[i]);
        slots[i] = engine::GameObject::Create("Slot", go->transform())->AddComponent<PrePlayBoosterHelper>();
        slots[i]->boosterDataSO = boosters[i];
    }
    popup->boosterHelper1 = slots[0];
    popup->boosterHelper2 = slots[1];
    popup->boosterHelper3 = slots[2];
    go->SetActive(true);
    // Each slot in unlimited use, its countdown run by the popup.
    for (PrePlayBoosterHelper* slot : slots) {
        slot->Init(popup);
        slot->boosterDataSO->GiveReward_Unlimited(600);
        ASSERT_TRUE(slot->unlimitedBoosterActive);
    }

    button->onClick.Invoke();
    EXPECT_TRUE(Logged("BoostersInfoPopup")) << "asked for by name (no such popup in this test)";
    // Pausing the application must reach all three timers through the popup, and resuming must
    // start all three again.
    popup->OnApplicationPause(true);
    for (BoosterDataSO* b : boosters) EXPECT_TRUE(b->unlimitedTimer->timerPaused) << b->name;
    popup->OnApplicationPause(false);
    for (BoosterDataSO* b : boosters) EXPECT_FALSE(b->unlimitedTimer->timerPaused) << b->name;
    engine::Destroy(go);
    // Destruction takes effect with the step, so the timers are checked only after it.
    Step();
    for (BoosterDataSO* b : boosters) {
        EXPECT_EQ(b->unlimitedTimer, nullptr) << "let go with the popup: " << b->name;
        // Losing the timer must not end the reward: the booster stays active and its remaining
        // time is kept without the popup. The tolerance of 2 seconds covers the time spent in the
        // test.
        EXPECT_TRUE(b->UnlimitedBoosterActive) << "still in use for the level: " << b->name;
        EXPECT_NEAR(b->UnlimitedSecondsLeft(), 600, 2) << "saved: " << b->name;
    }
}
