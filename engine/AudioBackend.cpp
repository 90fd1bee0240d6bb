/*
 * Keeps the one backend that all sound goes through, and the recording backend that stands in
 * until another is installed. Current, Install and the recording backend's own Current share a
 * single owning slot, filled on first use and not left null by Install. The recording calls play
 * nothing: each becomes a record, which Heard later filters.
 */
#include "engine/AudioBackend.h"

#include "engine/AudioClip.h"

namespace engine {
namespace {
std::unique_ptr<AudioBackend>& Slot() {
    // Allocated and not deleted, so code that stops sounds during static destruction still finds a
    // backend.
    static auto* slot = new std::unique_ptr<AudioBackend>(std::make_unique<RecordingAudioBackend>());
    return *slot;
}
uint64_t nextVoice = 1;
}  // namespace

AudioBackend& AudioBackend::Current() {
    return *Slot();
}

std::unique_ptr<AudioBackend> AudioBackend::Install(std::unique_ptr<AudioBackend> backend) {
    if (!backend) backend = std::make_unique<RecordingAudioBackend>();
    // After the swap `backend` holds the previous one, which dies with the returned pointer if the
    // caller drops it.
    std::swap(Slot(), backend);
    return backend;
}

uint64_t AudioBackend::NewVoice() {
    return nextVoice++;
}

RecordingAudioBackend* RecordingAudioBackend::Current() {
    return dynamic_cast<RecordingAudioBackend*>(Slot().get());
}

void RecordingAudioBackend::Add(Record r) {
    // Dropping half at once spares shifting the list on every add: at 4096 records the oldest 2048
    // go, and the new one makes 2049.
    if (records_.size() >= MAX_RECORDS) records_.erase(records_.begin(), records_.begin() + MAX_RECORDS / 2);
    records_.push_back(std::move(r));
}

void RecordingAudioBackend::Play(uint64_t voice, const AudioClip& clip, float volume, bool loop) {
    Add({Kind::Play, voice, clip.name(), volume, loop});
}
void RecordingAudioBackend::SetVolume(uint64_t voice, float volume) {
    Add({Kind::SetVolume, voice, {}, volume, false});
}
void RecordingAudioBackend::Stop(uint64_t voice) {
    Add({Kind::Stop, voice, {}, 0, false});
}

std::vector<std::string> RecordingAudioBackend::Heard() const {
    std::vector<std::string> out;
    for (const Record& r : records_)
        if (r.kind == Kind::Play && r.volume > 0) out.push_back(r.clip);
    return out;
}

}  // namespace engine
