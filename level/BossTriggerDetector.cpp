/*
 * Passes objects tagged "Sphere" that enter the trigger to the boss, which decides whether they
 * count as hits.
 */
#include "level/BossTriggerDetector.h"

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "level/BossController_Base.h"

void BossTriggerDetector::OnTriggerEnter(engine::Collider* other) {
    engine::GameObject* go = other->gameObject();
    if (!go->CompareTag("Sphere")) return;
    if (BossController_Base* b = boss.get()) b->OnTriggerDetected(go);
}
