/*
 * Sets the flight's length and the infinity mark, then leaves the moving to the generic routine.
 */
#include "economy/LifeRewardHelper.h"

#include "economy/LifeSO.h"

engine::Routine LifeRewardHelper::MovingCoroutine(engine::Ref<engine::Transform> obj, engine::Vector3 targetPos,
                                                  float initialDelay) {
    movingDuration = LIFE_MOVING_DURATION;
    // Without a LifeSO the mark is hidden.
    if (infiniteIcon) infiniteIcon->SetActive(lifeSO && lifeSO->InfiniteLivesActive());
    return GenericRewardHelper::MovingCoroutine(std::move(obj), targetPos, initialDelay);
}
