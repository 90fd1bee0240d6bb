/*
 * Awake prepares the shared object and the entry count, then Start saves the preferences and
 * begins the music.
 */
#include "core/BaseController.h"

#include "core/DonotDestroyOnLoad.h"
#include "engine/EncryptedPrefs.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

using engine::EncryptedPrefs;

void BaseController::Awake() {
    if (!DonotDestroyOnLoad::instance && donotDestroyOnLoad) engine::Instantiate(donotDestroyOnLoad);
    EncryptedPrefs::SetEncrypt(true);
    // Each scene name has its own counter: "Map" uses numof_enter_scene_Map, and its first entry
    // gives 1.
    const std::string key = ENTER_SCENE_KEY_PREFIX + sceneName;
    numofEnterScene = EncryptedPrefs::GetInt(key, 0) + 1;
    EncryptedPrefs::SetInt(key, numofEnterScene);
}

void BaseController::Start() {
    engine::PlayerPrefs::Save();
    if (Music* player = Music::instance.get()) player->Play(music, musicVolume);
}

void BaseController::OnApplicationPause(bool) {
    engine::Log::Info("On Application Pause");
    engine::PlayerPrefs::Save();
}
