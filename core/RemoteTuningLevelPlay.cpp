// The remote tuning of level play: difficulty tables, the footer power-ups'
// reminders, the power balls and the remote level rows.
#include <fmt/format.h>

#include "core/RemoteConfigDefaultValuesHelper.h"
#include "core/RemoteValueReader.h"
#include "engine/Log.h"
#include "level/FooterBooster.h"
#include "level/LevelDifficultySO.h"
#include "level/PowerOnBallsSO.h"

using H = RemoteConfigDefaultValuesHelper;

namespace {

// Also used with a minus sign, as the lower limit of the signed decimal lists.
constexpr float MAX_SPEED = 100;
constexpr int MAX_OFFSET = 100000;

// The six step entries named base + "-1" .. base + "-6" into positions 0 to 5.
template <class T, class ReadOne>
bool Six(RemoteValueReader& r, const JsonNode* node, std::vector<T>& list, const char* listName, const char* base,
         ReadOne readOne) {
    // Doing nothing once a fault is recorded lets ApplyLevelsDifficulty chain its calls without
    // testing each result.
    if (!r.ok()) return false;
    // The list is filled in place and never grown, so it must already hold all the steps. Entries
    // beyond them stay as they are.
    if (list.size() < LevelDifficultySO::STEPS)
        return r.Fail(node, fmt::format("the receiving list {} has {} entries, fewer than {}", listName, list.size(),
                                        LevelDifficultySO::STEPS));
    // Names count from 1 and positions from 0: with base "Points", "Points-1" goes to position 0
    // and "Points-6" to position 5. A fault at "Points-4" leaves positions 0 to 2 already
    // overwritten.
    for (int i = 0; i < LevelDifficultySO::STEPS; ++i)
        if (!readOne(node, fmt::format("{}-{}", base, i + 1), list[static_cast<size_t>(i)])) return false;
    return true;
}

}  // namespace

bool H::ApplyLevelsDifficulty(RemoteValueReader& r) {
    if (!levelsDifficultyData) return r.Fail(nullptr, "no receiver");
    auto doc = Document(r);
    if (!doc) return false;
    // Everything below writes directly into the shared asset, so a fault part-way leaves a mix of
    // remote and editor values.
    LevelDifficultySO& d = *levelsDifficultyData;
    // The limits are symmetric: an entry may be negative and lower a value as well as raise it.
    auto ints = [&r](const JsonNode* n, const std::string& m, int& out) { return r.Int(n, m, out, -MAX_OFFSET, MAX_OFFSET); };
    // For fields stored as float whose document values must be whole numbers.
    auto wholes = [&r](const JsonNode* n, const std::string& m, float& out) {
        return r.WholeAsFloat(n, m, out, -MAX_OFFSET, MAX_OFFSET);
    };
    auto decimals = [&r](const JsonNode* n, const std::string& m, float& out) {
        return r.Float(n, m, out, -MAX_SPEED, MAX_SPEED);
    };
    auto dragons = [&r](const JsonNode* n, const std::string& m, DracarisType& out) { return r.Dracaris(n, m, out); };

    // The block is found by position, and its sections are again taken by position (1 to 6) while
    // single values are read by name. The order of members in the document therefore matters: one
    // inserted in front would shift every path below.
    const JsonNode* D = r.Path(&*doc, {8, 0});
    r.Int(D, "DifficultyStartsOnLvl", d.DifficultyStartsOnLvl, 1, MAX_OFFSET);
    const JsonNode* speed = r.Path(D, {1, 0});
    r.Float(speed, "minSpeedLevel", d.minSpeedOnLvl, 0.01f, MAX_SPEED);
    // Uses the minimum just read as its floor, so the two reads cannot trade places.
    r.Float(speed, "maxSpeedLevel", d.maxSpeedOnLvl, d.minSpeedOnLvl, MAX_SPEED);
    // Has its own reader because the multipliers must be at least 0.01, while the decimals reader
    // would let zero and negative values through.
    Six(r, speed, d.speedLevelMultiplier, "speedLevelMultiplier", "speedOnLevel",
        [&r](const JsonNode* n, const std::string& m, float& out) { return r.Float(n, m, out, 0.01f, MAX_SPEED); });
    Six(r, r.Path(D, {2, 0}), d.numberOfMovesToAdd, "numberOfMovesToAdd", "NumberOfMoves", ints);
    // Section 3 holds two parts under its first element: part 0 the frequencies, part 1 the
    // points.
    Six(r, r.Path(D, {3, 0, 0, 0}), d.frequencyOfPowerOnBallsToAdd, "frequencyOfPowerOnBallsToAdd", "Frequency", wholes);
    Six(r, r.Path(D, {3, 0, 1, 0}), d.pointsOfPowerOnBallsToAdd, "pointsOfPowerOnBallsToAdd", "Points", ints);
    Six(r, r.Path(D, {4, 0, 0, 0}), d.frequencyOfPowerBossToAdd, "frequencyOfPowerBossToAdd", "FrequencyOfPower", wholes);
    // Section 4 is split the same way into frequency, health and blink time. The health part
    // carries the two limits as well as the six step entries, so its node is kept for both.
    const JsonNode* health = r.Path(D, {4, 0, 1, 0});
    // These limits are static members of the class, unlike the lists, which belong to the asset.
    r.Int(health, "MinHealthValue", LevelDifficultySO::minHealthBossValue, 1, MAX_OFFSET);
    r.Int(health, "MaxHealthValue", LevelDifficultySO::maxHealthBossValue, LevelDifficultySO::minHealthBossValue,
          MAX_OFFSET);
    Six(r, health, d.healthBossToAdd, "healthBossToAdd", "Health", ints);
    Six(r, r.Path(D, {4, 0, 2, 0}), d.blinkBossToAdd, "blinkBossToAdd", "BlinkTime", decimals);
    Six(r, r.Path(D, {5, 0}), d.colorChangeTimeToAdd, "colorChangeTimeToAdd", "ColorChangeTime", decimals);
    Six(r, r.Path(D, {6, 0}), d.dracarisType, "dracarisType", "DracarisType", dragons);
    // The results of the Six calls are dropped above; a fault in any of them shows up here.
    return r.ok();
}

