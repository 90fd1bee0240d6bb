/*
 * Carries a seeker from take-off to removal: TakeOff launches the navigable, Update lets it
 * retarget, and Detonate ends the flight once. counted_ ties a seeker to one entry in
 * numberOfActiveNavigables, given back by a timer.
 */
#include "chain/SeekerMovable.h"

#include "chain/SpecialBalls.h"
#include "engine/Tween.h"
#include "level/MainController.h"

namespace {
void ArrangeAll() {
    if (MainController* main = MainController::instance.get()) main->ArrangeAllSpheres(true);
}
}  // namespace

void SeekerMovable::Awake() {
    if (!navigable) navigable = GetComponent<NavigableSphereController>();
}

bool SeekerMovable::TakeOff() {
    NavigableSphereController* nav = navigable.get();
    if (!nav) {
        Destroy();
        return false;
    }
    nav->AssignReference(transform(), thisSphere.get());
    // On failure Activate has already run Destroy, and the seeker was never counted.
    if (!nav->Activate([this] { Destroy(); })) return false;
    Activated = true;
    OnTakeOff();
    counted_ = true;
    ++NavigableSphereController::numberOfActiveNavigables;
    return true;
}

void SeekerMovable::Update() {
    if (!Activated || destroying) return;
    if (NavigableSphereController* nav = navigable.get()) nav->UpdateTarget([this] { Destroy(); });
    // UpdateTarget may have ended the seeker just now, so the flag is read again.
    if (!destroying) WhileFlying();
}

void SeekerMovable::Detonate(const std::string& state) {
    if (destroying) {
        ArrangeAll();
        return;
    }
    special_balls::PlayState(animator.get(), state);
    if (NavigableSphereController* nav = navigable.get()) nav->StopAllCoroutines();
    special_balls::DetachAndDestroy(explosionParticle, 2);
    destroying = true;
    OnDetonate();
    StartCoroutine(DetonateRoutine());
    // The count drops 0.6 seconds from here (0.35 + 0.1 + 0.15), later than the object's removal.
    if (counted_) {
        counted_ = false;
        // Runs on after the seeker's object has gone: a free timer, not one of its routines.
        engine::Tweens::To(nullptr, DETONATION_TIME + REMOVAL_DELAY + UNCOUNT_DELAY, [](float) {})
            ->OnComplete([] {
                // ResetStatics may have zeroed the count while the timer ran, so it must not go
                // below 0.
                if (NavigableSphereController::numberOfActiveNavigables > 0)
                    --NavigableSphereController::numberOfActiveNavigables;
            });
    }
}

engine::Routine SeekerMovable::DetonateRoutine() {
    co_await engine::WaitForSeconds(DETONATION_TIME);
    ArrangeAll();
    engine::World::Get().Destroy(gameObject(), REMOVAL_DELAY);
}
