/*
 * Picks the level that the map's button really plays and dresses the button to match. Start reads
 * the unlock level, settles the replay level and then styles, in that order, because the styling
 * looks up the difficulty through Replay::randomLvl. That number is shared static state, mirrored
 * in the preferences so that it survives a restart. The first styling records the plain look, and
 * each styling restores it before adding a badge and colours. A tap passes the button's level to
 * LevelController and opens the level-start popup.
 */
#include "screens/LevelButton.h"

#include <string>

#include "core/ButtonLanguageSelect.h"
#include "core/LanguageHelper.h"
#include "core/SoundManager.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/LevelController.h"
#include "level/LevelDifficultySO.h"
#include "progression/EventMissionsControllerGameplay.h"
#include "screens/MenuManager.h"

using Difficulty = LevelDifficulty::LevelDiffcultyEnum;
using Replay = EventMissionsControllerGameplay;

namespace {

// The number goes in after translation, so a translation must keep the "###" mark; one without it
// shows no number.
std::string LevelTitle(int level) {
    std::string text = LanguageHelper::GetTranslation("Level ###");
    const auto at = text.find("###");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(level));
    return text;
}

// The text's shadow proper (an outline is a shadow too) and its outline.
engine::Shadow* ShadowOf(engine::Text* text) {
    if (!text) return nullptr;
    for (engine::Shadow* s : text->gameObject()->GetComponents<engine::Shadow>())
        if (!dynamic_cast<engine::Outline*>(s)) return s;
    return nullptr;
}
engine::Outline* OutlineOf(engine::Text* text) {
    return text ? text->gameObject()->GetComponent<engine::Outline>() : nullptr;
}

struct TextColours {
    engine::Color shadow, outline;
};

TextColours ColoursOf(const LevelDifficultySO& t, Difficulty d) {
    switch (d) {
        case Difficulty::Hard:
            return {t.hardShadowTextColor, t.hardOutlineTextColor};
        case Difficulty::UltraHard:
            return {t.ultraHardShadowTextColor, t.ultraHardOutlineTextColor};
        case Difficulty::Bonus:
            return {t.bonusShadowTextColor, t.bonusOutlineTextColor};
        case Difficulty::Boss:
            return {t.bossShadowTextColor, t.bossOutlineTextColor};
        case Difficulty::Normal:
            break;
    }
    return {};
}

// One draw of the replay range (its upper end excluded).
int DrawReplay() {
    return engine::Random::Range(Replay::minRandomLevel, Replay::maxRandomLevel);
}

// Draws until the value differs from `other`; a range of one value cannot, and keeps it.
int DrawOtherThan(int other) {
    // The upper end is excluded, so a range of 10 to 11 yields only 10; without this test the loop
    // below would never end when the stored level is 10.
    if (Replay::maxRandomLevel - Replay::minRandomLevel <= 1) return DrawReplay();
    int drawn = DrawReplay();
    while (drawn == other)
        drawn = DrawReplay();
    return drawn;
}

void StoreReplay() {
    engine::PlayerPrefs::SetInt(LevelButton::UNLIMITED_LEVEL_INDEX_KEY, Replay::randomLvl);
    engine::PlayerPrefs::Save();
}

}  // namespace

bool LevelButton::PlaysReplayLevel(int level) {
    // The threshold level itself still plays as designed: with a threshold of 100, level 100 is
    // its own and 101 is a replay.
    return level > Replay::fromWhichLevelToLoadRandomLevels;
}

void LevelButton::ChooseReplayLevel(int level) {
    if (!PlaysReplayLevel(level)) return;
    // With canAddToTarget set, a level other than the stored one is drawn. Otherwise the stored
    // one is taken up again, so the player meets the same level as before, and with nothing stored
    // yet a plain draw will do.
    if (Replay::canAddToTarget)
        Replay::randomLvl = DrawOtherThan(engine::PlayerPrefs::GetInt(UNLIMITED_LEVEL_INDEX_KEY, 0));
    else if (engine::PlayerPrefs::HasKey(UNLIMITED_LEVEL_INDEX_KEY))
        Replay::randomLvl = engine::PlayerPrefs::GetInt(UNLIMITED_LEVEL_INDEX_KEY, 0);
    else
        Replay::randomLvl = DrawReplay();
    StoreReplay();
}

