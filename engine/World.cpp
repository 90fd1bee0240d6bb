#include "engine/World.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <typeinfo>
#include <unordered_set>

#include "engine/Behaviour.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Physics.h"
#include "engine/Time.h"

namespace engine {
namespace {
// Not a smart pointer: a world left at exit must not be torn down during static
// destruction, after the registries its components use are gone. Shutdown() ends it.
World* gWorld = nullptr;
constexpr double TIME_EPSILON = 1e-7;
using detail::Guarded;
using detail::GuardedCall;

// Drops the empty entries of a frame-callback list, with the flags kept beside it. Each
// behaviour knows its entry (`slot`): only those that move are told their new place.
template <class... Flags>
void CompactEntries(std::vector<Behaviour*>& list, uint32_t Behaviour::*slot, Flags&... flags) {
    size_t kept = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i]) continue;
        if (kept != i) {
            list[kept] = list[i];
            (flags.Set(kept, flags[i]), ...);
            list[kept]->*slot = static_cast<uint32_t>(kept);
        }
        ++kept;
    }
    list.resize(kept);
    (flags.Shrink(kept), ...);
}
}  // namespace

std::string detail::TypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    constexpr std::string_view anonymous = "(anonymous namespace)::";
    for (size_t at; (at = name.find(anonymous)) != std::string::npos;)
        name.erase(at, anonymous.size());
    return name;
}

std::string detail::DescribeBehaviour(const Behaviour* b) {
    if (!b) return "a routine without an owner";
    return fmt::format("{} on '{}'", TypeName(typeid(*b)), b->gameObject()->name());
}

void detail::ReportException(const std::string& where) {
    // Called from a catch block: the exception in flight says what went wrong.
    std::string what = "an exception of unknown type";
    try {
        throw;
    } catch (const std::exception& e) {
        what = fmt::format("{} ({})", e.what(), TypeName(typeid(e)));
    } catch (...) {
    }
    Log::Error(fmt::format("{} threw: {}; the frame goes on", where, what));
}

World& World::Get() {
    if (!gWorld) gWorld = new World();
    return *gWorld;
}

void World::Shutdown() {
    if (!gWorld) return;
    gWorld->Teardown();
    detail::TakeMainThreadQueue();
    delete gWorld;
    gWorld = nullptr;
}

void World::Reset() {
    // Tear down while the old world is still the current one: OnDestroy handlers
    // may reach World::Get().
    Shutdown();
    // Work posted for the old world would reach objects that are gone.
    detail::TakeMainThreadQueue();
    Time::Reset();
    gWorld = new World();
}

World::World() {
    active_ = Scene{"", -1, nextSceneHandle_++};
}

World::~World() {
    Teardown();
}

void World::Teardown() {
    // Destroy everything as a scene unload would, so that singletons clear their statics.
    for (auto& e : routines_)
        e->dead = true;
    routinesDirty_ = true;
    SweepRoutines();
    std::vector<GameObject*> roots;
    for (GameObject* go : liveObjects_)
        if (!go->transform()->parent()) roots.push_back(go);
    std::vector<GameObject*> freed;
    for (GameObject* go : roots)
        DestroySubtree(go, freed);
    for (auto& e : routines_)
        e->dead = true;
    routinesDirty_ = true;
    SweepRoutines();
    liveObjects_.clear();
    behaviours_.clear();
    updated_.clear();
    updateAwake_.clear();
    lateUpdated_.clear();
    lateDue_.clear();
    lateTaken_.clear();
    pendingStarts_.clear();
    pendingSyncs_.clear();
    pendingDestroys_.clear();
    delayed_.clear();
    owned_.clear();
}

int64_t World::frame() const {
    return Time::frameCount();
}

int World::AddSystem(Phase phase, SystemFn fn) {
    int id = nextSystemId_++;
    systems_.push_back(std::make_unique<SystemDef>(SystemDef{id, phase, std::move(fn), false}));
    return id;
}

