#include "core/Sound.h"

void Sound::Play(Others clip, float volume) {
    // Bounded: a long run must not grow it without end.
    if (requests_.size() >= 4096) requests_.erase(requests_.begin(), requests_.begin() + 2048);
    requests_.push_back({clip, volume});
}
