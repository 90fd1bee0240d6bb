/*
 * Exercises the dispatcher that turns gains, spendings and existing prizes into flights or cards
 * and tells the caller when they are done. A gain finds its entry by name, flies a copy of the
 * template, fires the entry's landing event and runs the caller's action; tests log both in one
 * list to compare their order. Input is held by counted holds, so several rewards can overlap
 * without releasing each other's. The last fixture covers the map-entry link, which chains star,
 * coins and a final report. Some waits follow game time and others real time, hence the pauses in
 * several tests.
 */
#include <gtest/gtest.h>

#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "progression/EventMissionsControllerGameplay.h"
#include "screens/InputHold.h"
#include "screens/TutorialController.h"
#include "tests/screens/RewardsFixture.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Adds a dispatcher, a log of callbacks in the order they ran, and lookups for what is on screen.
class RewardsDispatcherTest : public RewardsFixture {
protected:
    RewardsDispatcherController* d = nullptr;
    std::vector<std::string> steps;

    void SetUp() override {
        RewardsFixture::SetUp();
        d = BuildDispatcher();
        ASSERT_NE(d, nullptr);
        EventMissionsControllerGameplay::canAddToTarget = false;
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        // Static like the time scale above, so it is reset on both sides of a test; left true, it
        // would make the next link test look like a won level.
        EventMissionsControllerGameplay::canAddToTarget = false;
        RewardsFixture::TearDown();
    }
    std::function<void()> Note(std::string step) {
        // The step is captured by value because the callback runs long after the argument is gone;
        // the fixture itself must outlive the flight.
        return [this, step] { steps.push_back(step); };
    }
    // Joins the listener the entry already has. The entry is not checked, so the key must match
    // one.
    void NoteLanding(const char* key) { d->GetRewardAnimation(key)->OnCompleted.AddListener(Note("landed")); }
    // The flight copies and cards now on screen, by their object's name.
    int OnScreen(const std::string& name) const {
        int n = 0;
        for (GameObject* go : engine::World::Get().objects())
            n += go->name() == name && !go->IsDestroyPending() && go->activeInHierarchy();
        return n;
    }
    // Gives the first live card in world order, so it is meaningful only where one card matters or
    // they are all alike.
    GameObject* Card() const {
        for (GameObject* go : engine::World::Get().objects())
            if (go->name() == "RewardCard" && !go->IsDestroyPending()) return go;
        return nullptr;
    }
    // Real time, so spans can be measured even at time scale 0.
    double At() const { return engine::Time::unscaledTimeAsDouble(); }
};

TEST_F(RewardsDispatcherTest, TheSceneDataGivesEveryEntryItsTemplatePointsAndLanding) {
    for (const char* key : {"coins", "stars", "life", "balls"}) {
        auto* e = d->GetRewardAnimation(key);
        ASSERT_NE(e, nullptr) << key;
        EXPECT_TRUE(e->origin && e->destination) << key;
        EXPECT_EQ(e->OnCompleted.Count(), 1u) << key;
    }
    ASSERT_NE(d->SpendRewardAnimation("stars"), nullptr);
    // The order of these children matters: other code here takes child 0 as the centre.
    EXPECT_EQ(d->transform()->GetChild(0)->gameObject()->name(), "Centre");
    EXPECT_EQ(d->transform()->GetChild(1)->gameObject()->name(), "Control");
    EXPECT_FALSE(Logged("no object")) << "every path resolves";
}

TEST_F(RewardsDispatcherTest, ALookupTakesTheFirstEntryWhoseNameHoldsTheKey) {
    // Both names contain "bomb", so the first match decides. Were "Color Bomb" pushed first, the
    // key "BOMB" would find it instead.
    d->rewardAnimationsGain.push_back({"Bomb", {}, {}, {}, {}});
    d->rewardAnimationsGain.push_back({"Color Bomb", {}, {}, {}, {}});
    EXPECT_EQ(d->GetRewardAnimation("BOMB")->rewardName, "Bomb");
    EXPECT_EQ(d->GetRewardAnimation("color bomb")->rewardName, "Color Bomb");
    EXPECT_EQ(d->GetRewardAnimation("Coins")->rewardName, "coins");
    EXPECT_EQ(d->GetRewardAnimation("Freeze"), nullptr);
}

