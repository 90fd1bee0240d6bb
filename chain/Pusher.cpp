#include "chain/Pusher.h"

#include "core/PluginExtension.h"

void Pusher::UpdateRotation(float /*rollSpeed*/) {
    const auto& wp = Waypoints();
    if (wp.empty() || pathIndex < 0) return;
    engine::Vector3 target;
    if (Sphere* l = Leader())
        target = l->Position();
    else if (pathIndex + 1 < static_cast<int>(wp.size()))
        target = wp[pathIndex + 1];
    else
        return;
    PluginExtension::LookAt2D(transform(), target, 0);
}
