#pragma once
// The clocks of the game: scaled game time, unscaled real time, the frame count,
// and a wall clock of local time for saved countdowns. The frame loop advances
// the first three; the wall clock can be replaced by tests.
#include <chrono>
#include <cstdint>
#include <ctime>
#include <cmath>
#include <functional>

namespace engine {

class Time {
public:
    static float deltaTime() { return static_cast<float>(delta_); }
    static float unscaledDeltaTime() { return static_cast<float>(unscaledDelta_); }
    static float time() { return static_cast<float>(time_); }
    static double timeAsDouble() { return time_; }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static double unscaledTimeAsDouble() { return unscaledTime_; }
    static float realtimeSinceStartup() { return static_cast<float>(unscaledTime_); }
    static float timeScale() { return timeScale_; }
    // A negative or NaN scale is refused with a log line; the current one stays.
    static void SetTimeScale(float scale);
    static int64_t frameCount() { return frameCount_; }

    // Called by the frame loop only.
    static void Advance(double realDelta);
    static void Reset();

private:
    static inline double delta_ = 0, unscaledDelta_ = 0, time_ = 0, unscaledTime_ = 0;
    static inline float timeScale_ = 1.0f;
    static inline int64_t frameCount_ = 0;
};

// Wall clock: system time, or a source set by tests.
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    static TimePoint Now();
    static void SetSource(std::function<TimePoint()> source);
    static void ResetSource();
    // Broken-down local time of a point.
    static std::tm ToLocal(TimePoint t);
    // Seconds from 1970-01-01 00:00:00 to `t`, both read on the local clock.
    static double LocalSecondsSinceEpoch(TimePoint t);

private:
    static inline std::function<TimePoint()> source_;
};

// A settable wall clock for tests: starts at a fixed moment, moves when told.
class ManualClock {
public:
    explicit ManualClock(WallClock::TimePoint start) : now_(start) {}
    void Install() {
        WallClock::SetSource([this] { return now_; });
    }
    void Advance(double seconds) {
        now_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double>(seconds));
    }
    void Set(WallClock::TimePoint t) { now_ = t; }
    WallClock::TimePoint Now() const { return now_; }

private:
    WallClock::TimePoint now_;
};

}  // namespace engine
