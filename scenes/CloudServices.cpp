#include "scenes/CloudServices.h"

#include "core/FacebookManager.h"
#include "core/FirebaseAnalyticsManager.h"
#include "core/FirebaseInitialization.h"
#include "core/FirebaseRemoteConfigManager.h"
#include "core/RemoteConfigDefaultValuesHelper.h"
#include "economy/AdsManager.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace scenes {

void AddCloudServices() {
    AdsManager::Instance();
    FacebookManager::Instance();
    FirebaseAnalyticsManager::Instance();
    FirebaseRemoteConfigManager::Instance();
    // The applier lives for the run, so a fetch that outlasts the loading screen is still applied.
    engine::GameObject* applier = engine::GameObject::Create("RemoteConfigDefaultValuesHelper");
    engine::DontDestroyOnLoad(applier);
    applier->AddComponent<RemoteConfigDefaultValuesHelper>()->WireEditorReferences();
    engine::GameObject* cloud = engine::GameObject::Create("FirebaseInitialization");
    engine::DontDestroyOnLoad(cloud);
    cloud->AddComponent<FirebaseInitialization>();
}

}  // namespace scenes
