/*
 * Converts reward lengths and points to screen pixels for components under a canvas whose root
 * covers the screen, and hands the input back unchanged for others or without a main camera.
 */
#include "screens/RewardSpace.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

namespace {
const engine::Camera* ScreenCamera(const engine::Component* on) {
    const auto* canvas = on ? on->GetComponentInParent<engine::Canvas>() : nullptr;
    if (!canvas || !canvas->rootCanvas()->CoversScreen()) return nullptr;
    return engine::Camera::main();
}
}  // namespace

float RewardSpace::WorldLength(const engine::Component* on, float units) {
    const engine::Camera* camera = ScreenCamera(on);
    if (!camera || camera->orthographicSize <= 0) return units;
    // An orthographic view is twice orthographicSize units high: with size 5 and 1920 pixels, one
    // unit is 192 pixels.
    return units * static_cast<float>(engine::Camera::pixelHeight()) / (2 * camera->orthographicSize);
}

engine::Vector3 RewardSpace::WorldPoint(const engine::Component* on, engine::Vector3 world) {
    const engine::Camera* camera = ScreenCamera(on);
    if (!camera) return world;
    engine::Vector3 p = camera->WorldToScreenPoint(world);
    return {p.x, p.y, world.z};
}
