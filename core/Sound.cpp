/*
 * Plays effects through two sources on its own object, one for one-shots and one for the loop. The
 * stored switch works by muting: SetEnabled writes it and UpdateSetting copies it to both sources,
 * so a request made while effects are off still reaches its source. Awake fills in only what was
 * not assigned beforehand, and clips are found by enum value.
 */
#include "core/Sound.h"

#include <fmt/format.h>

#include "engine/EncryptedPrefs.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace {
// The order must match Sound::Others, because Awake pushes the clips in this order and the enum
// value is the index: Match is 3 and gets "Audio/Effects/Match".
constexpr const char* OTHERS_NAMES[Sound::OTHERS_COUNT] = {"Shoot",    "Hit",   "Explosion", "Match", "FireBall",
                                                          "MoveBack", "Pause", "Win",       "Fail",  "ChangeColor"};
}

bool Sound::IsEnabled() {
    return engine::EncryptedPrefs::GetBool(SOUND_ENABLED_KEY, true);
}

void Sound::SetEnabled(bool enabled) {
    engine::EncryptedPrefs::SetBool(SOUND_ENABLED_KEY, enabled);
    if (Sound* s = instance.get()) s->UpdateSetting();
}

void Sound::UpdateSetting() {
    const bool muted = IsMuted();
    if (audioSource) audioSource->SetMute(muted);
    if (loopAudioSource) loopAudioSource->SetMute(muted);
}

void Sound::Awake() {
    instance = this;
    if (!audioSource) audioSource = gameObject()->AddComponent<engine::AudioSource>();
    if (!loopAudioSource) {
        loopAudioSource = gameObject()->AddComponent<engine::AudioSource>();
        loopAudioSource->loop = true;
    }
    if (buttonClips.empty()) buttonClips.push_back(engine::AudioClip::Load("Audio/Buttons/Default"));
    if (otherClips.empty())
        for (const char* name : OTHERS_NAMES)
            otherClips.push_back(engine::AudioClip::Load(std::string("Audio/Effects/") + name));
}

void Sound::OnDestroy() {
    // The last Sound to wake holds the slot, so an older one destroyed later must not clear it.
    if (instance.get() == this) instance.reset();
}

std::shared_ptr<engine::AudioClip> Sound::At(const std::vector<std::shared_ptr<engine::AudioClip>>& clips,
                                             int index) {
    if (index >= 0 && index < static_cast<int>(clips.size())) return clips[index];
    engine::Log::Warning(fmt::format("[sound] no clip {} in the effects player", index));
    return nullptr;
}

void Sound::Play(Others type, float volume) {
    if (!audioSource) return;
    // The volume is set on the shared source and stays there, so Play(clip), which sets none, uses
    // whatever the last call left.
    audioSource->SetVolume(volume);
    audioSource->PlayOneShot(At(otherClips, static_cast<int>(type)));
}

void Sound::PlayButton(Button type, float volume) {
    if (!audioSource) return;
    audioSource->SetVolume(volume);
    audioSource->PlayOneShot(At(buttonClips, static_cast<int>(type)));
}

void Sound::Play(const std::shared_ptr<engine::AudioClip>& clip) {
    if (audioSource) audioSource->PlayOneShot(clip);
}

void Sound::Play(engine::AudioSource* source) {
    // A caller's own source is not among those UpdateSetting mutes, so the switch has to be asked
    // here.
    if (source && IsEnabled()) source->Play();
}

void Sound::PlayLooping(Others type, float volume) {
    if (!loopAudioSource) return;
    loopAudioSource->SetVolume(volume);
    loopAudioSource->clip = At(otherClips, static_cast<int>(type));
    loopAudioSource->Play();
}

void Sound::StopLooping() {
    if (loopAudioSource) loopAudioSource->Stop();
}
