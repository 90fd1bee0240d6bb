#include "engine/World.h"

#include <algorithm>

#include "engine/Behaviour.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {
namespace {
std::unique_ptr<World> gWorld;
constexpr double TIME_EPSILON = 1e-7;
}

World& World::Get() {
    if (!gWorld) gWorld.reset(new World());
    return *gWorld;
}

void World::Reset() {
    // Tear down while the old world is still the current one: OnDestroy handlers
    // may reach World::Get().
    if (gWorld) gWorld->Teardown();
    gWorld.reset();
    Time::Reset();
    gWorld.reset(new World());
}

World::World() { active_ = Scene{"", -1, nextSceneHandle_++}; }

World::~World() { Teardown(); }

void World::Teardown() {
    // Destroy everything as a scene unload would, so that singletons clear their statics.
    for (auto& e : routines_) e->dead = true;
    SweepRoutines();
    std::vector<GameObject*> roots;
    for (GameObject* go : liveObjects_)
        if (!go->transform()->parent()) roots.push_back(go);
    std::vector<GameObject*> freed;
    for (GameObject* go : roots) DestroySubtree(go, freed);
    for (auto& e : routines_) e->dead = true;
    SweepRoutines();
    liveObjects_.clear();
    behaviours_.clear();
    pendingStarts_.clear();
    pendingSyncs_.clear();
    pendingDestroys_.clear();
    delayed_.clear();
    owned_.clear();
}

int64_t World::frame() const { return Time::frameCount(); }

int World::AddSystem(Phase phase, SystemFn fn) {
    int id = nextSystemId_++;
    systems_.push_back({id, phase, std::move(fn)});
    return id;
}

void World::RemoveSystem(int id) {
    std::erase_if(systems_, [id](const SystemDef& s) { return s.id == id; });
}

void World::PostToMainThread(std::function<void()> fn) {
    std::lock_guard lock(queueMutex_);
    mainQueue_.push_back(std::move(fn));
}

void World::RunSystems(Phase phase) {
    for (size_t i = 0; i < systems_.size(); ++i) {
        if (systems_[i].phase != phase) continue;
        auto fn = systems_[i].fn;  // a system may remove itself
        fn();
    }
}

void World::Step(double realDelta) {
    Time::Advance(realDelta);

    // 1. callbacks queued for the main thread
    std::vector<std::function<void()>> queued;
    {
        std::lock_guard lock(queueMutex_);
        queued.swap(mainQueue_);
    }
    for (auto& fn : queued) fn();
    RunSystems(Phase::MainThreadQueue);
    // 2. input
    RunSystems(Phase::Input);
    // 3. trigger contacts
    if (Time::deltaTime() > 0) RunSystems(Phase::Physics);
    // 4. pending Starts
    RunStarts();
    // 5. Update
    RunUpdates(false);
    // 6. routines that are due
    ResumeRoutines(false);
    // 7. animators and tweens
    RunSystems(Phase::Animation);
    // 8. LateUpdate
    RunUpdates(true);
    // 9. drawing
    RunSystems(Phase::Draw);
    // 10. end of frame
    ResumeRoutines(true);
    RunSystems(Phase::EndOfFrame);
    ProcessDestroys();
    if (pendingScene_) {
        const SceneDef* def = pendingScene_;
        pendingScene_ = nullptr;
        DoLoadScene(*def);
    }
    SweepRoutines();
}

// --- objects -------------------------------------------------------------

GameObject* World::CreateObject(std::string name, Transform* parent) {
    auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = go.get();
    raw->scene_ = active_.handle;
    auto t = std::unique_ptr<Transform>(new Transform());
    t->gameObject_ = raw;
    raw->transform_ = t.get();
    raw->components_.push_back(std::move(t));
    Register(std::move(go));
    if (parent) {
        raw->transform_->parent_ = parent;
        parent->children_.push_back(raw->transform_);
        raw->activeInHierarchy_ = parent->gameObject()->activeInHierarchy();
    }
    return raw;
}

void World::Register(std::unique_ptr<GameObject> go) {
    liveObjects_.push_back(go.get());
    owned_.push_back(std::move(go));
}

void World::RegisterBehaviour(Behaviour* b) { behaviours_.push_back(b); }

void World::QueueSync(Behaviour* b) {
    if (batchDepth_ > 0) {
        pendingSyncs_.push_back(b);
        return;
    }
    b->Sync();
}

