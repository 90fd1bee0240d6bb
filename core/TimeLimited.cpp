/*
 * Counts seconds down in a coroutine on the owner, passing the text to the display callback at
 * each step and raising OnTimerFinished at the end. The remaining time is duration; days to
 * seconds are display parts derived from it and then counted down beside it. The constructor picks
 * up a saved countdown, StopAndSaveTimer stores one and ResumeTimer reads it back. Callbacks may
 * restart or destroy the countdown, so code that calls out watches alive_ and touches members
 * afterwards only if the object still exists.
 */
#include "core/TimeLimited.h"

#include <fmt/format.h>

#include <cstdlib>

#include "engine/Log.h"

// The other constructors delegate here. The saver is built from the member ID, since the parameter
// has been moved from, and a non-empty fixedFormat takes precedence over the formatter.
TimeLimited::TimeLimited(std::string id, int length, engine::Behaviour* owner, TimeFormatter timeFormatter,
                         std::string fixedFormat, RemainingSecondsCallback DoSomethingWithRemainingSeconds)
    : duration(length),
      ID(std::move(id)),
      monoBehaviour(owner),
      originalDuration(length),
      fixedFormatString(std::move(fixedFormat)),
      usingFixedFormat(!fixedFormatString.empty()),
      useDefaultFormatter(timeFormatter == TimeFormatter::DD_HH_MM_SS),
      saveLoadTimer(ID, length) {
    Load(DoSomethingWithRemainingSeconds);
}

TimeLimited::TimeLimited(std::string id, int length, engine::Behaviour* owner, TimeFormatter timeFormatter,
                         std::string fixedFormat)
    : TimeLimited(std::move(id), length, owner, timeFormatter, std::move(fixedFormat), nullptr) {}

TimeLimited::TimeLimited(std::string id, int length, engine::Behaviour* owner, TimeFormatter timeFormatter,
                         RemainingSecondsCallback DoSomethingWithRemainingSeconds)
    : TimeLimited(std::move(id), length, owner, timeFormatter, std::string(),
                  std::move(DoSomethingWithRemainingSeconds)) {}

// The parts are summed to seconds: 1 day, 2 hours, 5 minutes and 3 seconds make 93903.
TimeLimited::TimeLimited(std::string id, int d, int h, int m, int s, engine::Behaviour* owner,
                         TimeFormatter timeFormatter,
                         RemainingSecondsCallback DoSomethingWithRemainingSeconds)
    : TimeLimited(std::move(id), d * 86400 + h * 3600 + m * 60 + s, owner, timeFormatter, std::string(),
                  std::move(DoSomethingWithRemainingSeconds)) {}

TimeLimited::~TimeLimited() {
    // The routine runs on the owner, which may outlive this object, and would go on using its
    // members.
    StopTicking();
}

void TimeLimited::Load(const RemainingSecondsCallback& DoSomethingWithRemainingSeconds) {
    int remaining = duration;
    bool finished = false;
    // Without a saved countdown nothing starts: duration stays at the full length and the caller
    // has to call StartTimer.
    if (saveLoadTimer.LoadTimer(finished, remaining)) {
        duration = remaining;
        timerFinished = finished;
        if (DoSomethingWithRemainingSeconds) DoSomethingWithRemainingSeconds(remaining);
        // Runs its first step at once, before the display parts exist; they are
        // derived right after, from what that step left.
        if (!timerFinished) StartTimer(nullptr);
    }
    DeriveParts();
    DeriveHighestTimeType();
}

// --- display parts ----------------------------------------------------------

void TimeLimited::DeriveParts() {
    // For 93903: 1 day, 26 - 24 = 2 hours, 1565 - 26 * 60 = 5 minutes, 3 seconds.
    int d = duration;
    days = d / 86400;
    hours = d / 3600 - days * 24;
    minutes = d / 60 - (d / 3600) * 60;
    seconds = d % 60;
}

