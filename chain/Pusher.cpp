/*
 * Turns the cart toward the ball ahead and plays its wheels at a rate that follows its speed.
 */
#include "chain/Pusher.h"

#include "chain/SphereController.h"
#include "core/PluginExtension.h"

namespace {
void Trigger(engine::Animator* wheel, const char* state) {
    const auto* controller = wheel ? wheel->runtimeAnimatorController() : nullptr;
    if (controller && controller->HasParameter(state)) wheel->SetTrigger(state);
}
}  // namespace

void Pusher::UpdateRotation(float /*rollSpeed*/) {
    const auto& wp = Waypoints();
    if (wp.empty() || pathIndex < 0) return;
    engine::Vector3 target;
    // Without a ball ahead the cart faces the next waypoint; at the last one it keeps its heading.
    if (Sphere* l = Leader())
        target = l->Position();
    else if (pathIndex + 1 < static_cast<int>(wp.size()))
        target = wp[pathIndex + 1];
    else
        return;
    PluginExtension::LookAt2D(transform(), target, 0);
}

void Pusher::Update() {
    Sphere::Update();
    SphereController* c = controller.get();
    if (!c || c->defaultSpeed == 0) return;
    // A speed of 3 with a default of 2 plays the wheels at 1.5; the check above keeps the divisor
    // from being 0.
    for (engine::Animator* wheel : {anim1.get(), anim2.get()})
        if (wheel) wheel->speed = speed / c->defaultSpeed;
}

void Pusher::OnDirectionChanged() {
    const char* state = Direction() == 1 ? "forward" : "backward";
    Trigger(anim1.get(), state);
    Trigger(anim2.get(), state);
}