bool H::ApplyPowerUpsUseReminder(RemoteValueReader& r) {
    auto doc = Document(r);
    if (!doc) return false;
    r.Int(&*doc, "Bomb", FooterBooster::requiredUseNumberForAdditionalInfo_Bomb, 0, MAX_OFFSET);
    // The member names contain a space and have to match the document exactly.
    r.Int(&*doc, "Freeze Time", FooterBooster::requiredUseNumberForAdditionalInfo_Freeze, 0, MAX_OFFSET);
    r.Int(&*doc, "Color Bomb", FooterBooster::requiredUseNumberForAdditionalInfo_ColorBomb, 0, MAX_OFFSET);
    return r.ok();
}

bool H::ApplyPowersOnBalls(RemoteValueReader& r) {
    // This order must stay parallel to the names array below, since one index serves both.
    PowerOnBallsSO* balls[] = {powerOnBalls_Pause, powerOnBalls_Rewind, powerOnBalls_Slow, powerOnBalls_Meteor};
    for (auto* b : balls)
        if (!b) return r.Fail(nullptr, "no receiver");
    auto doc = Document(r);
    if (!doc) return false;
    // The values common to all four balls are read first; a fault there leaves the per-ball values
    // untouched.
    if (!PowerOnBallsSO::LoadGlobalValuesFromRemoteConfig(r, *doc)) return false;
    const char* names[] = {"Pause", "Rewind", "Slow", "Meteor"};
    // Index 2 reads "minUnlockedLevel_Slow" into the Slow ball. Spawn points get a second pass, so
    // a fault there comes after the unlock levels have been written.
    for (int i = 0; i < 4; ++i)
        r.Int(&*doc, fmt::format("minUnlockedLevel_{}", names[i]), balls[i]->minUnlockedLevel, 1, MAX_OFFSET);
    for (int i = 0; i < 4; ++i)
        r.Int(&*doc, fmt::format("pointsToSpawn_{}", names[i]), balls[i]->pointsToSpawn, 1, MAX_OFFSET);
    return r.ok();
}