void TimeLimited::DeriveHighestTimeType() {
    // The type is the largest unit shown, from 3 for days to 0 for seconds. These steps only lower
    // it, each leading to the next: at 303 seconds, 3 falls to 2 and then 1, where the 5 minutes
    // hold it.
    if (days == 0 && highestTimeType == 3) highestTimeType = 2;
    if (hours == 0 && highestTimeType == 2) highestTimeType = 1;
    if (minutes == 0 && highestTimeType == 1) highestTimeType = 0;
}

std::string TimeLimited::Fill(const std::string& pattern, int d, int h, int m, int s, bool twoDigits) {
    const int parts[4] = {d, h, m, s};
    std::string out;
    out.reserve(pattern.size() + 8);
    for (size_t i = 0; i < pattern.size(); ++i) {
        // Only {0} to {3} are replaced, by days, hours, minutes and seconds; other text, including
        // a lone brace, is copied as it is.
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 1] >= '0' && pattern[i + 1] <= '3' &&
            pattern[i + 2] == '}') {
            int v = parts[pattern[i + 1] - '0'];
            // Two digits as the game's number format pads them: the sign, then the digits.
            out += twoDigits ? fmt::format("{}{:02}", v < 0 ? "-" : "", std::abs(v)) : std::to_string(v);
            i += 2;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

std::string TimeLimited::GetCurrentTimeInFormat() const {
    // A fixed format goes first, then the letter style, then colons; only the colon style pads to
    // two digits.
    if (usingFixedFormat) return Fill(fixedFormatString, days, hours, minutes, seconds, false);
    if (useDefaultFormatter) return Fill(formats[highestTimeType], days, hours, minutes, seconds, false);
    return Fill(formatsAlt[highestTimeType], days, hours, minutes, seconds, true);
}

std::string TimeLimited::GetTimeFormatDisplay(int length, bool /*useDynamicFormat*/) {
    int d = length / 86400;
    int h = length / 3600 - d * 24;
    int m = length / 60 - (length / 3600) * 60;
    int s = length % 60;
    std::string out;
    // Parts that are zero are left out: 3605 gives "1h 5s", and 0 gives an empty string.
    if (length >= 86400) out += std::to_string(d) + "d ";
    if (h > 0) out += std::to_string(h) + "h ";
    if (m > 0) out += std::to_string(m) + "m ";
    if (s > 0) out += std::to_string(s) + "s ";
    // Each part brings a trailing space; the check matters because pop_back on an empty string is
    // undefined.
    if (!out.empty()) out.pop_back();
    return out;
}

std::string TimeLimited::GetFormatForGivenTimeGeneric(int length) {
    int d = length / 86400;
    int h = length / 3600 - d * 24;
    int m = length / 60 - (length / 3600) * 60;
    int s = length % 60;
    const char* pattern = d > 0 ? DD_HH_MM : h > 0 ? HH_MM_SS : m > 0 ? MM_SS : SS;
    return Fill(pattern, d, h, m, s, false);
}

// --- the tick routine --------------------------------------------------------

bool TimeLimited::RunTicking() {
    // One routine at a time: two would both take seconds off duration.
    StopTicking();
    engine::Behaviour* owner = monoBehaviour.get();
    // The result tells whether this object still exists, so with no owner, where nothing ran, it
    // is true.
    if (!owner) return true;
    std::weak_ptr<char> alive = alive_;
    // The first step runs inside StartCoroutine and may call back into StartTimer. If this run is
    // 1 and the callback's is 2, the numbers differ below and the newer handle is not overwritten.
    uint64_t generation = ++tickGeneration_;
    engine::Coroutine started = owner->StartCoroutine(TickingCoroutine());
    if (alive.expired()) return false;
    // A routine that finished in its first step, or one a finish callback started
    // meanwhile, leaves the handle as it is.
    if (generation == tickGeneration_ && !started.Finished()) ticking = started;
    return true;
}

void TimeLimited::StopTicking() {
    if (engine::Behaviour* owner = monoBehaviour.get(); owner && ticking) owner->StopCoroutine(ticking);
    ticking = engine::Coroutine();
}

engine::Routine TimeLimited::TickingCoroutine() {
    while (duration > 0) {
        // While paused the routine checks again each frame and leaves duration alone.
        if (timerPaused) {
            co_await engine::WaitForNextFrame();
            continue;
        }
        bool wrapped = false;
        // Borrows as in subtraction: 1:00:00 becomes 0:59:59, with seconds and minutes wrapping to
        // 59 and the hour dropping to 0.
        if (--seconds < 0) {
            seconds = 59;
            wrapped = true;
            if (--minutes < 0) {
                minutes = 59;
                if (--hours < 0) {
                    hours = 23;
                    --days;
                }
            }
        }
        // A larger unit can reach zero only through a borrow, so the type is looked at only then.
        if (wrapped) DeriveHighestTimeType();
        formatString = GetCurrentTimeInFormat();
        // Parts and duration are both one lower before the display is called, so a callback that
        // adds time starts from matching values. A countdown of 10 shows 9 at once and reaches the
        // end after ten waits.
        --duration;
        // The display callback destroyed this object, so the routine must leave without touching a
        // member.
        if (!ShowTime()) co_return;
        co_await waitOneSecond;
    }
    // Time taken off, or a countdown that ran out while saved, can leave other values here.
    days = hours = minutes = seconds = 0;
    formatString = usingFixedFormat ? Fill(fixedFormatString, 0, 0, 0, 0, false)
                                    : Fill(formatsAlt[highestTimeType], 0, 0, 0, 0, false);
    if (!ShowTime()) co_return;
    // The state is settled before the event, because a callback may restart the countdown and its
    // changes must not be overwritten. With the handle cleared, StopTicking called from a callback
    // does not stop the routine that is running it.
    timerFinished = true;
    timerStarted = false;
    ticking = engine::Coroutine();
    RaiseFinished(true, true);
}

bool TimeLimited::ShowTime() {
    if (!showTimeUI_) return true;
    // The display may restart or drop the countdown: call a copy, then look.
    std::weak_ptr<char> alive = alive_;
    ShowTimeCallback show = showTimeUI_;
    show(formatString);
    return !alive.expired();
}

bool TimeLimited::RaiseFinished(bool raise, bool deleteEntry) {
    std::weak_ptr<char> alive = alive_;
    // Copies of the saver and of the entry outlive this object, so the entry can still be compared
    // and deleted if a callback destroys it.
    SaveLoadTimeLimited saver = saveLoadTimer;
    std::optional<std::string> entry = deleteEntry ? saver.Entry() : std::nullopt;
    const uint64_t savesBefore = saves_;
    if (raise) OnTimerFinished.Invoke();
    if (alive.expired()) {
        // Gone with its callback: its entry still goes, unless the callback wrote
        // a new one (a countdown of the same id built in its place).
        if (entry && saver.Entry() == entry) saver.DeleteTimer();
        return false;
    }
    // A callback that restarted and saved the countdown keeps its new entry.
    if (deleteEntry && saves_ == savesBefore) saveLoadTimer.DeleteTimer();
    return true;
}

// --- operations --------------------------------------------------------------

void TimeLimited::StartTimer(ShowTimeCallback showTimeUI) {
    showTimeUI_ = std::move(showTimeUI);
    timerStarted = true;
    // Comes last, since the first step may finish the countdown and a callback may then destroy
    // this object.
    RunTicking();
}

void TimeLimited::StopAndSaveTimer() {
    if (!timerStarted || timerFinished) return;
    // ResumeTimer acts only on a paused countdown, so the flag has to be set with the save.
    timerPaused = true;
    saveLoadTimer.SaveTimer(duration);
    ++saves_;
    StopTicking();
}

void TimeLimited::SaveTimerOnly() {
    saveLoadTimer.SaveTimer(duration);
    // RaiseFinished compares this count to see whether a callback saved a new entry that it must
    // keep.
    ++saves_;
}

int TimeLimited::ResumeTimer() {
    if (!timerPaused || timerFinished) return duration;
    saveLoadTimer.LoadTimer(timerFinished, duration);
    DeriveParts();
    timerPaused = false;
    // Copied because duration cannot be read once a callback has destroyed the object.
    int loaded = duration;
    // Ran out meanwhile: the first step finishes it, and a callback may drop it.
    if (!RunTicking()) return loaded;
    // The first step has normally taken a second off by now, so a loaded 50 is returned as 49.
    return duration;
}

void TimeLimited::StopAndFinishTimer(bool executeOnTimerFinishedEvent) {
    if (!timerStarted || timerFinished) return;
    timerPaused = true;
    StopTicking();
    // CheckIfTimerFinished does nothing unless this is set, whatever time is left.
    timerFinished = true;
    CheckIfTimerFinished(executeOnTimerFinishedEvent, true);
}

bool TimeLimited::CheckIfTimerFinished(bool executeOnTimerFinishedEvent, bool deleteTimer) {
    if (!timerFinished) return false;
    // Before the callbacks: one that restarts the countdown keeps it started.
    timerStarted = false;
    // No member is read after this call, as the callbacks may have destroyed the object.
    RaiseFinished(executeOnTimerFinishedEvent, deleteTimer);
    return true;
}

bool TimeLimited::SubscribeAndCheckIfTimerFinished(TimeFinishedEvent timeFinishedEvent) {
    return SubscribeAndCheckIfTimerFinished(std::move(timeFinishedEvent), true);
}

bool TimeLimited::SubscribeAndCheckIfTimerFinished(TimeFinishedEvent timeFinishedEvent, bool deleteTimer) {
    // Added before the check, so a countdown that has already finished calls it at once. Each such
    // call raises the event again, for earlier subscribers too.
    OnTimerFinished.Add(std::move(timeFinishedEvent));
    return CheckIfTimerFinished(true, deleteTimer);
}

void TimeLimited::SubscribeToTimerFinishedWithoutCheck(TimeFinishedEvent timeFinishedEvent) {
    OnTimerFinished.Add(std::move(timeFinishedEvent));
}

void TimeLimited::UnsubscribeAndStopTimer(const TimeFinishedEvent& timeFinishedEvent) {
    // The remaining time is saved as well as stopped, so the countdown can be resumed later.
    StopAndSaveTimer();
    if (!OnTimerFinished.Remove(timeFinishedEvent))
        engine::Log::Warning(fmt::format(
            "Countdown '{}': the callback to unsubscribe was never subscribed (unsubscribe with the owner and "
            "method, or the callback kept from subscribing)",
            ID));
}

void TimeLimited::ReduceTimeFromTimer(int timeInSeconds) {
    // This may go to zero or below; a running routine then leaves its loop at its next step and
    // finishes.
    duration -= timeInSeconds;
    DeriveParts();
    timerPaused = false;
}

void TimeLimited::AddTimeToTimer(int timeInSeconds) {
    duration += timeInSeconds;
    DeriveParts();
    // Added time can bring back a larger unit, and the derivation only goes down, so it starts
    // from the top: 50 seconds plus 60 must show minutes again.
    highestTimeType = 3;
    DeriveHighestTimeType();
    timerPaused = false;
}

void TimeLimited::RestartTimer(ShowTimeCallback showTimeUI) {
    // The reset clears the paused and finished flags; left paused, the new routine would only
    // wait.
    ResetTimer();
    StartTimer(std::move(showTimeUI));
}

void TimeLimited::ResetTimer() {
    // Only the state in memory goes back to the full length; a saved entry stays until it is
    // overwritten or deleted.
    duration = originalDuration;
    DeriveParts();
    highestTimeType = 3;
    DeriveHighestTimeType();
    timerPaused = false;
    timerFinished = false;
}

void TimeLimited::DeleteTimer() {
    saveLoadTimer.DeleteTimer();
    // A running routine goes on, but StopAndSaveTimer now returns early and does not write the
    // entry back.
    timerStarted = false;
}
