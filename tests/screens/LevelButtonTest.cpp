// The map's level button: the replay draw past the last designed level, the
// styling by difficulty, the glow of the first levels; and the map controller's
// development controls and per-level hiding.
#include <gtest/gtest.h>

#include <set>

#include "core/FirstSceneController.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/LevelController.h"
#include "level/LevelDifficultySO.h"
#include "progression/EventMissionsControllerGameplay.h"
#include "scenes/LevelStartObjects.h"
#include "scenes/UiParts.h"
#include "screens/LevelButton.h"
#include "screens/MapController.h"
#include "tests/support/TestWorld.h"

namespace {

using Difficulty = LevelDifficulty::LevelDiffcultyEnum;
using Replay = EventMissionsControllerGameplay;
constexpr const char* KEY = LevelButton::UNLIMITED_LEVEL_INDEX_KEY;

class LevelButtonTest : public TestWorld {
protected:
    // The replay level and the win flag are static, so TearDown puts the same values back for
    // later tests. Level n sits at index n - 1 of the table, for 1 to 100.
    void SetUp() override {
        TestWorld::SetUp();
        Replay::canAddToTarget = false;
        Replay::randomLvl = 42;
        table.levelsDifficulty.resize(100);
        for (int n = 1; n <= 100; ++n) table.levelsDifficulty[static_cast<size_t>(n - 1)].levelNumber = n;
    }
    void TearDown() override {
        Replay::canAddToTarget = false;
        Replay::randomLvl = 42;
        TestWorld::TearDown();
    }
    void Tag(int level, Difficulty d) { table.levelsDifficulty[static_cast<size_t>(level - 1)].levelDiffculty = d; }
    // The test's own table replaces whatever the builder wired, before a frame has run on the
    // button.
    LevelButton* MakeButton() {
        engine::GameObject* canvas = scenes::ScreenCanvas("Canvas", 0);
        LevelButton* b = scenes::BuildLevelButton(canvas->transform());
        b->levelDifficulty = &table;
        return b;
    }
    // Outline derives from Shadow, so asking for shadows finds outlines too; the cast skips them
    // and leaves the plain drop shadow. With none, the default colour comes back.
    static engine::Color ShadowColour(engine::Text* t) {
        for (auto* s : t->gameObject()->GetComponents<engine::Shadow>())
            if (!dynamic_cast<engine::Outline*>(s)) return s->effectColor;
        return {};
    }
    static engine::Vector2 At(engine::Component* c) {
        return engine::RectTransform::Of(c->gameObject())->anchoredPosition();
    }
    LevelDifficultySO table;
};

// ChooseReplayLevel changes nothing up to the last designed level, 100. Past it, a level from 40
// to 99 is drawn after a win or when none is stored, and written to the preferences; after a loss
// the stored 55 is reused, so the player meets the same level again.
TEST_F(LevelButtonTest, TheReplayLevelIsNewAfterAWinKeptAfterALossAndDrawnWhenNoneIsStored) {
    struct Case {
        const char* name;
        int level;
        bool won;
        int stored;  // -1: none
    };
    const Case cases[] = {
        {"a designed level draws nothing", 100, true, 55},
        {"a win draws anew", 150, true, 55},
        {"a loss keeps the stored one", 150, false, 55},
        {"nothing stored draws", 101, false, -1},
        {"a win with nothing stored draws", 101, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PlayerPrefs::DeleteAll();
        if (c.stored >= 0) engine::PlayerPrefs::SetInt(KEY, c.stored);
        Replay::randomLvl = 42;
        Replay::canAddToTarget = c.won;
        LevelButton::ChooseReplayLevel(c.level);
        if (c.level <= Replay::fromWhichLevelToLoadRandomLevels) {
            EXPECT_EQ(Replay::randomLvl, 42);
            EXPECT_EQ(engine::PlayerPrefs::GetInt(KEY, -1), c.stored);
            continue;
        }
        if (!c.won && c.stored >= 0) {
            EXPECT_EQ(Replay::randomLvl, c.stored);
        } else {
            // With nothing stored this compares with -1 and holds for any draw in range; after a
            // win it demands something other than 55.
            EXPECT_NE(Replay::randomLvl, c.stored);
        }
        EXPECT_GE(Replay::randomLvl, 40);
        EXPECT_LE(Replay::randomLvl, 99);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(KEY, -1), Replay::randomLvl) << "stored";
    }
}

TEST_F(LevelButtonTest, WinAfterWinTheDrawCoversFortyToNinetyNineAndNeverRepeatsTheLastOne) {
    engine::Random::InitState(2026);
    Replay::canAddToTarget = true;
    std::set<int> seen;
    // The default of 0 lies outside 40 to 99, so the first draw passes whatever it is.
    int last = engine::PlayerPrefs::GetInt(KEY, 0);
    for (int i = 0; i < 400; ++i) {
        LevelButton::ChooseReplayLevel(150);
        ASSERT_NE(Replay::randomLvl, last);
        last = Replay::randomLvl;
        seen.insert(last);
    }
    // 60 levels can come up; 400 draws should show more than 55 of them, both ends included.
    EXPECT_GT(seen.size(), 55u);
    EXPECT_EQ(*seen.begin(), 40);
    EXPECT_EQ(*seen.rbegin(), 99);
    // The same seed draws the same levels.
    engine::Random::InitState(2026);
    // The stored level is barred from the next draw, so equal seeds promise equal levels only from
    // an equal store; wiping it puts both runs on the same footing.
    engine::PlayerPrefs::DeleteAll();
    LevelButton::ChooseReplayLevel(150);
    const int first = Replay::randomLvl;
    engine::Random::InitState(2026);
    engine::PlayerPrefs::DeleteAll();
    LevelButton::ChooseReplayLevel(150);
    EXPECT_EQ(Replay::randomLvl, first);
}

TEST_F(LevelButtonTest, TheButtonIsStyledByTheLevelItPlaysAndShowsTheUnlockLevel) {
    // Up to level 100 the look comes from the level's own entry, beyond it from the entry of the
    // replay level. 20 and 62 are both Bonus to show the difference: 20 played as itself gets the
    // bonus look, 62 as a replay stays plain.
    Tag(100, Difficulty::Hard);
    Tag(60, Difficulty::Boss);
    Tag(61, Difficulty::Hard);
    Tag(62, Difficulty::Bonus);
    Tag(20, Difficulty::Bonus);
    Tag(21, Difficulty::UltraHard);
    Tag(99, Difficulty::Normal);
    struct Case {
        int level, replay;
        const char* sprite;
        const char* badge;  // null: no badge
        float textY;
        engine::Color shadow;
    };
    const LevelDifficultySO& t = table;
    const Case cases[] = {
        {100, 42, "LevelButtonHard", "Hard", -2.8f, t.hardShadowTextColor},      // from entry 99
        {101, 60, "LevelButtonHard", "Boss", -0.6f, t.bossShadowTextColor},      // from the replay entry
        {130, 61, "LevelButtonHard", "Hard", -0.6f, t.hardShadowTextColor},      // a hard replay sits higher
        {102, 62, "UI/LevelButton", nullptr, 0, {}},                             // no bonus look on a replay
        {20, 42, "LevelButtonBonus", "Bonus", -0.6f, t.bonusShadowTextColor},
        {21, 42, "LevelButtonUltraHard", "Ultra Hard", -0.6f, t.ultraHardShadowTextColor},
        {101, 99, "UI/LevelButton", nullptr, 0, {}},
    };
    // One button serves all the cases, so a plain case that follows a styled one shows that the
    // old look is undone; the plain shadow is noted before the first styling.
    LevelButton* b = MakeButton();
    const engine::Color plainShadow = ShadowColour(b->levelText.get());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Replay::randomLvl = c.replay;
        b->SetUpLevelButtonDifficulty(c.level);
        // The label names the level reached, 101 for instance, not the replay level behind it.
        EXPECT_EQ(b->levelText->text, "Level " + std::to_string(c.level));
        EXPECT_EQ(b->levelButtonImage->sprite, c.sprite);
        EXPECT_EQ(b->additionalLevelText->gameObject()->activeSelf(), c.badge != nullptr);
        if (!c.badge) {
            // Put back as it was, though the button was styled before.
            EXPECT_EQ(ShadowColour(b->levelText.get()), plainShadow);
            continue;
        }
        EXPECT_EQ(b->additionalLevelText->text, c.badge);
        EXPECT_EQ(At(b->additionalLevelText.get()), (engine::Vector2{0, 25}));
        EXPECT_EQ(At(b->levelText.get()), (engine::Vector2{0, c.textY}));
        EXPECT_EQ(ShadowColour(b->levelText.get()), c.shadow);
        EXPECT_EQ(ShadowColour(b->additionalLevelText.get()), c.shadow);
    }
}

