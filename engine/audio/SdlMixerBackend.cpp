/*
 * Starts voices on free mixer channels and loads a clip's chunk the first time it is played.
 * channelVoice_ links the two numberings: Play writes the voice into its channel's slot, and
 * SetVolume and Stop find it again through ChannelOf. Loaded chunks stay until the destructor, so
 * playing a clip again costs a map lookup.
 */
#include "engine/audio/SdlMixerBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/AudioClip.h"
#include "engine/Log.h"

namespace engine::audio {
namespace {
constexpr int CHANNELS = 48;
// Clamping keeps out negatives, which Mix_Volume takes as a query and not as a volume; 0.5 becomes
// 64 of 128.
int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(fmt::format("[audio] no audio device ({}); sound is recorded only", SDL_GetError()));
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(fmt::format("[audio] the mixer cannot open ({}); sound is recorded only", Mix_GetError()));
        // No backend exists yet whose destructor would undo the init above.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend());
    // Sized by what the mixer really allocated, so a channel number from Mix_PlayChannel is a
    // valid index.
    backend->channelVoice_.assign(static_cast<size_t>(Mix_AllocateChannels(CHANNELS)), 0);
    return backend;
}

SdlMixerBackend::~SdlMixerBackend() {
    // Nothing may still be playing from the chunks freed next, and the mixer closes only after
    // they are gone.
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : chunks_)
        Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerBackend::Chunk(const AudioClip& clip) {
    if (clip.silent()) return nullptr;
    const std::string file = clip.file().string();
    if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
    if (failed_.count(file)) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) {
        Log::Warning(fmt::format("[audio] the mixer cannot read {} ({}); it plays silence", file, Mix_GetError()));
        failed_.insert(file);
        return nullptr;
    }
    chunks_.emplace(file, chunk);
    return chunk;
}

void SdlMixerBackend::Play(uint64_t voice, const AudioClip& clip, float volume, bool loop) {
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return;  // every channel busy: this voice stays silent
    // A channel keeps its volume between sounds, so without this the voice would inherit the
    // previous one's.
    Mix_Volume(channel, MixVolume(volume));
    channelVoice_[static_cast<size_t>(channel)] = voice;
}

int SdlMixerBackend::ChannelOf(uint64_t voice) const {
    // A channel that has moved on to another voice, or ended, no longer plays this one.
    for (size_t c = 0; c < channelVoice_.size(); ++c)
        if (channelVoice_[c] == voice && Mix_Playing(static_cast<int>(c))) return static_cast<int>(c);
    return -1;
}

void SdlMixerBackend::SetVolume(uint64_t voice, float volume) {
    if (int c = ChannelOf(voice); c >= 0) Mix_Volume(c, MixVolume(volume));
}

void SdlMixerBackend::Stop(uint64_t voice) {
    if (int c = ChannelOf(voice); c >= 0) {
        Mix_HaltChannel(c);
        channelVoice_[static_cast<size_t>(c)] = 0;
    }
}

}  // namespace engine::audio