void World::QueueStart(Behaviour* b) {
    if (b->startQueued_) return;
    b->startQueued_ = true;
    pendingStarts_.push_back(b);
}

void World::BeginBatch() { ++batchDepth_; }

void World::EndBatch() {
    if (--batchDepth_ > 0) return;
    // Syncs queued while waking may queue more; run until none are left.
    while (!pendingSyncs_.empty()) {
        auto batch = std::move(pendingSyncs_);
        pendingSyncs_.clear();
        for (Behaviour* b : batch)
            if (!b->IsDestroyPending()) b->Sync();
    }
}

void World::Destroy(Object* object, float delaySeconds) {
    if (!object) return;
    if (delaySeconds > 0) {
        delayed_.push_back({Ref<Object>(object), Time::timeAsDouble() + delaySeconds});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->destroyPending_) return;
        go->destroyPending_ = true;
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("Destroying a Transform is not allowed; destroy its GameObject");
            return;
        }
        if (c->destroyPending_) return;
        c->destroyPending_ = true;
    }
    pendingDestroys_.push_back(object);
}

void World::DestroyImmediate(GameObject* go) {
    std::vector<GameObject*> freed;
    DestroySubtree(go, freed);
    SweepRoutines();
    std::erase_if(liveObjects_, [&](GameObject* g) {
        return std::find(freed.begin(), freed.end(), g) != freed.end();
    });
    std::erase_if(owned_, [&](const auto& g) { return std::find(freed.begin(), freed.end(), g.get()) != freed.end(); });
}

void World::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    go->transform()->root()->gameObject()->scene_ = 0;
}

void World::DestroySubtree(GameObject* go, std::vector<GameObject*>& freed) {
    // Children first go down with their parent; callbacks run parent first.
    go->destroyPending_ = true;
    for (auto& c : go->components_) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (!b) continue;
        StopRoutinesOf(b);
        if (b->enabledCalled_) {
            b->enabledCalled_ = false;
            b->OnDisable();
        }
        if (b->awoken_) {
            b->awoken_ = false;
            b->OnDestroy();
        }
        b->destroyPending_ = true;
    }
    for (Transform* child : std::vector<Transform*>(go->transform_->children_)) DestroySubtree(child->gameObject(), freed);
    go->transform_->Detach();
    freed.push_back(go);
}

void World::ProcessDestroys() {
    double now = Time::timeAsDouble();
    for (size_t i = 0; i < delayed_.size();) {
        if (!delayed_[i].target) {
            delayed_.erase(delayed_.begin() + i);
        } else if (delayed_[i].at <= now + TIME_EPSILON) {
            Object* o = delayed_[i].target.get();
            delayed_.erase(delayed_.begin() + i);
            Destroy(o, 0);
        } else {
            ++i;
        }
    }
    if (pendingDestroys_.empty()) return;
    std::vector<GameObject*> freed;
    std::vector<Component*> freedComponents;
    // Destroy() during OnDestroy adds more; keep going until settled.
    while (!pendingDestroys_.empty()) {
        auto batch = std::move(pendingDestroys_);
        pendingDestroys_.clear();
        for (Object* o : batch) {
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                if (std::find(freed.begin(), freed.end(), go) == freed.end()) DestroySubtree(go, freed);
            } else if (auto* c = static_cast<Component*>(o)) {
                if (auto* b = dynamic_cast<Behaviour*>(c)) {
                    StopRoutinesOf(b);
                    if (b->enabledCalled_) {
                        b->enabledCalled_ = false;
                        b->OnDisable();
                    }
                    if (b->awoken_) {
                        b->awoken_ = false;
                        b->OnDestroy();
                    }
                }
                freedComponents.push_back(c);
            }
        }
    }
    SweepRoutines();
    std::sort(freed.begin(), freed.end());
    auto isFreedBehaviour = [&](Behaviour* b) {
        if (std::find(freedComponents.begin(), freedComponents.end(), b) != freedComponents.end()) return true;
        return std::binary_search(freed.begin(), freed.end(), b->gameObject());
    };
    std::erase_if(behaviours_, isFreedBehaviour);
    std::erase_if(pendingStarts_, isFreedBehaviour);
    std::erase_if(pendingSyncs_, isFreedBehaviour);
    for (Component* c : freedComponents) {
        GameObject* go = c->gameObject();
        if (std::binary_search(freed.begin(), freed.end(), go)) continue;
        std::erase_if(go->components_, [c](const auto& p) { return p.get() == c; });
    }
    if (!freed.empty()) {
        auto isFreed = [&](GameObject* g) { return std::binary_search(freed.begin(), freed.end(), g); };
        std::erase_if(liveObjects_, isFreed);
        std::erase_if(owned_, [&](const auto& g) { return isFreed(g.get()); });
    }
}

