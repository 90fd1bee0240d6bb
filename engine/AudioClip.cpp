/*
 * Loads clips by resource path and works out their length from the WAV header alone; samples are
 * not read here. Load looks in a shared map first, then checks the path, asks ReadWavLength for
 * the length and stores the result. Failures are stored as silent clips too, so a bad path touches
 * the disk and the log once until UnloadAll.
 */
#include "engine/AudioClip.h"

#include <fmt/format.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>

#include "engine/Application.h"
#include "engine/Log.h"

namespace engine {
namespace {
std::map<std::string, std::shared_ptr<AudioClip>>& Loaded() {
    static std::map<std::string, std::shared_ptr<AudioClip>> clips;
    return clips;
}

// WAV sizes are little-endian. The top byte is cast before its shift, as a byte of 128 or more
// would not fit a signed int.
uint32_t Le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
}  // namespace

bool AudioClip::ReadWavLength(const std::filesystem::path& file, float& seconds) {
    std::ifstream in(file, std::ios::binary);
    unsigned char head[12];
    if (!in.read(reinterpret_cast<char*>(head), 12) || std::memcmp(head, "RIFF", 4) != 0 ||
        std::memcmp(head + 8, "WAVE", 4) != 0)
        return false;
    uint32_t byteRate = 0;
    // Walk the chunks: "fmt " gives the byte rate, "data" the size.
    for (int guard = 0; guard < 64; ++guard) {
        unsigned char chunk[8];
        if (!in.read(reinterpret_cast<char*>(chunk), 8)) return false;
        uint32_t size = Le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char fmtData[16];
            // The byte rate lies 8 bytes into the format data, so a chunk shorter than the 16
            // bytes read here is refused.
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmtData), 16)) return false;
            byteRate = Le32(fmtData + 8);
            // Chunks are padded to an even size: with size 18, 16 bytes are read and 2 skipped;
            // with 17, the last byte and its pad.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Without a byte rate, from a missing or later "fmt " chunk or a zero field, no length
            // can be computed.
            if (byteRate == 0) return false;
            // For example, 176400 bytes at 88200 bytes per second give 2 seconds.
            seconds = static_cast<float>(size) / static_cast<float>(byteRate);
            return true;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return false;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    auto& loaded = Loaded();
    if (auto it = loaded.find(path); it != loaded.end()) return it->second;
    // With no slash, find_last_of gives npos, and adding 1 wraps to 0, so the whole path is the
    // name.
    std::string name = path.substr(path.find_last_of('/') + 1);
    std::filesystem::path file;
    float length = 0;
    // Clip names come from data: never let one climb out of assets/.
    if (!path.empty() && path.find("..") == std::string::npos && path.front() != '/') {
        auto candidate = Application::assetsPath() / (path + ".wav");
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) {
            if (ReadWavLength(candidate, length))
                file = candidate;
            else
                Log::Warning(fmt::format("[audio] {} is not a PCM WAV file; it plays silence", candidate.string()));
        } else {
            Log::Warning(fmt::format("[audio] no clip \"{}\"; it plays silence", path));
        }
    }
    // `file` is set only after a good header, so a failed load gives an empty file and length 0.
    auto clip = std::make_shared<AudioClip>(std::move(name), std::move(file), length);
    loaded.emplace(path, clip);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, float lengthSeconds) {
    // Not entered in the shared map, so Load cannot return it; a negative length becomes 0.
    return std::make_shared<AudioClip>(std::move(name), std::filesystem::path{}, lengthSeconds < 0 ? 0 : lengthSeconds);
}

void AudioClip::UnloadAll() {
    // Clips still held elsewhere live on, but the next Load of their path makes a separate object.
    Loaded().clear();
}

}  // namespace engine
