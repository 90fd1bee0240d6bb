/*
 * Starts the scene controller's load as a coroutine and, when the bar is in use, copies the
 * progress to it on every Update.
 */
#include "core/LoadingScene.h"

#include "core/SceneController.h"
#include "engine/Resources.h"

void LoadingScene::Start() {
    StartCoroutine(SceneController::Instance()->LoadSceneAsync());
    engine::Resources::UnloadUnusedAssets();
}

void LoadingScene::Update() {
    if (useLoadingBar && loadingBar) loadingBar->SetFillAmount(SceneController::Instance()->GetAsyncLoadingProgress());
}
