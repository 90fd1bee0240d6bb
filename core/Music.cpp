/*
 * Plays looping background music on two audio sources: a main one whose clip changes with the
 * type, and an intense one started silent beside every type but Home. Play fades the main source
 * down and then swaps its clip, while the cross-fades only move the volumes of the two, so a
 * source must already be running to be heard. The on/off choice lives in EncryptedPrefs and is
 * read again before a track starts.
 */
#include "core/Music.h"

#include "engine/EncryptedPrefs.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Time.h"

namespace {
// Indexed by Type; from Home on, each name also completes a clip path.
constexpr const char* TYPE_NAMES[Music::TYPE_COUNT] = {"None", "Home", "Main1", "Main2", "Main3"};
constexpr float FADE_DOWN_STEP = 0.2f;
constexpr float FADE_DOWN_WAIT = 0.1f;
constexpr float FADE_DOWN_FLOOR = 0.1f;
}  // namespace

bool Music::IsEnabled() {
    return engine::EncryptedPrefs::GetBool(MUSIC_ENABLED_KEY, true);
}

void Music::SetEnabled(bool enabled, bool updateMusic) {
    engine::EncryptedPrefs::SetBool(MUSIC_ENABLED_KEY, enabled);
    // The choice is stored even without an instance; with updateMusic false the current sound
    // stays as it is.
    if (Music* m = instance.get(); m && updateMusic) m->UpdateSetting();
}

void Music::UpdateSetting() {
    if (!audioSource) return;
    if (IsEnabled()) {
        Play(currentType, 1.0f);
    } else {
        audioSource->Stop();
        StopIntenseMusic();
    }
}

void Music::Awake() {
    instance = this;
    if (!audioSource) audioSource = gameObject()->AddComponent<engine::AudioSource>();
    if (!intenseMusicAudioSource) {
        intenseMusicAudioSource = gameObject()->AddComponent<engine::AudioSource>();
        intenseMusicAudioSource->clip = engine::AudioClip::Load("Audio/Music/Intense");
    }
    audioSource->loop = true;
    intenseMusicAudioSource->loop = true;
    if (musicClips.empty()) {
        musicClips.push_back(nullptr);  // None
        for (int t = 1; t < TYPE_COUNT; ++t)
            musicClips.push_back(engine::AudioClip::Load(std::string("Audio/Music/") + TYPE_NAMES[t]));
    }
}

void Music::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void Music::Play(Type type, float volume) {
    if (type == Type::None || !audioSource) return;
    // Asking for the track already playing does not restart it.
    if (type == currentType && audioSource->isPlaying()) return;
    StartCoroutine(TrackChangeCoroutine(type, volume));
}

engine::Routine Music::TrackChangeCoroutine(Type type, float volume) {
    // From volume 1 this takes five steps, 0.8, 0.6, 0.4, 0.2 and 0, with 0.1 s after each. The
    // source is tested again after a wait because it may be destroyed meanwhile.
    while (audioSource && audioSource->volume() >= FADE_DOWN_FLOOR) {
        audioSource->SetVolume(audioSource->volume() - FADE_DOWN_STEP);
        co_await engine::WaitForSeconds(FADE_DOWN_WAIT);
    }
    if (!audioSource) co_return;
    audioSource->Stop();
    // Read after the fade, so music switched off meanwhile does not start.
    if (IsEnabled()) {
        currentType = type;
        const int index = static_cast<int>(type);
        audioSource->clip = index < static_cast<int>(musicClips.size()) ? musicClips[index] : nullptr;
        audioSource->Play();
        if (type != Type::Home) PlayIntenseMusic();
    }
    audioSource->SetVolume(volume);
}

void Music::Stop() {
    if (audioSource) audioSource->Stop();
}

void Music::StopIntenseMusic() {
    if (intenseMusicAudioSource) intenseMusicAudioSource->Stop();
}

void Music::PlayIntenseMusic() {
    if (!intenseMusicAudioSource) return;
    intenseMusicAudioSource->SetVolume(0);
    intenseMusicAudioSource->Play();
}

void Music::SetIntenseMusicVolume(float value) {
    if (intenseMusicAudioSource) intenseMusicAudioSource->SetVolume(value);
}

void Music::CrossFadeToIntense() {
    CrossFade(audioSource.get(), intenseMusicAudioSource.get());
}

void Music::CrossFadeToNormal() {
    CrossFade(intenseMusicAudioSource.get(), audioSource.get());
}

// Without the stop, an earlier fade would go on writing the same volumes as the new ones.
void Music::CrossFade(engine::AudioSource* out, engine::AudioSource* in) {
    // A track change in progress is abandoned with the rest.
    StopAllCoroutines();
    if (out) StartCoroutine(FadeCoroutine(out, false));
    if (in) StartCoroutine(FadeCoroutine(in, true));
}

engine::Routine Music::FadeCoroutine(engine::Ref<engine::AudioSource> source, bool fadeIn) {
    float t = 0;
    while (source && t < 1) {
        source->SetVolume(fadeIn ? engine::Mathf::Lerp(0, 1, t) : engine::Mathf::Lerp(1, 0, t));
        // t is the share of the fade done: a 0.5 s frame in a 2 s fade adds 0.25, and a zero
        // duration ends it after one frame.
        t += crossFadeTimeInSeconds > 0 ? engine::Time::deltaTime() / crossFadeTimeInSeconds : 1.0f;
        co_await engine::WaitForNextFrame();
    }
    // The loop ends before t = 1 is written, so the exact end volume is set here.
    if (source) source->SetVolume(fadeIn ? 1.0f : 0.0f);
}
