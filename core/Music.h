#pragma once
// The music player: a main track chosen by Music::Type, and an "intense" layer
// that runs silently beside every track but Home and is heard through the
// cross-fades while a chain is near the hole. The switch is "music_enabled".
#include <memory>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class Music : public engine::Behaviour {
public:
    enum class Type { None = 0, Home, Main1, Main2, Main3 };
    static constexpr int TYPE_COUNT = 5;
    static constexpr const char* MUSIC_ENABLED_KEY = "music_enabled";

    static inline engine::Ref<Music> instance;

    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::AudioSource> intenseMusicAudioSource;
    std::vector<std::shared_ptr<engine::AudioClip>> musicClips;  // by Music::Type
    Type currentType = Type::None;
    float crossFadeTimeInSeconds = 0.1f;

    // Starts a track change unless `type` is None, or is the current kind and playing.
    void Play(Type type, float volume = 1.0f);
    void Play() { Play(currentType, 1.0f); }
    void Stop();
    void StopIntenseMusic();
    void PlayIntenseMusic();
    void SetIntenseMusicVolume(float value);
    void CrossFadeToIntense();
    void CrossFadeToNormal();

    // The switch, read from the encrypting store on every call; on by default.
    static bool IsEnabled();
    static bool IsMuted() { return !IsEnabled(); }
    static void SetEnabled(bool enabled, bool updateMusic);
    void UpdateSetting();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine TrackChangeCoroutine(Type type, float volume);
    engine::Routine FadeCoroutine(engine::Ref<engine::AudioSource> source, bool fadeIn);
    void CrossFade(engine::AudioSource* out, engine::AudioSource* in);
};
