/*
 * Spawns the copies from a coroutine, so DoTask does not wait for them; each copy's tween messages
 * it on arrival.
 */
#include "core/SpawnAndMoveObjects.h"

#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Tween.h"

void SpawnAndMoveObjects::DoTask() {
    StartCoroutine(SpawnCoroutine());
}

engine::Routine SpawnAndMoveObjects::SpawnCoroutine() {
    // Waypoints already set win over path. Positions taken from path are kept, so later runs reuse
    // them even if the transforms have moved.
    if (waypoints.empty())
        for (const auto& t : path)
            if (t) waypoints.push_back(t->position());
    if (waypoints.empty() || !objectTemplate) co_return;
    for (int i = 0; i < quality; ++i) {
        if (engine::GameObject* copy = engine::Instantiate(objectTemplate, waypoints.front(), engine::Quaternion::identity())) {
            engine::Ref<engine::GameObject> moving(copy);
            engine::Tweens::MoveAlong(copy->transform(), waypoints, tweenArgs.speed)
                ->SetEase(tweenArgs.easeType)
                .OnComplete([moving] {
                    if (moving) engine::SendMessage(moving.get(), "OnMoveComplete");
                });
        }
        // No wait follows the last copy: three copies at 0.1 wait twice.
        if (i + 1 < quality) co_await engine::WaitForSeconds(gapTime);
    }
}
