#pragma once
// A countdown that survives restarts. It counts whole seconds down once per real
// second on a routine of its owner component, reports each display text to an
// optional callback and raises OnTimerFinished at zero. The owner saves it
// (StopAndSaveTimer, SaveTimerOnly) under "TL_" + id; the next countdown built
// with that id resumes it with the wall-clock time spent away subtracted.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/SaveLoadTimeLimited.h"
#include "core/TimeFormatter.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class TimeLimited {
public:
    // A subscribed callback. Two are equal when made from the same object and
    // method (the owner), or when one is a copy of the other (a function made into
    // a callback is its own handle: keep it to unsubscribe); unsubscribing removes
    // one equal entry.
    template <class... Args>
    class Callback {
    public:
        Callback() = default;
        template <class T>
        Callback(T* target, void (T::*method)(Args...))
            : fn_([target, method](Args... a) { (target->*method)(a...); }), target_(target) {
            static_assert(sizeof method <= sizeof(decltype(method_)));
            std::memcpy(method_.data(), &method, sizeof method);
        }
        // A function of its own identity, shared by its copies.
        // Explicit: a fresh function never equals one subscribed before.
        template <class F>
        requires std::is_invocable_v<F, Args...>
        explicit Callback(F fn)
            : fn_(std::move(fn)), token_(std::make_shared<char>()) {}

        void operator()(Args... args) const {
            if (fn_) fn_(args...);
        }
        explicit operator bool() const { return static_cast<bool>(fn_); }
        bool operator==(const Callback& o) const {
            return target_ == o.target_ && method_ == o.method_ && token_ == o.token_;
        }

    private:
        std::function<void(Args...)> fn_;
        const void* target_ = nullptr;
        std::array<unsigned char, 16> method_{};
        std::shared_ptr<char> token_;
    };

    // Multicast callbacks. Raising walks a copy, so a callback may subscribe or
    // unsubscribe without disturbing the call in progress.
    template <class... Args>
    class Callbacks {
    public:
        void Add(Callback<Args...> c) { list_.push_back(std::move(c)); }
        // False when nothing equal was subscribed.
        bool Remove(const Callback<Args...>& c) {
            for (auto it = list_.rbegin(); it != list_.rend(); ++it)
                if (*it == c) {
                    list_.erase(std::next(it).base());
                    return true;
                }
            return false;
        }
        void Invoke(Args... args) const {
            auto copy = list_;
            for (const auto& c : copy)
                c(args...);
        }
        size_t Count() const { return list_.size(); }

    private:
        std::vector<Callback<Args...>> list_;
    };

    using TimeFinishedEvent = Callback<>;
    using TimerEvents = Callbacks<>;
    using TimerEventsInt = Callbacks<int>;
    using RemainingSecondsCallback = std::function<void(int)>;
    using ShowTimeCallback = std::function<void(const std::string&)>;

    // Display patterns by largest unit; {0} days, {1} hours, {2} minutes, {3} seconds.
    static constexpr const char* SS = "{3}s";
    static constexpr const char* MM_SS = "{2}m {3}s";
    static constexpr const char* HH_MM_SS = "{1}h {2}m {3}s";
    static constexpr const char* DD_HH_MM = "{0}d {1}h {2}m";
    static constexpr const char* SS_ALT = "{2}:{3}";
    static constexpr const char* MM_SS_ALT = "{2}:{3}";
    static constexpr const char* HH_MM_SS_ALT = "{1}:{2}:{3}";
    static constexpr const char* digitFormat = "D";
    static constexpr const char* digitFormatAlt = "D2";
    static constexpr std::array<const char*, 4> formats = {SS, MM_SS, HH_MM_SS, DD_HH_MM};
    static constexpr std::array<const char*, 4> formatsAlt = {SS_ALT, MM_SS_ALT, HH_MM_SS_ALT, DD_HH_MM};

    int duration = 0;  // remaining seconds; 0 or less after a load that found it over
    std::string ID;
    std::string formatString;
    engine::Ref<engine::Behaviour> monoBehaviour;
    engine::Coroutine ticking;
    int originalDuration = 0;
    int days = 0, hours = 0, minutes = 0, seconds = 0;
    engine::WaitForSecondsRealtime waitOneSecond{1.0f};
    TimerEvents OnTimerFinished;
    TimerEventsInt OnTimerFinishedWithSeconds;  // subscribable; never raised
    int highestTimeType = 3;                    // 3 days, 2 hours, 1 minutes, 0 seconds
    bool timerPaused = false;
    bool timerFinished = false;
    bool timerStarted = false;
    std::string fixedFormatString;
    bool usingFixedFormat = false;
    bool useDefaultFormatter = true;
    SaveLoadTimeLimited saveLoadTimer;

    TimeLimited(std::string ID, int duration, engine::Behaviour* monoBehaviour, TimeFormatter timeFormatter,
                std::string fixedFormatString, RemainingSecondsCallback DoSomethingWithRemainingSeconds);
    TimeLimited(std::string ID, int duration, engine::Behaviour* monoBehaviour, TimeFormatter timeFormatter,
                std::string fixedFormatString);
    TimeLimited(std::string ID, int duration, engine::Behaviour* monoBehaviour, TimeFormatter timeFormatter,
                RemainingSecondsCallback DoSomethingWithRemainingSeconds);
    TimeLimited(std::string ID, int days, int hours, int minutes, int seconds,
                engine::Behaviour* monoBehaviour, TimeFormatter timeFormatter,
                RemainingSecondsCallback DoSomethingWithRemainingSeconds);
    // Stops its routine: the routine must not outlive the countdown it counts.
    ~TimeLimited();
    TimeLimited(const TimeLimited&) = delete;
    TimeLimited& operator=(const TimeLimited&) = delete;

    void StartTimer(ShowTimeCallback showTimeUI);
    void StopAndSaveTimer();
    void SaveTimerOnly();
    int ResumeTimer();
    void StopAndFinishTimer(bool executeOnTimerFinishedEvent);
    bool CheckIfTimerFinished(bool executeOnTimerFinishedEvent, bool deleteTimer);
    bool SubscribeAndCheckIfTimerFinished(TimeFinishedEvent timeFinishedEvent);
    bool SubscribeAndCheckIfTimerFinished(TimeFinishedEvent timeFinishedEvent, bool deleteTimer);
    void SubscribeToTimerFinishedWithoutCheck(TimeFinishedEvent timeFinishedEvent);
    void UnsubscribeAndStopTimer(const TimeFinishedEvent& timeFinishedEvent);
    void ReduceTimeFromTimer(int timeInSeconds);
    void AddTimeToTimer(int timeInSeconds);
    void RestartTimer(ShowTimeCallback showTimeUI);
    void ResetTimer();
    void DeleteTimer();

    int GetCurrentTime() const { return duration; }
    std::string GetCurrentTimeInFormat() const;
    bool CheckIfTimerStarted() const { return timerStarted; }
    const std::string& GetID() const { return ID; }
    bool CheckIfExists() const { return saveLoadTimer.CheckIfTimerExists(); }

    // Seconds as days, hours, minutes and seconds with their letters, zero parts
    // left out ("1h 2m 5s", "1d", ""); the flag changes nothing.
    static std::string GetTimeFormatDisplay(int duration, bool useDynamicFormat = false);
    // The letters pattern of the largest non-zero unit ("1h 2m 5s", "1d 1h 1m", "0s").
    static std::string GetFormatForGivenTimeGeneric(int durationInSeconds);
    // A pattern with {0}..{3} filled with the four parts, plain or two-digit.
    static std::string Fill(const std::string& pattern, int days, int hours, int minutes, int seconds,
                            bool twoDigits);

private:
    void Load(const RemainingSecondsCallback& DoSomethingWithRemainingSeconds);
    void DeriveParts();
    void DeriveHighestTimeType();
    // Starts a new tick routine; false when the countdown was destroyed meanwhile
    // (its first step can finish it, and a finish callback may drop it).
    bool RunTicking();
    void StopTicking();
    engine::Routine TickingCoroutine();
    // Reports formatString to the display callback; false when that destroyed the countdown.
    bool ShowTime();
    // Raises OnTimerFinished when asked and then deletes the saved entry when
    // asked; false when a callback destroyed the countdown.
    bool RaiseFinished(bool raise, bool deleteEntry);

    ShowTimeCallback showTimeUI_;
    // Expires with the countdown: code that raises a callback checks it before
    // touching a member again.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
    // Counts the tick routines started, so a start that a callback overtook keeps
    // the newer routine's handle.
    uint64_t tickGeneration_ = 0;
    // Counts the saves, so a finish callback that saved the countdown anew keeps it.
    uint64_t saves_ = 0;
};
