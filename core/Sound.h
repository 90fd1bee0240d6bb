#pragma once
// The basic effects player: short clips by name at a volume. Until the audio
// work gives it sources, it records what it was asked to play.
#include <vector>

class Sound {
public:
    enum class Others { Shoot, Hit, Match, Explosion, ChangeColor, Pause };
    struct Request {
        Others clip;
        float volume;
    };

    static void Play(Others clip, float volume);
    static const std::vector<Request>& Requests() { return requests_; }
    static void ClearRequests() { requests_.clear(); }

private:
    static inline std::vector<Request> requests_;
};
