#pragma once
// Plays voices through SDL_mixer: one mixer channel per voice, WAV chunks loaded
// on first use and kept. A clip the mixer cannot read plays silence, logged once.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/AudioBackend.h"

struct Mix_Chunk;

namespace engine::audio {

class SdlMixerBackend final : public AudioBackend {
public:
    // Opens the audio device; null, with a log line, when there is none.
    static std::unique_ptr<SdlMixerBackend> Open();
    ~SdlMixerBackend() override;

    void Play(uint64_t voice, const AudioClip& clip, float volume, bool loop) override;
    void SetVolume(uint64_t voice, float volume) override;
    void Stop(uint64_t voice) override;

    // The channel a voice plays on, or -1 once it has ended or was never played.
    int ChannelOf(uint64_t voice) const;

private:
    SdlMixerBackend() = default;
    Mix_Chunk* Chunk(const AudioClip& clip);

    std::map<std::string, Mix_Chunk*> chunks_;
    std::set<std::string> failed_;
    std::vector<uint64_t> channelVoice_;  // the voice each channel last started
};

}  // namespace engine::audio