TEST_F(RewardsDispatcherTest, AGainWithoutAnEntryLandsAtOnceAndKeepsInput) {
    d->GainReward("Freeze", "UI/Star", "x2", true, Note("done"));
    // The action has run inside the call, before any frame. With nothing to fly, the requested
    // input hold is not taken either, as no landing would release it.
    EXPECT_EQ(steps, (std::vector<std::string>{"done"}));
    EXPECT_TRUE(InputOn());
    EXPECT_TRUE(Logged("no flight for 'Freeze'"));
}

TEST_F(RewardsDispatcherTest, CoinsCallTheCallerAtCompletionAndRefreshTheCounterAfterEveryCoin) {
    d->GainCoins("1500", true, Note("done"));
    EXPECT_EQ(OnScreen("CoinsFlight"), 1);
    EXPECT_FALSE(InputOn());
    const double start = At();
    SecondsUntil([&] { return !steps.empty(); });
    // The tolerance allows one and a half frames for each of the ten coins, since waits end on
    // whole frames and the rounding adds up.
    EXPECT_NEAR(At() - start, 1.25, 1.5 * FRAME * 10) << "ten coins, 0.075 s apart, then 0.5 s";
    EXPECT_EQ(header.Count("Coins_RefreshTextOnly"), 0);
    EXPECT_TRUE(InputOn());
    const double completed = At();
    SecondsUntil([&] { return header.Count("Coins_RefreshTextOnly") == 1; });
    // The refresh comes 1.25 + 0.7 = 1.95 s after the start, later than the last coin's landing at
    // about 1.57 s.
    EXPECT_NEAR(At() - completed, 0.7, 1.5 * FRAME);
    EXPECT_EQ(header.coinLandings, 10) << "every coin is in when the counter is refreshed";
}

