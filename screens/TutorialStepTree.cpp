/*
 * Turns a JSON list of tutorial steps into TutorialStep objects under a controller. The text is
 * first read into plain records, while the reader collects faults and looks up each named call in
 * a shared registry of operations. Objects are created only when the fault list is empty, then a
 * last pass connects their links by name. Event listeners hold a pointer into the registry and a
 * Ref to the controller, so operations have to be registered before a file that names them is
 * built.
 */
#include "screens/TutorialStepTree.h"

#include <map>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "screens/TutorialController.h"
#include "screens/TutorialPhaseSO.h"
#include "screens/TutorialStep.h"

using nlohmann::json;

namespace {

struct Entry {
    TutorialStepTree::Arg arg;
    TutorialStepTree::Operation op;
};

// The map is created on first use, so Register works however early it is called. Every caller
// shares this one instance, and the built-in operations are in place before the first lookup.
std::map<std::string, Entry>& Registry() {
    static std::map<std::string, Entry> registry = [] {
        using A = TutorialStepTree::Arg;
        using C = TutorialController;
        using V = TutorialStepTree::Value;
        std::map<std::string, Entry> r;
        // Wraps a controller method without parameters as an operation that ignores its value.
        // Declaring it with Arg::None makes the reader refuse a call that carries an "arg".
        auto plain = [&r](const char* name, void (C::*fn)()) { r[name] = {A::None, [fn](C& c, const V&) { (c.*fn)(); }}; };
        plain("InvokeOnExitPhase", &C::InvokeOnExitPhase);
        plain("GoToNextPhase", &C::GoToNextPhase);
        plain("GoToNextPhaseAlternative", &C::GoToNextPhaseAlternative);
        plain("ButtonClicked_TapToContinue", &C::ButtonClicked_TapToContinue);
        plain("EnableClick", &C::EnableClick);
        plain("DisableClick", &C::DisableClick);
        plain("EnableNextButton", &C::EnableNextButton);
        plain("DisableNextButton", &C::DisableNextButton);
        plain("AnimateDeparting", &C::AnimateDeparting);
        r["InvokeOnExitPhaseAfterDelay"] = {A::Float, [](C& c, const V& v) { c.InvokeOnExitPhaseAfterDelay(v.f); }};
        r["EnableClickAfterDelay"] = {A::Float, [](C& c, const V& v) { c.EnableClickAfterDelay(v.f); }};
        r["ToggleGraphics"] = {A::Bool, [](C& c, const V& v) { c.ToggleGraphics(v.b); }};
        r["ToggleBlocker"] = {A::Bool, [](C& c, const V& v) { c.ToggleBlocker(v.b); }};
        r["ActivateTutorialStep"] = {A::Text, [](C&, const V& v) { C::ActivateTutorialStep(v.text); }};
        r["LogFirebaseEvent"] = {A::Text, [](C&, const V& v) { C::LogFirebaseEvent(v.text); }};
        r["CheckToLogFirebaseEvent"] = {A::Text, [](C&, const V& v) { C::CheckToLogFirebaseEvent(v.text); }};
        r["TutorialEndEvent"] = {A::None, [](C&, const V&) { C::TutorialEndEvent(); }};
        return r;
    }();
    return registry;
}

const char* ArgName(TutorialStepTree::Arg a) {
    switch (a) {
        case TutorialStepTree::Arg::None: return "no argument";
        case TutorialStepTree::Arg::Bool: return "true or false";
        case TutorialStepTree::Arg::Float: return "a number";
        case TutorialStepTree::Arg::Int: return "a whole number";
        case TutorialStepTree::Arg::Text: return "a text";
    }
    return "";
}

// One bound call, checked against the registry.
struct Call {
    // Points at the operation inside the registry. A std::map keeps its entries in place as others
    // are added, so the pointer stays good. Registering the same name again assigns into that
    // entry, and steps already bound then run the new operation.
    const TutorialStepTree::Operation* op = nullptr;
    TutorialStepTree::Value arg;
};

class Reader {
public:
    explicit Reader(std::string file) : file_(std::move(file)) {}
    std::vector<std::string> faults;

    // Collects instead of stopping, so one load reports the faults of all steps together.
    void Fault(const std::string& where, const std::string& what) {
        faults.push_back(fmt::format("{}: {}: {}", file_, where, what));
    }

