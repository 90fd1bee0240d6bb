#include "core/SceneController.h"

#include "engine/Log.h"

void SceneController::Awake() {
    SingletonPattern::Awake();
    if (!IsTheInstance()) return;
    if (!transitionCanvas && transform()->childCount() > 0)
        transitionCanvas = transform()->GetChild(0)->gameObject();
}

void SceneController::OnEnable() {
    sceneLoadedConnection_ =
        engine::World::Get().sceneLoaded.Connect(this, [this](engine::Scene s) { OnSceneLoaded(s); });
}

void SceneController::OnDisable() {
    sceneLoadedConnection_.Disconnect();
}

void SceneController::Start() {
    if (transitionCanvas) transitionCanvas->SetActive(false);
}

void SceneController::LoadSceneWithTransition(const std::string& sceneName) {
    sceneNameToLoad = sceneName;
    transitionEnabled = true;
    ShowTransition();
}

void SceneController::LoadSceneWithTransitionAndLoadingScene(const std::string& sceneName) {
    sceneNameToLoad = sceneName;
    transitionEnabled = true;
    loadingSceneEnabled = true;
    ShowTransition();
}

void SceneController::LoadSceneAfterLoadingScene(const std::string& sceneName) {
    sceneNameToLoad = sceneName;
    LoadScene(LOADING_SCENE);
}

void SceneController::LoadScene(const std::string& sceneName) {
    engine::World::Get().LoadScene(sceneName);
}

void SceneController::ShowTransition() {
    if (!transitionCanvas || !transitionAnimator) {
        // Without its canvas the arrival would never end: change at once instead.
        engine::Log::Warning(fmt::format("[scene] no transition canvas; loading '{}' without a transition",
                                         sceneNameToLoad));
        transitionEnabled = false;
        LoadScene(loadingSceneEnabled ? LOADING_SCENE : sceneNameToLoad);
        return;
    }
    transitionCanvas->SetActive(true);
    // Showing the canvas plays the arrival; a call that meets the departure brings
    // the arrival back, or the canvas would hide with the new target never loaded.
    if (!transitionAnimator->IsInState(ARRIVAL_STATE)) transitionAnimator->Play(ARRIVAL_STATE);
}

void SceneController::OnTransitionArrivalFinished() {
    if (sceneNameToLoad.empty()) return;
    LoadScene(loadingSceneEnabled ? LOADING_SCENE : sceneNameToLoad);
}

void SceneController::OnSceneLoaded(engine::Scene) {
    // The loading scene that ran the background load is gone with its routine.
    if (asyncOperation && asyncOperation->isDone()) asyncOperation.reset();
    if (loadingSceneEnabled) {
        loadingSceneEnabled = false;  // the loading scene is reached; the canvas stays
    } else if (transitionEnabled) {
        if (transitionAnimator) transitionAnimator->Play(DEPARTING_HASH);
        transitionEnabled = false;
    }
}

void SceneController::OnTransitionDepartingFinished() {
    if (transitionEnabled) return;  // a new transition began while this one departed
    if (transitionCanvas) transitionCanvas->SetActive(false);
}

engine::Routine SceneController::LoadSceneAsync() {
    co_await engine::WaitForNextFrame{};
    asyncOperation = engine::World::Get().LoadSceneAsync(sceneNameToLoad);
    while (asyncOperation && !asyncOperation->isDone())
        co_await engine::WaitForNextFrame{};
    asyncOperation.reset();
}

float SceneController::GetAsyncLoadingProgress() const {
    return asyncOperation ? asyncOperation->progress() : 1.0f;
}
