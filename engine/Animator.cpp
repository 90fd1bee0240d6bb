/*
 * Plays state machines read from JSON. ParseController checks a text and builds a controller,
 * which LoadController caches and animators share as const; each animator keeps its own state,
 * time, triggers, bools and float values. One runner ticks the enabled animators in the animation
 * phase, and a tick enters a requested state, advances the time, applies curves, fires events and
 * then tries transitions, in that order. State pointers lead into the controller's list, so they
 * hold only as long as that controller is kept.
 */
#include "engine/Animator.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Messages.h"
#include "engine/Resources.h"
#include "engine/SystemHook.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {

struct AnimatorRunner {
    std::vector<Animator*> playing;
    SystemHook hook;

    void EnsureSystem() {
        hook.Ensure(Phase::Animation, [this] { Update(); });
    }

    void Update() {
        const float scaled = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
        // An animation event may switch animators off: walk a copy, skipping those gone.
        for (Animator* a : std::vector<Animator*>(playing)) {
            if (std::find(playing.begin(), playing.end(), a) == playing.end()) continue;
            const float dt = a->updateMode == Animator::UpdateMode::UnscaledTime ? unscaled : scaled;
            detail::GuardedCall(a, "An animation event", [a, dt] { a->Tick(dt); });
        }
    }

    void Remove(Animator* a) { std::erase(playing, a); }
};

namespace {
AnimatorRunner& Runner() {
    static AnimatorRunner runner;
    return runner;
}
}  // namespace