// 5 and 6 sit on either side of the glow's limit, and 150 is past the designed levels, where the
// start also draws and stores a replay level.
TEST_F(LevelButtonTest, OnStartTheButtonTakesTheUnlockLevelAndTheFirstFiveGlowAgainOnEachEnable) {
    for (int level : {1, 5, 6, 150}) {
        SCOPED_TRACE(level);
        engine::World::Reset();
        LevelController::SetUnlockLevel(level);
        LevelButton* b = MakeButton();
        Step(2);
        EXPECT_EQ(b->level, level);
        auto* look = b->transform()->GetChild(0)->gameObject()->GetComponent<engine::Animator>();
        const bool glows = look->GetCurrentAnimatorStateInfo(0).IsName("IdleGlow");
        EXPECT_EQ(glows, level <= 5);
        // Playing Idle ends the glow by hand; without it the check after the re-enable could pass
        // on the glow left from the start.
        look->Play("Idle");
        Step();
        b->gameObject()->SetActive(false);
        b->gameObject()->SetActive(true);
        Step();
        EXPECT_EQ(look->GetCurrentAnimatorStateInfo(0).IsName("IdleGlow"), level <= 5) << "after re-enable";
        if (level > 100) {
            EXPECT_EQ(engine::PlayerPrefs::GetInt(KEY, -1), Replay::randomLvl);
        }
    }
}