// --- frame callbacks -------------------------------------------------------

void World::RunStarts() {
    // Starts queued by a Start run in the same pass, as in the engines we follow.
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        Behaviour* b = pendingStarts_[i];
        if (b->IsDestroyPending() || b->started_) continue;
        if (!b->isActiveAndEnabled()) {
            b->startQueued_ = false;  // queued again by the next OnEnable
            continue;
        }
        b->started_ = true;
        b->Start();
    }
    pendingStarts_.clear();
}

void World::RunUpdates(bool late) {
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (!b->started_ || !b->enabledCalled_ || b->IsDestroyPending()) continue;
        if (late)
            b->LateUpdate();
        else
            b->Update();
    }
}

void World::ForEachBehaviour(const std::function<void(Behaviour*)>& fn) {
    auto copy = behaviours_;
    for (Behaviour* b : copy)
        if (!b->IsDestroyPending() && b->awoken_) fn(b);
}

void World::Quit() {
    if (quitRequested_) return;
    quitRequested_ = true;
    ForEachBehaviour([](Behaviour* b) { b->OnApplicationQuit(); });
    applicationQuitting.Invoke();
}

void World::Pause(bool paused) {
    ForEachBehaviour([paused](Behaviour* b) { b->OnApplicationPause(paused); });
    applicationPaused.Invoke(paused);
}

// --- routines --------------------------------------------------------------

void detail::RoutinePromise::unhandled_exception() {
    Log::Error("A routine threw an exception; it is stopped");
    *done = true;
}

void detail::PrepareWait(WaitState& w, const WaitForNextFrame&) {
    w.kind = WaitKind::NextFrame;
    w.frame = Time::frameCount();
}
void detail::PrepareWait(WaitState& w, const WaitForSeconds& s) {
    w.kind = WaitKind::GameTime;
    w.until = Time::timeAsDouble() + s.seconds;
    w.frame = Time::frameCount();
}
void detail::PrepareWait(WaitState& w, const WaitForSecondsRealtime& s) {
    w.kind = WaitKind::RealTime;
    w.until = Time::unscaledTimeAsDouble() + s.seconds;
    w.frame = Time::frameCount();
}
void detail::PrepareWait(WaitState& w, const WaitForEndOfFrame&) {
    w.kind = WaitKind::EndOfFrame;
    w.frame = Time::frameCount();
}

std::shared_ptr<bool> detail::StartChildRoutine(RoutinePromise& parent, Routine child) {
    return World::Get().StartChild(parent.owner, std::move(child));
}

Coroutine World::StartRoutine(Behaviour* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    auto entry = std::make_unique<detail::RoutineEntry>();
    entry->id = nextRoutineId_++;
    entry->owner = owner;
    entry->handle = h;
    h.promise().owner = owner;
    auto done = h.promise().done;
    detail::RoutineEntry* raw = entry.get();
    routines_.push_back(std::move(entry));
    owner->routines_.push_back(raw);
    Coroutine handle(raw->id, done);
    Resume(raw);
    return handle;
}

std::shared_ptr<bool> World::StartChild(void* owner, Routine routine) {
    Coroutine c = StartRoutine(static_cast<Behaviour*>(owner), std::move(routine));
    if (!c) return std::make_shared<bool>(true);
    // The child's done flag lives in its promise; keep one that outlives the frame.
    for (auto& e : routines_)
        if (e->id == c.id()) return e->handle ? e->handle.promise().done : std::make_shared<bool>(true);
    return std::make_shared<bool>(true);
}

void World::Resume(detail::RoutineEntry* e) {
    if (e->dead) return;
    Routine::Handle h = e->handle;
    h.promise().wait.kind = detail::WaitKind::None;
    running_.push_back(h);
    h.resume();
    running_.pop_back();
    if (h.done() || *h.promise().done) {
        *h.promise().done = true;
        e->dead = true;
        routinesDirty_ = true;
    }
}

