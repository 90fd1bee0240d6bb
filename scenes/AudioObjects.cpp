/*
 * Puts whichever audio player is missing on an object that outlives scene changes; when both
 * exist, it creates no object and only asks for the sound manager.
 */
#include "scenes/AudioObjects.h"

#include "core/Music.h"
#include "core/Sound.h"
#include "core/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace scenes {

void EnsureAudioObjects() {
    if (!Sound::instance || !Music::instance) {
        engine::GameObject* audio = engine::GameObject::Create("Audio");
        engine::DontDestroyOnLoad(audio);
        if (!Sound::instance) audio->AddComponent<Sound>();
        if (!Music::instance) audio->AddComponent<Music>();
    }
    SoundManager::Instance();
}

}  // namespace scenes
