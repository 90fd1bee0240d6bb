#pragma once
// The map's button for the next level: the unlock level's number, styled by the
// difficulty of the level it will play, and the tap that opens the level-start
// popup. Past the last designed level the player keeps advancing in number but
// plays a designed level drawn from a range (the replay level): a new one after
// each win, never the one before, the same one after a loss or a plain return.
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "level/LevelDifficulty.h"

class LevelDifficultySO;

namespace engine {
class Image;
class Text;
}  // namespace engine

class LevelButton : public engine::Behaviour {
public:
    static constexpr const char* UNLIMITED_LEVEL_INDEX_KEY = "UnlimitedLevelIndex";
    static constexpr const char* LEVEL_START_POPUP = "MissionsBoostersPopup";
    static constexpr const char* IDLE_GLOW_STATE = "IdleGlow";
    static constexpr const char* CLICK_STATE = "Click";
    static constexpr int LAST_GLOWING_LEVEL = 5;
    // Where the badge and the level text sit on a styled button.
    static constexpr engine::Vector2 BADGE_POSITION{0, 25};
    static constexpr float LEVEL_TEXT_Y = -0.6f;
    static constexpr float LEVEL_TEXT_Y_HARD_DESIGNED = -2.8f;

    LevelDifficultySO* levelDifficulty = nullptr;
    engine::Ref<engine::Image> levelButtonImage;
    engine::Ref<engine::Text> additionalLevelText;
    engine::Ref<engine::Text> levelText;
    int level = 0;

    // True when `level` plays a replay level instead of itself.
    static bool PlaysReplayLevel(int level);
    // The replay rule on entry to the map for `level`: draws, keeps or restores
    // the replay level, stores it and flushes. Nothing below the threshold.
    static void ChooseReplayLevel(int level);
    // A new replay level, other than the stored one, stored and flushed.
    static void DrawNewReplayLevel();
    // The difficulty row that styles `level`: the replay level's past the threshold.
    static const LevelDifficulty* DifficultyFor(const LevelDifficultySO* table, int level);
    // Styles every level button of the scene again (the replay level was drawn anew).
    static void RefreshAll();

    void OnClick();
    void LocalizeOnLanguageChange();
    void SetUpLevelButtonDifficulty(int levelNumber);
    void SetUpMissionPopUp() {}

    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    void PlayOnFirstChild(const char* state);
    void GlowIfEarly();
    // The key of the badge a difficulty gives on this button; null when unstyled.
    static const char* BadgeKey(LevelDifficulty::LevelDiffcultyEnum difficulty, bool replay);
    void CapturePlainLook();
    void RestoreLook();

    // The unstyled look, put back before a new styling.
    struct Look {
        std::string sprite;
        engine::Vector2 levelTextPosition;
        engine::Color shadows[2], outlines[2];  // the badge's, the level text's
        bool captured = false;
    } plain_;
    engine::ScopedConnection languageChanged_;
};