bool World::ResumeDue(const detail::RoutineEntry& e, bool endOfFrame) const {
    const auto& w = e.handle.promise().wait;
    using detail::WaitKind;
    if (endOfFrame) return w.kind == WaitKind::EndOfFrame;
    switch (w.kind) {
        case WaitKind::NextFrame:
            return Time::frameCount() > w.frame;
        // The tolerance absorbs the rounding of summed frame times (sixty 1/60 s
        // steps fall just short of 1 s), which would otherwise cost a whole frame.
        case WaitKind::GameTime:
            return Time::frameCount() > w.frame && Time::timeAsDouble() >= w.until - TIME_EPSILON;
        case WaitKind::RealTime:
            return Time::frameCount() > w.frame && Time::unscaledTimeAsDouble() >= w.until - TIME_EPSILON;
        case WaitKind::Until:
            return w.predicate();
        case WaitKind::While:
            return !w.predicate();
        case WaitKind::Child:
            return *w.childDone;
        case WaitKind::EndOfFrame:
        case WaitKind::None:
            return false;
    }
    return false;
}

void World::ResumeRoutines(bool endOfFrame) {
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        detail::RoutineEntry* e = routines_[i].get();
        if (e->dead || !ResumeDue(*e, endOfFrame)) continue;
        Resume(e);
    }
}

void World::StopRoutine(Behaviour* owner, uint64_t id) {
    for (detail::RoutineEntry* e : owner->routines_) {
        if (e->id == id && !e->dead) {
            e->dead = true;
            *e->handle.promise().done = true;
            routinesDirty_ = true;
        }
    }
}

void World::StopRoutinesOf(Behaviour* owner) {
    for (detail::RoutineEntry* e : owner->routines_) {
        if (!e->dead) {
            e->dead = true;
            *e->handle.promise().done = true;
            routinesDirty_ = true;
        }
    }
}

void World::SweepRoutines() {
    if (!routinesDirty_) return;
    routinesDirty_ = false;
    std::erase_if(routines_, [this](const std::unique_ptr<detail::RoutineEntry>& e) {
        if (!e->dead) return false;
        // A routine that is still on the call stack (it stopped itself) is freed later.
        if (std::find(running_.begin(), running_.end(), e->handle) != running_.end()) {
            routinesDirty_ = true;
            return false;
        }
        auto& list = e->owner->routines_;
        list.erase(std::find(list.begin(), list.end(), e.get()));
        e->handle.destroy();
        return true;
    });
}

size_t World::LiveRoutineCount() const {
    return std::count_if(routines_.begin(), routines_.end(), [](const auto& e) { return !e->dead; });
}

// --- scenes ----------------------------------------------------------------

void World::RegisterScene(std::string name, int buildIndex, SceneBuilder builder) {
    std::erase_if(scenes_, [&](const SceneDef& s) { return s.name == name; });
    scenes_.push_back({std::move(name), buildIndex, std::move(builder)});
}

int World::sceneCountInBuild() const {
    return static_cast<int>(std::count_if(scenes_.begin(), scenes_.end(), [](auto& s) { return s.buildIndex >= 0; }));
}

bool World::LoadScene(const std::string& name) {
    for (auto& s : scenes_) {
        if (s.name == name) {
            pendingScene_ = &s;
            return true;
        }
    }
    Log::Error(fmt::format("Scene '{}' couldn't be loaded because it is not registered", name));
    return false;
}

bool World::LoadScene(int buildIndex) {
    for (auto& s : scenes_) {
        if (s.buildIndex == buildIndex) {
            pendingScene_ = &s;
            return true;
        }
    }
    Log::Error(fmt::format("Scene with build index {} couldn't be loaded because it is not registered", buildIndex));
    return false;
}

bool World::LoadSceneNow(const std::string& name) {
    for (auto& s : scenes_) {
        if (s.name == name) {
            DoLoadScene(s);
            return true;
        }
    }
    Log::Error(fmt::format("Scene '{}' couldn't be loaded because it is not registered", name));
    return false;
}

void World::DoLoadScene(const SceneDef& def) {
    // Everything not kept across scene changes goes now.
    for (GameObject* go : liveObjects_)
        if (!go->transform()->parent() && go->scene_ != 0) Destroy(go);
    ProcessDestroys();
    active_ = Scene{def.name, def.buildIndex, nextSceneHandle_++};
    BeginBatch();
    def.builder();
    EndBatch();
    if (onSceneLoaded) onSceneLoaded(active_);
}

}  // namespace engine
