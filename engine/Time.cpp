#include "engine/Time.h"

#include <fmt/format.h>

#include "engine/Log.h"

namespace engine {

void Time::Advance(double realDelta) {
    unscaledDelta_ = realDelta;
    delta_ = realDelta * timeScale_;
    unscaledTime_ += realDelta;
    time_ += delta_;
    ++frameCount_;
}

void Time::SetTimeScale(float scale) {
    // NaN or infinity would poison game time for the rest of the run.
    if (!std::isfinite(scale) || scale < 0) {
        Log::Error(fmt::format("Time scale {} refused: it must be a finite number of 0 or more", scale));
        return;
    }
    timeScale_ = scale;
}

void Time::Reset() {
    delta_ = unscaledDelta_ = time_ = unscaledTime_ = 0;
    timeScale_ = 1.0f;
    frameCount_ = 0;
}

WallClock::TimePoint WallClock::Now() { return source_ ? source_() : std::chrono::system_clock::now(); }
void WallClock::SetSource(std::function<TimePoint()> source) { source_ = std::move(source); }
void WallClock::ResetSource() { source_ = nullptr; }

std::tm WallClock::ToLocal(TimePoint t) {
    std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm out{};
    localtime_r(&tt, &out);
    return out;
}

double WallClock::LocalSecondsSinceEpoch(TimePoint t) {
    std::tm local = ToLocal(t);
    // timegm reads the broken-down local time as if it were universal time, which
    // gives the local clock's count of seconds since its own 1970-01-01 00:00.
    std::time_t asUtc = timegm(&local);
    auto sub = std::chrono::duration<double>(t.time_since_epoch()).count();
    return static_cast<double>(asUtc) + (sub - std::floor(sub));
}

}  // namespace engine