TEST_F(RewardsDispatcherTest, EachGainLandsInItsOrder) {
    struct Case {
        const char* key;
        std::function<void(RewardsDispatcherController*, std::function<void()>)> gain;
        std::vector<std::string> order;
        // Null where the landing has no header effect to count.
        const char* headerCall;
    };
    const Case cases[] = {
        {"stars", [](auto* d, auto done) { d->GainStars(false, done); }, {"landed", "done"}, "Stars_AnimateAdd"},
        {"life", [](auto* d, auto done) { d->GainLives(0, false, done); }, {"landed", "done"},
         "ShowLifeRewardFullAnimation"},
        {"balls", [](auto* d, auto done) { d->GainBalls("Ball/Colour", "x3", false, done); }, {"landed", "done"},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The cases share one fixture, so the log and the header's calls are emptied before the
        // next gain.
        steps.clear();
        header.calls.clear();
        NoteLanding(c.key);
        c.gain(d, Note("done"));
        // Waits for both steps; if one fails to come the wait runs out and the order check reports
        // it.
        SecondsUntil([&] { return steps.size() >= 2; }, 3);
        EXPECT_EQ(steps, c.order);
        if (c.headerCall) {
            EXPECT_EQ(header.Count(c.headerCall), 1);
        }
    }
}

TEST_F(RewardsDispatcherTest, LivesWaitTheirDelayOnGameTime) {
    engine::Time::SetTimeScale(0);
    d->GainLives(0.5f, true, Note("done"));
    // Twice the 0.5 s delay passes in real time without effect. Input is still on, since the hold
    // begins with the flight and not with the request.
    StepSeconds(1);
    EXPECT_EQ(OnScreen("LifeFlight"), 0) << "the delay stands still while play is paused";
    EXPECT_TRUE(InputOn());
    engine::Time::SetTimeScale(1);
    StepSeconds(0.5);
    EXPECT_EQ(OnScreen("LifeFlight"), 1);
    EXPECT_FALSE(InputOn());
}

TEST_F(RewardsDispatcherTest, LivesLandWithoutTheirEffectWhileTheHeaderIsHidden) {
    // The caller's action must still run with the header hidden; only the effect on the life
    // counter is left out.
    header.visible = false;
    d->GainLives(0, false, Note("done"));
    SecondsUntil([&] { return !steps.empty(); }, 3);
    EXPECT_EQ(header.Count("ShowLifeRewardFullAnimation"), 0);
}

TEST_F(RewardsDispatcherTest, CardsTakeTheRegisteredPlacesInOrderAndPlayWhilePaused) {
    engine::Time::SetTimeScale(0);
    d->ClearManualFadePositions();
    // The places are 260 apart, at x 100, 360 and 620, and the loop below finds each card by that
    // x.
    d->AddManualFadePositions({{100, 300, 0}, {360, 300, 0}});
    d->AddManualFadePosition({620, 300, 0});
    const std::pair<const char*, bool> lines[] = {{"2", false}, {"30m", true}, {"1500", false}};
    std::vector<std::string> texts;
    for (size_t i = 0; i < 3; ++i) {
        // The empty position makes the card take the next registered place. The flag marks a
        // finished text: "30m" stays as it is, while "2" becomes "x2".
        d->GainRewardFade({}, "UI/Heart", lines[i].first, lines[i].second, 1);
        GameObject* card = nullptr;
        for (GameObject* go : engine::World::Get().objects())
            if (go->name() == "RewardCard" && go->transform()->position().x == 100 + 260 * static_cast<float>(i))
                card = go;
        ASSERT_NE(card, nullptr) << i;
        texts.push_back(card->GetComponentInChildren<engine::Text>()->text);
        EXPECT_EQ(card->GetComponentInChildren<engine::Image>()->sprite, "UI/Heart");
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"x2", "30m", "x1500"}));
    // The index moves on by one per card and now equals the number of places, so the next request
    // finds none.
    EXPECT_EQ(d->manualFadePositionsCurrentIndex, 3);
    // A fourth has no place left: it rises where the template stands.
    d->GainRewardFade({}, "UI/Heart", "1", false, 2);
    EXPECT_TRUE(Logged("no card position left"));
    EXPECT_EQ(OnScreen("RewardCard"), 4);
    StepSeconds(0.5);
    GameObject* card = Card();
    ASSERT_NE(card, nullptr);
    auto* holder = card->transform()->GetChild(0);
    EXPECT_EQ(holder->localScale(), Vector3::one()) << "grown in 0.33 s of real time";
    StepSeconds(1.5);
    EXPECT_EQ(OnScreen("RewardCard"), 0) << "gone after about 1.8 s";
}

TEST_F(RewardsDispatcherTest, ACardRisesGrowsAndFades) {
    d->GainRewardFade(Vector3{360, 500, 0}, "UI/Heart", "3", false, 1.5f);
    GameObject* card = Card();
    ASSERT_NE(card, nullptr);
    // The requested scale sits on the card while the growth runs on its child, so neither
    // overwrites the other.
    EXPECT_EQ(card->transform()->localScale(), Vector3::one() * 1.5f);
    auto* holder = card->transform()->GetChild(0);
    auto* rect = engine::RectTransform::Of(holder->gameObject());
    auto* group = holder->gameObject()->GetComponent<engine::CanvasGroup>();
    // Read before any frame, so the rise of 120 is measured from where the card started.
    const float y0 = rect->anchoredPosition().y;
    EXPECT_NEAR(holder->localScale().x, 0.001f, 1e-6f);
    StepSeconds(0.8);
    EXPECT_FLOAT_EQ(group->alpha, 1) << "the fade starts 0.8 s in";
    StepSeconds(0.8);
    EXPECT_NEAR(rect->anchoredPosition().y - y0, 120, 1.0f);
    // At 1.6 s the fade that began at 0.8 s is all but finished.
    EXPECT_LT(group->alpha, 0.05f);
}