void LevelButton::DrawNewReplayLevel() {
    Replay::randomLvl = DrawOtherThan(engine::PlayerPrefs::GetInt(UNLIMITED_LEVEL_INDEX_KEY, 0));
    StoreReplay();
}

const LevelDifficulty* LevelButton::DifficultyFor(const LevelDifficultySO* table, int level) {
    if (!table) return nullptr;
    // Past the threshold this reads Replay::randomLvl, so ChooseReplayLevel or DrawNewReplayLevel
    // must have run first.
    return table->ForLevel(PlaysReplayLevel(level) ? Replay::randomLvl : level);
}

// Each button is restyled from its own level number, which stays the same; what changes is the
// replay level behind it.
void LevelButton::RefreshAll() {
    for (LevelButton* b : engine::FindObjectsOfType<LevelButton>(true))
        b->SetUpLevelButtonDifficulty(b->level);
}

const char* LevelButton::BadgeKey(Difficulty difficulty, bool replay) {
    switch (difficulty) {
        case Difficulty::Hard:
            return "Hard";
        case Difficulty::UltraHard:
            return "Ultra Hard";
        case Difficulty::Bonus:
            // A bonus level met as a replay gets no key, and SetUpLevelButtonDifficulty then
            // leaves the button plain.
            return replay ? nullptr : "Bonus";
        case Difficulty::Boss:
            return "Boss";
        case Difficulty::Normal:
            break;
    }
    return nullptr;
}

void LevelButton::Awake() {
    if (!levelDifficulty) levelDifficulty = LevelDifficultySO::Get();
    languageChanged_ =
        ButtonLanguageSelect::OnLanguageChanged.Connect(this, [this](const std::string&) { LocalizeOnLanguageChange(); });
}

// Runs once, before the first styling; a later run would take a styled button's look for the plain
// one.
void LevelButton::CapturePlainLook() {
    if (engine::Image* image = levelButtonImage.get()) plain_.sprite = image->sprite;
    if (engine::Text* t = levelText.get())
        plain_.levelTextPosition = engine::RectTransform::Of(t->gameObject())->anchoredPosition();
    engine::Text* texts[2] = {additionalLevelText.get(), levelText.get()};
    for (int i = 0; i < 2; ++i) {
        if (engine::Shadow* s = ShadowOf(texts[i])) plain_.shadows[i] = s->effectColor;
        if (engine::Outline* o = OutlineOf(texts[i])) plain_.outlines[i] = o->effectColor;
    }
    plain_.captured = true;
}

void LevelButton::OnEnable() {
    GlowIfEarly();
}

void LevelButton::Start() {
    level = LevelController::GetUnlockLevel();
    GlowIfEarly();
    ChooseReplayLevel(level);
    SetUpLevelButtonDifficulty(level);
}

void LevelButton::GlowIfEarly() {
    // Before Start, `level` is not known yet; Start glows then.
    if (level > 0 && level <= LAST_GLOWING_LEVEL) PlayOnFirstChild(IDLE_GLOW_STATE);
}

// Does nothing when the button has no child or its first child has no Animator, so a tap on such a
// button still opens the popup.
void LevelButton::PlayOnFirstChild(const char* state) {
    if (transform()->childCount() == 0) return;
    if (auto* animator = transform()->GetChild(0)->gameObject()->GetComponent<engine::Animator>())
        animator->Play(state);
}

void LevelButton::OnClick() {
    // Set before the popup opens, so that a popup asking LevelController for the current level
    // gets this button's.
    LevelController::SetCurrentLevel(level);
    PlayOnFirstChild(CLICK_STATE);
    SoundManager::PlaySound(Sounds::BUTTON_CLICK);
    if (MenuManager* menus = MenuManager::Instance()) menus->OpenPopUpMenu(LEVEL_START_POPUP);
}

