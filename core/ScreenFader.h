#pragma once
// Loads by build index behind a fade: out to a blocking full-screen image, load,
// and back in once the new scene is there. The animator's states are "Idle" and
// "ScreenFader_Out", with the triggers "fade_out" and "fade_in"; the fade in
// returns to "Idle" when its clip ends.
#include <functional>

#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/World.h"

class ScreenFader : public engine::Behaviour {
public:
    static constexpr float DURATION = 0.25f;
    static constexpr const char* IDLE_STATE = "Idle";
    static constexpr const char* OUT_STATE = "ScreenFader_Out";
    static constexpr const char* IN_STATE = "ScreenFader_In";
    static constexpr const char* FADE_OUT_TRIGGER = "fade_out";
    static constexpr const char* FADE_IN_TRIGGER = "fade_in";

    // The most recently created fader.
    static inline engine::Ref<ScreenFader> instance;

    engine::Ref<engine::Animator> animator;
    // The full-screen image that blocks input while shown.
    engine::Ref<engine::GameObject> blockingImage;

    using Callback = std::function<void()>;
    void FadeOut(Callback onComplete);
    void FadeIn(Callback onComplete);
    bool IsIdle() const;
    // Fades out, then loads that scene; ignored while a fade runs.
    void GotoScene(int sceneIndex);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetTrigger(const char* trigger);
    void OnSceneLoaded();
    bool fading_ = false;
    engine::ScopedConnection sceneLoadedConnection_;
};
