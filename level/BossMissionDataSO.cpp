/*
 * Holds a boss goal's data and builds the boss from it. Read fills the fields, GetTarget and
 * GetIcon serve the goal's display, and InstantiateBoss turns the template path into a boss that
 * is set up and already appearing.
 */
#include "level/BossMissionDataSO.h"

#include <fmt/format.h>

#include "engine/DataAssetReader.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "level/BossController_Base.h"

// The part index is ignored: every part shows the same boss.
std::string BossMissionDataSO::GetTarget(int /*missionPartsIndex*/) const {
    return bossName;
}

std::string BossMissionDataSO::GetIcon(int /*missionPartsIndex*/) const {
    return bossIcon;
}

BossController_Base* BossMissionDataSO::InstantiateBoss(MissionsHandler* missionsHandler, engine::Transform* parent,
                                                        engine::Vector3 position, int initialHealth,
                                                        int healthDynamic, float actionIntervalDynamic,
                                                        float blinkTimeDynamic) const {
    engine::GameObject* go = engine::Templates::Instantiate(bossPrefab, parent);
    BossController_Base* boss = go ? go->GetComponent<BossController_Base>() : nullptr;
    if (!boss) {
        engine::Log::Error(fmt::format("[boss] goal {}: template '{}' {}", name(), bossPrefab,
                                       go ? "has no boss on it" : "is missing"));
        // An object made without a boss component is removed, so a failed call leaves nothing in
        // the level.
        if (go) engine::Destroy(go);
        return nullptr;
    }
    go->transform()->SetPosition(position);
    // The data must be assigned before BossAppear, which for the stone golem starts an action loop
    // that reads health and delays.
    boss->AssignData(missionsHandler, initialHealth, healthDynamic, actionIntervalDynamic, blinkTimeDynamic);
    boss->BossAppear();
    return boss;
}

void BossMissionDataSO::Read(engine::DataAssetReader& reader) {
    // The base reads its own fields first.
    MissionDataSO::Read(reader);
    reader.Field("bossIcon", bossIcon);
    reader.Field("bossName", bossName);
    reader.Field("bossMessage", bossMessage);
    reader.Field("bossPrefab", bossPrefab);
}
