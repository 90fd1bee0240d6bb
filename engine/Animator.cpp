#include "engine/Animator.h"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SystemHook.h"
#include "engine/Time.h"

namespace engine {

struct AnimatorRunner {
    std::vector<Animator*> playing;
    SystemHook hook;

    void EnsureSystem() {
        hook.Ensure(Phase::Animation, [this] { Update(); });
    }

    void Update() {
        float dt = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
        for (Animator* a : std::vector<Animator*>(playing))
            a->Tick(dt, unscaled);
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

std::shared_ptr<const Animator::Controller> Animator::ParseController(const std::string& name,
                                                                      std::string_view text) {
    using nlohmann::json;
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
        controller->states.push_back(std::move(state));
    }
    return controller;
}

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
    current_ = controller_ && !controller_->states.empty() ? &controller_->states.front() : nullptr;
    pending_.reset();
    time_ = 0;
}

void Animator::Play(const std::string& stateName) {
    if (!controller_ || !controller_->FindState(stateName)) {
        Log::Warning(fmt::format("Animator on '{}': no state '{}' to play", gameObject()->name(), stateName));
        return;
    }
    pending_ = stateName;
}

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

void Animator::Tick(float scaledDelta, float unscaledDelta) {
    const float deltaTime = updateMode == UpdateMode::UnscaledTime ? unscaledDelta : scaledDelta;
    if (pending_) {
        current_ = controller_ ? controller_->FindState(*pending_) : nullptr;
        pending_.reset();
        time_ = 0;
    }
    if (current_) time_ += deltaTime * speed;
}

void Animator::OnEnable() {
    AnimatorRunner& runner = Runner();
    runner.EnsureSystem();
    runner.playing.push_back(this);
}

void Animator::OnDisable() {
    Runner().Remove(this);
}

Animator::~Animator() {
    Runner().Remove(this);
}

}  // namespace engine
