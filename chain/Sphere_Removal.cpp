// Removing a ball: by its kind, from its chain, and from the scene.
#include "chain/Sphere.h"

#include <algorithm>

#include "chain/GameState.h"
#include "chain/MonoUtils.h"
#include "chain/SphereController.h"
#include "chain/SphereLooks.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/World.h"
#include "level/MainController.h"

using engine::Vector3;
using Type = Sphere::Type;

// --- removal -----------------------------------------------------------------

void Sphere::Explode() {
    // A removed ball stays removed.
    if (status == Status::Destroyed) return;
    // Power kinds explode in two stages: the first call sets them off and returns, and a call
    // after activation falls through to plain removal. An egg ignores explosions entirely.
    switch (type) {
        case Type::Spinner:
            if (!IsActivated()) {
                ActivateSpinner();
                return;
            }
            engine::Log::Info("[spinner] UNISTAVAM SPINNER");
            break;
        case Type::WinStreak:
            if (!IsActivated()) {
                Activate();
                return;
            }
            break;
        case Type::Grass:
            DestroyGrass();
            return;
        case Type::Egg:
            return;
        case Type::Candy:
            Activate();
            return;
        case Type::Diamond:
            DestroyDiamond();
            return;
        default:
            // Being a fairy is a flag on a ball of another kind, so it is tested here rather than
            // as a case.
            if (isFairy) {
                ActivateFairy();
                return;
            }
            break;
    }
    DestroyAsPlain();
}

void Sphere::BeginExploding() {
    // The join must be closed before the status is overwritten; afterwards MyDestroy sees
    // Exploding and would not end it.
    if (status == Status::Joining) GameState::EndJoining();
    SetStatus(Status::Exploding);
}

void Sphere::DestroyAsPlain() {
    if (status == Status::Destroyed) return;
    BeginExploding();
    // Position and kind are copied before removal, since the effect is made after it.
    const Vector3 at = Position();
    const Type kind = type;
    MyDestroy(false, true, true, 0);
    if (MonoUtils* registry = MonoUtils::instance.get()) chain_looks::Effect(registry->ExplosionFor(kind), at, 2);
}

// Removes the ball in one of two ways: an Exploding ball fades out, any other leaves at once if
// its kind or forceDestroy allows. A ball that may not leave still loses its power overlay, trail
// and glow.
void Sphere::MyDestroy(bool forceDestroy, bool sendOnDestroyEvent, bool scaleDownWithTween,
                       float delayForDestroyedEvent) {
    // A ball leaves once: a second removal must not count it again anywhere.
    if (status == Status::Destroyed) return;
    FirePowerOnBall();
    if (auto* t = trail.get()) {
        // Detached so the trail outlives the ball by up to 2 seconds.
        t->transform()->SetParent(nullptr);
        engine::Destroy(t, 2);
        trail.reset();
    }
    if (auto* glow = changeableGlow.get()) {
        engine::Destroy(glow);
        changeableGlow.reset();
    }

    if (status == Status::Exploding) {
        // Has to run before the status becomes Destroyed, because OnRemove uses Exploding to
        // decide what the follower inherits.
        OnRemove();
        SetColliderEnabled(false);
        // The ball fades for 0.4 s; it stays until a delayed destroyed event has gone out.
        engine::Destroy(gameObject(), std::max(0.4f, delayForDestroyedEvent));
        if (sendOnDestroyEvent) RaiseDestroyedEvent(delayForDestroyedEvent);
        // The overlays sit under the chain, not under the ball: they fade and go with it.
        // By pointer: a copy of an overlay counts as a new one (Overlay::Changes).
        for (const Overlay* overlay : {&shadow, &iceCover}) {
            engine::GameObject* o = overlay->get();
            if (!o) continue;
            if (scaleDownWithTween) chain_looks::ScaleToNothing(o->transform(), 0.4f);
            engine::Destroy(o, 0.4f);
        }
        if (scaleDownWithTween) chain_looks::ScaleToNothing(Self(), 0.4f);
        onDestroyed.Invoke(this);
        SetStatus(Status::Destroyed);
    } else {
        const int kind = static_cast<int>(type);
        // Kinds 0 to 4 and the four named ones stay unless forced: an unforced call on a moving
        // plain colour does not take it out of the chain.
        const bool leaves = forceDestroy || (kind > 4 && type != Type::Hidden && type != Type::Black &&
                                             type != Type::Spinner && type != Type::Rescue);
        if (leaves) {
            if (status == Status::Joining) GameState::EndJoining();
            const bool eggFell = type == Type::Egg && isFallingHole;
            if (eggFell) HatchDragon();
            OnRemove();
            if (auto* s = shadow.get()) engine::Destroy(s);
            if (auto* ice = iceCover.get()) engine::Destroy(ice);
            engine::Destroy(gameObject());
            onDestroyed.Invoke(this);
            if (sendOnDestroyEvent) OnSphereDestroyedEvent.Invoke(this);
            SetStatus(Status::Destroyed);
            // Runs last, when this egg is already unlinked and marked Destroyed.
            if (eggFell)
                if (SphereController* c = controller.get()) c->CheckForEggs();
        }
    }

    // Reached from both branches. Clearing the flag makes each fall count once, even for a ball
    // that stayed.
    if (isFallingHole && type != Type::Trace && type != Type::Egg && type != Type::Pusher) {
        if (MainController* main = MainController::instance.get()) main->IncreaseFallingHole();
        isFallingHole = false;
    }
}

void Sphere::RaiseDestroyedEvent(float delay) {
    if (delay <= 0)
        OnSphereDestroyedEvent.Invoke(this);
    else
        StartCoroutine(RaiseDestroyedEventLater(delay));
}

engine::Routine Sphere::RaiseDestroyedEventLater(float delay) {
    co_await engine::WaitForSeconds(delay);
    OnSphereDestroyedEvent.Invoke(this);
}

// Cuts the ball out without joining its neighbours: if A leads it and it leads B, then A and B end
// up unlinked. Callers that want the gap closed must read the neighbours first.
void Sphere::OnRemove() {
    if (Sphere* f = Follower()) {
        // The follower now heads its own segment, so it takes over the pushing flag where it is
        // still moving with the chain.
        f->leader_.reset();
        if (status == Status::Moving || (status == Status::Exploding && f->status == Status::Moving))
            f->pushing = pushing;
    }
    if (Sphere* l = Leader()) l->follower_.reset();
    leader_.reset();
    follower_.reset();
    ++linkChanges_;
}

