/*
 * Turns the flying fairy towards its target, adopting the navigable's target when it has none.
 */
#include "chain/Sphere_FairyMovable.h"

#include <cmath>

#include "engine/Math.h"

void Sphere_FairyMovable::Awake() {
    SeekerMovable::Awake();
    thisTransform = transform();
}

void Sphere_FairyMovable::WhileFlying() {
    if (engine::Transform* facing = target.get()) {
        const engine::Vector3 d = facing->position() - transform()->position();
        // With no offset in the plane the last angle stays. A target straight above gives 90 - 90
        // = 0 degrees.
        if (d.x != 0 || d.y != 0)
            transform()->SetRotation(
                engine::Quaternion::Euler({0, 0, std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg - 90}));
    } else if (NavigableSphereController* nav = navigable.get()) {
        if (Sphere* t = nav->target.get()) target = t->transform();
    }
}
