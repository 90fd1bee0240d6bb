/*
 * Tests TimeLimited, a countdown that ticks once per real second, shows its remaining time as text
 * and saves itself as an entry in PlayerPrefs. Two clocks drive the tests: Seconds() runs frames,
 * which make a running countdown tick, and Away() moves the wall clock, which counts when a saved
 * entry is loaded or a paused countdown resumes. Make() always uses the id "lives", so a second
 * countdown picks up what an earlier one saved. Starting, restarting and resuming take the first
 * step at once, which is why many expected values are one second lower than the length.
 */
#include "core/TimeLimited.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "tests/support/TestWorld.h"

using engine::PlayerPrefs;

namespace {

// Gives the countdown an owner to run its tick on; destroying the owner's object stops the
// ticking.
class Host : public engine::Behaviour {};

class TimeLimitedTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        host = engine::GameObject::Create("Host")->AddComponent<Host>();
    }
    // The last constructor argument records the remaining seconds reported when a saved entry is
    // found. With no readable entry it is not called, so an empty list means a fresh countdown.
    std::unique_ptr<TimeLimited> Make(int seconds, TimeFormatter f = TimeFormatter::DD_HH_MM_SS,
                                      std::string fixed = "") {
        return std::make_unique<TimeLimited>(
            "lives", seconds, host, f, std::move(fixed),
            [this](int remaining) { constructionCallbacks.push_back(remaining); });
    }
    TimeLimited::ShowTimeCallback Recorder() {
        return [this](const std::string& t) { texts.push_back(t); };
    }
    // Whole seconds of real time in frames of 1/64 s, which add up exactly (sixty
    // frames of 1/60 s fall a hair short of a second and a wait can slip a frame).
    void Seconds(int n) {
        for (int i = 0; i < n * 64; ++i)
            world().Step(1.0 / 64);
    }
    // The program closed for `seconds` of wall-clock time.
    void Away(double seconds) { clock.Advance(seconds); }

    Host* host = nullptr;
    std::vector<int> constructionCallbacks;
    std::vector<std::string> texts;
};

TEST_F(TimeLimitedTest, CountsDownOncePerRealSecondAndFinishes) {
    auto t = Make(3);
    // Declared after the countdown and captured by reference; the finish runs inside a frame of
    // this test, while the counter is alive.
    int finished = 0;
    t->SubscribeToTimerFinishedWithoutCheck(TimeLimited::TimeFinishedEvent([&] { ++finished; }));
    t->SaveTimerOnly();
    engine::Time::SetTimeScale(0);  // counts on while play is paused
    t->StartTimer(Recorder());
    // A length of 3 shows 2 at once, then 1 and 0 after the first and second second. The finish
    // comes a full second after "0s", so the countdown still lasts 3 s in all.
    EXPECT_EQ(texts, (std::vector<std::string>{"2s"}));
    Seconds(1);
    EXPECT_EQ(texts, (std::vector<std::string>{"2s", "1s"}));
    Seconds(1);
    EXPECT_EQ(texts.back(), "0s");
    EXPECT_EQ(finished, 0);
    Seconds(1);
    EXPECT_EQ(texts, (std::vector<std::string>{"2s", "1s", "0s", "0:0"}));
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(t->timerFinished);
    EXPECT_FALSE(t->CheckIfTimerStarted());
    // Finishing removed the entry that SaveTimerOnly wrote before the start.
    EXPECT_FALSE(t->CheckIfExists());
}

TEST_F(TimeLimitedTest, SavedEntryHoldsRemainingSecondsAndTheLocalTime) {
    auto t = Make(3600);
    t->StartTimer(nullptr);
    t->StopAndSaveTimer();
    std::string saved = PlayerPrefs::GetString("TL_lives");
    // The start took one step, so 3599 is saved, not 3600. After the # comes local time with its
    // offset from UTC, which lets entries from different offsets be compared.
    EXPECT_TRUE(std::regex_match(saved, std::regex(R"(3599#\d{4}-\d\d-\d\d \d\d:\d\d:\d\d [+-]\d\d:\d\d)")))
        << saved;
    EXPECT_TRUE(t->timerPaused);
}