    // Reads one event's call list. A missing event is valid and gives an empty list. A bad entry
    // is faulted and skipped so the rest still get checked; the shortened list does no harm,
    // because a single fault keeps the whole file from being built.
    std::vector<Call> Calls(const json& step, const char* event, const std::string& where) {
        std::vector<Call> calls;
        if (!step.contains(event)) return calls;
        const json& list = step[event];
        if (!list.is_array()) {
            Fault(where + "." + event, "must be a list of calls");
            return calls;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            // For the second exit call of the first step this gives "steps[0]
            // (Level1_Welcome).OnExitPhase[1]".
            const std::string at = fmt::format("{}.{}[{}]", where, event, i);
            const json& c = list[i];
            if (!c.is_object() || !c.contains("call") || !c["call"].is_string()) {
                Fault(at, "must be an object with a \"call\" text");
                continue;
            }
            const std::string name = c["call"].get<std::string>();
            auto it = Registry().find(name);
            if (it == Registry().end()) {
                Fault(at, fmt::format("unknown operation '{}'", name));
                continue;
            }
            Call call{&it->second.op, {}};
            const bool has = c.contains("arg");
            // An absent "arg" becomes a JSON null, which fails each typed check below, so a
            // missing argument is reported like one of the wrong type. Arg::None tests for the key
            // itself, so even "arg": null is refused there.
            const json arg = has ? c["arg"] : json();
            bool ok = true;
            switch (it->second.arg) {
                case TutorialStepTree::Arg::None: ok = !has; break;
                case TutorialStepTree::Arg::Bool: ok = arg.is_boolean(); if (ok) call.arg.b = arg.get<bool>(); break;
                // A whole number is accepted too, so "arg": 1 becomes 1.0, while Arg::Int refuses
                // 0.5.
                case TutorialStepTree::Arg::Float: ok = arg.is_number(); if (ok) call.arg.f = arg.get<float>(); break;
                case TutorialStepTree::Arg::Int: ok = arg.is_number_integer(); if (ok) call.arg.i = arg.get<int>(); break;
                case TutorialStepTree::Arg::Text: ok = arg.is_string(); if (ok) call.arg.text = arg.get<std::string>(); break;
            }
            if (!ok) {
                Fault(at, fmt::format("'{}' takes {}", name, ArgName(it->second.arg)));
                continue;
            }
            for (const auto& [key, _] : c.items())
                if (key != "call" && key != "arg") Fault(at, fmt::format("unknown member '{}'", key));
            calls.push_back(std::move(call));
        }
        return calls;
    }

    // Copies an optional member into out. When the member is absent, out keeps the default it has
    // in Parsed. The JSON library throws on a type it can't convert, and the catch turns that into
    // a fault so reading goes on.
    template <class T>
    void Field(const json& step, const char* name, T& out, const std::string& where) {
        if (!step.contains(name)) return;
        try {
            out = step[name].get<T>();
        } catch (const json::exception&) {
            Fault(where + "." + name, "has the wrong type");
        }
    }

private:
    std::string file_;
};

// Adds one listener per call, in the order of the file. Each listener owns its argument and looks
// the controller up through the Ref when the event fires, so the call is skipped if the controller
// is gone by then.
void Bind(engine::Callbacks<>& event, std::vector<Call> calls, TutorialController& controller) {
    engine::Ref<TutorialController> owner(&controller);
    for (Call& call : calls)
        event.AddListener([owner, op = call.op, arg = std::move(call.arg)] {
            if (TutorialController* c = owner.get()) (*op)(*c, arg);
        });
}

// Has to match the members BuildFromText reads: a new one that is read there but not listed here
// is still refused as unknown.
const std::set<std::string> STEP_MEMBERS = {
    "name", "phase", "delayBeforeEnter", "forceInitializeOnStart", "savePhaseOnExit", "delayForActionAfterExitPhase",
    "nextStep", "nextStepAlternative", "allowOptionsOnLevelFailed", "OnEnterPhaseImmediately",
    "OnEnterPhaseAfterDelay", "OnExitPhase", "ActionAfterExitPhase"};

}  // namespace

void TutorialStepTree::Register(const std::string& name, Arg arg, Operation op) {
    // Replaces an operation already held under this name, built-in ones included.
    Registry()[name] = {arg, std::move(op)};
}

bool TutorialStepTree::IsRegistered(const std::string& name) { return Registry().count(name) > 0; }

std::vector<std::string> TutorialStepTree::Build(const std::string& resourcePath, TutorialController& controller) {
    return BuildFromText(engine::Resources::LoadText(resourcePath), resourcePath, controller);
}

