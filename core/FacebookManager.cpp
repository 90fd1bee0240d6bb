/*
 * Keeps one registered manager alive across scenes and has it initialise the SDK or, if that is
 * done, just report activation. Awake claims the slot, OnEnable removes the object of a manager
 * that did not get it, and a resume runs the same start step again.
 */
#include "core/FacebookManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "sdk/Social.h"

FacebookManager* FacebookManager::Instance() {
    // Without this a call during shutdown could create a new object.
    if (applicationIsQuitting) return nullptr;
    if (instance) return instance.get();
    if (auto* found = engine::FindObjectOfType<FacebookManager>()) {
        instance = found;
        return found;
    }
    auto* made = engine::GameObject::Create("FacebookManager")->AddComponent<FacebookManager>();
    instance = made;
    return made;
}

void FacebookManager::InitThenActivate() {
    if (sdk::Social::IsInitialized()) {
        engine::Log::Info("[Social] already initialised");
        sdk::Social::ActivateApp();
        return;
    }
    // ActivateApp is called from the callback, once initialisation has been reported.
    sdk::Social::Init([] {
        engine::Log::Info("[Social] initialised");
        sdk::Social::ActivateApp();
    });
}

void FacebookManager::Awake() {
    if (!instance) instance = this;
    if (instance.get() != this) return;
    engine::DontDestroyOnLoad(gameObject());
    InitThenActivate();
}

void FacebookManager::OnEnable() {
    if (instance && instance.get() != this) engine::Destroy(gameObject());
}

void FacebookManager::OnApplicationPause(bool paused) {
    if (!paused && instance.get() == this) InitThenActivate();
}

void FacebookManager::OnApplicationQuit() {
    applicationIsQuitting = true;
    instance.reset();
}