TEST_F(TimeLimitedTest, ResumesWithTheTimeAwaySubtracted) {
    {
        // The inner block destroys the first countdown before the clock moves, so only the saved
        // entry links it to the next one.
        auto t = Make(600);
        t->duration = 600;
        t->SaveTimerOnly();
    }
    Away(100);
    auto t = Make(600);
    // 600 saved minus 100 s away gives 500 for the callback.
    EXPECT_EQ(constructionCallbacks, (std::vector<int>{500}));
    EXPECT_TRUE(t->CheckIfTimerStarted());
    EXPECT_EQ(t->GetCurrentTime(), 499);  // its first step ran at once
    t->StartTimer(Recorder());
    // StartTimer on a countdown that already resumed by itself takes another step: 499 becomes
    // 498, which is 8 * 60 + 18.
    EXPECT_EQ(texts, (std::vector<std::string>{"8m 18s"}));
}

TEST_F(TimeLimitedTest, RanOutWhileAwayFinishesForTheFirstSubscriber) {
    {
        auto t = Make(60);
        t->SaveTimerOnly();
    }
    Away(100);
    auto t = Make(60);
    // 60 minus 100 is reported as it is, negative, not raised to 0.
    EXPECT_EQ(constructionCallbacks, (std::vector<int>{-40}));
    EXPECT_TRUE(t->timerFinished);
    EXPECT_FALSE(t->CheckIfTimerStarted());
    EXPECT_TRUE(t->CheckIfExists());  // kept until someone checks
    int other = 0, first = 0;
    t->SubscribeToTimerFinishedWithoutCheck(TimeLimited::TimeFinishedEvent([&] { ++other; }));
    // Finding the time already up runs the whole list, the earlier subscriber included, and then
    // the entry goes. Without such a check the finish stays pending.
    EXPECT_TRUE(t->SubscribeAndCheckIfTimerFinished(TimeLimited::TimeFinishedEvent([&] { ++first; })));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(other, 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("TL_lives"));
}

TEST_F(TimeLimitedTest, ClockMovedBackAddsNothingBack) {
    {
        auto t = Make(600);
        t->SaveTimerOnly();
    }
    // The saved time is now an hour in the future. The negative time away counts as nothing, so
    // 600 remains instead of 4200, and a message is logged.
    Away(-3600);
    auto t = Make(600);
    EXPECT_TRUE(Logged(
        "[SAVE LOAD TIME LIMITED] NEKO JE MRKAO VREME, TJ. POMERIO GA JE UNAPRED PA GA JE VRATIO UNAZAD"));
    EXPECT_EQ(constructionCallbacks, (std::vector<int>{600}));
    EXPECT_EQ(t->GetCurrentTime(), 599);
}

