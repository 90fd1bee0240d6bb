/*
 * Exercises tasks scheduled on an owner behaviour, by game time and by real time: when they run,
 * what drops them and what gets logged. The fixture gives each test a fresh owner and a counter,
 * and the tasks made by Count() raise that counter. A test schedules, steps frames or seconds,
 * then reads the counter to learn how many tasks ran.
 */
#include "core/Timer.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

class Owner : public Behaviour {};

class TimerTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        owner = GameObject::Create("Owner")->AddComponent<Owner>();
    }
    Owner* owner = nullptr;
    int calls = 0;
    // The task captures the fixture and raises one shared counter, so a count shows how many tasks
    // ran, not which.
    Timer::Task Count() {
        return [this] { ++calls; };
    }
};

TEST_F(TimerTest, ZeroDelayRunsOnTheNextFrameNeverDuringTheCall) {
    Timer::Schedule(owner, 0, Count());
    Timer::ScheduleRT(owner, 0, Count());
    EXPECT_EQ(calls, 0);
    Step();
    EXPECT_EQ(calls, 2);
    Step(3);
    EXPECT_EQ(calls, 2) << "each task runs once";
}

TEST_F(TimerTest, GameTimeDelaysHoldAtTimeScaleZeroAndRealTimeOnesDoNot) {
    struct Case {
        bool realTime;
        int afterPausedSecond;
        int afterResumedHalfSecond;
    };
    // 0.45 s is short of the 0.5 s delay. The rest of the paused second passes it in real time
    // only; the game-time task starts counting at scale 1 and runs within the last 0.55 s.
    for (Case c : {Case{false, 0, 1}, Case{true, 1, 1}}) {
        SCOPED_TRACE(c.realTime ? "ScheduleRT" : "Schedule");
        calls = 0;
        Time::SetTimeScale(0);
        (c.realTime ? Timer::ScheduleRT : Timer::Schedule)(owner, 0.5f, Count());
        StepSeconds(0.45);
        EXPECT_EQ(calls, 0);
        StepSeconds(0.55);
        EXPECT_EQ(calls, c.afterPausedSecond);
        Time::SetTimeScale(1);
        StepSeconds(0.55);
        EXPECT_EQ(calls, c.afterResumedHalfSecond);
    }
}

TEST_F(TimerTest, ATaskDiesWithItsOwnerDeactivatedOrDestroyed) {
    auto* other = GameObject::Create("Other")->AddComponent<Owner>();
    Timer::Schedule(owner, 0.2f, Count());
    Timer::ScheduleRT(other, 0.2f, Count());
    Step();
    owner->gameObject()->SetActive(false);
    Destroy(other->gameObject());
    StepSeconds(0.5);
    // Switching it on again shows the task was dropped, not paused: a paused one would run within
    // the next 0.5 s.
    owner->gameObject()->SetActive(true);
    StepSeconds(0.5);
    EXPECT_EQ(calls, 0);
}

TEST_F(TimerTest, ACancelledTaskNeverRunsAndALaterCancelIsHarmless) {
    engine::Coroutine pending = Timer::Schedule(owner, 0.2f, Count());
    engine::Coroutine other = Timer::ScheduleRT(owner, 0.1f, Count());
    Timer::Cancel(owner, pending);
    EXPECT_FALSE(pending) << "the handle is spent";
    StepSeconds(0.5);
    EXPECT_EQ(calls, 1);
    Timer::Cancel(owner, other);  // already ran
    Timer::Cancel(owner, pending);  // already cancelled
    EXPECT_EQ(calls, 1);
}

TEST_F(TimerTest, SwitchingTheOwnerOffAloneDoesNotStopIt) {
    Timer::Schedule(owner, 0.1f, Count());
    owner->SetEnabled(false);
    StepSeconds(0.2);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimerTest, AMissingOwnerOrTaskIsLoggedAndNothingRuns) {
    Timer::Schedule(nullptr, 0, Count());
    Timer::ScheduleRT(owner, 0, nullptr);
    Step(2);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(Logged("[timer]"));
}

}  // namespace
