/*
 * Turns the object on unscaled time, so a time scale of 0 does not stop it.
 */
#include "core/Rotator.h"

#include "engine/Time.h"
#include "engine/Transform.h"

void Rotator::Update() {
    const float step = speed * engine::Time::unscaledDeltaTime() * (rotateToLeft ? 1.0f : -1.0f);
    engine::Vector3 e = transform()->localEulerAngles();
    transform()->SetLocalEulerAngles(e + rotateVector * step);
}
