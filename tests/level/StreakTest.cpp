// The hitting streak, the combo and the compliment each match earns.
#include <gtest/gtest.h>

#include <optional>

#include "core/Compliment.h"
#include "core/SoundManager.h"
#include "engine/GameObject.h"
#include "level/MainController.h"
#include "sdk/Haptics.h"
#include "tests/chain/ChainFixture.h"

namespace {
using C = Compliment::Type;
using T = Sphere::Type;

// ChooseCompliment takes n, the balls in the match, and s, the streak including that match. Rows
// are tried in order, so 7 balls at streak 5 earn GoodJob with 500 and not Great with 2000. A
// result may have a type without a sound or bonus, as 4 balls at streak 4 do, or be absent, as for
// 3 balls at streak 2.
TEST(ComplimentTable, TheFirstRowThatHoldsDecides) {
    struct Row {
        int n, s;
        std::optional<C> type;
        std::optional<Sounds> sound;
        int bonus;
    };
    const Row rows[] = {
        {7, 5, C::GoodJob, Sounds::COMPLIMENT_GOODJOB, 500},  // the 5-row comes before the 7-row
        {5, 1, C::GoodJob, Sounds::COMPLIMENT_GOODJOB, 500},
        {3, 6, C::Welldone, Sounds::COMPLIMENT_WELLDONE, 1000},
        {6, 9, C::Welldone, Sounds::COMPLIMENT_WELLDONE, 1000},
        {7, 1, C::Great, Sounds::COMPLIMENT_GREAT, 2000},
        {3, 8, C::Excellent, Sounds::COMPLIMENT_EXCELLENT, 4000},
        {9, 1, C::Awesome, Sounds::COMPLIMENT_AWESOME, 8000},
        {3, 12, C::Awesome, Sounds::COMPLIMENT_AWESOME, 8000},
        {4, 4, C::Fourhit, std::nullopt, 0},
        {3, 3, C::Threehit, std::nullopt, 0},
        {3, 2, std::nullopt, std::nullopt, 0},
        {4, 1, std::nullopt, std::nullopt, 0},
    };
    for (const Row& r : rows) {
        auto choice = MainController::ChooseCompliment(r.n, r.s);
        const std::string what = "n " + std::to_string(r.n) + " s " + std::to_string(r.s);
        ASSERT_EQ(choice.has_value(), r.type.has_value()) << what;
        // Rows that expect no compliment end here, since there is nothing to dereference.
        if (!choice) continue;
        EXPECT_EQ(choice->type, *r.type) << what;
        EXPECT_EQ(choice->sound, r.sound) << what;
        EXPECT_EQ(choice->bonusScore, r.bonus) << what;
    }
}

// Gives the main controller a Compliment holder with seven hidden texts, one for each type, so
// that a test can see which one a match switched on. The base SetUp has to run first, because main
// is used here.
class StreakTest : public ChainTest {
protected:
    void SetUp() override {
        ChainTest::SetUp();
        chain = QuietChain(fixture::Straight());
        auto* holder = engine::GameObject::Create("Compliments")->AddComponent<Compliment>();
        // The position in this list is the numeric value of Compliment::Type, which is how Shown
        // finds a text. A new type needs another text here, or Shown would index past the end.
        for (int i = 0; i < 7; ++i) {
            engine::GameObject* text = engine::GameObject::Create("Compliment", holder->transform());
            text->SetActive(false);
            holder->compliments.push_back(text);
        }
        main->compliment = holder;
    }
    // A match of n balls placed for it.
    void Match(int n) {
        std::vector<T> kinds(static_cast<size_t>(n), T::Sphere1);
        // Calls GiveCompliment directly with freshly placed balls, so no shot has to fly and hit.
        // Each call counts as one match for both the streak and the combo.
        main->GiveCompliment(Place(chain, kinds, 10, 0));
    }
    bool Shown(C type) const { return main->compliment->compliments[static_cast<size_t>(type)]->activeSelf(); }

    SphereController* chain = nullptr;
};

TEST_F(StreakTest, AShotAfterAShotThatMatchedNothingBreaksTheStreakAndEveryShotResetsTheCombo) {
    main->OnCannonShoot();  // the level's first shot is no miss
    Match(3);
    EXPECT_EQ(main->numContinuousExplode, 1);
    Step();
    main->OnCannonShoot();
    Match(3);
    // The combo counts matches since the last shot and reaches 2, while the streak runs across
    // shots and reaches 1 + 2 = 3. Three balls at streak 3 then show Threehit.
    Match(3);  // a chained match after the same shot
    EXPECT_EQ(main->combo, 2);
    EXPECT_EQ(main->numContinuousExplode, 3);
    EXPECT_TRUE(Shown(C::Threehit));
    Step();
    main->OnCannonShoot();
    EXPECT_EQ(main->combo, 0);
    EXPECT_EQ(main->numContinuousExplode, 3) << "the shot before matched";
    Step();
    // A miss is noticed one shot late: a shot cannot know its own outcome when fired, so the next
    // shot finds that no match came in between and clears the streak.
    main->OnCannonShoot();  // the shot before matched nothing
    EXPECT_EQ(main->numContinuousExplode, 0);
    main->numContinuousExplode = 7;
    main->BreakContinuousExplode();
    EXPECT_EQ(main->numContinuousExplode, 0);
}

TEST_F(StreakTest, TheFifthMatchOfAStreakShowsGoodJobWithItsSoundScoreAndHaptics) {
    // The match itself raises the streak before the compliment is chosen, so 4 becomes 5 and the
    // GoodJob row applies.
    main->numContinuousExplode = 4;
    const int scoreBefore = main->score;
    SoundManager::ClearRequests();
    // Haptics must be on for the effect to be recorded, and the list is cleared so that exactly
    // one entry can be expected.
    sdk::Haptics::SetHapticsActive(true);
    sdk::Haptics::ClearPlayed();
    Match(7);
    EXPECT_TRUE(Shown(C::GoodJob));
    EXPECT_FALSE(Shown(C::Great));
    EXPECT_EQ(main->score, scoreBefore + 500);
    EXPECT_EQ(main->complimentsGiven, 1);
    ASSERT_FALSE(SoundManager::Requests().empty());
    EXPECT_EQ(SoundManager::Requests().back().sound, Sounds::COMPLIMENT_GOODJOB);
    ASSERT_EQ(sdk::Haptics::Played().size(), 1u);
    EXPECT_EQ(sdk::Haptics::Played()[0], sdk::Haptics::Preset::RigidImpact);

    // A streak-only compliment: no sound, no score.
    main->numContinuousExplode = 2;
    SoundManager::ClearRequests();
    Match(3);
    EXPECT_TRUE(Shown(C::Threehit));
    EXPECT_EQ(main->score, scoreBefore + 500);
    EXPECT_TRUE(SoundManager::Requests().empty());
}

}  // namespace
