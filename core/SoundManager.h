#pragma once
// The named-sound player: one audio source per value of Sounds, at the value's
// index, each with the clip "Audio/Sounds/<NAME>" and the volume, pitch and loop
// flag of assets/Audio/SoundSources.json. Every operation but GetSoundDuration
// does nothing while effects are off ("sound_enabled", read on each call).
//
// The operations are static so that callers need not hold the manager:
// SoundManager::PlaySound(Sounds::EQUIP_BOMB) reaches Instance() (made on first use).
#include <memory>
#include <vector>

#include "core/SingletonPattern.h"
#include "core/Sounds.h"
#include "engine/AudioSource.h"

class SoundManager : public SingletonPattern<SoundManager> {
public:
    static constexpr float FADE_OUT_SECONDS = 0.25f;

    // One source per Sounds value, in enum order; made on Awake.
    std::vector<engine::Ref<engine::AudioSource>> audioSources;

    static void PlaySound(Sounds sound);
    static void PlaySound(int index);
    static void PlaySoundIfNotPlaying(Sounds sound);
    static void StopSound(Sounds sound);
    // Fades a playing source to silence, stops it and puts its volume back.
    static void FadeOutSound(Sounds sound, float seconds = FADE_OUT_SECONDS);
    // One of sound .. sound + range, both ends included, drawn uniformly.
    static void PlayRandomSound(Sounds sound, int range);
    // Length in seconds of the source's clip; answers also while effects are off.
    static float GetSoundDuration(Sounds sound);
    static void AssignAudioClip(Sounds sound, std::shared_ptr<engine::AudioClip> clip);
    static void AssignAudioClipAndPlaySound(Sounds sound, std::shared_ptr<engine::AudioClip> clip);

    // What was asked of the manager, switch on or off (the chain's tests and traces read it).
    enum class Call { Play, FadeOut, Stop };
    struct Request {
        Call call;
        Sounds sound;
        float seconds;  // the fade's length; 0 otherwise
    };
    static const std::vector<Request>& Requests() { return requests_; }
    static void ClearRequests() { requests_.clear(); }

    void Awake() override;

private:
    static void Ask(Call call, Sounds sound, float seconds = 0);
    // The source of a value, or null (with a log line) when there is none; null while effects are off.
    static engine::AudioSource* Source(int index, bool evenWhenOff = false);
    void Restart(int index);

    struct Fade {
        engine::Coroutine routine;
        float volume = 1;
    };
    std::vector<Fade> fades_;
    static inline std::vector<Request> requests_;
};
