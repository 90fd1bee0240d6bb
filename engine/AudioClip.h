#pragma once
// A sound by name: "Audio/Sounds/EQUIP_BOMB" is assets/Audio/Sounds/EQUIP_BOMB.wav.
// Clips are shared for the run. A clip whose file is missing or unreadable plays
// silence, has length 0 and is logged once.
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class AudioClip {
public:
    // The clip at that resource path (never null).
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    // A silent clip of a given length, for clips made in code and for tests.
    static std::shared_ptr<AudioClip> Create(std::string name, float lengthSeconds);
    // Forgets loaded clips (tests; a new assets folder).
    static void UnloadAll();

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    // The WAV file the backend plays; empty for a silent clip.
    const std::filesystem::path& file() const { return file_; }
    bool silent() const { return file_.empty(); }

    AudioClip(std::string name, std::filesystem::path file, float length)
        : name_(std::move(name)), file_(std::move(file)), length_(length) {}

    // Length in seconds of a PCM WAV file from its header; nothing when it is not one.
    static bool ReadWavLength(const std::filesystem::path& file, float& seconds);

private:
    std::string name_;
    std::filesystem::path file_;
    float length_;
};

}  // namespace engine
