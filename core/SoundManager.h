#pragma once
// The named-sound player. Until the audio backend arrives it keeps what was
// asked of it, which is also what tests read.
#include <vector>

#include "core/Sounds.h"

class SoundManager {
public:
    enum class Call { Play, FadeOut, Stop };
    struct Request {
        Call call;
        Sounds sound;
        float seconds;  // the fade's length; 0 otherwise
    };

    static constexpr float FADE_OUT_SECONDS = 0.25f;

    static void PlaySound(Sounds sound);
    static void FadeOutSound(Sounds sound, float seconds = FADE_OUT_SECONDS);
    static void StopSound(Sounds sound);

    static const std::vector<Request>& Requests() { return requests_; }
    static void ClearRequests() { requests_.clear(); }

private:
    static inline std::vector<Request> requests_;
};
