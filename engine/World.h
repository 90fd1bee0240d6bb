#pragma once
// The running game: every object, the routine scheduler, the scenes and the
// frame loop. One World exists at a time (World::Get()); tests make a fresh one.
//
// The order of one frame, the same headless and windowed:
//   1. MainThreadQueue  callbacks queued for the main thread (SDK and download results)
//   2. Input            pointer and key input to the interface and to colliders
//   3. Physics          trigger contacts, only when scaled time advances
//   4. Start            pending Starts
//   5. Update           Behaviour::Update
//   6. Routines         routines that are due
//   7. Animation        animators with their events, and tweens
//   8. LateUpdate       Behaviour::LateUpdate
//   9. Draw             the render backend, when there is one
//  10. EndOfFrame       end-of-frame waits, delayed and pending destructions, scene change
// Engine services hook into phases 2, 3, 7 and 9 with AddSystem.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/AsyncOperation.h"
#include "engine/Behaviour.h"
#include "engine/BitList.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {

enum class Phase {
    MainThreadQueue,
    Input,
    Physics,
    Start,
    Update,
    Routines,
    Animation,
    LateUpdate,
    Draw,
    EndOfFrame
};

namespace detail {
std::string TypeName(const std::type_info& type);
// "SphereController on 'Path 1'": names a behaviour in log lines.
std::string DescribeBehaviour(const Behaviour* b);
// Logs the exception being handled, naming where it came from.
void ReportException(const std::string& where);

// Runs game code at the engine boundary: an exception is logged with `where()`
// and stops only that call, so the frame and the program go on.
template <class Where, class Fn>
void Guarded(Where&& where, Fn&& fn) {
    try {
        fn();
    } catch (...) {
        ReportException(where());
    }
}
template <class Fn>
void GuardedCall(const Behaviour* b, const char* callback, Fn&& fn) {
    Guarded([&] { return std::string(callback) + " of " + DescribeBehaviour(b); }, fn);
}

struct RoutineEntry {
    uint64_t id = 0;
    Behaviour* owner = nullptr;
    Routine::Handle handle;
    bool dead = false;
};
}  // namespace detail

struct Scene {
    std::string name;
    int buildIndex = -1;
    int handle = 0;
    bool IsValid() const { return handle != 0; }
};

class World {
public:
    static World& Get();
    // Destroys every object of the current world (with their callbacks) and starts a new one.
    static void Reset();
    // Destroys the current world, with its callbacks; the program calls it before it exits.
    static void Shutdown();

    // --- the frame loop ---
    void Step(double realDelta);
    int64_t frame() const;
    using SystemFn = std::function<void()>;
    // Registers an engine service in a phase; returns an id for RemoveSystem.
    int AddSystem(Phase phase, SystemFn fn);
    void RemoveSystem(int id);
    void PostToMainThread(std::function<void()> fn);  // thread-safe
    // Called from a LateUpdate, to do the LateUpdate work of `b` here instead of in b's own
    // call later in the same pass: many small calls become one loop. True when that call is
    // still due (b comes after the caller in the order and is started, enabled and not being
    // destroyed); the pass then passes b by, and the caller does b's work. False otherwise
    // (b was called already, has no LateUpdate, is not due, or no LateUpdate pass runs), and
    // nothing changes. Nothing lasts past the pass: b is called again from the next frame on,
    // unless taken over again. Only for work whose result is the same at either place: nothing
    // that runs between the two may read or write what it reads or writes, or change whether b
    // is due. `slotHint` is the caller's note of where b's entry was last found (any value at
    // first): while it holds, b itself is not read.
    bool TakeOverLateUpdate(Behaviour* b, uint32_t& slotHint);

    // --- objects ---
    GameObject* CreateObject(std::string name, Transform* parent);
    void Destroy(Object* object, float delaySeconds = 0);
    void DestroyImmediate(GameObject* go);
    void DontDestroyOnLoad(GameObject* go);
    const std::vector<GameObject*>& objects() const { return liveObjects_; }
    // Scene building: callbacks of objects created inside a batch wait until it ends,
    // so that a builder can wire references before anything wakes.
    void BeginBatch();
    void EndBatch();

    // --- routines ---
    Coroutine StartRoutine(Behaviour* owner, Routine routine);
    std::shared_ptr<bool> StartChild(void* owner, Routine routine, uint64_t& childId);
    void StopRoutine(Behaviour* owner, uint64_t id);
    void StopRoutinesOf(Behaviour* owner);
    size_t LiveRoutineCount() const;

    // --- scenes ---
    using SceneBuilder = std::function<void()>;
    void RegisterScene(std::string name, int buildIndex, SceneBuilder builder);
    bool LoadScene(const std::string& name);  // takes effect at the end of the frame
    bool LoadScene(int buildIndex);
    // Loads at once (start-up and tests).
    bool LoadSceneNow(const std::string& name);
    // Loads in the background (see AsyncOperation); null, with a log line, for an unknown scene.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    Scene activeScene() const { return active_; }
    bool SceneLoadPending() const { return pendingScene_.has_value(); }
    // Raised once a scene has been built and its objects are awake, before their Starts.
    Event<Scene> sceneLoaded;

    // --- application ---
    void Quit();  // quit path: OnApplicationQuit everywhere, then the loop ends
    bool QuitRequested() const { return quitRequested_; }
    void Pause(bool paused);  // OnApplicationPause everywhere
    // Engine services that must act on quit and pause (the preference stores save).
    Event<> applicationQuitting;
    Event<bool> applicationPaused;

