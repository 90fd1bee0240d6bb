#pragma once
// A player of clips on an object. Sound runs on real time: pausing the game's
// time scale does not pause it. A source stops when its object is disabled or
// destroyed. Volume is 0..1; what is heard is volume x the listener's volume,
// or nothing while muted.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Behaviour.h"

namespace engine {

class AudioSource : public Behaviour {
public:
    AudioSource();
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    float pitch = 1.0f;  // speeds up the clock of the play; the mixer backend keeps the clip's own pitch

    float volume() const { return volume_; }
    void SetVolume(float v);
    bool mute() const { return mute_; }
    void SetMute(bool m);

    // Plays `clip` from its start (a play in progress starts over).
    void Play();
    // Plays a clip once beside the main play, at volume x volumeScale.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
    // Stops the main play and the one-shots.
    void Stop();
    bool isPlaying() const;
    // Seconds into the main play.
    float time() const { return time_; }

    void OnDisable() override { Stop(); }

    // The audio phase: advances every playing source and hands volume changes to the backend.
    static void UpdateAll(float realDelta);

private:
    friend class AudioListener;
    struct Voice {
        uint64_t id;
        float remaining;  // seconds left; ignored while looping
        float scale;
    };
    float Heard(float scale) const;
    void PushVolume();
    void Advance(float realDelta);
    // Puts the source in the list the audio phase advances (AudioSource.cpp).
    void ListPlaying();

    float volume_ = 1.0f;
    bool mute_ = false;
    bool playing_ = false;
    float time_ = 0;
    Voice main_{0, 0, 1};
    std::vector<Voice> oneShots_;
    bool listedPlaying_ = false;
};

// The ear of the scene: one volume over every source.
class AudioListener {
public:
    static float volume() { return volume_; }
    static void SetVolume(float v);

private:
    static inline float volume_ = 1.0f;
};

}  // namespace engine
