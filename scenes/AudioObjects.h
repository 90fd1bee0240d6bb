#pragma once
// The long-lived audio object every scene shares: the effects player and the
// music player, beside the named-sound manager. Made once; later calls find it.
namespace scenes {

void EnsureAudioObjects();

}  // namespace scenes
