#pragma once
// The basic effects player: one shared one-shot source for the cannon's and the
// level end's effects and the default button click, a second source for a
// looping effect, and the owner of the effects switch "sound_enabled". The
// one-shots do not ask the switch themselves: a muted source keeps them silent.
#include <memory>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"

class Sound : public engine::Behaviour {
public:
    enum class Button { Default = 0 };
    enum class Others { Shoot = 0, Hit, Explosion, Match, FireBall, MoveBack, Pause, Win, Fail, ChangeColor };
    static constexpr int OTHERS_COUNT = 10;
    static constexpr const char* SOUND_ENABLED_KEY = "sound_enabled";

    static inline engine::Ref<Sound> instance;

    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::AudioSource> loopAudioSource;
    std::vector<std::shared_ptr<engine::AudioClip>> buttonClips;  // by Sound::Button
    std::vector<std::shared_ptr<engine::AudioClip>> otherClips;   // by Sound::Others

    // The switch, read from the encrypting store on every call; on by default.
    static bool IsEnabled();
    static bool IsMuted() { return !IsEnabled(); }
    // Stores the switch, then brings the live player in line.
    static void SetEnabled(bool enabled);
    // Mutes both sources while effects are off.
    void UpdateSetting();

    void Play(Others type, float volume);
    void PlayButton(Button type, float volume);
    void Play(const std::shared_ptr<engine::AudioClip>& clip);
    void Play(engine::AudioSource* source);
    void PlayLooping(Others type, float volume);
    void StopLooping();

    void Awake() override;
    void Start() override { UpdateSetting(); }
    void OnDestroy() override;

private:
    static std::shared_ptr<engine::AudioClip> At(const std::vector<std::shared_ptr<engine::AudioClip>>& clips,
                                                 int index);
};