void World::RemoveSystem(int id) {
    // Tombstoned, so that a system removed while systems run (itself, maybe) is neither shifted
    // nor destroyed under the caller; the entries go once no system runs.
    for (auto& s : systems_)
        if (s->id == id) s->removed = true;
    if (systemsRunning_ == 0) EraseRemovedSystems();
}

void World::EraseRemovedSystems() {
    std::erase_if(systems_, [](const std::unique_ptr<SystemDef>& s) { return s->removed; });
}

void World::PostToMainThread(std::function<void()> fn) {
    engine::PostToMainThread(std::move(fn));
}

void World::RunSystems(Phase phase) {
    ++systemsRunning_;
    // By index and through the entry's own address: a system may add others as it runs.
    for (size_t i = 0; i < systems_.size(); ++i) {
        SystemDef* s = systems_[i].get();
        if (s->phase != phase || s->removed) continue;
        Guarded([] { return std::string("An engine system"); }, s->fn);
    }
    if (--systemsRunning_ == 0) EraseRemovedSystems();
}

void World::Step(double realDelta) {
    inStep_ = true;
    Time::Advance(realDelta);

    // 1. callbacks queued for the main thread
    for (auto& fn : detail::TakeMainThreadQueue())
        Guarded([] { return std::string("A callback queued for the main thread"); }, fn);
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
    AdvanceAsyncLoads();
    if (pendingScene_) {
        SceneDef def = std::move(*pendingScene_);
        pendingScene_.reset();
        DoLoadScene(std::move(def));
    }
    SweepRoutines();
    CompactBehaviours();
    inStep_ = false;
}

void World::CompactBehaviours() {
    if (!behavioursDirty_) return;
    behavioursDirty_ = false;
    std::erase(behaviours_, nullptr);
    CompactEntries(updated_, &Behaviour::updateSlot_, updateAwake_);
    // No LateUpdate entry is taken over between passes: lateTaken_ holds only zeros.
    CompactEntries(lateUpdated_, &Behaviour::lateSlot_, lateDue_, lateTaken_);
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

void World::RegisterBehaviour(Behaviour* b) {
    behaviours_.push_back(b);
    if (!b->frameCallbacks_) return;
    b->updateSlot_ = static_cast<uint32_t>(updated_.size());
    updated_.push_back(b);
    updateAwake_.push_back(true);
    b->lateSlot_ = static_cast<uint32_t>(lateUpdated_.size());
    lateUpdated_.push_back(b);
    lateDue_.push_back(false);  // not started
    lateTaken_.push_back(false);
}

void World::SetUpdateIdle(Behaviour* b, bool idle) {
    // A behaviour that has left the list (no Update of its own) stays out of it.
    if (b->updateSlot_ < updated_.size() && updated_[b->updateSlot_] == b)
        updateAwake_.Set(b->updateSlot_, !idle);
}

void World::NoteLateDue(Behaviour* b) {
    const size_t slot = b->lateSlot_;
    if (slot < lateUpdated_.size() && lateUpdated_[slot] == b)
        lateDue_.Set(slot, b->started_ && b->enabledCalled_ && !b->IsDestroyPending());
}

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

void World::BeginBatch() {
    ++batchDepth_;
}

void World::EndBatch() {
    if (--batchDepth_ > 0) return;
    // Syncs queued while waking may queue more; run until none are left.
    while (!pendingSyncs_.empty()) {
        std::vector<Ref<Behaviour>> batch(pendingSyncs_.begin(), pendingSyncs_.end());
        pendingSyncs_.clear();
        for (auto& ref : batch)
            if (Behaviour* b = ref.get(); b && !b->IsDestroyPending()) b->Sync();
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
        Physics::CollidersChanged();  // the step keeps the colliders it found live
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("Destroying a Transform is not allowed; destroy its GameObject");
            return;
        }
        if (c->destroyPending_) return;
        c->destroyPending_ = true;
        if (auto* b = dynamic_cast<Behaviour*>(c)) NoteLateDue(b);
        Physics::CollidersChanged();
    }
    pendingDestroys_.push_back(object);
}