TEST_F(TimeLimitedTest, DaylightSavingChangeWhileAwayCountsRealTime) {
    const char* old = std::getenv("TZ");
    // Copied before setenv, which may invalidate the text getenv points to. Afterwards the pointer
    // serves only to tell whether TZ was set at all.
    std::string saved = old ? old : "";
    setenv("TZ", "Europe/Berlin", 1);
    // Makes the C library take up the new zone for local time. TZ belongs to the whole process, so
    // it is put back at the end; the checks in between use EXPECT, since a failing ASSERT would
    // return before that.
    tzset();
    // 2026-10-25 00:30 UTC is 02:30 summer time; two hours later the local clock reads 03:30.
    clock.Set(std::chrono::system_clock::from_time_t(1792888200));
    {
        auto t = Make(36000);
        t->SaveTimerOnly();
    }
    Away(7200);
    auto t = Make(36000);
    // The local clock moves just one hour, from 02:30 to 03:30, but the offset falls from +02:00
    // to +01:00. Reading both offsets gives the real two hours: 36000 - 7200 = 28800.
    EXPECT_EQ(constructionCallbacks, (std::vector<int>{36000 - 7200}));
    EXPECT_FALSE(Logged("NEKO JE MRKAO"));
    // An unset TZ is removed again, not set to empty text, which would mean something else to the
    // C library.
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST_F(TimeLimitedTest, AnUnreadableEntryGivesAFreshCountdown) {
    // Covers a missing separator, a count that is not a number, a date in another layout, month 13
    // and text after a valid date. Each entry is rejected whole: even where 120 could be read, the
    // countdown starts at its own 300.
    for (const char* text : {"", "abc", "120", "x#2026-12-27 10:00:00 +00:00", "120#27.12.2026 10:00",
                             "120#2026-13-01 10:00:00", "120#2026-12-27 10:00:00 junk"}) {
        SCOPED_TRACE(text);
        PlayerPrefs::SetString("TL_lives", text);
        constructionCallbacks.clear();
        auto t = Make(300);
        EXPECT_TRUE(constructionCallbacks.empty());
        EXPECT_FALSE(t->CheckIfTimerStarted());
        EXPECT_EQ(t->GetCurrentTime(), 300);
        // The unreadable entry is deleted at construction, so it is not met again next time.
        EXPECT_FALSE(t->CheckIfExists());
        EXPECT_TRUE(Logged("cannot be read"));
    }
    // An entry written without the clock's offset still reads, on the local clock.
    PlayerPrefs::SetString("TL_lives",
                           "120#" + SaveLoadTimeLimited::FormatDateTime(clock.Now()).substr(0, 19));
    // The 19 characters kept are the date and time down to the second. The clock has not moved
    // since, so the full 120 remains.
    auto t = Make(300);
    EXPECT_EQ(constructionCallbacks.back(), 120);
}

TEST_F(TimeLimitedTest, DisplayTexts) {
    struct Case {
        int seconds;
        TimeFormatter formatter;
        // Placeholders {0} to {3} stand for days, hours, minutes and seconds, written without
        // leading zeros; this text is used in place of the formatter's own layout.
        std::string fixed;
        std::string firstText;
    };
    // Each text is for one second less than the length, since the start steps at once: 3725 gives
    // 3724, or 1 h 2 min 4 s. Seconds are left out while days remain, so 172799 s reads 1d 23h
    // 59m, and the colon layout drops the hours for a countdown that has none.
    const std::vector<Case> cases = {
        {3725, TimeFormatter::COLON_SEPARATOR, "", "01:02:04"},
        {59, TimeFormatter::COLON_SEPARATOR, "", "00:58"},
        {600, TimeFormatter::COLON_SEPARATOR, "", "09:59"},
        {2 * 86400, TimeFormatter::COLON_SEPARATOR, "", "01d 23h 59m"},
        {2 * 86400, TimeFormatter::DD_HH_MM_SS, "", "1d 23h 59m"},
        {86400, TimeFormatter::DD_HH_MM_SS, "", "23h 59m 59s"},  // the days reached 0 at that wrap
        {7506, TimeFormatter::DD_HH_MM_SS, "", "2h 5m 5s"},
        {304, TimeFormatter::DD_HH_MM_SS, "", "5m 3s"},
        {46, TimeFormatter::DD_HH_MM_SS, "", "45s"},
        {3725, TimeFormatter::DD_HH_MM_SS, "{1}:{2}:{3} left", "1:2:4 left"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firstText);
        texts.clear();
        // Nothing in this loop saves, so the shared id leaves no entry that the next case would
        // resume from.
        auto t = Make(c.seconds, c.formatter, c.fixed);
        t->StartTimer(Recorder());
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0], c.firstText);
        EXPECT_EQ(t->GetCurrentTimeInFormat(), c.firstText);
    }
}

TEST_F(TimeLimitedTest, FinishedTextFollowsTheLargestUnitAndTheFixedFormat) {
    // With no hours in its length, this countdown ends on "0:0".
    auto colons = Make(2, TimeFormatter::COLON_SEPARATOR);
    colons->StartTimer(Recorder());
    Seconds(2);
    EXPECT_EQ(texts.back(), "0:0");
    texts.clear();
    auto fixed = Make(1, TimeFormatter::DD_HH_MM_SS, "{0}|{1}|{2}|{3}");
    fixed->StartTimer(Recorder());
    Seconds(1);
    // A length of 1 reaches 0 in the start step and finishes a second later, so the fixed format
    // is filled with zeros twice: once as a tick, once as the finish text.
    EXPECT_EQ(texts, (std::vector<std::string>{"0|0|0|0", "0|0|0|0"}));
    // Cut short before its first step, an hours countdown keeps its largest unit to the end.
    texts.clear();
    // 3601 - 3600 leaves 1, and the start step makes it 0. The hours stay in both texts because
    // the largest unit still comes from the original length.
    auto hours = Make(3601);
    hours->ReduceTimeFromTimer(3600);
    hours->StartTimer(Recorder());
    Seconds(1);
    EXPECT_EQ(texts, (std::vector<std::string>{"0h 0m 0s", "0:0:0"}));
}

