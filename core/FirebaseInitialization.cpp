/*
 * Runs the cloud SDK's dependency check and, on success, sets the static flag before raising the
 * event: a component starting later reads the flag, one already waiting hears the event. Failure
 * leaves both untouched, so waiters stay waiting.
 */
#include "core/FirebaseInitialization.h"

#include "core/DebugColor.h"
#include "engine/GameObject.h"
#include "sdk/Attribution.h"
#include "sdk/CloudServices.h"

void FirebaseInitialization::Awake() {
    sdk::CloudServices::CheckAndFixDependenciesAsync([](sdk::CloudServices::DependencyStatus status) {
        if (status != sdk::CloudServices::DependencyStatus::Available) {
            DebugColor::LogError("Could not resolve all cloud dependencies: " + sdk::CloudServices::StatusName(status),
                                 DebugColor::Colors::red);
            return;
        }
        DebugColor::Log("All cloud dependencies are available", DebugColor::Colors::lime);
        FirebaseInitialized = true;
        OnFirebaseInitialized.Invoke();
        // The attribution side is told last, and only if its object is found.
        if (engine::GameObject::Find(sdk::Attribution::OBJECT_NAME)) sdk::Attribution::OnCloudServicesReady();
    });
}
