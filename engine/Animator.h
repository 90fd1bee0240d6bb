#pragma once
// An animator: plays the states of a controller, advancing the current state's
// time in the Animation phase, moving between states on triggers, bools and
// exit times, and calling named methods on the object's receivers at set times
// (animation events, see engine/Messages.h). Controllers are data, read from
// assets/Animations/<name>.json:
//
//   { "states": [
//       { "name": "Arrival", "clip": "HeaderArrival", "length": 0.5,
//         "events": [ { "time": 0.5, "function": "OnArrived" } ],
//         "transitions": [ { "to": "Idle", "exitTime": 1 } ] },
//       { "name": "Idle", "length": 1, "loop": true,
//         "transitions": [ { "to": "Leave", "trigger": "Close" },
//                          { "to": "Shake", "bool": "Shaking", "value": true } ] } ],
//     "transitions": [ { "to": "Arrival", "trigger": "Reset" } ] }
//
// A controller may add "updateMode": "UnscaledTime" to run on real time (menus
// that open while play stands still); "Normal" is the default.
//
// A state may also name a float parameter as its "speedParameter" (its time runs
// at speed x that float; "floats" gives the controller's defaults, else 1), and
// carry "curves" that drive objects below the animator while it plays, sampled
// at the state's time (within the loop):
//
//   "floats": { "SwingSpeed": 1 },
//   { "name": "Swing", "length": 2, "loop": true, "speedParameter": "SwingSpeed",
//     "curves": [ { "path": "Arrow", "property": "anchoredPosition.x",
//                   "keys": [[0, -300], [1, 300], [2, -300]] },
//                 { "path": "Glows/Glow0", "property": "active", "keys": [[0, 1], [0.2, 0]] } ] }
//
// "anchoredPosition.x" and ".y" interpolate linearly between keys; "active"
// holds the value of the last key at or before the time (1 on, 0 off).
// "clip" defaults to the state's name, "loop" to false, a bool condition's
// "value" to true. The controller's own "transitions" leave from any state. A
// transition holds when every condition it names holds (at least one); the first
// that holds is taken, consuming its trigger. Events fire when the state's time
// passes their "time" in seconds, once per loop. The first state is the one the
// animator starts in.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"

namespace engine {

class Animator : public Behaviour {
public:
    struct Event {
        float time = 0;
        std::string function;
    };
    struct Transition {
        std::string to;
        std::string trigger;                // empty: no trigger condition
        std::string boolName;               // empty: no bool condition
        bool boolValue = true;
        std::optional<float> exitTime;      // normalised time the state must reach
    };
    struct Curve {
        enum class Property { AnchoredX, AnchoredY, Active };
        std::string path;  // below the animator's object; empty: the object itself
        Property property = Property::AnchoredX;
        std::vector<std::pair<float, float>> keys;  // (time, value), by time
        // The value at `time` (seconds into the state).
        float Sample(float time) const;
    };
    struct State {
        std::string name;
        std::string speedParameter;  // empty: none
        std::string clip;
        float length = 0;
        bool loop = false;
        std::vector<Event> events;          // by time
        std::vector<Transition> transitions;
        std::vector<Curve> curves;
        // The state's time, within one play of the clip, after `time` seconds in it.
        float ClipTime(float time) const;
    };
    struct Controller {
        std::string name;
        std::vector<State> states;
        std::vector<Transition> anyState;
        std::vector<std::string> parameters;  // every trigger and bool a transition names
        std::vector<std::pair<std::string, float>> floats;  // every float parameter, with its default
        bool unscaledTime = false;
        const State* FindState(std::string_view stateName) const;
        bool HasParameter(std::string_view name) const;
    };

    // Reads "Animations/<name>" once and shares it; null, with a log line, when it
    // is missing or malformed.
    static std::shared_ptr<const Controller> LoadController(const std::string& name);
    // Reads a controller from its JSON text; `name` names it in log lines.
    static std::shared_ptr<const Controller> ParseController(const std::string& name, std::string_view json);

    // Enters the controller's first state; a controller on real time sets updateMode.
    void SetController(std::shared_ptr<const Controller> controller);
    const Controller* runtimeAnimatorController() const { return controller_.get(); }

    // The hash of a state name, as the state info reports it; the same text
    // always gives the same hash (FNV-1a), so hashes can be kept as constants.
    static int StringToHash(std::string_view name);
    // What layer 0 is playing: the current state's short-name hash and its time
    // over the clip's length (1 is one play through).
    struct StateInfo {
        int shortNameHash = 0;
        float normalizedTime = 0;
        float length = 0;
        bool IsName(std::string_view name) const { return shortNameHash == StringToHash(name); }
    };
    // This stand-in has one layer; any other layer reports no state, with a log line.
    StateInfo GetCurrentAnimatorStateInfo(int layer) const;

    // Switches to the state at the next animator update, from `normalizedTime`
    // into it. Only layer 0 exists.
    void Play(const std::string& stateName, int layer = 0, float normalizedTime = 0);
    void Play(int stateNameHash, int layer = 0, float normalizedTime = 0);
    const std::string& currentState() const { return current_ ? current_->name : noState_; }
    bool IsInState(std::string_view stateName) const { return current_ && current_->name == stateName; }
    // Time in the current state over its clip's length: 1 is one play through.
    float normalizedTime() const;
    // Length in seconds of the first clip of that exact name.
    std::optional<float> GetClipLength(std::string_view clipName) const;

    // A trigger stays set until a transition takes it or it is reset. Names the
    // controller's transitions never use are refused with a log line.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // Float parameters the controller declares (a state's speedParameter).
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    float speed = 1;
    // Enabled again (its object shown again), it plays its first state from the start.
    bool restartOnEnable = false;
    // Unscaled time keeps an animator running while play is paused (fades, transitions).
    enum class UpdateMode { Normal, UnscaledTime };
    UpdateMode updateMode = UpdateMode::Normal;

    void OnEnable() override;
    void OnDisable() override;
    ~Animator() override;

private:
    friend struct AnimatorRunner;
    void Tick(float deltaTime);
    void Enter(const State* state);
    bool KnownParameter(std::string_view name, const char* what) const;
    bool Holds(const Transition& t) const;
    // Takes the first transition that holds; true when the state changed.
    bool TakeTransition();
    // Calls the events between the two state times; false when one of them
    // stopped this animator (changed its state, or switched it or its object off).
    bool FireEvents(float from, float to, bool includeFrom);
    // Sets what the current state's curves drive to their values at its time.
    void ApplyCurves();

    std::shared_ptr<const Controller> controller_;
    const State* current_ = nullptr;
    struct Pending {
        const State* state;
        float normalizedTime;
    };
    std::optional<Pending> pending_;
    float time_ = 0;
    bool entered_ = false;  // the current state's events at time 0 are still due
    std::vector<std::string> triggers_;
    std::vector<std::string> trueBools_;
    std::vector<std::pair<std::string, float>> floats_;
    static inline const std::string noState_;
};

}  // namespace engine