std::vector<std::string> TutorialStepTree::BuildFromText(const std::optional<std::string>& text,
                                                         const std::string& file, TutorialController& controller) {
    Reader reader(file);
    json doc;
    if (!text) {
        reader.Fault("file", "missing");
    } else {
        // With exceptions turned off, malformed text gives a discarded value, which the next check
        // reports as a fault.
        doc = json::parse(*text, nullptr, false);
        if (doc.is_discarded() || !doc.is_object() || !doc.contains("steps") || !doc["steps"].is_array())
            reader.Fault("file", "must be an object with a \"steps\" list");
    }

    // Holds a step as plain data, so the whole file can be checked before the first object exists
    // in the scene.
    struct Parsed {
        std::string name, phase, next, nextAlternative;
        float delayBeforeEnter = 0, delayForActionAfterExitPhase = 0;
        bool force = false, save = false, allowOptions = false;
        std::vector<Call> immediately, afterDelay, exit, afterExit;
    };
    std::vector<Parsed> parsed;
    std::set<std::string> names;
    if (reader.faults.empty()) {
        const json& steps = doc["steps"];
        for (size_t i = 0; i < steps.size(); ++i) {
            std::string where = fmt::format("steps[{}]", i);
            const json& s = steps[i];
            if (!s.is_object()) {
                reader.Fault(where, "must be an object");
                continue;
            }
            Parsed p;
            reader.Field(s, "name", p.name, where);
            if (p.name.empty()) reader.Fault(where, "has no name");
            // The name goes into the set even when it is empty or a duplicate, so two nameless
            // steps give a duplicate fault as well. The set is also what the links are checked
            // against further down.
            if (!names.insert(p.name).second) reader.Fault(where, fmt::format("a second step named '{}'", p.name));
            where += " (" + p.name + ")";
            reader.Field(s, "phase", p.phase, where);
            reader.Field(s, "delayBeforeEnter", p.delayBeforeEnter, where);
            reader.Field(s, "forceInitializeOnStart", p.force, where);
            reader.Field(s, "savePhaseOnExit", p.save, where);
            reader.Field(s, "delayForActionAfterExitPhase", p.delayForActionAfterExitPhase, where);
            reader.Field(s, "nextStep", p.next, where);
            reader.Field(s, "nextStepAlternative", p.nextAlternative, where);
            reader.Field(s, "allowOptionsOnLevelFailed", p.allowOptions, where);
            p.immediately = reader.Calls(s, "OnEnterPhaseImmediately", where);
            p.afterDelay = reader.Calls(s, "OnEnterPhaseAfterDelay", where);
            p.exit = reader.Calls(s, "OnExitPhase", where);
            p.afterExit = reader.Calls(s, "ActionAfterExitPhase", where);
            if (!p.phase.empty() && !engine::Resources::Exists(p.phase))
                reader.Fault(where + ".phase", fmt::format("no phase asset '{}'", p.phase));
            for (const auto& [key, _] : s.items())
                if (!STEP_MEMBERS.count(key)) reader.Fault(where, fmt::format("unknown member '{}'", key));
            parsed.push_back(std::move(p));
        }
        // Links are checked after all names are known, because a step may link to one that comes
        // later in the file.
        for (const Parsed& p : parsed)
            for (const std::string* link : {&p.next, &p.nextAlternative})
                if (!link->empty() && !names.count(*link))
                    reader.Fault(p.name, fmt::format("links to no step '{}'", *link));
    }

    // The point of no return: up to here nothing in the scene has changed, and past it the code
    // relies on unique names and on links that resolve.
    if (!reader.faults.empty()) {
        for (const auto& f : reader.faults)
            engine::Log::Error("[tut] " + f);
        return reader.faults;
    }

    std::map<std::string, TutorialStep*> built;
    for (Parsed& p : parsed) {
        auto* step = engine::GameObject::Create(p.name, controller.transform())->AddComponent<TutorialStep>();
        // A step without a phase is allowed. Its null pointer makes CheckForSave return early, so
        // such a step saves nothing.
        step->tutorialPhaseSO = p.phase.empty() ? nullptr : engine::Resources::Load<TutorialPhaseSO>(p.phase);
        step->delayBeforeEnter = p.delayBeforeEnter;
        step->forceInitializeOnStart = p.force;
        step->savePhaseOnExit = p.save;
        step->delayForActionAfterExitPhase = p.delayForActionAfterExitPhase;
        step->allowOptionsOnLevelFailed = p.allowOptions;
        Bind(step->OnEnterPhaseImmediately, std::move(p.immediately), controller);
        Bind(step->OnEnterPhaseAfterDelay, std::move(p.afterDelay), controller);
        Bind(step->OnExitPhase, std::move(p.exit), controller);
        Bind(step->ActionAfterExitPhase, std::move(p.afterExit), controller);
        built[p.name] = step;
    }
    // Links need a second pass, since the target may have been created after the step that names
    // it. The lookups find existing entries because every link was checked against the names
    // above.
    for (const Parsed& p : parsed) {
        if (!p.next.empty()) built[p.name]->nextStep = built[p.next];
        if (!p.nextAlternative.empty()) built[p.name]->nextStepAlternative = built[p.nextAlternative];
    }
    return {};
}
