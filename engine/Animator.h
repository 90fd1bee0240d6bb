#pragma once
// An animator: plays the states of a controller by name, advancing the current
// state's time in the Animation phase. Controllers are data, read from
// assets/Animations/<name>.json:
//
//   { "states": [ { "name": "Arrival", "clip": "HeaderArrival", "length": 0.5, "loop": false } ] }
//
// "clip" defaults to the state's name, "loop" to false. The first state is the
// one the animator starts in.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"

namespace engine {

class Animator : public Behaviour {
public:
    struct State {
        std::string name;
        std::string clip;
        float length = 0;
        bool loop = false;
    };
    struct Controller {
        std::string name;
        std::vector<State> states;
        const State* FindState(std::string_view stateName) const;
    };

    // Reads "Animations/<name>" once and shares it; null, with a log line, when it
    // is missing or malformed.
    static std::shared_ptr<const Controller> LoadController(const std::string& name);
    // Reads a controller from its JSON text; `name` names it in log lines.
    static std::shared_ptr<const Controller> ParseController(const std::string& name, std::string_view json);

    // Enters the controller's first state.
    void SetController(std::shared_ptr<const Controller> controller);
    const Controller* runtimeAnimatorController() const { return controller_.get(); }

    // Switches to the state at the next animator update.
    void Play(const std::string& stateName);
    const std::string& currentState() const { return current_ ? current_->name : noState_; }
    bool IsInState(std::string_view stateName) const { return current_ && current_->name == stateName; }
    // Time in the current state over its clip's length: 1 is one play through.
    float normalizedTime() const;
    // Length in seconds of the first clip of that exact name.
    std::optional<float> GetClipLength(std::string_view clipName) const;

    float speed = 1;
    // Unscaled time keeps an animator running while play is paused (fades, transitions).
    enum class UpdateMode { Normal, UnscaledTime };
    UpdateMode updateMode = UpdateMode::Normal;

    void OnEnable() override;
    void OnDisable() override;
    ~Animator() override;

private:
    friend struct AnimatorRunner;
    void Tick(float scaledDelta, float unscaledDelta);

    std::shared_ptr<const Controller> controller_;
    const State* current_ = nullptr;
    std::optional<std::string> pending_;
    float time_ = 0;
    static inline const std::string noState_;
};

}  // namespace engine
