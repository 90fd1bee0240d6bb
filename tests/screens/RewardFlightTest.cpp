/*
 * Flies the generic and the coins reward templates on frames of one millisecond and pins when each
 * moves, completes, gives input back and disappears. A case puts a template copy under its own
 * canvas, starts it with Init or InitExisting, then steps the world until a condition holds and
 * compares the seconds taken. Completion, last movement and removal are separate moments, so they
 * are measured one after another on the same running flight. Coin landings are read from the
 * fixture's header, which outlives a single flight.
 */
#include <gtest/gtest.h>

#include "engine/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "screens/CoinsRewardHelper.h"
#include "screens/GenericRewardHelper.h"
#include "tests/screens/RewardsFixture.h"

using engine::Vector3;
using MiddlePoint = GenericRewardHelper::MiddlePoint;

namespace {

class RewardFlightTest : public RewardsFixture {
protected:
    // Most timings here are compared within two or three frames of this length, so a coarser step
    // would break the tolerances of 0.002 and 0.003.
    static constexpr double FINE = 0.001;  // small fixed frames show the timings to a millisecond

    // Each call makes a fresh canvas, so copies do not share a parent. The component is taken from
    // the copy's own object and returned unchecked: a path whose template lacks T gives a pointer
    // the caller cannot use.
    template <class T>
    T* Copy(const char* path) {
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        return engine::Templates::Instantiate(path, canvas->transform())->GetComponent<T>();
    }
    // Fine frames until `done`; the seconds it took.
    template <class F>
    double FineUntil(F done, double limit = 5) {
        // Unscaled time keeps the measure going at time scale 0. If the condition stays false the
        // loop ends at the limit and returns about that figure, so a hang shows up as a failed
        // timing comparison.
        const double start = engine::Time::unscaledTimeAsDouble();
        while (!done() && engine::Time::unscaledTimeAsDouble() - start < limit) world().Step(FINE);
        return engine::Time::unscaledTimeAsDouble() - start;
    }
};

TEST_F(RewardFlightTest, AGenericFlightCompletesJustBeforeItsCurveEndsAndGoesASecondLater) {
    auto* flight = Copy<GenericRewardHelper>(scenes::STARS_FLIGHT_TEMPLATE);
    // The references read as false once their object is destroyed, which lets the test go on
    // asking after the flight has removed itself.
    engine::Ref<GenericRewardHelper> alive(flight);
    engine::Ref<engine::Transform> part = flight->rewardObj;
    const Vector3 target{200, 1100, 0};
    bool completed = false;
    flight->Init(true, {360, 400, 0}, target, MiddlePoint::UP_LEFT, 0, [&] { completed = true; });
    EXPECT_FALSE(InputOn()) << "a blocking flight holds input off";

    double lastMove = 0, t = 0;
    Vector3 last = part->position();
    double completedAt = -1;
    while (t < 1.2) {
        world().Step(FINE);
        t += FINE;
        // The part may be gone before the loop ends, so the reference is tested before its
        // position is read.
        if (part && part->position() != last) {
            last = part->position();
            lastMove = t;
        }
        // Keeps only the first frame on which completion was seen; -1 stands for not yet.
        if (completed && completedAt < 0) completedAt = t;
    }
    EXPECT_NEAR(completedAt, 0.91, 0.002);
    EXPECT_NEAR(lastMove, 0.925, 0.002);
    EXPECT_LT(Vector3::Distance(last, target), 5.0f) << "ends near the target, not snapped onto it";
    EXPECT_TRUE(InputOn());
    // The loop above has already used 1.2 s, so that is added back before comparing with 0.91 +
    // 1.0 = 1.91 s from the start.
    EXPECT_NEAR(FineUntil([&] { return !alive; }) + 1.2, 0.91 + 1.0, 0.003);
}

TEST_F(RewardFlightTest, ADelayedFlightCompletesAfterItHasFlown) {
    auto* flight = Copy<GenericRewardHelper>(scenes::STARS_FLIGHT_TEMPLATE);
    bool completed = false;
    flight->Init(true, {360, 400, 0}, {200, 1100, 0}, MiddlePoint::UP_LEFT, 1.2f, [&] { completed = true; });
    // The delay comes on top of the flight: 1.2 + 0.91 = 2.11 s from Init to completion.
    EXPECT_NEAR(FineUntil([&] { return completed; }), 1.2 + 0.91, 0.002);
}

TEST_F(RewardFlightTest, TenCoinsCompleteAfterOneAndAQuarterSecondsWhateverTheAmount) {
    for (const char* amount : {"5", "x250", "1500000"}) {
        SCOPED_TRACE(amount);
        // The header is shared by the three rounds, so its count goes back to zero before the next
        // ten coins.
        header.coinLandings = 0;
        auto* coins = Copy<CoinsRewardHelper>(scenes::COINS_FLIGHT_TEMPLATE);
        ASSERT_EQ(coins->allCoins.size(), 10u);
        // Set well above the expected 1.25 s, so a flight that used this delay would fail the
        // timing below.
        coins->delayForCompleteAction = 3;  // the coins flight keeps its own timing
        coins->AddAmount(amount);
        bool completed = false;
        coins->Init(false, {360, 400, 0}, {130, 1180, 0}, MiddlePoint::UP_RIGHT, 0, [&] { completed = true; });
        EXPECT_NEAR(FineUntil([&] { return completed; }), 1.25, 0.002);
        // Completion precedes the last landing by about 0.317 s, so callers must not take it to
        // mean that all coins are in.
        EXPECT_LT(header.coinLandings, 10) << "the last coins are still on their way";
        // The last coin lands at 0.075 x 9 + 0.112 + 0.78 s.
        EXPECT_NEAR(FineUntil([&] { return header.coinLandings == 10; }) + 1.25, 1.567, 0.003);
    }
}

TEST_F(RewardFlightTest, CoinsFlyOnRealTimeWhilePlayIsPaused) {
    // With the scale at 0 game time stands still, so completion at 1.25 s can only come from
    // unscaled time.
    engine::Time::SetTimeScale(0);
    auto* coins = Copy<CoinsRewardHelper>(scenes::COINS_FLIGHT_TEMPLATE);
    engine::Ref<CoinsRewardHelper> alive(coins);
    bool completed = false;
    coins->Init(true, {360, 400, 0}, {130, 1180, 0}, MiddlePoint::UP_RIGHT, 0, [&] { completed = true; });
    EXPECT_NEAR(FineUntil([&] { return completed; }), 1.25, 0.002);
    EXPECT_TRUE(InputOn());
    EXPECT_NEAR(FineUntil([&] { return !alive; }), 1.0, 0.002) << "and goes a second later";
    EXPECT_EQ(header.coinLandings, 10);
    // The scale is global state rather than part of the flight, so it is put back before the test
    // ends.
    engine::Time::SetTimeScale(1);
}

TEST_F(RewardFlightTest, TheCoinsAmountShowsAsAGroupedGain) {
    const std::pair<const char*, const char*> cases[] = {
        {"x250", "+250"}, {"1500", "+1,500"}, {"1234567", "+1,234,567"}, {"0", "+0"},
        // Not a whole number once any "x" is gone: the text as it is.
        {"Lots", "Lots"}, {"", ""}, {"12.5", "12.5"},
    };
    // One copy serves all cases, which also shows that a new amount replaces the former text
    // instead of adding to it.
    auto* coins = Copy<CoinsRewardHelper>(scenes::COINS_FLIGHT_TEMPLATE);
    for (auto& [amount, shown] : cases) {
        coins->AddAmount(amount);
        EXPECT_EQ(coins->amountText->text, shown) << amount;
    }
}

TEST_F(RewardFlightTest, ACarriedObjectEndsAtItsOwnSizeAndIsHidden) {
    auto* flight = Copy<GenericRewardHelper>(scenes::LIFE_FLIGHT_TEMPLATE);
    engine::GameObject* prize = engine::GameObject::Create("Prize", flight->transform()->parent());
    prize->transform()->SetPosition({380, 420, 0});
    // Starting at a thousandth of its size makes the growth during the carry measurable.
    prize->transform()->SetLocalScale(Vector3::one() * 0.001f);
    bool completed = false;
    flight->InitExisting(prize->transform(), false, {360, 400, 0}, {600, 1180, 0}, MiddlePoint::MANUAL, 0,
                         [&] { completed = true; });
    EXPECT_EQ(prize->transform()->parent(), flight->rewardObj->parent()) << "beside the moving part";
    // The prize takes the place of the template's own icons, so these are switched off as soon as
    // the carry is set up.
    for (auto& icon : flight->spriteObjects) EXPECT_FALSE(icon->gameObject()->activeSelf());
    EXPECT_TRUE(InputOn());
    // Half-way along the curve it has grown part of the way, keeping its offset.
    FineUntil([&] { return prize->transform()->localScale().x > 0.4f; });
    // The wait stops at the first frame above 0.4. A prize that jumped straight to full size would
    // read 1 here and fail.
    EXPECT_LT(prize->transform()->localScale().x, 0.7f);
    // The prize began 20 right of and 20 above the start point, a distance of about 28.3, and must
    // keep it while both move.
    EXPECT_NEAR(Vector3::Distance(prize->transform()->position(), flight->rewardObj->position()),
                Vector3::Distance({380, 420, 0}, {360, 400, 0}), 0.01f);
    FineUntil([&] { return !prize->activeSelf(); });
    EXPECT_EQ(prize->transform()->localScale(), Vector3::one());
    EXPECT_FALSE(prize->activeSelf());
    FineUntil([&] { return completed; });
    EXPECT_TRUE(completed);
}

TEST_F(RewardFlightTest, ATemplateWithoutTheAskedPointFliesThroughTheMiddle) {
    auto* flight = Copy<GenericRewardHelper>(scenes::STARS_FLIGHT_TEMPLATE);
    // Two entries leave none for MANUAL, so the control point falls back to the middle of the
    // path: half of (400, 800) from the origin is (200, 400).
    flight->middlePoints.resize(2);
    flight->Init(false, {0, 0, 0}, {400, 800, 0}, MiddlePoint::MANUAL, 0, {});
    EXPECT_EQ(flight->middlePos, (Vector3{200, 400, 0}));
    EXPECT_TRUE(Logged("lacks its control point"));
}

}  // namespace
