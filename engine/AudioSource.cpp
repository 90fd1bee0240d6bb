#include "engine/AudioSource.h"

#include <algorithm>

#include "engine/AudioBackend.h"
#include "engine/InstanceList.h"
#include "engine/Math.h"
#include "engine/SystemHook.h"
#include "engine/Time.h"

namespace engine {
namespace {
SystemHook& Hook() {
    static SystemHook hook;
    return hook;
}
std::vector<AudioSource*>& Sources() {
    return InstanceList<AudioSource>::All();
}
// The sources that may be playing: one comes in as it starts a play or a one-shot, and leaves
// once the audio phase finds it silent (stopped, or done with what it played) or as it goes.
std::vector<AudioSource*>& Playing() {
    static auto* list = new std::vector<AudioSource*>();
    return *list;
}
}  // namespace

AudioSource::AudioSource() {
    Sources().push_back(this);
    Hook().Ensure(Phase::Animation, [] { UpdateAll(Time::unscaledDeltaTime()); });
}

AudioSource::~AudioSource() {
    Stop();
    std::erase(Sources(), this);
    if (listedPlaying_) std::erase(Playing(), this);
}

void AudioSource::ListPlaying() {
    if (listedPlaying_) return;
    listedPlaying_ = true;
    Playing().push_back(this);
}

float AudioSource::Heard(float scale) const {
    return mute_ ? 0.0f : Mathf::Clamp01(volume_ * scale * AudioListener::volume());
}

void AudioSource::SetVolume(float v) {
    float clamped = Mathf::Clamp01(v);
    if (clamped == volume_) return;
    volume_ = clamped;
    PushVolume();
}

void AudioSource::SetMute(bool m) {
    if (m == mute_) return;
    mute_ = m;
    PushVolume();
}

void AudioSource::PushVolume() {
    AudioBackend& backend = AudioBackend::Current();
    if (playing_) backend.SetVolume(main_.id, Heard(1));
    for (const Voice& v : oneShots_)
        backend.SetVolume(v.id, Heard(v.scale));
}

void AudioSource::Play() {
    if (!clip) return;
    AudioBackend& backend = AudioBackend::Current();
    if (playing_) backend.Stop(main_.id);
    main_ = {AudioBackend::NewVoice(), clip->length(), 1};
    playing_ = true;
    time_ = 0;
    ListPlaying();
    backend.Play(main_.id, *clip, Heard(1), loop);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) return;
    Voice v{AudioBackend::NewVoice(), oneShot->length(), volumeScale};
    oneShots_.push_back(v);
    ListPlaying();
    AudioBackend::Current().Play(v.id, *oneShot, Heard(volumeScale), false);
}

void AudioSource::Stop() {
    AudioBackend& backend = AudioBackend::Current();
    if (playing_) backend.Stop(main_.id);
    for (const Voice& v : oneShots_)
        backend.Stop(v.id);
    oneShots_.clear();
    playing_ = false;
    time_ = 0;
}

bool AudioSource::isPlaying() const {
    return playing_ || !oneShots_.empty();
}

void AudioSource::Advance(float realDelta) {
    float dt = realDelta * std::max(pitch, 0.0f);
    if (playing_) {
        time_ += dt;
        if (!loop && time_ >= main_.remaining) {
            playing_ = false;
            time_ = 0;
        } else if (loop && main_.remaining > 0) {
            while (time_ >= main_.remaining) time_ -= main_.remaining;
        }
    }
    for (Voice& v : oneShots_)
        v.remaining -= dt;
    std::erase_if(oneShots_, [](const Voice& v) { return v.remaining <= 0; });
}

void AudioSource::UpdateAll(float realDelta) {
    // Advancing calls out to nothing that adds or removes a source, and a silent one has
    // nothing to advance: no copy of the list, no visit to the silent ones.
    std::vector<AudioSource*>& playing = Playing();
    for (AudioSource* s : playing)
        if (s->isPlaying()) s->Advance(realDelta);
    std::erase_if(playing, [](AudioSource* s) {
        if (s->isPlaying()) return false;
        s->listedPlaying_ = false;
        return true;
    });
}

void AudioListener::SetVolume(float v) {
    float clamped = Mathf::Clamp01(v);
    if (clamped == volume_) return;
    volume_ = clamped;
    for (AudioSource* s : Sources())
        s->PushVolume();
}

}  // namespace engine