TEST_F(RewardsDispatcherTest, ACardNeverGivesInputBackThatOthersHold) {
    // Input off by someone else (the map-entry chain): the card's short hold leaves it off.
    eventSystem->SetActive(false);
    // The card's hold is over well before 0.5 s, and ending it must not switch on an event system
    // that someone else switched off.
    d->GainRewardFade(Vector3{360, 500, 0}, "UI/Heart", "3", false, 1);
    StepSeconds(0.5);
    EXPECT_FALSE(InputOn());
    eventSystem->SetActive(true);
    // A blocking flight in the air: the card's hold ends, the flight's does not.
    d->GainStars(true, Note("done"));
    d->GainRewardFade(Vector3{360, 500, 0}, "UI/Heart", "3", false, 1);
    StepSeconds(0.3);
    EXPECT_FALSE(InputOn());
    // After 0.3 s the card's hold has ended and the flight's remains. Input returns only when the
    // count reaches zero.
    EXPECT_EQ(InputHold::Count(), 1);
    SecondsUntil([&] { return !steps.empty(); });
    EXPECT_TRUE(InputOn());
    // Alone, a card holds input for 0.15 s.
    d->GainRewardFade(Vector3{360, 500, 0}, "UI/Heart", "3", false, 1);
    EXPECT_FALSE(InputOn());
    // Just past the 0.15 s hold, so a noticeably longer one would fail.
    StepSeconds(0.17);
    EXPECT_TRUE(InputOn());
}

TEST_F(RewardsDispatcherTest, SpentStarsLeaveOneByOneAndTheCallerGoesOnAfterTheLast) {
    GameObject* target = GameObject::Create("Area", d->transform());
    target->transform()->SetPosition({360, 200, 0});
    std::vector<double> removedAt;
    const double start = At();
    double completedAt = -1;
    int singles = 0;
    d->SpendStars(target->transform(), 3, 0.2f, [&] { completedAt = At() - start; }, [&] { ++singles; });
    // The first star goes within the call, before the loop can see the count change, so its time
    // is entered by hand.
    removedAt.push_back(0);
    EXPECT_EQ(header.starsRemoved, 1) << "the first star leaves at once";
    // Two seconds cover the last departure at 0.4 s and the completion at 1.325 s.
    while (At() - start < 2) {
        int before = header.starsRemoved;
        Step();
        if (header.starsRemoved != before) removedAt.push_back(At() - start);
    }
    ASSERT_EQ(removedAt.size(), 3u);
    EXPECT_NEAR(removedAt[1], 0.2, 1.5 * FRAME);
    EXPECT_NEAR(removedAt[2], 0.4, 1.5 * FRAME);
    // The template's whole flight (0.3 s rise and 0.625 s curve) after the last star leaves.
    EXPECT_NEAR(completedAt, 0.925 + 0.4, 1.5 * FRAME);
    // The second callback runs once per star, the first once for the whole spending.
    EXPECT_EQ(singles, 3);
    EXPECT_TRUE(InputOn());
}

TEST_F(RewardsDispatcherTest, SpendingNoStarsTakesNoneAndGoesOnAtTheNextFrame) {
    bool completed = false;
    d->SpendStars(d->transform(), 0, 0.2f, [&] { completed = true; }, {});
    // Even with nothing to fly, completion is put off to the next frame, so the caller's action
    // does not run inside the call.
    EXPECT_FALSE(completed);
    Step();
    EXPECT_TRUE(completed);
    EXPECT_EQ(header.starsRemoved, 0);
}