TEST_F(TimeLimitedTest, StaticFormats) {
    // This format leaves out units that are zero, so 120 is "2m", and gives no text at all for
    // zero or less. It keeps the seconds even beside days.
    const std::vector<std::pair<int, std::string>> display = {{0, ""},
                                                              {-5, ""},
                                                              {61, "1m 1s"},
                                                              {120, "2m"},
                                                              {3725, "1h 2m 5s"},
                                                              {86400, "1d"},
                                                              {86400 + 3661, "1d 1h 1m 1s"}};
    for (const auto& [s, text] : display)
        EXPECT_EQ(TimeLimited::GetTimeFormatDisplay(s, true), text) << s;
    // This one keeps zeros below the largest unit, so 60 is "1m 0s", and drops the seconds once
    // there are days: 90061 s becomes "1d 1h 1m".
    const std::vector<std::pair<int, std::string>> generic = {
        {3725, "1h 2m 5s"}, {86400 + 3661, "1d 1h 1m"}, {45, "45s"}, {0, "0s"}, {60, "1m 0s"}};
    for (const auto& [s, text] : generic)
        EXPECT_EQ(TimeLimited::GetFormatForGivenTimeGeneric(s), text) << s;
}

TEST_F(TimeLimitedTest, StopSaveAndResume) {
    auto t = Make(100);
    t->StopAndSaveTimer();  // never started: writes nothing
    EXPECT_FALSE(t->CheckIfExists());

    t->StartTimer(Recorder());
    Seconds(2);
    // 100 drops to 99 at the start and to 97 after two more ticks, which makes three texts. The
    // needless ResumeTimer adds no fourth.
    EXPECT_EQ(t->GetCurrentTime(), 97);
    EXPECT_EQ(t->ResumeTimer(), 97);  // running, not paused: nothing happens
    EXPECT_EQ(texts.size(), 3u);

    t->StopAndSaveTimer();
    EXPECT_TRUE(t->timerPaused);
    Seconds(5);
    EXPECT_EQ(t->GetCurrentTime(), 97);  // the routine is stopped
    Away(10);
    EXPECT_EQ(t->ResumeTimer(), 86);  // 10 s away, then one step at once
    EXPECT_EQ(texts.back(), "1m 26s");
    EXPECT_FALSE(t->timerPaused);
    Seconds(1);
    EXPECT_EQ(t->GetCurrentTime(), 85);
}

// 99 s are saved and 500 pass, so the resume finds less than nothing left. It finishes inside the
// call, with no frame run.
TEST_F(TimeLimitedTest, ResumeAfterTheTimeRanOutFinishesAtOnce) {
    auto t = Make(100);
    int finished = 0;
    t->SubscribeToTimerFinishedWithoutCheck(TimeLimited::TimeFinishedEvent([&] { ++finished; }));
    t->StartTimer(nullptr);
    t->StopAndSaveTimer();
    Away(500);
    t->ResumeTimer();
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(t->timerFinished);
    EXPECT_FALSE(t->CheckIfExists());
}