const Animator::State* Animator::Controller::FindState(std::string_view stateName) const {
    for (const State& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

namespace {
using nlohmann::json;

// Reads one transition; an error text when it is malformed.
std::optional<std::string> ReadTransition(const json& t, const std::string& where, Animator::Transition& out) {
    if (!t.is_object() || !t.contains("to") || !t["to"].is_string()) return where + ".to must be a state name";
    out.to = t["to"].get<std::string>();
    // Tracks whether the transition has any condition at all: one with none would hold on every
    // tick.
    bool any = false;
    if (t.contains("trigger")) {
        if (!t["trigger"].is_string() || t["trigger"].get_ref<const std::string&>().empty())
            return where + ".trigger must be a name";
        out.trigger = t["trigger"].get<std::string>();
        any = true;
    }
    if (t.contains("bool")) {
        if (!t["bool"].is_string() || t["bool"].get_ref<const std::string&>().empty())
            return where + ".bool must be a name";
        out.boolName = t["bool"].get<std::string>();
        if (t.contains("value")) {
            if (!t["value"].is_boolean()) return where + ".value must be true or false";
            out.boolValue = t["value"].get<bool>();
        }
        any = true;
    }
    if (t.contains("exitTime")) {
        if (!t["exitTime"].is_number() || t["exitTime"].get<double>() < 0)
            return where + ".exitTime must be a normalised time of 0 or more";
        out.exitTime = t["exitTime"].get<float>();
        any = true;
    }
    if (!any) return where + " needs a trigger, a bool or an exitTime";
    return std::nullopt;
}

std::optional<std::string> ReadCurve(const json& c, const std::string& where, Animator::Curve& out) {
    using P = Animator::Curve::Property;
    if (!c.is_object()) return where + " must be an object";
    if (c.contains("path")) {
        if (!c["path"].is_string()) return where + ".path must be a text";
        out.path = c["path"].get<std::string>();
    }
    if (!c.contains("property") || !c["property"].is_string()) return where + ".property must be a text";
    const std::string property = c["property"].get<std::string>();
    if (property == "anchoredPosition.x") out.property = P::AnchoredX;
    else if (property == "anchoredPosition.y") out.property = P::AnchoredY;
    else if (property == "active") out.property = P::Active;
    else return where + ".property must be \"anchoredPosition.x\", \"anchoredPosition.y\" or \"active\"";
    if (!c.contains("keys") || !c["keys"].is_array() || c["keys"].empty())
        return where + ".keys must be a list of [time, value] pairs";
    for (const json& k : c["keys"]) {
        if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number() || k[0].get<double>() < 0)
            return where + ".keys must be a list of [time, value] pairs";
        const float t = k[0].get<float>();
        // Equal times pass and make a jump: with keys (0, 0), (1, 5), (1, 8), (2, 8) Sample gives
        // 5 at time 1 and 8 just after it.
        if (!out.keys.empty() && t < out.keys.back().first) return where + ".keys must be in time order";
        out.keys.emplace_back(t, k[1].get<float>());
    }
    return std::nullopt;
}

// The where text is put straight before the word transitions in errors, so it carries its own dot:
// "states[0]." for a state, empty for the document itself. A missing list is no error and leaves
// out empty.
std::optional<std::string> ReadTransitions(const json& owner, const std::string& where,
                                           std::vector<Animator::Transition>& out) {
    if (!owner.contains("transitions")) return std::nullopt;
    const json& list = owner["transitions"];
    if (!list.is_array()) return where + "transitions must be an array";
    for (size_t i = 0; i < list.size(); ++i) {
        Animator::Transition t;
        if (auto error = ReadTransition(list[i], fmt::format("{}transitions[{}]", where, i), t)) return error;
        out.push_back(std::move(t));
    }
    return std::nullopt;
}
}  // namespace

float Animator::Curve::Sample(float time) const {
    if (keys.empty()) return 0;
    // A switch is not blended: the last key at or before the time counts. With (0, 1) and (0.5,
    // 0), time 0.4 gives 1 and time 0.5 gives 0. Before the first key, that key's value holds.
    if (property == Property::Active) {
        float value = keys.front().second;
        for (const auto& [t, v] : keys)
            if (t <= time) value = v;
        return value;
    }
    if (time <= keys.front().first) return keys.front().second;
    for (size_t i = 1; i < keys.size(); ++i) {
        const auto [t0, v0] = keys[i - 1];
        const auto [t1, v1] = keys[i];
        // Keys are in time order, so the first segment whose end is not yet passed holds the time.
        // Between (0, 10) and (2, 20), time 0.5 gives 12.5.
        if (time > t1) continue;
        return t1 > t0 ? v0 + (v1 - v0) * ((time - t0) / (t1 - t0)) : v1;
    }
    return keys.back().second;
}

// Maps the state's running time, which Tick lets grow past the length, into the clip. With length
// 2 a looping state turns 5 into 1 and -0.5 into 1.5, while one that does not loop stops at 2.
float Animator::State::ClipTime(float time) const {
    if (length <= 0) return 0;
    if (!loop) return std::min(time, length);
    const float t = std::fmod(time, length);
    return t < 0 ? t + length : t;
}

bool Animator::Controller::HasParameter(std::string_view name) const {
    return std::find(parameters.begin(), parameters.end(), name) != parameters.end();
}

std::shared_ptr<const Animator::Controller> Animator::ParseController(const std::string& name,
                                                                      std::string_view text) {
    json doc = json::parse(text, nullptr, false);
    auto fail = [&](const std::string& what) {
        Log::Error(fmt::format("Animation controller '{}': {}", name, what));
        return std::shared_ptr<const Controller>();
    };
    if (doc.is_discarded()) return fail("not valid JSON");
    if (!doc.is_object() || !doc.contains("states") || !doc["states"].is_array())
        return fail("\"states\" must be an array");
    auto controller = std::make_shared<Controller>();
    controller->name = name;
    if (doc.contains("updateMode")) {
        const json& mode = doc["updateMode"];
        if (!mode.is_string() || (mode != "Normal" && mode != "UnscaledTime"))
            return fail("\"updateMode\" must be \"Normal\" or \"UnscaledTime\"");
        controller->unscaledTime = mode == "UnscaledTime";
    }
    for (size_t i = 0; i < doc["states"].size(); ++i) {
        const json& s = doc["states"][i];
        std::string where = fmt::format("states[{}]", i);
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string())
            return fail(where + ".name must be a text");
        if (!s.contains("length") || !s["length"].is_number() || s["length"].get<double>() < 0)
            return fail(where + ".length must be a number of seconds");
        State state;
        state.name = s["name"].get<std::string>();
        state.length = s["length"].get<float>();
        state.clip = state.name;
        if (s.contains("clip")) {
            if (!s["clip"].is_string()) return fail(where + ".clip must be a text");
            state.clip = s["clip"].get<std::string>();
        }
        if (s.contains("loop")) {
            if (!s["loop"].is_boolean()) return fail(where + ".loop must be true or false");
            state.loop = s["loop"].get<bool>();
        }
        if (s.contains("events")) {
            if (!s["events"].is_array()) return fail(where + ".events must be an array");
            for (size_t e = 0; e < s["events"].size(); ++e) {
                const json& ev = s["events"][e];
                std::string at = fmt::format("{}.events[{}]", where, e);
                if (!ev.is_object() || !ev.contains("function") || !ev["function"].is_string())
                    return fail(at + ".function must be a method name");
                if (!ev.contains("time") || !ev["time"].is_number() || ev["time"].get<double>() < 0 ||
                    ev["time"].get<float>() > state.length)
                    return fail(at + ".time must be a number of seconds within the clip");
                state.events.push_back({ev["time"].get<float>(), ev["function"].get<std::string>()});
            }
            // FireEvents walks the list in order, so events have to be sorted by time; the stable
            // sort keeps the file's order for events at the same time.
            std::stable_sort(state.events.begin(), state.events.end(),
                             [](const Event& a, const Event& b) { return a.time < b.time; });
        }
        if (s.contains("speedParameter")) {
            if (!s["speedParameter"].is_string() || s["speedParameter"].get_ref<const std::string&>().empty())
                return fail(where + ".speedParameter must be a name");
            state.speedParameter = s["speedParameter"].get<std::string>();
        }
        if (s.contains("curves")) {
            if (!s["curves"].is_array()) return fail(where + ".curves must be an array");
            for (size_t c = 0; c < s["curves"].size(); ++c) {
                Curve curve;
                if (auto error = ReadCurve(s["curves"][c], fmt::format("{}.curves[{}]", where, c), curve))
                    return fail(*error);
                state.curves.push_back(std::move(curve));
            }
        }
        if (auto error = ReadTransitions(s, where + ".", state.transitions)) return fail(*error);
        controller->states.push_back(std::move(state));
    }
    if (auto error = ReadTransitions(doc, "", controller->anyState)) return fail(*error);
    if (doc.contains("floats")) {
        if (!doc["floats"].is_object()) return fail("\"floats\" must be an object of names and numbers");
        for (auto it = doc["floats"].begin(); it != doc["floats"].end(); ++it) {
            if (!it->is_number()) return fail(fmt::format("floats.{} must be a number", it.key()));
            controller->floats.emplace_back(it.key(), it->get<float>());
        }
    }
    // A speed parameter without a declared default starts at 1, so the state plays at normal speed
    // until SetFloat changes it. Without this entry GetFloat would give 0 and the state would
    // stand still.
    for (const State& s : controller->states) {
        const bool declared = std::any_of(controller->floats.begin(), controller->floats.end(),
                                          [&](const auto& f) { return f.first == s.speedParameter; });
        if (!s.speedParameter.empty() && !declared) controller->floats.emplace_back(s.speedParameter, 1.0f);
    }
    // Every transition leads to a state of this controller; its names are the parameters.
    auto check = [&](const std::vector<Transition>& list, const std::string& where) -> std::optional<std::string> {
        for (const Transition& t : list) {
            if (!controller->FindState(t.to)) return fmt::format("{} leads to '{}', which is no state", where, t.to);
            // Gathers the trigger and bool names, each once, into the list KnownParameter checks
            // against; a name no transition uses is turned away there.
            for (const std::string* p : {&t.trigger, &t.boolName})
                if (!p->empty() && !controller->HasParameter(*p)) controller->parameters.push_back(*p);
        }
        return std::nullopt;
    };
    // Runs after all states are read, since a transition may lead to a state further down the
    // list.
    for (const State& s : controller->states)
        if (auto error = check(s.transitions, fmt::format("a transition of '{}'", s.name))) return fail(*error);
    if (auto error = check(controller->anyState, "a transition from any state")) return fail(*error);
    return controller;
}