namespace {

// A row member that the text carries as a quoted scalar; absent stays absent.
template <class T>
bool Optional(RemoteValueReader& r, const JsonNode* row, const char* name, std::optional<T>& out, T min, T max) {
    if (!r.ok()) return false;
    // An absent member counts as success and leaves out empty, which is how a level row says
    // nothing about that setting.
    if (!row->Get(name)) return true;
    T value{};
    bool read;
    // Only int and float are served: every type other than int takes the Float branch.
    if constexpr (std::is_same_v<T, int>)
        read = r.Int(row, name, value, min, max);
    else
        read = r.Float(row, name, value, min, max);
    // Assigned only after a good read, so out never holds a refused value.
    if (read) out = value;
    return read;
}

bool OptionalText(RemoteValueReader& r, const JsonNode* row, const char* name, std::optional<std::string>& out) {
    // Covers two cases at once: an earlier fault gives false, a missing member gives true.
    if (!r.ok() || !row->Get(name)) return r.ok();
    std::string text;
    if (!r.Text(row, name, text)) return false;
    out = std::move(text);
    return true;
}

bool ReadAttack(RemoteValueReader& r, const JsonNode* wave, Attack& a) {
    std::string balls;
    // Each member of a wave may be missing, in which case the Attack keeps its default.
    if (wave->Get("listBalls") && r.Text(wave, "listBalls", balls)) a.listBalls = balls;
    auto count = [&](const char* name, int& out) {
        if (r.ok() && wave->Get(name)) r.Int(wave, name, out, 0, MAX_OFFSET);
    };
    count("ballFrom", a.ballFrom);
    count("ballTo", a.ballTo);
    if (r.ok() && wave->Get("delay")) r.Float(wave, "delay", a.delay, 0, 3600);
    count("numHidden", a.numHidden);
    count("numBlack", a.numBlack);
    count("numIce", a.numIce);
    // Compared after both reads, because either end may still be a default. From 5 to 5 is
    // accepted, from 5 to 3 is a fault.
    if (r.ok() && a.ballTo < a.ballFrom) r.Fail(wave, "ballTo is below ballFrom");
    return r.ok();
}

}  // namespace

bool H::ApplyRemoteLevels(RemoteValueReader& r) {
    auto doc = Document(r);
    if (!doc) return false;
    engine::Log::Info("[RemoteConfig] remote levels: " + doc->Dump());
    // Every scalar as a quoted text, the way the record reader receives it.
    auto quoted = r.Parse(doc->Dump(true));
    if (!quoted) return false;
    const JsonNode* rows = r.Member(&*quoted, "levels");
    // The rows are gathered in a new object, so remoteLevelsData does not change while reading is
    // under way.
    auto levels = std::make_shared<RemoteLevelsClass>();
    for (size_t i = 0; r.ok() && i < r.Count(rows); ++i) {
        const JsonNode* row = r.At(rows, i);
        // Members are looked up on the row directly below, so a bare scalar has to be turned away
        // first.
        if (!row->IsContainer()) return r.Fail(row, "is not a level row");
        Level level;
        // The one member a row must have; the others may be left out.
        r.Int(row, "levelNumber", level.levelNumber, 1, MAX_OFFSET);
        Optional(r, row, "startingSpeed", level.startingSpeed, 0.0f, MAX_SPEED);
        Optional(r, row, "secondsToReachDefaultSpeed", level.secondsToReachDefaultSpeed, 0.0f, 3600.0f);
        Optional(r, row, "speed", level.speed, 0.01f, MAX_SPEED);
        Optional(r, row, "maxSameBalls", level.maxSameBalls, 0, MAX_OFFSET);
        Optional(r, row, "sameBallCoef", level.sameBallCoef, 0, MAX_OFFSET);
        Optional(r, row, "maxItems", level.maxItems, 0, MAX_OFFSET);
        Optional(r, row, "randomCoef", level.randomCoef, 0.0f, 1000.0f);
        Optional(r, row, "minExplodeBalls", level.minExplodeBalls, 2, MAX_OFFSET);
        Optional(r, row, "gapTime", level.gapTime, 0.0f, 3600.0f);
        // Handled by hand because Optional has no branch for bool.
        if (r.ok() && row->Get("canOverrideSpawnOrder")) {
            bool b = false;
            if (r.Bool(row, "canOverrideSpawnOrder", b)) level.canOverrideSpawnOrder = b;
        }
        OptionalText(r, row, "spawnOrder", level.spawnOrder);
        OptionalText(r, row, "dracarisType", level.dracarisType);
        // Without this member the level's attacks keep their default.
        if (r.ok() && row->Get("attacks")) {
            const JsonNode* waves = r.Member(row, "attacks");
            std::vector<Attack> attacks;
            for (size_t w = 0; r.ok() && w < r.Count(waves); ++w) {
                Attack a;
                const JsonNode* wave = r.At(waves, w);
                // Stricter than the check on rows: a wave must be an object, and a list is
                // refused.
                if (wave->kind() != JsonNode::Kind::Object) return r.Fail(wave, "is not a wave");
                if (ReadAttack(r, wave, a)) attacks.push_back(std::move(a));
            }
            if (r.ok()) level.attacks = std::move(attacks);
        }
        if (r.ok()) levels->levels.push_back(std::move(level));
    }
    if (!r.ok()) return false;
    // Published only when every row was read. One faulty row drops the whole set and leaves the
    // previous pointer, which is null before the first success.
    remoteLevelsData = std::move(levels);
    return true;
}