void World::DestroyImmediate(GameObject* go) {
    if (!go) return;
    std::vector<GameObject*> freed;
    std::vector<Component*> none;
    DestroySubtree(go, freed);
    FreeDestroyed(freed, none);
}

void World::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    // Keeping a child would have to keep its root and every sibling with it, so
    // only root objects can be kept; a child stays in its scene.
    if (go->transform()->parent()) {
        Log::Warning(fmt::format("DontDestroyOnLoad only works for root objects; '{}' has a parent and stays in its scene",
                                 go->name()));
        return;
    }
    go->scene_ = 0;
}

void World::TearDown(Behaviour* b) {
    StopRoutinesOf(b);
    if (b->enabledCalled_) {
        b->enabledCalled_ = false;
        NoteLateDue(b);
        GuardedCall(b, "OnDisable", [b] { b->OnDisable(); });
    }
    if (b->awoken_) {
        b->awoken_ = false;
        GuardedCall(b, "OnDestroy", [b] { b->OnDestroy(); });
    }
}

void World::DestroySubtree(GameObject* go, std::vector<GameObject*>& freed) {
    // Children first go down with their parent; callbacks run parent first.
    go->destroyPending_ = true;
    Physics::CollidersChanged();  // the step keeps the colliders it found live
    for (auto& c : go->components_) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (!b) continue;
        TearDown(b);
        b->destroyPending_ = true;
        NoteLateDue(b);
    }
    // Each call detaches its child, so children made by a callback on the way go too.
    while (!go->transform_->children_.empty())
        DestroySubtree(go->transform_->children_.front()->gameObject(), freed);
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
    std::unordered_set<GameObject*> tornDown;
    // Destroy() during OnDestroy adds more; keep going until settled.
    while (!pendingDestroys_.empty()) {
        auto batch = std::move(pendingDestroys_);
        pendingDestroys_.clear();
        for (Object* o : batch) {
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                // A child of an object torn down earlier in this pass is detached already.
                if (!tornDown.count(go)) {
                    size_t before = freed.size();
                    DestroySubtree(go, freed);
                    tornDown.insert(freed.begin() + before, freed.end());
                }
            } else if (auto* c = static_cast<Component*>(o)) {
                if (auto* b = dynamic_cast<Behaviour*>(c)) TearDown(b);
                freedComponents.push_back(c);
            }
        }
    }
    FreeDestroyed(freed, freedComponents);
}

void World::FreeDestroyed(std::vector<GameObject*>& freed, std::vector<Component*>& freedComponents) {
    std::sort(freed.begin(), freed.end());
    auto isFreedBehaviour = [&](Behaviour* b) {
        if (!b) return false;
        if (std::find(freedComponents.begin(), freedComponents.end(), b) != freedComponents.end())
            return true;
        return std::binary_search(freed.begin(), freed.end(), b->gameObject());
    };
    // Routines started by a destruction callback on an owner already torn down die too.
    // Lists that may be walked right now lose their entries as nulls, compacted later.
    for (Behaviour*& b : behaviours_) {
        if (!isFreedBehaviour(b)) continue;
        StopRoutinesOf(b);
        b = nullptr;
        behavioursDirty_ = true;
    }
    if (behavioursDirty_)
        for (auto* list : {&updated_, &lateUpdated_})
            for (Behaviour*& b : *list)
                if (isFreedBehaviour(b)) b = nullptr;
    SweepRoutines();
    for (Behaviour*& b : pendingStarts_)
        if (isFreedBehaviour(b)) b = nullptr;
    std::erase_if(pendingSyncs_, isFreedBehaviour);
    std::erase_if(pendingDestroys_, [&](Object* o) {
        if (auto* g = dynamic_cast<GameObject*>(o)) return std::binary_search(freed.begin(), freed.end(), g);
        auto* c = static_cast<Component*>(o);
        return std::binary_search(freed.begin(), freed.end(), c->gameObject());
    });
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
        if (!b || b->IsDestroyPending() || b->gameObject()->IsDestroyPending() || b->started_) continue;
        if (!b->isActiveAndEnabled()) {
            b->startQueued_ = false;  // queued again by the next OnEnable
            continue;
        }
        b->started_ = true;
        NoteLateDue(b);
        GuardedCall(b, "Start", [b] { b->Start(); });
    }
    pendingStarts_.clear();
}