// A controller that loads is kept for the life of the program and shared by later calls. A failed
// load is not kept, so the next call tries again and logs again.
std::shared_ptr<const Animator::Controller> Animator::LoadController(const std::string& name) {
    static std::map<std::string, std::shared_ptr<const Controller>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    auto text = Resources::LoadText("Animations/" + name);
    if (!text) {
        Log::Error(fmt::format("Animation controller '{}' not found under Animations/", name));
        return nullptr;
    }
    auto controller = ParseController(name, *text);
    if (controller) cache[name] = controller;
    return controller;
}

void Animator::SetController(std::shared_ptr<const Controller> controller) {
    controller_ = std::move(controller);
    // Only ever switches to unscaled time; a controller that does not ask for it leaves updateMode
    // as it was.
    if (controller_ && controller_->unscaledTime) updateMode = UpdateMode::UnscaledTime;
    // The pending request points into the old controller's states, which may be gone now that
    // controller_ is replaced. The parameters are cleared too, since the new controller may not
    // know their names.
    pending_.reset();
    triggers_.clear();
    trueBools_.clear();
    floats_.clear();
    Enter(controller_ && !controller_->states.empty() ? &controller_->states.front() : nullptr);
}

void Animator::Enter(const State* state) {
    current_ = state;
    time_ = 0;
    // Makes the next Tick count events lying exactly at its starting time, so one at time 0 is not
    // missed.
    entered_ = true;
}

