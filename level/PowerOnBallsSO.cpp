/*
 * Applies remote tuning to the timings that power balls share, loads one kind's settings from its
 * asset, and fires that kind's effect. ExecuteEffect does not change the level itself: it counts
 * the shot on the MainController and hands over to the method that matches powerType.
 */
#include "level/PowerOnBallsSO.h"

#include <fmt/format.h>

#include "core/RemoteValueReader.h"
#include "core/SoundManager.h"
#include "engine/DataAssetReader.h"
#include "engine/Log.h"
#include "level/MainController.h"

namespace {
// Upper limit of one hour for the timings given in seconds.
constexpr float MAX_SECONDS = 3600;
}

bool PowerOnBallsSO::LoadGlobalValuesFromRemoteConfig(RemoteValueReader& r, const JsonNode& doc) {
    r.Float(&doc, "initialDelay", INITIAL_DELAY, 0, MAX_SECONDS);
    // The lower limit stays above zero, so there is always a gap between two power balls.
    // spawnIntervalDynamic is not written here.
    r.Float(&doc, "spawnInterval", SPAWN_INTERVAL, 0.1f, MAX_SECONDS);
    r.Int(&doc, "spawnOffsetMin", SPAWN_OFFSET_MIN, 0, 1000);
    // The minimum has to be read first, because its new value is the lower limit of the maximum.
    // With a minimum of 6, the maximum's range is 6 to 1000.
    r.Int(&doc, "spawnOffsetMax", SPAWN_OFFSET_MAX, SPAWN_OFFSET_MIN, 1000);
    r.Float(&doc, "durationBeforeBlink", DURATION_BEFORE_BLINK, 0, MAX_SECONDS);
    r.Float(&doc, "blinkDuration", BLINK_DURATION, 0, MAX_SECONDS);
    r.Float(&doc, "pauseDuration", PAUSE_DURATION, 0, MAX_SECONDS);
    r.Float(&doc, "slowFactor", SLOW_FACTOR, 0.01f, 1);
    r.Float(&doc, "slowDuration", SLOW_DURATION, 0, MAX_SECONDS);
    r.Float(&doc, "rewindDuration", REWIND_DURATION, 0, MAX_SECONDS);
    return r.ok();
}

void PowerOnBallsSO::ExecuteEffect() const {
    SoundManager::PlaySound(Sounds::POWER_ON_BALLS_ACTIVATE);
    MainController* main = MainController::instance.get();
    // The sound has already played by now; without a controller nothing is counted or changed.
    if (!main) return;
    ++main->powerBallsFired;
    engine::Log::Info(fmt::format("[power] {} goes off", powerName.empty() ? name() : powerName));
    switch (powerType) {
        case PowerOnBallType::PAUSE:
            main->ExecutePowerOnBall_Pause();
            break;
        case PowerOnBallType::REWIND:
            main->ExecutePowerOnBall_Rewind();
            break;
        case PowerOnBallType::SLOW:
            main->ExecutePowerOnBall_Slow();
            break;
        case PowerOnBallType::METEOR:
            main->ExecutePowerOnBall_Meteor();
            break;
        // powerType comes from asset data, so it can hold a number outside the enum. Such a ball
        // has still been counted above.
        default:
            engine::Log::Warning(fmt::format("[power] {} has no effect of kind {}", name(),
                                             static_cast<int>(powerType)));
    }
}

void PowerOnBallsSO::Read(engine::DataAssetReader& r) {
    r.Field("powerName", powerName);
    r.Field("powerType", powerType);
    r.Field("powerOnBallPrefab", powerOnBallPrefab.path);
    r.Field("minUnlockedLevel", minUnlockedLevel);
    r.Field("pointsToSpawn", pointsToSpawn);
}
