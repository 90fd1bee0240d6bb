/*
 * Loads a level's goal and answers questions about its parts by index. Load looks for a boss
 * template in the raw file to pick the class to build, and Read then fills in the parts and the
 * shot limit, replacing a limit that would allow no shot. The lookups by index go through Part, so
 * a wrong index is logged and gets a neutral answer instead of a read past the list. A part's kind
 * and icon come from a MissionTypeSO that several goals may share.
 */
#include "level/MissionDataSO.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/LanguageHelper.h"
#include "engine/DataAssetReader.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "level/BossMissionDataSO.h"
#include "level/MissionTypeSO.h"

std::string_view MissionTypeName(MissionType type) {
    static constexpr std::string_view NAMES[MISSION_TYPE_COUNT] = {
        "CLEAR_ALL",      "COLLECT_RED",   "COLLECT_BLUE", "COLLECT_GREEN",  "COLLECT_YELLOW",
        "COLLECT_PURPLE", "SURVIVE",       "RESCUE",       "COLLECT_BUBBLE", "HATCH_EGGS",
        "COLLECT_PINK",   "COLLECT_CANDY", "BONUS_LEVEL",  "BOSS",           "COLLECT_DIAMONDS"};
    // The enum's number is the index into NAMES, so the names must stay in the enum's order: 13
    // gives BOSS, while 15 or -1 gives UNKNOWN.
    auto i = static_cast<int>(type);
    return i >= 0 && i < MISSION_TYPE_COUNT ? NAMES[i] : std::string_view{"UNKNOWN"};
}

void MissionTypeSO::Read(engine::DataAssetReader& reader) {
    reader.Field("type", type);
    reader.Field("icon", icon);
}

MissionType MissionDataSO::MissionPart::Type() const {
    return typeSO ? typeSO->type : MissionType::CLEAR_ALL;
}

std::string MissionDataSO::MissionPart::GetTarget() const {
    auto GetTranslation = [](const char* key) { return LanguageHelper::GetTranslation(key); };
    // Only the survival text carries the amount: 30 gives the translated word followed by "30s".
    // Kinds without a case of their own, such as the colours and candy, share the Collect text.
    switch (Type()) {
        case MissionType::CLEAR_ALL:
            return GetTranslation("Clear All");
        case MissionType::SURVIVE:
            return fmt::format("{} {}s", GetTranslation("Survive"), amount);
        case MissionType::RESCUE:
            return GetTranslation("Rescue");
        case MissionType::HATCH_EGGS:
            return GetTranslation("Hatch");
        case MissionType::BONUS_LEVEL:
            return GetTranslation("Bonus Level");
        default:
            return GetTranslation("Collect");
    }
}

void MissionDataSO::MissionPart::Read(engine::DataAssetReader& reader) {
    reader.Field("description", description);
    reader.Field("typeSO", typeSO);
    reader.Field("amount", amount);
}

const MissionDataSO::MissionPart* MissionDataSO::Part(int i) const {
    if (i >= 0 && i < MissionParts()) return &missionParts[static_cast<size_t>(i)];
    engine::Log::Error(fmt::format("[level] goal {} has no part {} (it has {})", name(), i, MissionParts()));
    return nullptr;
}

std::string MissionDataSO::GetTarget(int i) const {
    const MissionPart* p = Part(i);
    return p ? p->GetTarget() : std::string{};
}

std::string MissionDataSO::GetIcon(int i) const {
    const MissionPart* p = Part(i);
    // A part without a typeSO still counts as CLEAR_ALL through Type(), but it has no icon, so the
    // result is empty as for a wrong index.
    return p && p->typeSO ? p->typeSO->icon : std::string{};
}

MissionType MissionDataSO::GetMissionType(int i) const {
    const MissionPart* p = Part(i);
    return p ? p->Type() : MissionType::CLEAR_ALL;
}

int MissionDataSO::GetRawAmount(int i) const {
    const MissionPart* p = Part(i);
    return p ? p->amount : 0;
}

bool MissionDataSO::IsBossFile(const std::string& path) {
    auto text = engine::Resources::LoadText(path);
    if (!text) return false;
    // With exceptions turned off, malformed text parses to a discarded value, which is not an
    // object, so the answer is false and nothing is thrown.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    return json.is_object() && json.contains("bossPrefab");
}

MissionDataSO* MissionDataSO::Load(const std::string& path) {
    // The conditional yields a temporary string in both cases, and binding it to a const reference
    // keeps it alive until the function returns.
    const std::string& at = path.empty() ? std::string(DEFAULT_MISSION) : path;
    // A goal that names a boss template is a boss goal; the file says which it is.
    if (IsBossFile(at)) return engine::Resources::Load<BossMissionDataSO>(at);
    return engine::Resources::Load<MissionDataSO>(at);
}

void MissionDataSO::Read(engine::DataAssetReader& reader) {
    reader.Field("missionParts", missionParts);
    int shots = ballsCount;
    reader.Field("ballsCount", shots);
    // An authored 20 or -1 passes unchanged, while 0 or -5 is logged and becomes -1.
    if (shots <= 0 && shots != NO_SHOT_LIMIT) {
        engine::Log::Error(fmt::format(
            "Goal file {}: ballsCount {} allows no shot; it is read as no limit (-1)", reader.file(), shots));
        shots = NO_SHOT_LIMIT;
    }
    ballsCount = shots;
    reader.Field("useLargerIcon", useLargerIcon);
    for (size_t i = 0; i < missionParts.size(); ++i)
        if (!missionParts[i].typeSO)
            engine::Log::Error(fmt::format(
                "Goal file {}: missionParts[{}] has no typeSO; it counts as CLEAR_ALL", reader.file(), i));
}