TEST_F(TimeLimitedTest, StopAndFinishRestartResetAndDelete) {
    auto t = Make(100);
    int finished = 0;
    t->SubscribeToTimerFinishedWithoutCheck(TimeLimited::TimeFinishedEvent([&] { ++finished; }));
    // A countdown that was never started has nothing to finish, so the subscriber is not called.
    t->StopAndFinishTimer(true);  // not started: nothing
    EXPECT_EQ(finished, 0);
    t->StartTimer(nullptr);
    t->SaveTimerOnly();
    t->StopAndFinishTimer(true);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(t->CheckIfExists());
    Seconds(2);
    EXPECT_EQ(t->GetCurrentTime(), 99);  // stopped with the finish

    t->RestartTimer(Recorder());
    EXPECT_FALSE(t->timerFinished);
    // The restart goes back to the original 100 and takes its first step at once.
    EXPECT_EQ(t->GetCurrentTime(), 99);
    EXPECT_EQ(texts.back(), "1m 39s");
    t->AddTimeToTimer(3600);
    // Adding time raises the largest unit to hours, which is type 2: 99 + 3600 = 3699 s, or 1h 1m
    // 39s. Without that the text would lack the hours.
    EXPECT_EQ(t->highestTimeType, 2);
    EXPECT_EQ(t->GetCurrentTimeInFormat(), "1h 1m 39s");
    // Returns to the original length, dropping the added hour. Unlike a restart it takes no step
    // itself, so the value is exactly 100 until the next tick.
    t->ResetTimer();
    EXPECT_EQ(t->GetCurrentTime(), 100);
    Seconds(1);
    EXPECT_EQ(t->GetCurrentTime(), 99);  // the running routine counts on from the reset value

    t->SaveTimerOnly();
    t->DeleteTimer();
    EXPECT_FALSE(t->CheckIfExists());
    EXPECT_FALSE(t->CheckIfTimerStarted());
    Seconds(1);
    EXPECT_EQ(t->GetCurrentTime(), 98);  // delete leaves the routine running
}

TEST_F(TimeLimitedTest, SubscriptionsAreCountedEntries) {
    auto t = Make(1);
    // The subscribers add 1, 100 and 1000, so the sum shows which of them ran and how often.
    int calls = 0;
    struct Owner {
        int* calls;
        void OnFinished() { ++*calls; }
    } owner{&calls};
    // Callbacks built from an object and a method are equal when both match, so one built later
    // can stand for this one when removing.
    TimeLimited::TimeFinishedEvent fromMethod(&owner, &Owner::OnFinished);
    t->SubscribeToTimerFinishedWithoutCheck(fromMethod);
    t->SubscribeToTimerFinishedWithoutCheck(TimeLimited::TimeFinishedEvent(&owner, &Owner::OnFinished));
    TimeLimited::TimeFinishedEvent lambda([&] { calls += 100; });
    t->SubscribeToTimerFinishedWithoutCheck(lambda);
    t->SubscribeToTimerFinishedWithoutCheck(TimeLimited::TimeFinishedEvent([&] { calls += 1000; }));
    t->StartTimer(nullptr);
    t->UnsubscribeAndStopTimer(fromMethod);  // removes one of the two equal entries
    // A lambda has no such identity; it can be removed only through the same event object that was
    // subscribed, as here. Four entries less two leaves two.
    t->OnTimerFinished.Remove(lambda);
    EXPECT_EQ(t->OnTimerFinished.Count(), 2u);
    t->ResumeTimer();
    // The start step already brought the length of 1 to 0, so resuming finishes inside the call.
    // One method entry and the second lambda are left: 1 + 1000.
    EXPECT_EQ(calls, 1 + 1000);
}

// A lambda never turns into a callback on its own, so unsubscribing with a fresh
// one cannot compile as if it removed the first.
static_assert(!std::is_convertible_v<void (*)(), TimeLimited::TimeFinishedEvent>);
// Wrapping a function explicitly must still work; the assertion above rules out only the silent
// conversion.
static_assert(std::is_constructible_v<TimeLimited::TimeFinishedEvent, void (*)()>);

TEST_F(TimeLimitedTest, UnsubscribingAFreshCallbackRemovesNothingAndSaysSo) {
    auto t = Make(1);
    int calls = 0;
    auto count = [&] { ++calls; };
    t->SubscribeToTimerFinishedWithoutCheck(TimeLimited::TimeFinishedEvent(count));
    // Both events wrap the same lambda, but two separately built ones do not count as equal, so
    // the first stays subscribed and a message is logged.
    t->UnsubscribeAndStopTimer(TimeLimited::TimeFinishedEvent(count));
    EXPECT_EQ(t->OnTimerFinished.Count(), 1u);
    EXPECT_TRUE(Logged("never subscribed"));
}

TEST_F(TimeLimitedTest, OwnerGoneStopsTheTickButSavingWorks) {
    auto t = Make(100);
    t->StartTimer(Recorder());
    engine::Destroy(host->gameObject());
    Seconds(2);
    // 99 is the value after the start step. No tick follows, because the routine ran on the
    // destroyed host, while saving does not need the host.
    EXPECT_EQ(t->GetCurrentTime(), 99);
    t->StopAndSaveTimer();
    EXPECT_TRUE(std::regex_search(PlayerPrefs::GetString("TL_lives"), std::regex("^99#")));
}