TEST_F(LevelButtonTest, TheDevelopmentControlsTakeWholeNumbersAndClampTheDifficulty) {
    // Debug mode is on just while the controller is created; being static, it is switched off
    // before the rest of the test.
    FirstSceneController::debugModeEnabled = true;
    auto* map = engine::GameObject::Create("Map")->AddComponent<MapController>();
    map->currentDifficultyLabel = scenes::Label(map->transform(), "Difficulty", "", 20, {10, 10}, {0, 0});
    FirstSceneController::debugModeEnabled = false;
    struct Case {
        const char* text;
        int stored;
    };
    // Whole numbers are clamped to 0 to 6, so 9 becomes 6 and -3 becomes 0. Text that isn't a
    // whole number gives 0; 2.5 isn't cut to 2.
    const Case cases[] = {{"4", 4}, {"9", 6}, {"-3", 0}, {"x", 0}, {"2.5", 0}, {"", 0}, {"6", 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        map->OnManualSetDifficultyInputFieldValueChanged(c.text);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(MapController::DIFFICULTY_KEY, -1), c.stored);
        EXPECT_EQ(map->currentDifficultyLabel->text, std::to_string(c.stored));
    }
    map->OnManualUnlockLevelInputFieldValueChanged("57");
    // Unlike the difficulty, the unlock level ignores bad text: 57a doesn't reset it to 0.
    map->OnManualUnlockLevelInputFieldValueChanged("57a");
    EXPECT_EQ(LevelController::GetUnlockLevel(), 57);
}

// The entry names level 12 alone, so the tree is still there at 13: hiding is a match, not a
// threshold.
TEST_F(LevelButtonTest, AnObjectIsHiddenOnlyAtTheUnlockLevelItsEntryNames) {
    for (int unlock : {11, 12, 13}) {
        SCOPED_TRACE(unlock);
        engine::World::Reset();
        LevelController::SetUnlockLevel(unlock);
        engine::GameObject* tree = engine::GameObject::Create("Tree");
        auto* map = engine::GameObject::Create("Map")->AddComponent<MapController>();
        map->objectsToDisablePerLevel.push_back({12, {engine::Ref<engine::GameObject>(tree)}});
        Step(2);
        EXPECT_EQ(tree->activeSelf(), unlock != 12);
    }
}

}  // namespace
