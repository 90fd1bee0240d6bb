/*
 * Overwrites the world rotation in Update, so the object's own turns are undone as well.
 */
#include "core/DontRotate.h"

#include "engine/Transform.h"

void DontRotate::Update() {
    transform()->SetRotation(engine::Quaternion::identity());
}
