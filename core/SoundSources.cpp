/*
 * Finds a sound's settings by name and builds its clip path.
 */
#include "core/SoundSources.h"

SoundSources::Source SoundSources::For(Sounds sound) const {
    const char* name = SOUNDS_NAMES[static_cast<int>(sound)];
    // The first entry wins if a name is listed twice.
    for (const Source& s : sources)
        if (s.sound == name) return s;
    return Source{name};
}

std::string SoundSources::ClipPath(Sounds sound) {
    return std::string("Audio/Sounds/") + SOUNDS_NAMES[static_cast<int>(sound)];
}
