#include "core/SoundManager.h"

#include <cstddef>

namespace {
// A level's worth of requests is a few hundred; a long headless run must not grow without bound.
constexpr size_t MAX_KEPT = 4096;
}  // namespace

void SoundManager::PlaySound(Sounds sound) {
    if (requests_.size() < MAX_KEPT) requests_.push_back({Call::Play, sound, 0});
}
void SoundManager::FadeOutSound(Sounds sound, float seconds) {
    if (requests_.size() < MAX_KEPT) requests_.push_back({Call::FadeOut, sound, seconds});
}
void SoundManager::StopSound(Sounds sound) {
    if (requests_.size() < MAX_KEPT) requests_.push_back({Call::Stop, sound, 0});
}
