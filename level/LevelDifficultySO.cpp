/*
 * Loads the difficulty asset: the colours and sprites of the level tags, one row per level and the
 * step lists. Read fills the fields by name, and ForLevel then finds a level's row by its position
 * in the table, not by the number stored in it. The listing commands do the reverse and print the
 * stored number, so the rows have to be numbered for their output to make sense.
 */
#include "level/LevelDifficultySO.h"

#include <fmt/format.h>

#include "engine/DataAssetReader.h"
#include "engine/Log.h"
#include "engine/Resources.h"

void LevelDifficulty::Read(engine::DataAssetReader& reader) {
    reader.Field("name", name);
    reader.Field("levelNumber", levelNumber);
    // The key must match the saved tables letter for letter, so the spelling can't be changed here
    // alone.
    reader.Field("levelDiffculty", levelDiffculty);
    reader.Field("helpfulBoosters", helpfulBoosters);
}

namespace {

// A colour is written [r, g, b] or [r, g, b, a].
void ReadColor(engine::DataAssetReader& reader, const char* name, engine::Color& out) {
    // Read into a list first, so that a colour of the wrong length leaves the default in `out`
    // untouched. [0.2, 0.4, 0.6] gives an opaque colour with alpha 1, while a list of two numbers
    // changes nothing.
    std::vector<float> c;
    reader.Field(name, c);
    if (c.size() == 3 || c.size() == 4) out = {c[0], c[1], c[2], c.size() == 4 ? c[3] : 1.0f};
}

}  // namespace

LevelDifficultySO* LevelDifficultySO::Get() {
    return engine::Resources::Load<LevelDifficultySO>(ASSET_PATH);
}

// Called from the template At in the header, which this keeps free of the formatting and logging
// includes.
void LevelDifficultySO::LogMissingEntry(const char* listName, int index, size_t size) {
    engine::Log::Warning(fmt::format("[diff] {} has no entry {} (it holds {}); that change is skipped",
                                     listName, index, size));
}

const LevelDifficulty* LevelDifficultySO::ForLevel(int levelNumber) const {
    // Level 1 is row 0. Level 0 gives -1 and returns null, as does level 51 in a table of 50 rows,
    // so callers must check the result.
    int i = levelNumber - 1;
    if (i < 0 || i >= static_cast<int>(levelsDifficulty.size())) return nullptr;
    return &levelsDifficulty[static_cast<size_t>(i)];
}

void LevelDifficultySO::AddLevelNumbersToList() {
    for (size_t i = 0; i < levelsDifficulty.size(); ++i) {
        // The position decides: whatever number and name a row had are overwritten, so a row
        // inserted in the middle shifts the numbers of all rows after it.
        levelsDifficulty[i].levelNumber = static_cast<int>(i) + 1;
        levelsDifficulty[i].name = fmt::format("Level {}", i + 1);
    }
}

void LevelDifficultySO::ListLevels(LevelDifficulty::LevelDiffcultyEnum tag, const char* what) const {
    int count = 0;
    // One hard row numbered 7 logs "[diff] hard level: 7" and then "[diff] hard levels: 1"; with
    // no match the total still appears, as 0.
    for (const auto& row : levelsDifficulty)
        if (row.levelDiffculty == tag) {
            engine::Log::Info(fmt::format("[diff] {} level: {}", what, row.levelNumber));
            ++count;
        }
    engine::Log::Info(fmt::format("[diff] {} levels: {}", what, count));
}

void LevelDifficultySO::ListHardLevels() const {
    ListLevels(LevelDifficulty::LevelDiffcultyEnum::Hard, "hard");
}
void LevelDifficultySO::ListUltraHardLevels() const {
    ListLevels(LevelDifficulty::LevelDiffcultyEnum::UltraHard, "ultra hard");
}
void LevelDifficultySO::ListBossLevels() const {
    ListLevels(LevelDifficulty::LevelDiffcultyEnum::Boss, "boss");
}

void LevelDifficultySO::Read(engine::DataAssetReader& reader) {
    ReadColor(reader, "hardColorHeader", hardColorHeader);
    ReadColor(reader, "hardColorX", hardColorX);
    ReadColor(reader, "headerOutlineColorHard", headerOutlineColorHard);
    ReadColor(reader, "ultraHardColorHeader", ultraHardColorHeader);
    ReadColor(reader, "ultraHardColorX", ultraHardColorX);
    ReadColor(reader, "headerOutlineColorUltraHard", headerOutlineColorUltraHard);
    ReadColor(reader, "bossColorHeader", bossColorHeader);
    ReadColor(reader, "bossColorX", bossColorX);
    ReadColor(reader, "headerOutlineColorBoss", headerOutlineColorBoss);
    ReadColor(reader, "bonusColorHeader", bonusColorHeader);
    ReadColor(reader, "bonusColorX", bonusColorX);
    ReadColor(reader, "headerOutlineColorBonus", headerOutlineColorBonus);
    ReadColor(reader, "hardShadowTextColor", hardShadowTextColor);
    ReadColor(reader, "hardOutlineTextColor", hardOutlineTextColor);
    ReadColor(reader, "ultraHardShadowTextColor", ultraHardShadowTextColor);
    ReadColor(reader, "ultraHardOutlineTextColor", ultraHardOutlineTextColor);
    ReadColor(reader, "bonusShadowTextColor", bonusShadowTextColor);
    ReadColor(reader, "bonusOutlineTextColor", bonusOutlineTextColor);
    ReadColor(reader, "bossShadowTextColor", bossShadowTextColor);
    ReadColor(reader, "bossOutlineTextColor", bossOutlineTextColor);
    reader.Field("buttonSpriteHard", buttonSpriteHard);
    reader.Field("buttonSpriteUltraHard", buttonSpriteUltraHard);
    reader.Field("buttonSpriteBonus", buttonSpriteBonus);
    reader.Field("levelsDifficulty", levelsDifficulty);
    reader.Field("DifficultyStartsOnLvl", DifficultyStartsOnLvl);
    reader.Field("minSpeedOnLvl", minSpeedOnLvl);
    reader.Field("maxSpeedOnLvl", maxSpeedOnLvl);
    // The lengths of the step lists are not checked here. Code that applies a step has to go
    // through At, which returns null for step 6 (index 5) of a list with five entries.
    reader.Field("speedLevelMultiplier", speedLevelMultiplier);
    reader.Field("numberOfMovesToAdd", numberOfMovesToAdd);
    reader.Field("frequencyOfPowerOnBallsToAdd", frequencyOfPowerOnBallsToAdd);
    reader.Field("pointsOfPowerOnBallsToAdd", pointsOfPowerOnBallsToAdd);
    reader.Field("healthBossToAdd", healthBossToAdd);
    reader.Field("frequencyOfPowerBossToAdd", frequencyOfPowerBossToAdd);
    reader.Field("blinkBossToAdd", blinkBossToAdd);
    reader.Field("colorChangeTimeToAdd", colorChangeTimeToAdd);
    reader.Field("dracarisType", dracarisType);
}