TEST_F(TimeLimitedTest, AFinishCallbackMayDropItsCountdown) {
    auto t = Make(1);
    bool restarted = false;
    // Destroys the countdown from inside its own finish, so the finishing code must not touch any
    // member once the callbacks have run.
    t->SubscribeToTimerFinishedWithoutCheck(TimeLimited::TimeFinishedEvent([&] { t.reset(); }));
    t->StartTimer(nullptr);
    Seconds(1);
    EXPECT_EQ(t, nullptr);
    // And one that restarts itself from its callback keeps counting.
    auto again = Make(1);
    again->SubscribeToTimerFinishedWithoutCheck(TimeLimited::TimeFinishedEvent([&] {
        // The flag limits this to one restart; otherwise each finish would start the countdown
        // over.
        if (!restarted) again->RestartTimer(nullptr);
        restarted = true;
    }));
    again->StartTimer(nullptr);
    Seconds(1);
    EXPECT_TRUE(restarted);
    // The restart took a step at once, from 1 to 0, so the countdown is still started and will
    // finish a second later.
    EXPECT_EQ(again->GetCurrentTime(), 0);
    EXPECT_TRUE(again->CheckIfTimerStarted());
}

// Every way a countdown can finish, with a callback that drops it or builds a
// new one of the same id in its place: nothing may touch the old one after its
// callback (the sanitizer build catches it), and the entry of the finished one
// goes while the one its successor saved stays.
TEST_F(TimeLimitedTest, AFinishCallbackMayDropOrReplaceItsCountdownHoweverItFinishes) {
    // One way of reaching the finish. finish takes the pointer by reference, because the callback
    // empties or replaces it during the call and the last way swaps the countdown itself. It must
    // not use the countdown after the call that finishes it.
    struct Way {
        const char* name;
        int length;
        std::function<void(std::unique_ptr<TimeLimited>&)> finish;
    };
    const std::vector<Way> ways = {
        {"the last tick", 1,
         [this](auto& t) {
             t->StartTimer(nullptr);
             Seconds(1);
         }},
        {"resumed after it ran out", 100,
         [this](auto& t) {
             t->StartTimer(nullptr);
             t->StopAndSaveTimer();
             Away(500);
             t->ResumeTimer();
         }},
        {"started with nothing left", 100,
         [](auto& t) {
             // Nothing is left after taking off all 100 s, so StartTimer finishes during the call
             // itself.
             t->ReduceTimeFromTimer(100);
             t->StartTimer(nullptr);
         }},
        {"restarted with no length", 0, [](auto& t) { t->RestartTimer(nullptr); }},
        {"stopped and finished", 100,
         [](auto& t) {
             t->StartTimer(nullptr);
             t->SaveTimerOnly();
             t->StopAndFinishTimer(true);
         }},
        {"checked after it ran out while away", 60,
         [this](auto& t) {
             t->SaveTimerOnly();
             Away(100);
             // The subscribers belong to the old object, and the finish is found only by a new one
             // that reads the saved entry: 60 - 100 is below zero. The list is therefore moved
             // out, and into the new countdown before the check runs it.
             auto callbacks = std::move(t->OnTimerFinished);
             t = Make(60);  // found finished at construction
             t->OnTimerFinished = std::move(callbacks);
             t->CheckIfTimerFinished(true, true);
         }},
    };
    for (const auto& way : ways) {
        for (bool replace : {false, true}) {
            SCOPED_TRACE(std::string(way.name) + (replace ? ", replaced" : ", dropped"));
            // The replaced runs leave an entry behind, and Make below would resume from it instead
            // of starting at the length wanted.
            PlayerPrefs::DeleteAll();
            auto t = Make(way.length);
            int calls = 0;
            t->SubscribeToTimerFinishedWithoutCheck(TimeLimited::TimeFinishedEvent([&] {
                ++calls;
                if (!replace) {
                    t.reset();
                    return;
                }
                // The new countdown is built while the old one is still inside its finish, and the
                // assignment then destroys the old one.
                t = Make(300);
                t->SaveTimerOnly();
            }));
            way.finish(t);
            // Exactly one call: the finish neither runs twice nor reaches the successor, which
            // starts without subscribers.
            EXPECT_EQ(calls, 1);
            EXPECT_EQ(t == nullptr, !replace);
            // The finished one's entry is gone; the one its successor saved stays.
            EXPECT_EQ(PlayerPrefs::HasKey("TL_lives"), replace);
            if (replace) {
                EXPECT_TRUE(t->CheckIfExists());
            }
        }
    }
}

