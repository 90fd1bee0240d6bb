/*
 * Turns a behaviour's enabled flag and its object's active state into Awake, OnEnable and
 * OnDisable calls. Sync does this by comparing the wanted state with what has already been called,
 * so running it again with nothing changed calls none of them. SetEnabled records the flag and
 * leaves the callbacks to a Sync queued with the world, which also runs the routines and Start.
 */
#include "engine/Behaviour.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

Behaviour::~Behaviour() {
    // An entry still on the call stack outlives its owner; it must not reach back.
    for (detail::RoutineEntry* e : routines_) {
        e->dead = true;
        e->owner = nullptr;
    }
}

void Behaviour::SetEnabled(bool e) {
    // Setting the same value queues nothing.
    if (enabled_ == e) return;
    enabled_ = e;
    World::Get().QueueSync(this);
}

void Behaviour::Update() { World::Get().frameCallbackEmpty_ = true; }

void Behaviour::LateUpdate() { World::Get().frameCallbackEmpty_ = true; }

void Behaviour::SetUpdateNeeded(bool needed) {
    World::Get().SetUpdateIdle(this, !needed);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject()->activeInHierarchy(); }

void Behaviour::Sync() {
    if (IsDestroyPending()) return;
    bool active = gameObject()->activeInHierarchy();
    if (active && !awoken_) {
        // Set before the call, so a Sync reached from inside Awake cannot run it twice.
        awoken_ = true;
        detail::GuardedCall(this, "Awake", [this] { Awake(); });
        active = gameObject()->activeInHierarchy();  // Awake may deactivate
        // An object that removed itself in Awake (a duplicate manager) neither enables nor starts.
        if (IsDestroyPending() || gameObject()->IsDestroyPending()) return;
    }
    bool shouldBeEnabled = active && enabled_ && awoken_;
    if (shouldBeEnabled && !enabledCalled_) {
        // Also set ahead of its callback: if OnEnable leads back into Sync, the behaviour already
        // counts as enabled.
        enabledCalled_ = true;
        World::Get().NoteLateDue(this);
        detail::GuardedCall(this, "OnEnable", [this] { OnEnable(); });
        // Queued on each enabling until Start has run, so one switched off before its Start gets
        // another chance.
        if (!started_) World::Get().QueueStart(this);
    } else if (!shouldBeEnabled && enabledCalled_) {
        enabledCalled_ = false;
        World::Get().NoteLateDue(this);
        detail::GuardedCall(this, "OnDisable", [this] { OnDisable(); });
    }
    // Read afresh, because the callbacks above may have deactivated the object. The enabled flag
    // plays no part, so a disabled behaviour on an active object keeps its routines.
    if (!gameObject()->activeInHierarchy()) World::Get().StopRoutinesOf(this);
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
    // Only the object's activity counts: a disabled behaviour may still start one. On refusal the
    // caller gets an empty handle, which StopCoroutine ignores.
    if (!gameObject()->activeInHierarchy()) {
        Log::Error(fmt::format("Coroutine couldn't be started because the game object '{}' is inactive", name()));
        return {};
    }
    return World::Get().StartRoutine(this, std::move(routine));
}

void Behaviour::StopCoroutine(const Coroutine& c) {
    if (c) World::Get().StopRoutine(this, c.id());
}

void Behaviour::StopAllCoroutines() { World::Get().StopRoutinesOf(this); }

}  // namespace engine