// 32-bit FNV-1a over the bytes of the name. The state info and the hash form of Play both rely on
// it, so a hash read from one can be given to the other. The cast to unsigned char keeps bytes
// above 127 from being sign-extended.
int Animator::StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

Animator::StateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer != 0) {
        Log::Warning(fmt::format("Animator on '{}': there is no layer {}", gameObject()->name(), layer));
        return {};
    }
    if (!current_) return {};
    return {StringToHash(current_->name), normalizedTime(), current_->length};
}

namespace {
bool CheckLayer(const GameObject* go, int layer) {
    if (layer == 0) return true;
    Log::Warning(fmt::format("Animator on '{}': there is no layer {} to play on", go->name(), layer));
    return false;
}
}  // namespace

// Only notes the request; the next Tick enters the state, and until then the current state and
// time stay as they are. A second call before that tick replaces the first, while an unknown name
// or layer leaves an earlier request in place.
void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    if (!CheckLayer(gameObject(), layer)) return;
    const State* state = controller_ ? controller_->FindState(stateName) : nullptr;
    if (!state) {
        Log::Warning(fmt::format("Animator on '{}': no state '{}' to play", gameObject()->name(), stateName));
        return;
    }
    pending_ = Pending{state, normalizedTime};
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    if (!CheckLayer(gameObject(), layer)) return;
    if (controller_)
        for (const State& s : controller_->states)
            if (StringToHash(s.name) == stateNameHash) {
                pending_ = Pending{&s, normalizedTime};
                return;
            }
    Log::Warning(fmt::format("Animator on '{}': no state of hash {} to play", gameObject()->name(), stateNameHash));
}

// Counts passes of the clip and is not wrapped: 5 seconds into a clip of length 2 gives 2.5. A
// clip of length 0 counts as finished with 1, so an exitTime of up to 1 holds at once.
float Animator::normalizedTime() const {
    if (!current_) return 0;
    return current_->length > 0 ? time_ / current_->length : 1.0f;
}