void World::RunUpdates(bool late) {
    std::vector<Behaviour*>& list = late ? lateUpdated_ : updated_;
    // The entries to call: awake; or due, and not done by the one that took it over earlier in
    // this pass. Looked up again after every call, which may change either for those after it.
    const BitList& on = late ? lateDue_ : updateAwake_;
    const BitList* except = late ? &lateTaken_ : nullptr;
    size_t n = list.size();
    if (late) lateEnd_ = n;
    for (size_t i = BitList::Next(on, except, 0, n); i < n && i < list.size();
         i = BitList::Next(on, except, i + 1, n)) {
        if (late) lateAt_ = i;
        Behaviour* b = list[i];
        if (!b || !b->started_ || !b->enabledCalled_ || b->IsDestroyPending()) continue;
        frameCallbackEmpty_ = false;
        if (late)
            GuardedCall(b, "LateUpdate", [b] { b->LateUpdate(); });
        else
            GuardedCall(b, "Update", [b] { b->Update(); });
        // The engine's empty callback ran: the behaviour has none of its own in this pass.
        if (frameCallbackEmpty_) {
            list[i] = nullptr;
            behavioursDirty_ = true;
        }
    }
    if (late) {
        lateTaken_.ClearAll();
        lateAt_ = lateEnd_ = 0;
    }
}

void World::ForEachBehaviour(const std::function<void(Behaviour*)>& fn) {
    for (size_t i = 0, n = behaviours_.size(); i < n && i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b && !b->IsDestroyPending() && b->awoken_) fn(b);
    }
}

void World::Quit() {
    if (quitRequested_) return;
    quitRequested_ = true;
    ForEachBehaviour(
        [](Behaviour* b) { GuardedCall(b, "OnApplicationQuit", [b] { b->OnApplicationQuit(); }); });
    // The saves run even when a game callback before them threw.
    Guarded([] { return std::string("A quit handler"); }, [this] { applicationQuitting.Invoke(); });
}

void World::Pause(bool paused) {
    ForEachBehaviour([paused](Behaviour* b) {
        GuardedCall(b, "OnApplicationPause", [b, paused] { b->OnApplicationPause(paused); });
    });
    Guarded([] { return std::string("A pause handler"); }, [this, paused] { applicationPaused.Invoke(paused); });
}

// --- routines --------------------------------------------------------------

