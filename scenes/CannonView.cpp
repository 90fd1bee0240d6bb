/*
 * Moves the cannon root at most once per level, comparing the current level's pointer each frame
 * with the last handled.
 */
#include "scenes/CannonView.h"

#include "chain/SphereController.h"
#include "data/Attacks.h"

void CannonView::LateUpdate() {
    const Attacks* level = SphereController::attacks.get();
    if (!level || level == placedFor_) return;
    placedFor_ = level;
    if (level->cannonPositionVector.empty()) return;
    engine::Vector3 p = level->cannonPositionVector.front();
    transform()->SetPosition({p.x, p.y, 0});
}