TEST_F(RewardsDispatcherTest, AnExistingPrizeNamedCoinsShrinksAndFliesAsCoinsWithoutHoldingInput) {
    GameObject* prize = GameObject::Create("Prize", d->transform());
    engine::Ref<GameObject> alive(prize);
    // The prize shrinks and is destroyed, and ordinary coins then fly in its place. The hold asked
    // for here is not taken.
    d->GainRewardExisting("Coins", prize->transform(), true, "250", Note("done"));
    // At 0.2 s the prize is still shrinking; by 0.45 s it is gone and the coins are flying.
    StepSeconds(0.2);
    EXPECT_TRUE(alive);
    EXPECT_EQ(OnScreen("CoinsFlight"), 0);
    StepSeconds(0.25);
    EXPECT_FALSE(alive);
    EXPECT_EQ(OnScreen("CoinsFlight"), 1);
    EXPECT_TRUE(InputOn());
    SecondsUntil([&] { return !steps.empty(); });
    EXPECT_EQ(steps, (std::vector<std::string>{"done"})) << "the caller's action still runs";
}

TEST_F(RewardsDispatcherTest, AnExistingLifeShrinksThenIsCarriedHiddenAndOtherPrizesAtOnce) {
    for (const char* name : {"Life", "balls"}) {
        SCOPED_TRACE(name);
        steps.clear();
        GameObject* prize = GameObject::Create("Prize", d->transform());
        prize->transform()->SetPosition({300, 300, 5});
        NoteLanding(name);
        d->GainRewardExisting(name, prize->transform(), true, "1", Note("done"));
        const bool life = std::string(name) == "Life";
        // A life shrinks before its carry starts, so input is still on at this point; the balls
        // prize is carried, and holds input, from the start.
        EXPECT_EQ(InputOn(), life) << "the carry starts at once unless the prize shrinks first";
        StepSeconds(0.25);
        EXPECT_FALSE(InputOn());
        // After 0.25 s both are being carried, but the shrunken life is already hidden while the
        // other prize stays visible.
        EXPECT_EQ(prize->activeSelf(), !life);
        SecondsUntil([&] { return steps.size() >= 2; });
        EXPECT_EQ(steps, (std::vector<std::string>{"landed", "done"}));
        EXPECT_TRUE(InputOn());
        StepSeconds(0.05);  // the carry ends just after its completion
        EXPECT_FALSE(prize->activeSelf()) << "hidden at the end of the carry";
    }
}

TEST_F(RewardsDispatcherTest, CentreMovesFollowTheCurveOnGameTime) {
    GameObject* prize = GameObject::Create("Prize", d->transform());
    prize->transform()->SetPosition({100, 100, 0});
    bool arrived = false;
    d->MoveToCenter(prize->transform(), 0.5f, [&] { arrived = true; });
    // Slightly more than the 0.5 s move, so that its last frame is included.
    StepSeconds(0.55);
    EXPECT_TRUE(arrived);
    // An exact comparison: the move must finish on the target itself, not merely near it.
    EXPECT_EQ(prize->transform()->position(), d->transform()->GetChild(0)->position());
    arrived = false;
    d->MoveToOrigin(prize->transform(), {50, 60, 0}, 0.5f, [&] { arrived = true; });
    StepSeconds(0.55);
    EXPECT_TRUE(arrived);
    EXPECT_EQ(prize->transform()->position(), (Vector3{50, 60, 0}));
}

// The map-entry link.
class RewardsLinkTest : public RewardsDispatcherTest {
protected:
    std::vector<bool> reports;
    void SetUp() override {
        RewardsDispatcherTest::SetUp();
        // The report carries true when the chain was skipped and false when rewards flew.
        d->AssignActionOnFinishedRewarding([this](bool skipped) { reports.push_back(skipped); });
        NoteLanding("stars");
        NoteLanding("coins");
    }
};

TEST_F(RewardsLinkTest, ALostLevelReportsSkippedAtOnceAndNothingFlies) {
    // SetUp left canAddToTarget false, which is what makes this a lost level; the report comes
    // inside the call.
    d->CheckRewarding(false);
    EXPECT_EQ(reports, (std::vector<bool>{true}));
    EXPECT_EQ(OnScreen("StarsFlight"), 0);
}