void detail::RoutinePromise::unhandled_exception() {
    ReportException(fmt::format("A routine of {}", DescribeBehaviour(static_cast<Behaviour*>(owner))));
    Log::Error("The routine is stopped");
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
    if (*parent.done) return std::make_shared<bool>(true);  // stopped on its way here
    return World::Get().StartChild(parent.owner, std::move(child), parent.wait.childId);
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

std::shared_ptr<bool> World::StartChild(void* owner, Routine routine, uint64_t& childId) {
    // A parent stopped or deactivated on its way here starts nothing.
    if (!static_cast<Behaviour*>(owner)->gameObject()->activeInHierarchy())
        return std::make_shared<bool>(true);
    Coroutine c = StartRoutine(static_cast<Behaviour*>(owner), std::move(routine));
    if (!c) return std::make_shared<bool>(true);
    childId = c.id();
    return c.DoneFlag();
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
    // A stopped routine takes the child it waits on with it.
    while (id != 0) {
        uint64_t next = 0;
        for (detail::RoutineEntry* e : owner->routines_) {
            if (e->id != id || e->dead) continue;
            e->dead = true;
            auto& p = e->handle.promise();
            *p.done = true;
            if (p.wait.kind == detail::WaitKind::Child) next = p.wait.childId;
            routinesDirty_ = true;
        }
        id = next;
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
    // Never while a routine runs: ResumeRoutines walks routines_ by index.
    if (!routinesDirty_ || !running_.empty()) return;
    routinesDirty_ = false;
    std::erase_if(routines_, [this](const std::unique_ptr<detail::RoutineEntry>& e) {
        if (!e->dead) return false;
        // A routine that is still on the call stack (it stopped itself) is freed later.
        if (std::find(running_.begin(), running_.end(), e->handle) != running_.end()) {
            routinesDirty_ = true;
            return false;
        }
        if (e->owner) {
            auto& list = e->owner->routines_;
            list.erase(std::find(list.begin(), list.end(), e.get()));
        }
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

const World::SceneDef* World::FindScene(const std::string& name) const {
    for (auto& s : scenes_)
        if (s.name == name) return &s;
    Log::Error(fmt::format("Scene '{}' couldn't be loaded because it is not registered", name));
    return nullptr;
}

bool World::LoadScene(const std::string& name) {
    const SceneDef* s = FindScene(name);
    if (s) pendingScene_ = *s;
    return s != nullptr;
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(const std::string& name) {
    const SceneDef* s = FindScene(name);
    if (!s) return nullptr;
    auto operation = std::make_shared<AsyncOperation>();
    asyncLoads_.push_back({*s, operation});
    return operation;
}

void World::AdvanceAsyncLoads() {
    // One load at a time, in the order asked; a direct load asked meanwhile wins the frame.
    if (asyncLoads_.empty() || pendingScene_) return;
    AsyncLoad& load = asyncLoads_.front();
    AsyncOperation& op = *load.operation;
    ++op.framesRun_;
    op.progress_ = std::min(1.0f, static_cast<float>(op.framesRun_) / AsyncOperation::LOAD_FRAMES);
    if (op.framesRun_ < AsyncOperation::LOAD_FRAMES) return;
    pendingScene_ = std::move(load.def);
    loadingOperation_ = std::move(load.operation);
    asyncLoads_.erase(asyncLoads_.begin());
}

bool World::LoadScene(int buildIndex) {
    for (auto& s : scenes_) {
        if (s.buildIndex == buildIndex) {
            pendingScene_ = s;
            return true;
        }
    }
    Log::Error(
        fmt::format("Scene with build index {} couldn't be loaded because it is not registered", buildIndex));
    return false;
}

bool World::LoadSceneNow(const std::string& name) {
    if (inStep_) {
        Log::Warning(
            fmt::format("Scene '{}' is loaded at the end of this frame, not in the middle of it", name));
        return LoadScene(name);
    }
    for (auto& s : scenes_) {
        if (s.name == name) {
            DoLoadScene(s);
            return true;
        }
    }
    Log::Error(fmt::format("Scene '{}' couldn't be loaded because it is not registered", name));
    return false;
}

void World::DoLoadScene(SceneDef def) {
    // Everything not kept across scene changes goes now.
    // Destruction callbacks may make objects of the old scene; a few passes take those too.
    for (int pass = 0; pass < 4; ++pass) {
        bool any = false;
        for (GameObject* go : std::vector<GameObject*>(liveObjects_)) {
            if (!go->transform()->parent() && go->scene_ != 0) {
                Destroy(go);
                any = true;
            }
        }
        if (!any) break;
        ProcessDestroys();
    }
    active_ = Scene{def.name, def.buildIndex, nextSceneHandle_++};
    BeginBatch();
    Guarded([&] { return fmt::format("The builder of scene '{}'", def.name); }, def.builder);
    EndBatch();
    if (loadingOperation_) {
        loadingOperation_->done_ = true;
        loadingOperation_.reset();
    }
    sceneLoaded.Invoke(active_);
}

}  // namespace engine
