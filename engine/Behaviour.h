#pragma once
// A component with an enabled flag, the frame callbacks and routines.
//
// Awake runs when the object is first active in the hierarchy; OnEnable each
// time the behaviour becomes enabled and active; Start once, before its first
// Update; OnDisable when it stops being enabled or active; OnDestroy when it is
// destroyed, if it had woken. Deactivating the object (or a parent) stops its
// routines; switching `enabled` alone does not.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {

class Collider;
struct PointerEventData;

namespace detail {
struct RoutineEntry;
}

class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);
    bool isActiveAndEnabled() const;

    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& c);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The engine's own Update and LateUpdate do nothing; the first call of either tells the
    // world, which stops calling it for this behaviour (an override need not call them).
    virtual void Update();
    virtual void LateUpdate();
    // Whether Update has work to do for now (it has at first). One that has none says so, and
    // the frame passes it by without a call and without reading it, until it says it has work
    // again; its place in the order stays. Switched back on during the Update pass by one ahead
    // of it, it is called in that pass, as it would have been.
    void SetUpdateNeeded(bool needed);
    // A behaviour's LateUpdate may also be done by another, earlier in the same pass (one loop
    // over many small ones): see World::TakeOverLateUpdate.
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    // Trigger contacts of a collider on this object (engine/Physics.h).
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}

protected:
    // Engine components without Update and LateUpdate clear this in their constructor, so the
    // frame loop never visits them, not even once (a ball's renderers would otherwise cost as
    // much as the ball). A subclass that adds either sets it back.
    bool frameCallbacks_ = true;

private:
    friend class World;
    friend class GameObject;
    friend struct detail::RoutinePromise;
    // Brings the callbacks in line with the current active and enabled state.
    void Sync();

    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool started_ = false;
    bool startQueued_ = false;
    // Its entries in the world's Update and LateUpdate lists, once it has them.
    uint32_t updateSlot_ = UINT32_MAX;
    uint32_t lateSlot_ = UINT32_MAX;
    std::vector<detail::RoutineEntry*> routines_;
};

}  // namespace engine
