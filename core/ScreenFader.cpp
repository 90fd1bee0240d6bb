#include "core/ScreenFader.h"

#include "core/Timer.h"
#include "engine/Log.h"

void ScreenFader::Awake() {
    instance = this;
}

void ScreenFader::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void ScreenFader::OnEnable() {
    sceneLoadedConnection_ = engine::World::Get().sceneLoaded.Connect(this, [this](engine::Scene) { OnSceneLoaded(); });
}

void ScreenFader::OnDisable() {
    sceneLoadedConnection_.Disconnect();
}

void ScreenFader::SetTrigger(const char* trigger) {
    if (animator) animator->SetTrigger(trigger);
}

// The waits run on real time: a fade asked for while play is paused (time scale 0)
// still ends, where game time would hold it, and the scene behind it, for ever.
void ScreenFader::FadeOut(Callback onComplete) {
    fading_ = true;
    SetTrigger(FADE_OUT_TRIGGER);
    if (blockingImage) blockingImage->SetActive(true);
    Timer::ScheduleRT(this, DURATION, [this, onComplete = std::move(onComplete)] {
        fading_ = false;
        if (onComplete) onComplete();
    });
}

void ScreenFader::FadeIn(Callback onComplete) {
    fading_ = true;
    SetTrigger(FADE_IN_TRIGGER);
    Timer::ScheduleRT(this, DURATION, [this, onComplete = std::move(onComplete)] {
        fading_ = false;
        if (blockingImage) blockingImage->SetActive(false);
        if (onComplete) onComplete();
    });
}

bool ScreenFader::IsIdle() const {
    // A fade just asked for counts as running, though its state starts next frame.
    return !fading_ && animator && animator->IsInState(IDLE_STATE);
}

void ScreenFader::GotoScene(int sceneIndex) {
    if (!IsIdle()) {
        engine::Log::Info(fmt::format("[fader] a fade is running; scene {} is not loaded", sceneIndex));
        return;
    }
    FadeOut([sceneIndex] { engine::World::Get().LoadScene(sceneIndex); });
}

void ScreenFader::OnSceneLoaded() {
    if (animator && animator->IsInState(OUT_STATE)) FadeIn(nullptr);
}
