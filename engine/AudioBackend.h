#pragma once
// Where sound goes. Sources hand the backend voices: a voice is one play of one
// clip, with its volume (mute and the listener already applied) and loop flag.
// The recording backend, the default, keeps what was asked (headless runs,
// tests); the SDL_mixer one plays it (engine/audio/SdlMixerBackend.h).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void Play(uint64_t voice, const AudioClip& clip, float volume, bool loop) = 0;
    virtual void SetVolume(uint64_t voice, float volume) = 0;
    virtual void Stop(uint64_t voice) = 0;

    // The backend in use; the recording one until another is installed.
    static AudioBackend& Current();
    // Installs a backend (null puts a fresh recording one back); returns the previous one.
    static std::unique_ptr<AudioBackend> Install(std::unique_ptr<AudioBackend> backend);
    static uint64_t NewVoice();
};

class RecordingAudioBackend final : public AudioBackend {
public:
    enum class Kind { Play, SetVolume, Stop };
    struct Record {
        Kind kind;
        uint64_t voice;
        std::string clip;  // Play only
        float volume;
        bool loop;
    };
    // A long headless run must not grow without bound: the oldest records go first.
    static constexpr size_t MAX_RECORDS = 4096;

    void Play(uint64_t voice, const AudioClip& clip, float volume, bool loop) override;
    void SetVolume(uint64_t voice, float volume) override;
    void Stop(uint64_t voice) override;

    const std::vector<Record>& records() const { return records_; }
    void Clear() { records_.clear(); }
    // Names of the clips started at a volume above 0, in order: what a listener heard begin.
    std::vector<std::string> Heard() const;
    // The recording backend in use, or null when another is installed.
    static RecordingAudioBackend* Current();

private:
    void Add(Record r);
    std::vector<Record> records_;
};

}  // namespace engine