    ~World();

private:
    World();
    void Teardown();
    friend class GameObject;
    friend class Behaviour;
    friend class Transform;

    struct SceneDef {
        std::string name;
        int buildIndex;
        SceneBuilder builder;
    };
    struct SystemDef {
        int id;
        Phase phase;
        SystemFn fn;
        bool removed;
    };
    struct DelayedDestroy {
        Ref<Object> target;
        double at;
    };

    void Register(std::unique_ptr<GameObject> go);
    void RegisterBehaviour(Behaviour* b);
    void QueueSync(Behaviour* b);
    void QueueStart(Behaviour* b);
    void RunSystems(Phase phase);
    void EraseRemovedSystems();
    void RunStarts();
    void RunUpdates(bool late);
    void SetUpdateIdle(Behaviour* b, bool idle);
    void NoteLateDue(Behaviour* b);
    void ResumeRoutines(bool endOfFrame);
    void Resume(detail::RoutineEntry* e);
    void SweepRoutines();
    void CompactBehaviours();
    void ProcessDestroys();
    void DestroySubtree(GameObject* go, std::vector<GameObject*>& freed);
    void TearDown(Behaviour* b);  // stops its routines, then OnDisable and OnDestroy as due
    void DoLoadScene(SceneDef def);
    void AdvanceAsyncLoads();
    const SceneDef* FindScene(const std::string& name) const;
    void FreeDestroyed(std::vector<GameObject*>& freed, std::vector<Component*>& freedComponents);
    void ForEachBehaviour(const std::function<void(Behaviour*)>& fn);
    bool ResumeDue(const detail::RoutineEntry& e, bool endOfFrame) const;

    std::vector<std::unique_ptr<GameObject>> owned_;
    std::vector<GameObject*> liveObjects_;
    std::vector<Behaviour*> behaviours_;
    // Those with frame callbacks, in the same order; one without its own Update (or LateUpdate)
    // leaves that list after its first call, so the frame visits only what does work.
    std::vector<Behaviour*> updated_;
    std::vector<Behaviour*> lateUpdated_;
    // Beside each Update entry: awake, that is not idle (Behaviour::SetUpdateNeeded); an idle
    // one is passed by without being read. As bits: the pass skips a run of idle ones at once.
    BitList updateAwake_;
    // Beside each LateUpdate entry: whether it is due, that is started, enabled and not being
    // destroyed (NoteLateDue keeps it at every change of those), so that neither the pass nor a
    // behaviour taking others over reads the entry to tell; and taken over in the pass that
    // runs (TakeOverLateUpdate), cleared at the end of the pass. The entry being called, and
    // the end of the pass (0 when none runs): only entries between the two can be taken.
    BitList lateDue_;
    BitList lateTaken_;
    size_t lateAt_ = 0;
    size_t lateEnd_ = 0;
    bool frameCallbackEmpty_ = false;  // set by the engine's empty Update and LateUpdate
    std::vector<Behaviour*> pendingStarts_;
    std::vector<Behaviour*> pendingSyncs_;
    std::vector<Object*> pendingDestroys_;
    std::vector<DelayedDestroy> delayed_;
    int batchDepth_ = 0;
    bool behavioursDirty_ = false;

    std::vector<std::unique_ptr<detail::RoutineEntry>> routines_;
    std::vector<Routine::Handle> running_;
    uint64_t nextRoutineId_ = 1;
    bool routinesDirty_ = false;

    // Each on its own, so that one runs in place (no copy every frame) while others are added.
    std::vector<std::unique_ptr<SystemDef>> systems_;
    int nextSystemId_ = 1;
    int systemsRunning_ = 0;
    bool inStep_ = false;

    std::vector<SceneDef> scenes_;
    std::optional<SceneDef> pendingScene_;
    struct AsyncLoad {
        SceneDef def;
        std::shared_ptr<AsyncOperation> operation;
    };
    std::vector<AsyncLoad> asyncLoads_;
    std::shared_ptr<AsyncOperation> loadingOperation_;  // the async load whose scene is pending
    Scene active_;
    int nextSceneHandle_ = 1;
    bool quitRequested_ = false;
};

// Inline: a chain takes over the LateUpdate of each of its balls every frame.
inline bool World::TakeOverLateUpdate(Behaviour* b, uint32_t& slotHint) {
    if (slotHint >= lateUpdated_.size() || lateUpdated_[slotHint] != b) slotHint = b->lateSlot_;
    const size_t slot = slotHint;
    if (slot <= lateAt_ || slot >= lateEnd_ || lateUpdated_[slot] != b || lateTaken_[slot] || !lateDue_[slot])
        return false;
    lateTaken_.Set(slot, true);
    return true;
}

// Free helpers in the engine's usual spelling.
inline void Destroy(Object* o, float delay = 0) {
    World::Get().Destroy(o, delay);
}
inline void DontDestroyOnLoad(GameObject* go) {
    World::Get().DontDestroyOnLoad(go);
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (GameObject* go : World::Get().objects()) {
        if (go->IsDestroyPending() || (!includeInactive && !go->activeInHierarchy())) continue;
        if (auto* c = go->GetComponent<T>()) return c;
    }
    return nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (GameObject* go : World::Get().objects()) {
        if (go->IsDestroyPending() || (!includeInactive && !go->activeInHierarchy())) continue;
        for (auto* c : go->GetComponents<T>())
            out.push_back(c);
    }
    return out;
}

}  // namespace engine
