#pragma once
// A boss level's goal: part 0 is the boss part, whose amount is the boss's base
// health. It names the boss (a translation key), its icon and its template, and
// creates the boss when the goal tracker asks.
#include <string>

#include "engine/Math.h"
#include "level/MissionDataSO.h"

namespace engine {
class Transform;
}
class MissionsHandler;
class BossController_Base;

class BossMissionDataSO : public MissionDataSO {
public:
    std::string bossIcon;     // sprite name
    std::string bossName;     // translation key
    std::string bossMessage;  // an editor note
    std::string bossPrefab;   // template path

    std::string GetTarget(int missionPartsIndex) const override;
    std::string GetIcon(int missionPartsIndex) const override;

    // Builds the boss under `parent` at `position`, hands it its health and timings
    // and lets it appear. Null, with a log line, when the template is missing.
    BossController_Base* InstantiateBoss(MissionsHandler* missionsHandler, engine::Transform* parent,
                                         engine::Vector3 position, int initialHealth, int healthDynamic,
                                         float actionIntervalDynamic, float blinkTimeDynamic) const;

    void Read(engine::DataAssetReader& reader) override;
};