std::optional<float> Animator::GetClipLength(std::string_view clipName) const {
    if (!controller_) return std::nullopt;
    for (const State& s : controller_->states)
        if (s.clip == clipName) return s.length;
    return std::nullopt;
}

// With no controller every name is unknown, so triggers and bools set before SetController are
// dropped with a warning.
bool Animator::KnownParameter(std::string_view name, const char* what) const {
    if (controller_ && controller_->HasParameter(name)) return true;
    Log::Warning(fmt::format("Animator on '{}': {} '{}' is used by no transition of its controller",
                             gameObject()->name(), what, name));
    return false;
}

namespace {
bool Contains(const std::vector<std::string>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}
}  // namespace

// A trigger is held once however often it is set, and stays until a transition uses it,
// ResetTrigger removes it or SetController clears it.
void Animator::SetTrigger(std::string_view name) {
    if (KnownParameter(name, "trigger") && !Contains(triggers_, name)) triggers_.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) {
    std::erase(triggers_, name);
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return Contains(triggers_, name);
}

void Animator::SetBool(std::string_view name, bool value) {
    if (!KnownParameter(name, "bool")) return;
    // Only true bools are stored, so false is simply a missing name; erasing first keeps a name
    // from being listed twice.
    std::erase(trueBools_, name);
    if (value) trueBools_.emplace_back(name);
}

bool Animator::GetBool(std::string_view name) const {
    return Contains(trueBools_, name);
}

void Animator::SetFloat(std::string_view name, float value) {
    const bool declared = controller_ && std::any_of(controller_->floats.begin(), controller_->floats.end(),
                                                     [&](const auto& f) { return f.first == name; });
    if (!declared) {
        Log::Warning(fmt::format("Animator on '{}': float '{}' is declared by no state of its controller",
                                 gameObject()->name(), name));
        return;
    }
    // The value goes into this animator's own list, where GetFloat looks first, and the default in
    // the shared controller stays as it is for other animators.
    for (auto& f : floats_)
        if (f.first == name) {
            f.second = value;
            return;
        }
    floats_.emplace_back(name, value);
}

float Animator::GetFloat(std::string_view name) const {
    for (const auto& f : floats_)
        if (f.first == name) return f.second;
    if (controller_)
        for (const auto& f : controller_->floats)
            if (f.first == name) return f.second;
    return 0;
}

void Animator::ApplyCurves() {
    if (current_->curves.empty()) return;
    const float t = current_->ClipTime(time_);
    for (const Curve& curve : current_->curves) {
        Transform* target = curve.path.empty() ? transform() : transform()->Find(curve.path);
        if (!target) continue;
        const float value = curve.Sample(t);
        if (curve.property == Curve::Property::Active) {
            target->gameObject()->SetActive(value >= 0.5f);
            continue;
        }
        RectTransform* rect = target->gameObject()->GetComponent<RectTransform>();
        if (!rect) continue;
        // Reads the position back before changing one axis, so a curve for x and one for y on the
        // same object both take effect.
        Vector2 at = rect->anchoredPosition();
        (curve.property == Curve::Property::AnchoredX ? at.x : at.y) = value;
        rect->SetAnchoredPosition(at);
    }
}

// Conditions left out count as met, and those given must all hold together: with a trigger and an
// exitTime of 1, a trigger set halfway waits until the clip has run through once.
bool Animator::Holds(const Transition& t) const {
    if (!t.trigger.empty() && !IsTriggerSet(t.trigger)) return false;
    if (!t.boolName.empty() && GetBool(t.boolName) != t.boolValue) return false;
    return !t.exitTime || normalizedTime() >= *t.exitTime;
}