// A countdown restarted from its finish callback has one tick routine, not two.
TEST_F(TimeLimitedTest, RestartedFromItsFinishCallbackItTicksOncePerSecond) {
    auto t = Make(100);
    bool restarted = false;
    t->SubscribeToTimerFinishedWithoutCheck(TimeLimited::TimeFinishedEvent([&] {
        // Guards against a second restart, so the ticks counted below belong to a single restarted
        // countdown.
        if (restarted) return;
        restarted = true;
        t->RestartTimer(nullptr);
    }));
    t->StartTimer(nullptr);
    t->StopAndSaveTimer();
    Away(500);
    t->ResumeTimer();  // ran out meanwhile: finishes at once, and restarts
    ASSERT_TRUE(restarted);
    // A further start on a countdown already running must not add a routine. Its own step is taken
    // before the value is read, so it does not count; with two routines the loss would be 20 in 10
    // s.
    t->StartTimer(nullptr);
    int before = t->GetCurrentTime();
    Seconds(10);
    EXPECT_EQ(before - t->GetCurrentTime(), 10);
}

// The finish deletes the saved entry, unless the callback saved the countdown anew.
TEST_F(TimeLimitedTest, AFinishCallbackThatSavesTheRestartedCountdownKeepsItsEntry) {
    for (bool saveInCallback : {false, true}) {
        SCOPED_TRACE(saveInCallback);
        auto t = Make(2);
        bool restarted = false;
        t->SubscribeToTimerFinishedWithoutCheck(TimeLimited::TimeFinishedEvent([&] {
            if (restarted) return;
            restarted = true;
            t->RestartTimer(nullptr);
            if (saveInCallback) t->SaveTimerOnly();
        }));
        // Saved before the start, so there is an entry for the finish to delete. It must disappear
        // even though the countdown is running again afterwards.
        t->SaveTimerOnly();
        t->StartTimer(nullptr);
        // The length of 2 shows 1 at once, 0 after one second and finishes after two. The
        // restarted run is at 0 after the third second, one short of finishing again, so it still
        // counts as started.
        Seconds(3);
        ASSERT_TRUE(restarted);
        EXPECT_EQ(t->CheckIfExists(), saveInCallback);
        EXPECT_TRUE(t->CheckIfTimerStarted());
        // The entry kept by the second pass must not remain in the store after the loop.
        PlayerPrefs::DeleteAll();
    }
}

// A display callback may drop its countdown too.
TEST_F(TimeLimitedTest, ADisplayCallbackMayDropItsCountdown) {
    auto t = Make(5);
    // The first step calls the display callback, so the countdown is destroyed while StartTimer is
    // still running and nothing in it may be used after that.
    t->StartTimer([&](const std::string&) { t.reset(); });
    EXPECT_EQ(t, nullptr);
    // Two seconds of frames give a leftover tick routine the chance to run and touch the destroyed
    // countdown.
    Seconds(2);
}

TEST_F(TimeLimitedTest, DaysHoursMinutesSecondsConstructor) {
    // The numbers after the id are days, hours, minutes and seconds, 93784 s in all. Nothing is
    // saved for "offer", so the full length stands and the countdown waits to be started.
    TimeLimited t("offer", 1, 2, 3, 4, host, TimeFormatter::DD_HH_MM_SS, nullptr);
    EXPECT_EQ(t.GetCurrentTime(), 86400 + 7200 + 180 + 4);
    EXPECT_EQ(t.originalDuration, t.GetCurrentTime());
    // The 4 seconds are missing from the text, as they are in every countdown with days left,
    // though GetCurrentTime still counts them.
    EXPECT_EQ(t.GetCurrentTimeInFormat(), "1d 2h 3m");
    EXPECT_EQ(t.GetID(), "offer");
    EXPECT_FALSE(t.CheckIfTimerStarted());
}

}  // namespace
