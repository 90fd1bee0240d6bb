#pragma once
// The dynamic difficulty: the per-level tags the screens show, and the table of
// six steps that scales a level at its start. The step k (1..6) is kept by the
// player across levels: up after a win, down after a final loss or a quit.
// Authored in assets/Difficulty/LevelDifficulty.json; the remote tuning
// replaces everything but the presentation and the per-level tags.
#include <string>
#include <vector>

#include "data/DracarisType.h"
#include "engine/DataAsset.h"
#include "engine/Math.h"
#include "level/LevelDifficulty.h"

class LevelDifficultySO : public engine::DataAsset {
public:
    static constexpr const char* ASSET_PATH = "Difficulty/LevelDifficulty";
    static constexpr int STEPS = 6;

    // Presentation of the level tags (screens).
    engine::Color hardColorHeader{0.93f, 0.45f, 0.18f}, hardColorX{0.80f, 0.32f, 0.10f},
        headerOutlineColorHard{0.55f, 0.20f, 0.05f};
    engine::Color ultraHardColorHeader{0.80f, 0.12f, 0.22f}, ultraHardColorX{0.62f, 0.06f, 0.15f},
        headerOutlineColorUltraHard{0.40f, 0.02f, 0.08f};
    engine::Color bossColorHeader{0.45f, 0.20f, 0.70f}, bossColorX{0.33f, 0.12f, 0.55f},
        headerOutlineColorBoss{0.20f, 0.05f, 0.35f};
    engine::Color bonusColorHeader{0.98f, 0.78f, 0.12f}, bonusColorX{0.90f, 0.62f, 0.05f},
        headerOutlineColorBonus{0.60f, 0.40f, 0.02f};
    engine::Color hardShadowTextColor{0.35f, 0.12f, 0.02f}, hardOutlineTextColor{0.55f, 0.20f, 0.05f};
    engine::Color ultraHardShadowTextColor{0.30f, 0.02f, 0.06f},
        ultraHardOutlineTextColor{0.40f, 0.02f, 0.08f};
    engine::Color bonusShadowTextColor{0.45f, 0.30f, 0.02f}, bonusOutlineTextColor{0.60f, 0.40f, 0.02f};
    engine::Color bossShadowTextColor{0.15f, 0.04f, 0.25f}, bossOutlineTextColor{0.20f, 0.05f, 0.35f};
    std::string buttonSpriteHard = "LevelButtonHard";
    std::string buttonSpriteUltraHard = "LevelButtonUltraHard";
    std::string buttonSpriteBonus = "LevelButtonBonus";

    // Row n - 1 belongs to level n.
    std::vector<LevelDifficulty> levelsDifficulty;

    // The step acts only once the unlocked level is at least this.
    int DifficultyStartsOnLvl = 5;
    float minSpeedOnLvl = 0.3f;
    float maxSpeedOnLvl = 0.9f;

    // Entry k - 1 for step k. The remote tuning may deliver any length; a read
    // outside a list is refused (see At).
    std::vector<float> speedLevelMultiplier{0.80f, 0.90f, 1.00f, 1.06f, 1.12f, 1.18f};
    std::vector<int> numberOfMovesToAdd{6, 4, 2, 0, 0, 0};
    std::vector<float> frequencyOfPowerOnBallsToAdd{-4, -2, 0, 2, 4, 6};
    std::vector<int> pointsOfPowerOnBallsToAdd{3, 2, 1, 0, 0, 0};
    std::vector<int> healthBossToAdd{-2, -1, 0, 1, 2, 3};
    std::vector<float> frequencyOfPowerBossToAdd{2, 1, 0, 0, -1, -2};
    std::vector<float> blinkBossToAdd{1, 0.5f, 0, -0.25f, -0.5f, -0.75f};
    std::vector<float> colorChangeTimeToAdd{1.5f, 1, 0.5f, 0, 0, 0};
    std::vector<DracarisType> dracarisType{DracarisType::ULTRA_FAST, DracarisType::FAST,
                                           DracarisType::NORMAL,     DracarisType::NORMAL_SLOW,
                                           DracarisType::SLOW,       DracarisType::ULTRA_SLOW};

    static inline int minHealthBossValue = 3;
    static inline int maxHealthBossValue = 6;

    // The shared asset (editor defaults when its file is missing or faulty).
    static LevelDifficultySO* Get();

    // Entry `index` of a step list, or nothing (with a "[diff]" log line naming
    // the list) when the list is too short or the index is negative.
    template <class T>
    static const T* At(const std::vector<T>& list, int index, const char* listName) {
        if (index >= 0 && index < static_cast<int>(list.size())) return &list[static_cast<size_t>(index)];
        LogMissingEntry(listName, index, list.size());
        return nullptr;
    }

    // The level's tag row, or nothing past the table.
    const LevelDifficulty* ForLevel(int levelNumber) const;

    // Authoring commands: they only fill names or write log lines.
    void AddLevelNumbersToList();
    void ListHardLevels() const;
    void ListUltraHardLevels() const;
    void ListBossLevels() const;

    void Read(engine::DataAssetReader& reader) override;

private:
    static void LogMissingEntry(const char* listName, int index, size_t size);
    void ListLevels(LevelDifficulty::LevelDiffcultyEnum tag, const char* what) const;
};