TEST_F(RewardsLinkTest, AWinWithoutCoinsFliesTheStarAndReportsAQuarterSecondLater) {
    EventMissionsControllerGameplay::canAddToTarget = true;
    d->CheckRewarding(false);
    EXPECT_EQ(OnScreen("StarsFlight"), 0);
    // Without pending coins the star waits one frame; the case with coins waits 0.15 s instead.
    Step();
    EXPECT_EQ(OnScreen("StarsFlight"), 1) << "one frame later";
    SecondsUntil([&] { return !steps.empty(); });
    const double landed = At();
    SecondsUntil([&] { return !reports.empty(); });
    // Counted from the star's landing, not from the start of the chain.
    EXPECT_NEAR(At() - landed, 0.25, 1.5 * FRAME);
    EXPECT_EQ(reports, (std::vector<bool>{false}));
    EXPECT_EQ(OnScreen("CoinsFlight"), 0);
    EXPECT_TRUE(InputOn()) << "the link's flights leave input to the chain";
}

TEST_F(RewardsLinkTest, AWinWithCoinsFliesTheStarThenTheCoinsThenReports) {
    EventMissionsControllerGameplay::canAddToTarget = true;
    // Pending coins lengthen the chain: star, then coins one frame after its landing, then the
    // report.
    header.pendingCoins = 120;
    d->CheckRewarding(false);
    const double start = At();
    SecondsUntil([&] { return OnScreen("StarsFlight") == 1; });
    EXPECT_NEAR(At() - start, 0.15, 1.5 * FRAME);
    // Stars and coins both log "landed", but the star comes first, so the first entry is its
    // landing.
    SecondsUntil([&] { return !steps.empty(); });
    EXPECT_EQ(OnScreen("CoinsFlight"), 0);
    Step();
    EXPECT_EQ(OnScreen("CoinsFlight"), 1) << "one frame after the star";
    SecondsUntil([&] { return !reports.empty(); });
    EXPECT_EQ(reports, (std::vector<bool>{false}));
    EXPECT_EQ(header.Count("Coins_RefreshTextOnly"), 0) << "the chain goes on before the coins' counter";
    // The counter follows about 0.7 s after the coins complete, and still has to come although the
    // chain has already reported.
    SecondsUntil([&] { return header.Count("Coins_RefreshTextOnly") == 1; }, 1);
    EXPECT_EQ(header.Count("Coins_RefreshTextOnly"), 1);
}

TEST_F(RewardsLinkTest, ThePlayerWithoutTheBuildPhaseGetsItAndTheChainStops) {
    TutorialController::blockerEnabled = false;  // the blocker is up at start-up; a scene without a phase lowers it
    EventMissionsControllerGameplay::canAddToTarget = true;
    engine::PlayerPrefs::SetInt("TutorialEnd_CurrentLevel", 12);
    eventSystem->SetActive(false);  // the chain holds input off
    d->CheckRewarding(false);
    // No flight will bring the balances in on this path, so both counters are refreshed at once.
    EXPECT_EQ(header.Count("Coins_RefreshTextOnly"), 1) << "the header shows the saved balances";
    EXPECT_EQ(header.Count("AddStar_RefreshTextOnly"), 1);
    // Halfway through the 0.1 s wait input is still off, so it is the start of the phase that
    // turns it on.
    StepSeconds(0.05);
    EXPECT_FALSE(InputOn());
    StepSeconds(0.1);
    EXPECT_TRUE(Logged("Tut_BuildSystem")) << "the phase is asked for 0.1 s later";
    EXPECT_TRUE(InputOn()) << "the build phase takes the input over";
    // Longer than a whole star flight and its report would take, so an empty list means the chain
    // has really stopped.
    StepSeconds(2);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(OnScreen("StarsFlight"), 0);
}

}  // namespace
