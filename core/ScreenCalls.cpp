/*
 * Finds popups by object name to switch them on or off, and passes scene names to the world. Both
 * scene calls do the same direct load.
 */
#include "core/ScreenCalls.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace {
engine::GameObject* Popup(const std::string& name) {
    // The first match wins. Objects waiting to be destroyed are skipped, so a dying popup does not
    // hide a live one of the same name.
    for (engine::GameObject* go : engine::World::Get().objects())
        if (!go->IsDestroyPending() && go->name() == name) return go;
    engine::Log::Error(fmt::format("CUSTOM ERROR - there is no popup \"{}\" in this scene", name));
    return nullptr;
}
}  // namespace

void ScreenCalls::OpenPopUpMenu(const std::string& name) {
    if (engine::GameObject* go = Popup(name)) go->SetActive(true);
}

void ScreenCalls::ClosePopUpMenu(const std::string& name) {
    if (engine::GameObject* go = Popup(name)) go->SetActive(false);
}

void ScreenCalls::LoadSceneWithTransition(const std::string& scene) {
    engine::World::Get().LoadScene(scene);
}

void ScreenCalls::LoadSceneWithTransitionAndLoadingScene(const std::string& scene) {
    engine::World::Get().LoadScene(scene);
}