void LevelButton::RestoreLook() {
    // A button styled before (the replay level drawn anew) starts from its plain look.
    if (!plain_.captured) return;
    if (engine::Image* image = levelButtonImage.get()) image->sprite = plain_.sprite;
    if (engine::Text* badge = additionalLevelText.get()) badge->gameObject()->SetActive(false);
    if (engine::Text* t = levelText.get())
        engine::RectTransform::Of(t->gameObject())->SetAnchoredPosition(plain_.levelTextPosition);
    engine::Text* texts[2] = {additionalLevelText.get(), levelText.get()};
    for (int i = 0; i < 2; ++i) {
        if (engine::Shadow* s = ShadowOf(texts[i])) s->effectColor = plain_.shadows[i];
        if (engine::Outline* o = OutlineOf(texts[i])) o->effectColor = plain_.outlines[i];
    }
}

void LevelButton::SetUpLevelButtonDifficulty(int levelNumber) {
    if (!plain_.captured) CapturePlainLook();
    if (engine::Text* t = levelText.get()) t->text = LevelTitle(levelNumber);
    const LevelDifficulty* row = DifficultyFor(levelDifficulty, levelNumber);
    // Comes before the early returns: a button styled for a hard replay level whose new draw is a
    // normal one must lose its badge and colours even though nothing replaces them.
    RestoreLook();
    if (!row || !levelDifficulty) return;
    const bool replay = PlaysReplayLevel(levelNumber);
    const char* key = BadgeKey(row->levelDiffculty, replay);
    if (!key) return;

    const LevelDifficultySO& table = *levelDifficulty;
    if (engine::Image* image = levelButtonImage.get()) {
        // Boss borrows the hard sprite but has its own text colours, which ColoursOf supplies.
        // Normal never gets here, as it has no key.
        switch (row->levelDiffculty) {
            case Difficulty::UltraHard:
                image->sprite = table.buttonSpriteUltraHard;
                break;
            case Difficulty::Bonus:
                image->sprite = table.buttonSpriteBonus;
                break;
            default:  // hard and boss
                image->sprite = table.buttonSpriteHard;
                break;
        }
    }
    const TextColours colours = ColoursOf(table, row->levelDiffculty);
    engine::Text* badge = additionalLevelText.get();
    engine::Text* text = levelText.get();
    if (badge) {
        badge->gameObject()->SetActive(true);
        badge->text = LanguageHelper::GetTranslation(key);
        engine::RectTransform::Of(badge->gameObject())->SetAnchoredPosition(BADGE_POSITION);
    }
    // ShadowOf and OutlineOf accept null, so a missing badge or level text is passed over.
    for (engine::Text* t : {badge, text}) {
        if (engine::Shadow* s = ShadowOf(t)) s->effectColor = colours.shadow;
        if (engine::Outline* o = OutlineOf(t)) o->effectColor = colours.outline;
    }
    // A designed hard level sits its number lower than every other styled button.
    const float y = row->levelDiffculty == Difficulty::Hard && !replay ? LEVEL_TEXT_Y_HARD_DESIGNED : LEVEL_TEXT_Y;
    // A hard level played as designed gets -2.8; the same difficulty met as a replay gets -0.6,
    // like ultra hard, bonus and boss.
    if (text) engine::RectTransform::Of(text->gameObject())->SetAnchoredPosition({0, y});
}

// Rewrites words only; the sprite, the colours and the badge's visibility stay as the last styling
// left them. A difficulty without a key leaves the badge text untouched.
void LevelButton::LocalizeOnLanguageChange() {
    const int unlock = LevelController::GetUnlockLevel();
    if (engine::Text* t = levelText.get()) t->text = LevelTitle(unlock);
    const LevelDifficulty* row = DifficultyFor(levelDifficulty, unlock);
    if (!row) return;
    if (const char* key = BadgeKey(row->levelDiffculty, PlaysReplayLevel(unlock)))
        if (engine::Text* badge = additionalLevelText.get()) badge->text = LanguageHelper::GetTranslation(key);
}
