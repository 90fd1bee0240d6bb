#pragma once
// Scene changes by name after start-up: behind the transition canvas, and
// optionally through "LoadingScene", which loads the target in the background
// with a progress bar.
//
//   idle --a transition call--> arriving --arrival ends--> loading the target
//   (or "LoadingScene", whose arrival clears loadingSceneEnabled, then the
//   background load) --target loaded--> departing --departure ends--> idle
#include <memory>
#include <string>
#include <string_view>

#include "core/SingletonPattern.h"
#include "engine/AsyncOperation.h"
#include "engine/Animator.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/World.h"

class SceneController : public SingletonPattern<SceneController> {
public:
    static constexpr const char* LOADING_SCENE = "LoadingScene";
    // The engine's animators address states by name.
    static constexpr const char* DEPARTING_HASH = "Departing";
    static constexpr const char* ARRIVAL_STATE = "Arrival";

    // The target of the scene change in progress, kept after the change.
    std::string sceneNameToLoad;
    // The change goes through "LoadingScene" and that scene has not been reached yet.
    bool loadingSceneEnabled = false;
    // The full-screen transition, the first child of this object.
    engine::Ref<engine::GameObject> transitionCanvas;
    engine::Ref<engine::Animator> transitionAnimator;
    // A transition is running and its departure has not started.
    bool transitionEnabled = false;
    std::shared_ptr<engine::AsyncOperation> asyncOperation;

    void LoadSceneWithTransition(const std::string& sceneName);
    void LoadSceneWithTransitionAndLoadingScene(const std::string& sceneName);
    void LoadSceneAfterLoadingScene(const std::string& sceneName);
    void LoadScene(const std::string& sceneName);
    // Run by the loading scene on itself: loads sceneNameToLoad in the background.
    engine::Routine LoadSceneAsync();
    // The background load's progress from 0 to 1; 1 when none is running.
    float GetAsyncLoadingProgress() const;

    void OnTransitionArrivalFinished();
    void OnTransitionDepartingFinished();
    void SetTransitionAnimator(engine::Animator* animator) { transitionAnimator = animator; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void ShowTransition();
    void OnSceneLoaded(engine::Scene scene);
    engine::ScopedConnection sceneLoadedConnection_;
};
