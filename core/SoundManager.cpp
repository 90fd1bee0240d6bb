/*
 * Gives each sound its own source and steers it through static calls. PlaySound, StopSound and
 * FadeOutSound first record the request, then ask Source, which answers null while effects are
 * off, and act only on a source they got. audioSources and fades_ share the Sounds value as index
 * and are filled together in Awake, so that Restart can find and cancel the fade of the sound it
 * plays.
 */
#include "core/SoundManager.h"

#include <fmt/format.h>

#include <cstddef>

#include "core/CoroutineHelpers.h"
#include "core/Sound.h"
#include "core/SoundSources.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"

namespace {
// A level's worth of requests is a few hundred; a long headless run must not grow without bound.
constexpr size_t MAX_KEPT = 4096;
}  // namespace

void SoundManager::Awake() {
    SingletonPattern::Awake();
    // The base has already asked for a duplicate's object to be destroyed, so no sources are built
    // for it.
    if (!IsTheInstance()) return;
    const SoundSources* settings = engine::Resources::Load<SoundSources>(SoundSources::PATH);
    audioSources.clear();
    // Restart and FadeOutSound index fades_ without a check, so it needs one entry per sound
    // before the first play.
    fades_.assign(SOUNDS_COUNT, {});
    for (int i = 0; i < SOUNDS_COUNT; ++i) {
        const SoundSources::Source setting = settings->For(static_cast<Sounds>(i));
        auto* source = gameObject()->AddComponent<engine::AudioSource>();
        source->clip = engine::AudioClip::Load(SoundSources::ClipPath(static_cast<Sounds>(i)));
        source->SetVolume(setting.volume);
        source->pitch = setting.pitch;
        source->loop = setting.loop;
        audioSources.emplace_back(source);
    }
}

void SoundManager::Ask(Call call, Sounds sound, float seconds) {
    // At the cap new requests are dropped and the first 4096 stay; only the record stops, the
    // sounds still play.
    if (requests_.size() < MAX_KEPT) requests_.push_back({call, sound, seconds});
}

engine::AudioSource* SoundManager::Source(int index, bool evenWhenOff) {
    // Asked before Instance(), so a call made while effects are off does not create the manager.
    if (!evenWhenOff && !Sound::IsEnabled()) return nullptr;
    SoundManager* manager = Instance();
    if (index < 0 || index >= static_cast<int>(manager->audioSources.size()) || !manager->audioSources[index]) {
        engine::Log::Warning(fmt::format("[sound] no audio source for sound {}", index));
        return nullptr;
    }
    return manager->audioSources[index].get();
}

void SoundManager::Restart(int index) {
    // A play during a fade-out wins: the fade would otherwise cut it off when it ends.
    Fade& fade = fades_[index];
    if (!fade.routine.Finished()) {
        StopCoroutine(fade.routine);
        fade.routine = {};
        // A stopped routine does not reach its end callback, so the volume is put back here: a
        // sound of volume 0.8 caught at 0.3 plays at 0.8 again.
        audioSources[index]->SetVolume(fade.volume);
    }
    audioSources[index]->Play();
}

void SoundManager::PlaySound(Sounds sound) {
    Ask(Call::Play, sound);
    if (Source(static_cast<int>(sound))) Instance()->Restart(static_cast<int>(sound));
}

void SoundManager::PlaySound(int index) {
    if (index >= 0 && index < SOUNDS_COUNT)
        PlaySound(static_cast<Sounds>(index));
    else
        engine::Log::Warning(fmt::format("[sound] no sound {}", index));
}

void SoundManager::PlaySoundIfNotPlaying(Sounds sound) {
    engine::AudioSource* source = Source(static_cast<int>(sound));
    // PlaySound does the recording, so a request skipped here leaves no entry.
    if (!source || source->isPlaying()) return;
    PlaySound(sound);
}

void SoundManager::StopSound(Sounds sound) {
    Ask(Call::Stop, sound);
    if (engine::AudioSource* source = Source(static_cast<int>(sound)); source && source->isPlaying()) source->Stop();
}

void SoundManager::FadeOutSound(Sounds sound, float seconds) {
    Ask(Call::FadeOut, sound, seconds);
    const int index = static_cast<int>(sound);
    engine::AudioSource* source = Source(index);
    if (!source || !source->isPlaying()) return;
    SoundManager* manager = Instance();
    Fade& fade = manager->fades_[index];
    // Starting again would take the half-faded volume as the one to restore.
    if (!fade.routine.Finished()) return;  // already fading
    fade.volume = source->volume();
    // The volume is kept twice: fade.volume for Restart, which breaks the fade off, and this copy
    // for the callback that ends it.
    const float from = fade.volume;
    fade.routine = CoroutineHelpers::LerpFloat(
        manager, from, 0.0f, seconds, [source](float v) { source->SetVolume(v); }, 0,
        [source, from] {
            source->Stop();
            source->SetVolume(from);
        });
}

void SoundManager::PlayRandomSound(Sounds sound, int range) {
    if (!Sound::IsEnabled()) return;
    const int first = static_cast<int>(sound);
    // The +1 makes the last sound reachable: value 5 with range 2 draws 5, 6 or 7. A negative
    // range counts as 0, and a draw past the enum is caught by the index overload and logged.
    PlaySound(engine::Random::Range(first, first + std::max(range, 0) + 1));
}

float SoundManager::GetSoundDuration(Sounds sound) {
    engine::AudioSource* source = Source(static_cast<int>(sound), true);
    return source && source->clip ? source->clip->length() : 0.0f;
}

void SoundManager::AssignAudioClip(Sounds sound, std::shared_ptr<engine::AudioClip> clip) {
    if (engine::AudioSource* source = Source(static_cast<int>(sound))) source->clip = std::move(clip);
}

void SoundManager::AssignAudioClipAndPlaySound(Sounds sound, std::shared_ptr<engine::AudioClip> clip) {
    if (!Sound::IsEnabled()) return;
    AssignAudioClip(sound, std::move(clip));
    PlaySound(sound);
}
