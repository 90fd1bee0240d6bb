/*
 * Switches the scene's input by activating or deactivating the first live object that has both the
 * event system name and component; without one, SetEnabled does nothing and IsEnabled is false.
 */
#include "screens/SceneInput.h"

#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace {
// Found while switched off too, so not through EventSystem::current().
engine::GameObject* SceneEventSystem() {
    for (engine::GameObject* go : engine::World::Get().objects())
        if (go->name() == SceneInput::EVENT_SYSTEM && !go->IsDestroyPending() &&
            go->GetComponent<engine::EventSystem>())
            return go;
    return nullptr;
}
}  // namespace

void SceneInput::SetEnabled(bool enabled) {
    if (engine::GameObject* events = SceneEventSystem()) events->SetActive(enabled);
}

bool SceneInput::IsEnabled() {
    engine::GameObject* events = SceneEventSystem();
    // A switched-off parent also counts as off.
    return events && events->activeInHierarchy();
}
