/*
 * Turns an object to face a point by replacing its whole rotation, so an earlier tilt about x or y
 * is lost.
 */
#include "core/PluginExtension.h"

#include <cmath>

#include "engine/Log.h"

void PluginExtension::LookAt2D(engine::Transform* transform, engine::Vector3 target, float angle) {
    if (!transform) return;
    engine::Vector3 p = transform->position();
    float degrees = std::atan2(target.y - p.y, target.x - p.x) * engine::Mathf::Rad2Deg;
    // atan2 measures from the x axis but the up side points along y, hence the 90: a target
    // straight above gives 90 + 0 - 90 = 0.
    transform->SetRotation(engine::Quaternion::Euler(0, 0, degrees + angle - 90.0f));
}

void PluginExtension::LookAt2D(engine::Transform* transform, const engine::Transform* target, float angle) {
    if (!target) {
        engine::Log::Error("LookAt2D needs a target");
        return;
    }
    LookAt2D(transform, target->position(), angle);
}
