#pragma once
// The editor settings of the named sounds' sources: volume, pitch and loop flag
// per sound, by the sound's name. A sound not listed keeps volume 1, pitch 1, no loop.
#include <string>
#include <vector>

#include "core/Sounds.h"
#include "engine/DataAsset.h"
#include "engine/DataAssetReader.h"

struct SoundSources : engine::DataAsset {
    static constexpr const char* PATH = "Audio/SoundSources";

    struct Source {
        std::string sound;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        void Read(engine::DataAssetReader& r) {
            r.Field("sound", sound);
            r.Field("volume", volume);
            r.Field("pitch", pitch);
            r.Field("loop", loop);
        }
    };
    std::vector<Source> sources;

    void Read(engine::DataAssetReader& r) override { r.Field("sources", sources); }
    Source For(Sounds sound) const;
    // "Audio/Sounds/" + the sound's name.
    static std::string ClipPath(Sounds sound);
};