// The first transition that holds wins, in list order, with the state's own ahead of those from
// any state. At most one is taken a tick, and only its trigger is used up; other set triggers stay
// for later ticks.
bool Animator::TakeTransition() {
    for (const auto* list : {&current_->transitions, &controller_->anyState}) {
        for (const Transition& t : *list) {
            if (!Holds(t)) continue;
            if (!t.trigger.empty()) ResetTrigger(t.trigger);
            Enter(controller_->FindState(t.to));
            return true;
        }
    }
    return false;
}

// Sends the events between from and to, and gives false once a handler has changed the state,
// asked for one with Play, or switched off or destroyed this animator, so that Tick stops there.
// Time running backwards fires nothing.
bool Animator::FireEvents(float from, float to, bool includeFrom) {
    const State* state = current_;
    if (state->events.empty() || to < from) return true;
    // The start is left out because the tick before already covered it as its end: with ticks from
    // 0 to 0.5 and 0.5 to 1, an event at 0.5 fires only in the first. A state just entered had no
    // such tick, hence includeFrom.
    auto due = [&](float t) { return (t > from || (includeFrom && t == from)) && t <= to; };
    auto fire = [&](const Event& e) {
        SendMessage(gameObject(), e.function);
        return current_ == state && !pending_ && isActiveAndEnabled() && !IsDestroyPending();
    };
    if (!state->loop || state->length <= 0) {
        for (const Event& e : state->events)
            if (due(e.time) && !fire(e)) return false;
        return true;
    }
    // Once per loop passed; a frame far longer than the clip plays a bounded number of loops.
    constexpr int MAX_LOOPS_PER_FRAME = 64;
    // Times run on across loops, so each event is tried at its time in every loop touched. With
    // length 2, from 1.5 and to 4.25, loops 0 to 2 are walked and an event at 0.25 fires twice, at
    // 2.25 and 4.25.
    auto first = static_cast<int64_t>(std::floor(from / state->length));
    auto last = std::min<int64_t>(static_cast<int64_t>(std::floor(to / state->length)), first + MAX_LOOPS_PER_FRAME);
    for (int64_t loop = first; loop <= last; ++loop)
        for (const Event& e : state->events)
            if (due(static_cast<float>(loop) * state->length + e.time) && !fire(e)) return false;
    return true;
}

void Animator::Tick(float deltaTime) {
    if (!isActiveAndEnabled() || IsDestroyPending()) return;
    if (pending_) {
        const Pending next = *pending_;
        pending_.reset();
        Enter(next.state);
        // Has to follow Enter, which sets the time to 0. A normalizedTime of 0.5 in a clip of
        // length 2 starts at 1 second, and events before that point are not fired.
        time_ = next.normalizedTime * next.state->length;
    }
    if (!current_) return;
    float from = time_;
    bool includeFrom = entered_;
    entered_ = false;
    const float stateSpeed = current_->speedParameter.empty() ? 1.0f : GetFloat(current_->speedParameter);
    time_ += deltaTime * speed * stateSpeed;
    // Curves go before events so that handlers find the objects already posed for this frame.
    ApplyCurves();
    if (!FireEvents(from, time_, includeFrom)) return;
    // The state entered here starts from 0 on the next tick; time run past an exitTime is not
    // carried over.
    TakeTransition();
}

void Animator::OnEnable() {
    // Without restartOnEnable the animator goes on from the state and time at which it was
    // switched off. A restart drops a waiting Play but keeps triggers, bools and floats.
    if (restartOnEnable && controller_ && !controller_->states.empty()) {
        pending_.reset();
        Enter(&controller_->states.front());
    }
    AnimatorRunner& runner = Runner();
    runner.EnsureSystem();
    // An animator enabled while the runner is walking its copy is not in that copy, and gets its
    // first tick in the next update.
    runner.playing.push_back(this);
}

void Animator::OnDisable() {
    Runner().Remove(this);
}

Animator::~Animator() {
    // The runner holds bare pointers, so none may outlive its animator; removing one that is
    // already gone does nothing.
    Runner().Remove(this);
}

}  // namespace engine
