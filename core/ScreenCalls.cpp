#include "core/ScreenCalls.h"

#include <fmt/format.h>

#include "core/FirebaseAnalyticsManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"

namespace {
bool ListHolds(const std::string& list, const std::string& item) {
    for (size_t from = 0; from <= list.size();) {
        size_t to = list.find('#', from);
        if (to == std::string::npos) to = list.size();
        if (to - from == item.size() && list.compare(from, to - from, item) == 0) return true;
        from = to + 1;
    }
    return false;
}

engine::GameObject* Popup(const std::string& name) {
    for (engine::GameObject* go : engine::World::Get().objects())
        if (!go->IsDestroyPending() && go->name() == name) return go;
    engine::Log::Error(fmt::format("CUSTOM ERROR - there is no popup \"{}\" in this scene", name));
    return nullptr;
}
}  // namespace

bool ScreenCalls::TutorialPhaseCompleted(const std::string& phaseID) {
    return ListHolds(engine::PlayerPrefs::GetString(TUTORIAL_CHECKPOINTS_KEY, ""), phaseID);
}

void ScreenCalls::LogTutorialEventOnce(const std::string& eventName) {
    std::string sent = engine::PlayerPrefs::GetString(TUTORIAL_EVENTS_KEY, "");
    if (ListHolds(sent, eventName)) {
        engine::Log::Info(fmt::format("[tutorial] {} was sent before", eventName));
        return;
    }
    FirebaseAnalyticsManager::Instance()->LogEventNoParams(eventName);
    engine::PlayerPrefs::SetString(TUTORIAL_EVENTS_KEY, sent.empty() ? eventName : sent + "#" + eventName);
    engine::PlayerPrefs::Save();
}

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
