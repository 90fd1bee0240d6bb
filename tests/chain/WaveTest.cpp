// Waves spawned from ball strings, the ball factory, the colour record and what
// the chain does when its balls are removed.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <string>

#include "chain/GameState.h"
#include "chain/MonoUtils.h"
#include "chain/Paths.h"
#include "chain/SphereController.h"
#include "chain/Sphere_Candy.h"
#include "chain/Sphere_Diamond.h"
#include "chain/Sphere_WinStreakPower.h"
#include "core/SoundManager.h"
#include "data/LevelLimits.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "level/BallShooter.h"
#include "level/LevelController.h"
#include "level/MainController.h"
#include "scenes/SphereSkin.h"
#include "level/MissionsHandler.h"
#include "tests/chain/ChainFixture.h"

using engine::Vector3;
using T = Sphere::Type;

namespace {
// Sets the ball string and the delay and leaves the other fields of Attack at their defaults, so a
// test that needs counts or ranges fills in an Attack by hand.
Attack Wave(const char* balls, float delay = 0) {
    Attack a;
    a.listBalls = balls;
    a.delay = delay;
    return a;
}
using fixture::Kinds;

// A reversal's end (its watchdog stops every head that does not drive) once the chain has two
// balls and the last one has come `distance` from the start.
engine::Routine EndAReversalWhenTheSecondBallPasses(SphereController* chain, float distance) {
    // The count is tested first, so the distance is asked for only while two balls are there. With
    // fewer or more than two the routine goes on waiting, one look per frame.
    while (chain->Count() != 2 || chain->DistanceToLast() < distance)
        co_await engine::WaitForNextFrame{};
    chain->FixMovementAfterReversing();
}
}  // namespace

// Fixture for the wave tests. Start runs a level's own waves through the spawning routines, while
// tests that need a fixed layout use QuietChain and Place and step the world themselves.
class WaveTest : public ChainTest {
protected:
    // Plays the level on the straight path until `until` holds or `seconds` pass.
    SphereController* Start(std::shared_ptr<Attacks> level) {
        // The first wave is held until this flag is true, so without it the tests that use Start
        // would time out with an empty chain.
        MissionsHandler::missionArrivedToHeader = true;
        // Hands back the chain of the first path only. Tests with two paths call Play themselves
        // and must then set the flag above by hand.
        return Play(level).front();
    }
    // Steps the world until the condition holds and tells whether it did. The condition is read
    // before each step, so one that is already true costs no frame and the test goes on in exactly
    // the frame that met it.
    template <class F>
    bool StepUntil(F until, double seconds) {
        // Sixty steps make a second and the product is cut to a whole number: 1.5 seconds allow 90
        // steps.
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            if (until()) return true;
            Step();
        }
        // The last step may be the one that meets the condition, and the loop ends before looking
        // again. Without this check a condition met on step 120 of 120 would count as a timeout.
        return until();
    }
};

TEST(WaveTokens, AStringIsSplitAndEndsWithAPusher) {
    // The leading, doubled and trailing spaces must not yield empty tokens, and the final "p" is
    // not in the string: it is added because the string does not end with a pusher.
    EXPECT_EQ(SphereController::WaveTokens(Wave(" 1 2i3  o2 wr ")),
              (std::vector<std::string>{"1", "2i3", "o2", "wr", "p"}));
}

TEST(WaveTokens, AnEmptyStringGeneratesItsBalls) {
    Attack a;
    // Equal ends fix the number of balls at 5, so only the order and the ice layers are left to
    // chance.
    a.ballFrom = a.ballTo = 5;
    a.numHidden = a.numBlack = a.numIce = 1;
    // Several seeds are tried because the result is random. The checks below hold for each draw
    // and say nothing about the order of the balls.
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        engine::Random::InitState(seed);
        auto tokens = SphereController::WaveTokens(a);
        // Five balls and the closing pusher make six tokens.
        ASSERT_EQ(tokens.size(), 6u);
        EXPECT_EQ(tokens.back(), "p");
        std::map<std::string, int> count;
        for (size_t i = 0; i + 1 < tokens.size(); ++i) {
            const std::string& t = tokens[i];
            // Ice tokens carry a layer digit, so i1, i2 and i3 are counted under one key.
            // Otherwise the map would differ from seed to seed.
            ++count[t[0] == 'i' ? "ice" : t];
            if (t[0] == 'i') {
                ASSERT_EQ(t.size(), 2u);
                EXPECT_GE(t[1], '1');
                EXPECT_LE(t[1], '3');
            }
        }
        // The special balls are taken out of the total and do not add to it: 5 less one hidden,
        // one black and one ice leaves 2 plain "-" tokens.
        EXPECT_EQ(count, (std::map<std::string, int>{{"h", 1}, {"b", 1}, {"ice", 1}, {"-", 2}}));
    }
}

// A wave given at run time (a remote row) is not checked by the loader: its
// counts stay within a wave's ceiling and cannot wrap the arithmetic.
TEST(WaveTokens, AGeneratedWaveStaysWithinTheCeilingWhateverItsCounts) {
    const int MAX = std::numeric_limits<int>::max();
    Attack a;
    // With both ends at the largest int, adding one to the upper end or adding the special counts
    // to the total would overflow.
    a.ballFrom = a.ballTo = MAX;
    a.numHidden = a.numBlack = MAX;
    auto tokens = SphereController::WaveTokens(a);
    // The bound leaves room for three groups, hidden, black and the rest, each as large as the
    // ceiling, and one pusher.
    EXPECT_LE(tokens.size(), 3u * LevelLimits::MAX_BALLS_PER_WAVE + 1);
    // Clearing the struct drops the hidden and black counts. With plain balls alone the size is
    // exact: the ceiling plus the pusher.
    a = {};
    a.ballFrom = 100'000'000;
    a.ballTo = 100'000'000;
    EXPECT_EQ(SphereController::WaveTokens(a).size(), LevelLimits::MAX_BALLS_PER_WAVE + 1u);
}

TEST_F(WaveTest, AWaveArrivesBallByBallBehindItsHeadAndEndsWithOnePusher) {
    auto level = Level({fixture::Straight()}, {Wave("1 2 3 p")});
    SphereController* chain = Start(level);
    // Stops in the frame in which the first ball appears, so its speed is read before it starts to
    // settle towards the level's default.
    ASSERT_TRUE(StepUntil([&] { return chain->Count() == 1; }, 2));
    EXPECT_FLOAT_EQ(chain->spheres[0]->speed, level->startingSpeed)
        << "the level's first ball enters at its speed";
    ASSERT_TRUE(StepUntil([&] { return chain->completeSpawning; }, 5));
    EXPECT_EQ(Kinds(*chain), (std::vector<T>{T::Sphere1, T::Sphere2, T::Sphere3, T::Pusher}));
    EXPECT_EQ(chain->listPushers.size(), 1u);
    EXPECT_EQ(CheckInvariants({chain}), "");
    // Ball 0 is the head and has no leader, so the loop starts at 1. The list runs from front to
    // back, and each later ball follows the one just before it.
    for (int i = 1; i < chain->Count(); ++i)
        EXPECT_EQ(chain->spheres[i]->Leader(), chain->spheres[i - 1]);
}

TEST_F(WaveTest, TheEntranceSoundFadesOverAQuarterSecondOnceTheEntranceHasSlowed) {
    auto level = Level({fixture::Straight()}, {Wave("1 2 3 p")});
    Start(level);
    using Call = SoundManager::Call;
    // Counts the logged requests of one kind for the entrance sound. Other sounds in the log are
    // left out, so they cannot disturb the timing checks.
    auto calls = [](Call call) {
        int n = 0;
        for (const auto& r : SoundManager::Requests())
            n += r.call == call && r.sound == Sounds::INITIAL_BALLS_ENTRANCE;
        return n;
    };
    // The clock of this test starts at the play request, not at the start of the level, so the
    // delay before the first ball does not matter.
    ASSERT_TRUE(StepUntil([&] { return calls(Call::Play) == 1; }, 2));
    // Starting speed 4, level speed 0.5, one second to settle: the sound plays 3.5 s, less the fade.
    StepSeconds(3.2);
    EXPECT_EQ(calls(Call::FadeOut), 0) << "the wait comes first";
    // The fade is due at 3.5 - 0.25 = 3.25 s. The checks at 3.2 s and 3.3 s close in on that
    // moment from both sides.
    StepSeconds(0.1);
    ASSERT_EQ(calls(Call::FadeOut), 1);
    for (const auto& r : SoundManager::Requests())
        if (r.call == Call::FadeOut) {
            EXPECT_FLOAT_EQ(r.seconds, SoundManager::FADE_OUT_SECONDS);
        }
}

TEST_F(WaveTest, TheCannonLooksAtTheBoardAQuarterSecondAfterTheFirstBallOfAnEmptyPath) {
    // The same quarter second must hold for the level's first entrance and for a later wave that
    // finds the path empty.
    for (bool entrance : {true, false}) {
        SCOPED_TRACE(entrance);
        auto level = Level({fixture::Straight()}, {Wave("1")});
        SphereController* chain = Start(level);
        chain->initialWaveArrival = entrance;
        // Turning the entrance flag off is not enough for a later wave: the level clock is moved
        // on as well, so the ball does not count as coming at the level's start.
        if (!entrance) chain->timeFromLevelStart = 3;
        BallShooter* shooter = BallShooter::instance.get();
        ASSERT_NE(shooter, nullptr);
        ASSERT_TRUE(StepUntil([&] { return chain->Count() == 1; }, 2));
        // The cannon loads its empty slots when it looks at the board.
        for (auto& slot : shooter->slots)
            if (Sphere* ball = slot.sphere.get()) {
                // The ball is destroyed at once and the slot's reference cleared too, so that a
                // ball found later in the slot can only come from a new load.
                engine::World::Get().DestroyImmediate(ball->gameObject());
                slot.sphere.reset();
            }
        // Looks at 0.2 s and again at 0.3 s, on either side of the expected 0.25 s.
        StepSeconds(0.2);
        EXPECT_FALSE(shooter->slots[0].sphere);
        StepSeconds(0.1);
        EXPECT_TRUE(shooter->slots[0].sphere);
        // The second pass needs a fresh world: chain, shooter and clock of the first would carry
        // over. The pointers taken above are dead after this.
        engine::World::Reset();
        SetUpScene();
    }
}

TEST_F(WaveTest, TheFirstWaveWaitsForTheGoalToReachTheHeader) {
    // Calls Play directly, because Start would set the flag that this test has to hold back.
    SphereController* chain = Play(Level({fixture::Straight()}, {Wave("1")})).front();
    MissionsHandler::missionArrivedToHeader = false;
    // Two seconds, the same time that other tests allow for a first ball to arrive, so an empty
    // chain here means the wave is held.
    Step(120);
    EXPECT_EQ(chain->Count(), 0);
    MissionsHandler::missionArrivedToHeader = true;
    Step(2);
    EXPECT_EQ(chain->Count(), 1);
}

TEST_F(WaveTest, AWaveOnAnEmptyPathAfterTheEntranceComesFast) {
    struct Case {
        float startingSpeed;
        float manualEntrance;
        float expected;
    };
    // A manual entrance speed wins even when it is lower, and -1 means none is set. Otherwise the
    // greater of the starting speed and 6 * 1.5 = 9 counts: 12 stays 12, and 4 becomes 9.
    for (Case c : {Case{12, -1, 12}, Case{4, -1, 6 * 1.5f}, Case{4, 3, 3}}) {
        auto level = Level({fixture::Straight()}, {Wave("1"), Wave("2")});
        level->startingSpeed = c.startingSpeed;
        level->manualEntranceSpeed = c.manualEntrance;
        SphereController* chain = Start(level);
        ASSERT_TRUE(StepUntil([&] { return chain->Count() == 2; }, 3));
        // Walks over a copy, because MyDestroy takes the ball out of chain->spheres and would
        // upset a loop over the list itself.
        for (Sphere* s : std::vector<Sphere*>(chain->spheres))
            s->MyDestroy(true, false, false, 0);
        // Puts the level past its entrance, so that the second wave takes the speed of a later
        // wave on an empty path.
        chain->timeFromLevelStart = 3;
        ASSERT_TRUE(StepUntil([&] { return chain->Count() == 1; }, 3));
        EXPECT_FLOAT_EQ(chain->spheres[0]->speed, c.expected) << c.startingSpeed << " " << c.manualEntrance;
        engine::World::Reset();
        SetUpScene();
    }
}

TEST_F(WaveTest, ANewWaveOfTheTailsColourCallsTheStoppedChainBack) {
    auto level = Level({fixture::Straight()}, {Wave("2 3")});
    SphereController* chain = Start(level);
    Paths::instance->AddLastNode();
    // The stopped tail has the colour of the wave's first ball, "2". That match is what makes the
    // front segment come back.
    auto stopped = Place(chain, {T::Sphere1, T::Sphere2}, 5, 0);
    // Two placed balls and the first of the wave. The new ball joins at the back of the list,
    // hence index 2 below.
    ASSERT_TRUE(StepUntil([&] { return chain->Count() == 3; }, 3));
    Sphere* newHead = chain->spheres[2];
    EXPECT_EQ(newHead->type, T::Sphere2);
    EXPECT_EQ(stopped[0]->Direction(), -1);
    EXPECT_FLOAT_EQ(stopped[0]->speed, Sphere::REVERSE_SPEED);
    EXPECT_FLOAT_EQ(newHead->speed, 2) << "keeps its template's speed";
    EXPECT_TRUE(GameState::IsReversing());
    EXPECT_TRUE(static_cast<bool>(chain->OnBallsJoined));
    // The action to run on joining is tied to the new head, the ball that the returning segment is
    // going to meet.
    EXPECT_EQ(chain->sphereForBallsJoinedAction.get(), newHead);
}

TEST_F(WaveTest, AReversalEndingJustBeforeTheNextBallIsLinkedLeavesTheWaveDriving) {
    // Four balls, so that two are still to come when the reversal ends at two. A wave that stalled
    // there would show in the missing balls.
    SphereController* chain = Start(Level({fixture::Straight()}, {Wave("1 2 3 4")}));
    // Started before the wave's own routines, it runs first in the frame in which the last ball
    // passes 0.47: the next ball is linked behind it only later in that frame.
    chain->StartCoroutine(EndAReversalWhenTheSecondBallPasses(chain, Sphere::SPACING));
    ASSERT_TRUE(StepUntil([&] { return chain->Count() == 3; }, 3));
    // Ending a reversal stops heads that do not drive. A wave still entering has to count as
    // driving, or its balls would not move away from the start and the next one would find no
    // room.
    EXPECT_GT(chain->spheres[0]->speed, 0) << "the entering segment was stopped";
    ASSERT_TRUE(StepUntil([&] { return chain->completeSpawning; }, 5)) << "the wave waits for room for good";
    EXPECT_EQ(Kinds(*chain), (std::vector<T>{T::Sphere1, T::Sphere2, T::Sphere3, T::Sphere4, T::Pusher}));
    EXPECT_EQ(CheckInvariants({chain}), "");
}

TEST_F(WaveTest, APusherTokenIsSkippedBehindAPusher) {
    SphereController* chain = Start(Level({fixture::Straight()}, {Wave("1 p")}));
    ASSERT_TRUE(StepUntil([&] { return chain->completeSpawning; }, 5));
    EXPECT_EQ(Kinds(*chain), (std::vector<T>{T::Sphere1, T::Pusher}));
}

TEST_F(WaveTest, TheFactoryMakesEveryKindFromItsTemplate) {
    // A high level unlocks the colours, so that no kind is swapped or refused for want of
    // progress.
    LevelController::SetUnlockLevel(100);
    struct Case {
        const char* token;
        T type;
    };
    // Two tokens give the win-streak type, so the type alone does not tell them apart and the
    // subtype is checked further down.
    const std::vector<Case> cases = {
        {"1", T::Sphere1}, {"6", T::Sphere6},    {"h", T::Hidden},     {"b", T::Black},    {"p", T::Pusher},
        {"r", T::Rescue},  {"wr", T::WinStreak}, {"wt", T::WinStreak}, {"g", T::Grass},    {"k", T::Egg},
        {"o2", T::Candy},  {"4d", T::Diamond},   {"3f", T::Sphere3},   {"2c", T::Sphere2},
    };
    for (const Case& c : cases) {
        auto token = BallStringParser::Parse(c.token).token;
        // A token without a type becomes an empty optional, which Spawn takes as a request for a
        // colour from the board.
        std::optional<T> kind = token.type ? std::optional<T>(static_cast<T>(*token.type)) : std::nullopt;
        Sphere* ball = SphereController::Spawn(kind, token.isFairy, token.additionalValue, token.isDiamond);
        ASSERT_NE(ball, nullptr) << c.token;
        EXPECT_EQ(ball->type, c.type) << c.token;
        EXPECT_TRUE(ball->CompareTag("Sphere")) << c.token;
        if (c.type == T::Candy) {
            EXPECT_TRUE(dynamic_cast<Sphere_Candy*>(ball)->IsWrapped());
        }
        if (c.type == T::Diamond) {
            // The subtype counts colours from zero: "4d" is the fourth colour, index 3.
            EXPECT_EQ(dynamic_cast<Sphere_Diamond*>(ball)->subType, 3);
        }
        if (std::string(c.token) == "wt") {
            EXPECT_EQ(dynamic_cast<Sphere_WinStreakPower*>(ball)->subType,
                      Sphere_WinStreakPower::WinStreakSubType::TNT);
        }
        // Checked for each case, so it also proves that the flag stays off for the plain and
        // special balls.
        EXPECT_EQ(ball->isFairy, std::string(c.token) == "3f");
    }
    // The colour ball keeps its own type and picks a colour by index, 0 to 5, instead of turning
    // into a normal ball.
    Sphere* shot = SphereController::Spawn(T::Color, false, 0, false);
    EXPECT_EQ(shot->type, T::Color);
    EXPECT_GE(shot->colorIndex, 0);
    EXPECT_LT(shot->colorIndex, 6);
}

TEST_F(WaveTest, AColourWithNoKindComesFromTheBoard) {
    // With one colour in the record the choice is forced. Twenty draws make it unlikely that a
    // free choice among the colours would pass by luck.
    SphereController::Add2ListTypes(T::Sphere4);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(SphereController::Spawn(std::nullopt, false, 0, false)->type, T::Sphere4);
}

TEST_F(WaveTest, RandomColoursRepeatAtMostMaxSameBalls) {
    auto level = Level({fixture::Straight()});
    level->sameBallCoef = 100000;  // nearly always the same colour again
    level->maxSameBalls = 3;
    // Set by hand because no wave is played here. The record shares the level object, so the
    // changes to it further down take effect at once.
    SphereController::attacks = level;
    // Returns the longest run of equal colours. Starting from -1, which is no colour, the first
    // draw opens a run of one: draws 2 2 5 give runs 1, 2, 1 and the answer 2.
    auto longestRun = [](int draws) {
        int run = 0, longest = 0, last = -1;
        for (int i = 0; i < draws; ++i) {
            int c = SphereController::GetNormalRandom();
            run = c == last ? run + 1 : 1;
            longest = std::max(longest, run);
            last = c;
        }
        return longest;
    };
    LevelController::SetUnlockLevel(100);
    // Equality checks both sides: the coefficient makes long runs all but certain, and the cap
    // cuts them at exactly three.
    EXPECT_EQ(longestRun(500), 3);
    level->sameBallCoef = 0;  // never the same colour twice in a row
    EXPECT_EQ(longestRun(500), 1);

    LevelController::SetUnlockLevel(1);
    level->sameBallCoef = 200;
    std::map<int, int> seen;
    for (int i = 0; i < 500; ++i)
        ++seen[SphereController::GetNormalRandom()];
    // Counts distinct colours. With 500 draws, each of the five unlocked ones is practically sure
    // to come up, so a smaller number would point to a colour left out.
    EXPECT_EQ(seen.size(), 5u) << "the sixth colour is not unlocked yet";
    EXPECT_EQ(seen.count(5), 0u);
}

TEST_F(WaveTest, TheColourRecordCountsTheBoard) {
    using R = std::vector<std::pair<T, int>>;
    auto record = [] {
        R r;
        for (auto& e : SphereController::currentTypes)
            r.push_back({e.type, e.number});
        return r;
    };
    SphereController* chain = QuietChain(fixture::Straight());  // a new level: the record starts empty
    SphereController::Add2ListTypes(T::Sphere2);
    SphereController::Add2ListTypes(T::Sphere2);
    SphereController::Add2ListTypes(T::Sphere1);
    // Entries stand in the order in which the colours first came, not in colour order, so Sphere2
    // is before Sphere1.
    EXPECT_EQ(record(), (R{{T::Sphere2, 2}, {T::Sphere1, 1}}));
    // A count that falls to zero takes its entry away. A leftover entry of zero would still offer
    // the colour to new balls.
    SphereController::RemoveFromListTypes(T::Sphere1);
    SphereController::RemoveFromListTypes(T::Sphere5);  // absent: nothing
    EXPECT_EQ(record(), (R{{T::Sphere2, 2}}));
    EXPECT_EQ(SphereController::GetTypesFromListTypes(), std::vector<T>{T::Sphere2});

    Sphere* ball = Place(chain, {T::Sphere3}, 4, 0)[0];
    // The change moves the ball from one entry to another: Sphere2 goes from 2 to 3 and no Sphere3
    // entry remains.
    SphereController::ChangeSphereType(ball, T::Sphere2);
    EXPECT_EQ(record(), (R{{T::Sphere2, 3}}));
    // A hidden ball that was never revealed takes nothing away when it changes.
    Sphere* hidden = Place(chain, {T::Hidden}, 8, 0)[0];
    // Only the new colour is added, so Sphere2 stays at 3. Taking something off for a ball that
    // was not counted would spoil the record.
    SphereController::ChangeSphereType(hidden, T::Sphere1);
    EXPECT_EQ(record(), (R{{T::Sphere2, 3}, {T::Sphere1, 1}}));
}

TEST_F(WaveTest, ABallRemovedTwiceIsCountedOnce) {
    SphereController* chain = QuietChain(fixture::Straight());
    auto balls = Place(chain, {T::Sphere1, T::Sphere1, T::Sphere2}, 8, 0);
    int events = 0;
    engine::ScopedConnection connection = Sphere::OnSphereDestroyedEvent.Connect([&](Sphere*) { ++events; });
    // Removal is asked for three times by two routes. No step runs in between, so the object still
    // exists and the pointer is valid for each call.
    balls[1]->Explode();
    balls[1]->Explode();
    balls[1]->MyDestroy(true, true, true, 0);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(chain->Count(), 2);
    EXPECT_EQ(CheckInvariants({chain}), "");
    // Its leader was the removed ball. A link left in place would soon point to a freed object.
    EXPECT_EQ(balls[2]->Leader(), nullptr) << "the ball behind heads its own segment";
    connection.Disconnect();
}

TEST_F(WaveTest, ClearingTheLastBallCompletesThePathOnce) {
    struct Case {
        std::vector<Vector3> path;
        Vector3 last;
        size_t points;
    };
    const std::vector<Case> cases = {
        // The last ball at 0.6 and 2.6 ahead of it; every next step starts again from the waypoint
        // opening that long segment, so it finds 2.0 each time, once per waypoint of the path
        // (six and the sink node).
        {{{0, 0, 0}, {9, 0, 0}, {9, 0.5f, 0}, {9, 1, 0}, {9, 1.5f, 0}, {9, 2, 0}}, {0.6f, 0, 0}, 8},
        // The sink node itself can be the last point.
        {fixture::Short3(), {0.5f, 0, 0}, 2},
    };
    for (const Case& c : cases) {
        SphereController* chain = QuietChain(c.path);
        // QuietChain plays no wave, so the flag is set by hand. A path is not completed while its
        // wave is still being placed.
        chain->completeSpawning = true;
        // Taken before the removal, and no step is run until the check, so completeTime is
        // measured from this same instant.
        const float now = engine::Time::time();
        Sphere* ball = PlaceAt(chain, T::Sphere1, c.last, 0);
        Sphere* egg = PlaceAt(chain, T::Egg, c.last, 0);
        chain->Forget(egg);  // rolling away: off the list, still carrying the handler
        ball->MyDestroy(true, true, false, 0);
        EXPECT_EQ(main->numCompletePaths, 1);
        EXPECT_TRUE(main->isWin);
        // For 8 points this is 1.3 + 1.6 = 2.9 s after the clearing, for 2 points 1.3 + 0.4 = 1.7
        // s.
        EXPECT_NEAR(main->completeTime, now + 1.3f + 0.2f * static_cast<float>(c.points), 1e-4f);
        egg->MyDestroy(true, true, false, 0);
        EXPECT_EQ(main->numCompletePaths, 1) << "the path completes once";
        // Five steps are about 0.083 s and the two after them reach about 0.117 s, so the first
        // bonus falls between the two checks.
        Step(5);
        EXPECT_EQ(main->score, 0) << "the first bonus comes 0.1 s later";
        Step(2);
        EXPECT_EQ(main->score, 1000);
        // Each point is worth 1000, so 8 points end at 8000. Equality also shows that no bonus is
        // paid beyond the last point.
        StepSeconds(0.1 * static_cast<double>(c.points));
        EXPECT_EQ(main->score, 1000 * static_cast<int>(c.points));
        engine::World::Reset();
        SetUpScene();
    }
}

TEST_F(WaveTest, APathClearedBeforeItsLastPusherIsPlacedIsCompleteAllTheSame) {
    SphereController* chain = Start(Level({fixture::Straight()}, {Wave("1 2")}));
    ASSERT_TRUE(StepUntil([&] { return chain->Count() == 2; }, 2));
    Step();  // the pusher's turn: it waits for room behind the last ball
    ASSERT_EQ(chain->Count(), 2);
    ASSERT_FALSE(chain->completeSpawning);
    for (Sphere* s : std::vector<Sphere*>(chain->spheres))
        s->MyDestroy(true, true, false, 0);
    // Both balls are gone, but a pusher is still due. Completing the path now would end the level
    // with something yet to enter.
    EXPECT_EQ(main->numCompletePaths, 0) << "not before the wave is all placed";
    ASSERT_TRUE(StepUntil([&] { return chain->completeSpawning; }, 1));
    EXPECT_EQ(chain->Count(), 0) << "the pusher came and went";
    EXPECT_EQ(main->numCompletePaths, 1);
    EXPECT_TRUE(main->isWin);
    Step(10);
    EXPECT_EQ(main->numCompletePaths, 1) << "once";
}

TEST_F(WaveTest, ALastPusherNearTheStartSpeedsTheShortChainUp) {
    SphereController* chain = QuietChain(fixture::Straight());
    auto balls = Place(chain, {T::Pusher, T::Sphere1, T::Sphere2}, 2.5f, 0.5f);
    // Cutting here leaves the pusher alone in the front segment, with nothing behind it to push,
    // and the next step takes it away.
    balls[1]->OnCut();  // the cart at the front of its own segment
    Step();
    EXPECT_EQ(chain->Count(), 2);
    EXPECT_FLOAT_EQ(balls[1]->speed, 6) << "shortPathSpeed: the cart goes after the balls have moved";
    EXPECT_FLOAT_EQ(balls[1]->secondsToReachDefaultSpeed, 0.1f);
}

TEST_F(WaveTest, AChangeableBallTakesAnotherColourOfTheBoard) {
    SphereController* chain = QuietChain(fixture::Straight());
    // Three colours are on the board, so the changing ball has other colours to turn into.
    auto balls = Place(chain, {T::Sphere1, T::Sphere2, T::Sphere3}, 8, 0);
    // The flag is set on a finished ball. The glow is made during the next step, which is why one
    // is run before the look.
    balls[0]->isChangeable = true;
    Step();
    ASSERT_TRUE(balls[0]->changeableGlow);
    EXPECT_EQ(balls[0]->shadow.get(), nullptr) << "changeable balls carry a glow, not a shadow";
    // Steps just past one full interval, which is long enough for a change of colour.
    StepSeconds(Sphere::changeColorIntervalActive + 0.05);
    EXPECT_NE(balls[0]->type, T::Sphere1);
    EXPECT_EQ(CheckInvariants({chain}), "");
    ASSERT_TRUE(balls[0]->changeColorEffect);
    EXPECT_TRUE(balls[0]->changeColorEffect->activeSelf());
    // Its sparkle takes the new colour.
    const char* tints[] = {"0095FF", "00C824", "DE00FF", "E70029", "FFD000", "FF6B94"};
    // The colour types count from 0, so the type serves as the index. The string is read as one
    // hexadecimal number and split into bytes: "00C824" gives red 0, green 200, blue 36, each then
    // divided by 255.
    const auto rgb = std::stoul(tints[static_cast<int>(balls[0]->type)], nullptr, 16);
    auto* sparkle = balls[0]->changeColorEffect->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(sparkle, nullptr);
    EXPECT_NEAR(sparkle->startColor.r, static_cast<float>(rgb >> 16) / 255, 1e-6f);
    EXPECT_NEAR(sparkle->startColor.g, static_cast<float>((rgb >> 8) & 0xFF) / 255, 1e-6f);
    EXPECT_NEAR(sparkle->startColor.b, static_cast<float>(rgb & 0xFF) / 255, 1e-6f);
    EXPECT_EQ(sparkle->startColor, SphereSkin::LookOf(*balls[0]).tint) << "the ball is drawn in it too";
    StepSeconds(1.7);
    // The effect is switched off and not destroyed, so the ball still holds the object and its
    // activeSelf can be read.
    EXPECT_FALSE(balls[0]->changeColorEffect->activeSelf());
}

TEST_F(WaveTest, TheDifficultysColourIntervalSurvivesNewBalls) {
    SphereController* chain = QuietChain(fixture::Straight());
    // Changes a static value shared by all balls, so it comes before the ball is made: creating a
    // ball must not put the interval back to its default of 6.
    Sphere::AddChangeColorIntervalForDifficulty(2);  // the level start's difficulty step
    Place(chain, {T::Sphere1}, 4, 0);
    EXPECT_FLOAT_EQ(Sphere::changeColorIntervalActive, 6 + 2);
}

TEST_F(WaveTest, NewBallsTakeTheSlowDownInForce) {
    struct Case {
        int nearHole;
        bool slowPower;
        float expected;  // times the default speed
    };
    SphereController* chain = QuietChain(fixture::Straight());
    // The slow power replaces the near-hole factor and is not multiplied with it: with both in
    // force the result is 0.3, not 0.15. With neither, the slow-down speed is 0.
    for (Case c : {Case{0, false, 0}, Case{1, false, 0.5f}, Case{0, true, 0.3f}, Case{2, true, 0.3f}}) {
        SphereController::nearHoleNumber = c.nearHole;
        main->PowerOnBall_SlowActive = c.slowPower;
        Sphere* ball = Place(chain, {T::Sphere1}, 5, 0)[0];
        chain->CheckAndSetAppropriateSpeed(ball);
        EXPECT_FLOAT_EQ(ball->slowDownSpeed, chain->defaultSpeed * c.expected) << c.nearHole << c.slowPower;
    }
    // The number is static and outlives this test's chain, so it is put back to 0 for the tests
    // that follow.
    SphereController::nearHoleNumber = 0;
}

TEST_F(WaveTest, AWaveWaitsForItsDelayOrAnEmptyBoard) {
    auto level = Level({fixture::Straight()}, {Wave("1"), Wave("2", 4)});
    SphereController* chain = Start(level);
    ASSERT_TRUE(StepUntil([&] { return chain->Count() == 2; }, 3));  // "1" and its pusher
    // Two seconds are well inside the second wave's delay of 4 s.
    StepSeconds(2);
    EXPECT_EQ(SphereController::waveIndex, 1);
    EXPECT_EQ(chain->Count(), 2) << "the second wave still waits";
    for (Sphere* s : std::vector<Sphere*>(chain->spheres))
        s->MyDestroy(true, false, false, 0);
    // Counted from the first wave's pusher, 2 + 1.5 = 3.5 s is still short of the delay, so a ball
    // arriving here was called by the empty board and not by the clock.
    ASSERT_TRUE(StepUntil([&] { return chain->Count() == 1; }, 1.5)) << "an empty board calls it at once";
    EXPECT_EQ(chain->spheres[0]->type, T::Sphere2);
}

TEST_F(WaveTest, TheSecondPathStartsAFewSecondsLate) {
    for (bool noDelay : {false, true}) {
        auto level = Level({fixture::Straight(), fixture::LShape()}, {Wave("1")});
        level->attacks2ndPath = {Wave("3")};
        level->secondPathNoInitialDelay = noDelay;
        MissionsHandler::missionArrivedToHeader = true;
        auto chains = Play(level);
        // Time enough for a ball and its pusher to enter a path that has no delay.
        StepSeconds(0.7);
        EXPECT_EQ(chains[0]->Count(), 2);
        EXPECT_EQ(chains[1]->Count(), noDelay ? 2 : 0);
        // 8.2 s in all: the longest delay of 7 s, the 0.7 s that the ball and pusher need, and a
        // little to spare.
        StepSeconds(7.5);
        ASSERT_EQ(chains[1]->Count(), 2) << "at most 7 s late";
        EXPECT_EQ(chains[1]->spheres[0]->type, T::Sphere3) << "the second path runs its own waves";
        engine::World::Reset();
        SetUpScene();
    }
}

TEST_F(WaveTest, AnExplodedBallLeavesTheChainAtOnceAndFadesOut) {
    SphereController* chain = QuietChain(fixture::Straight());
    // A Ref turns false when its object is destroyed, so it can be tested after the ball is freed,
    // where a raw pointer could not.
    engine::Ref<Sphere> ball = Place(chain, {T::Sphere1}, 4, 0)[0];
    // The shadow is made during the ball's first step. Without it there would be nothing to follow
    // below.
    Step();
    engine::Ref<engine::GameObject> shadow = ball->shadow;
    ASSERT_TRUE(shadow);
    ball->Explode();
    // No step has run since the explosion: the ball leaves the list at once, though its object
    // lives on to play the shrink.
    EXPECT_EQ(chain->Count(), 0);
    EXPECT_EQ(ball->status, Sphere::Status::Destroyed);
    // 0.2 s into the shrink, so the scale lies strictly between 0 and 1. After 0.4 s more the ball
    // and its shadow are gone.
    Step(12);
    ASSERT_TRUE(ball);
    EXPECT_GT(ball->transform()->localScale().x, 0);
    EXPECT_LT(ball->transform()->localScale().x, 1);
    StepSeconds(0.4);
    EXPECT_FALSE(ball);
    EXPECT_FALSE(shadow);
}

namespace {
// Puts a ball `along` the path from its start, off its segment's links.
void MoveAlong(Sphere* ball, float along) {
    const auto& wp = ball->Waypoints();
    int at = 0;
    // Walks the given distance from the first waypoint and writes the index it reaches into the
    // last argument. The result is empty if there is no such point.
    auto p = SphereController::GetPosition(wp, wp[0], 0, 1, along, at);
    ASSERT_TRUE(p);
    ball->transform()->SetPosition(*p);
    // The index has to change with the position, or the ball would carry on from the waypoint
    // where it stood before.
    ball->pathIndex = at;
}
}  // namespace

TEST_F(WaveTest, ABallTakenOutWhileItsWaveIsPausedIsLeftAlone) {
    // The second ball of the wave heads its own segment and waits for the pause to end;
    // meanwhile it is blown away and freed. The wave must not touch it again.
    SphereController* chain = Start(Level({fixture::Straight()}, {Wave("1 2i3 3")}));
    ASSERT_TRUE(StepUntil([&] { return chain->Count() == 1; }, 2));
    // Opens a gap behind the first ball, so that the next one enters as the head of its own
    // segment instead of linking up.
    MoveAlong(chain->spheres[0], 1.2f);
    GameState::pauseByItem = true;
    Step();
    ASSERT_EQ(chain->Count(), 2);
    engine::Ref<Sphere> waiting = chain->spheres[1];
    waiting->Explode();
    // Objects are still freed while the item pause is on, so the ball disappears while the wave is
    // waiting to go on with it.
    StepSeconds(0.6);
    ASSERT_FALSE(waiting) << "freed";
    GameState::pauseByItem = false;
    ASSERT_TRUE(StepUntil([&] { return chain->completeSpawning; }, 5));
    // The wave goes on with its third ball and its pusher. The lost one is neither replaced nor
    // waited for.
    EXPECT_EQ(Kinds(*chain), (std::vector<T>{T::Sphere1, T::Sphere3, T::Pusher}));
    EXPECT_EQ(CheckInvariants({chain}), "");
}

TEST_F(WaveTest, ALaterBallOfAWaveHeldByAPauseIsStillDressed) {
    struct Case {
        const char* balls;
        int iceLayer;
        bool changeable;
    };
    // One case for each kind of dressing: "2i3" brings three layers of ice, and "4c" brings a
    // changeable ball with its glow.
    for (Case c : {Case{"1 2i3", 3, false}, Case{"1 4c", 0, true}}) {
        SCOPED_TRACE(c.balls);
        SphereController* chain = Start(Level({fixture::Straight()}, {Wave(c.balls)}));
        ASSERT_TRUE(StepUntil([&] { return chain->Count() == 1; }, 2));
        MoveAlong(chain->spheres[0], 1.2f);
        GameState::pauseByItem = true;
        Step(3);  // its first frame passes during the pause
        ASSERT_EQ(chain->Count(), 2);
        GameState::pauseByItem = false;
        // A single step after the pause must be enough to dress the ball. Dressing tied only to
        // the ball's first frame would have been missed.
        Step();
        Sphere* ball = chain->spheres[1];
        EXPECT_EQ(ball->iceLayer, c.iceLayer);
        EXPECT_EQ(static_cast<bool>(ball->iceCover), c.iceLayer > 0);
        EXPECT_EQ(ball->isChangeable, c.changeable);
        EXPECT_EQ(static_cast<bool>(ball->changeableGlow), c.changeable);
        engine::World::Reset();
        SetUpScene();
    }
}

TEST_F(WaveTest, ANewHeadBehindBallsTakesItsEntranceSpeed) {
    struct Case {
        const char* name;
        float aheadAt;     // the ball already on the path, stopped
        float firstSpeed;  // the wave's second ball comes behind the first at this speed; < 0: not played
        float manualEntrance;
        float expected;  // < 0: the speed of the ball ahead
        float expectedSettle;
        bool linked;
    };
    // A first speed below 0 skips the second half of the test. In the linked case the expected
    // speed and settle time are not used, since the ball is compared with the one ahead.
    const std::vector<Case> cases = {
        {"first of its wave: 2 with the level's settle time", 5, -1, -1, 2, 0.8f, false},
        {"first of its wave, more than 7.05 behind: 12", 8, -1, -1, 12, 0.1f, false},
        {"behind a stopped ball: the default", 5, 0, -1, 0.5f, 0.1f, false},
        {"behind a stopped ball: the manual entrance", 5, 0, 3, 3, 0.1f, false},
        {"behind a ball at the default: the default", 5, 0.5f, -1, 0.5f, 0.1f, false},
        {"behind a slower ball: 2", 5, 4, -1, 2, 0.1f, false},
        {"behind a ball faster than 6: joins it", 5, 8, -1, -1, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto level = Level({fixture::Straight()}, {Wave("1 2")});
        // Differs from the 0.1 s of the other cases, so the result shows whether the settle time
        // came from the level.
        level->secondsToReachDefaultSpeed = 0.8f;
        level->manualEntranceSpeed = c.manualEntrance;
        SphereController* chain = Start(level);
        Paths::instance->AddLastNode();
        // Placed before the wave enters, so this ball is first in the list and the wave's first
        // ball comes at index 1.
        Place(chain, {T::Sphere3}, c.aheadAt, 0);
        ASSERT_TRUE(StepUntil([&] { return chain->Count() == 2; }, 2));
        Sphere* ball = chain->spheres[1];
        if (c.firstSpeed >= 0) {
            Sphere* ahead = ball;
            MoveAlong(ahead, 1.2f);
            // The speed of the ball ahead decides how the next one enters, so it is set right
            // before the step in which that ball appears.
            ahead->speed = c.firstSpeed;
            Step();
            ASSERT_EQ(chain->Count(), 3);
            ball = chain->spheres[2];
            if (c.linked) {
                EXPECT_EQ(ball->Leader(), ahead);
                EXPECT_FLOAT_EQ(ball->speed, ahead->speed);
                EXPECT_NEAR(Sphere::GetDistance(*ball, *ahead), Sphere::SPACING, 1e-4f);
            }
        }
        if (!c.linked) {
            EXPECT_TRUE(ball->IsHeader());
            EXPECT_FLOAT_EQ(ball->speed, c.expected);
            EXPECT_FLOAT_EQ(ball->secondsToReachDefaultSpeed, c.expectedSettle);
        }
        engine::World::Reset();
        SetUpScene();
    }
}

TEST_F(WaveTest, TakingABallOutOfAShortWaveNearTheStartSpeedsItUp) {
    struct Case {
        const char* name;
        float headAt;
        std::vector<T> kinds;  // the head is taken out
        float manualSameWave;
        int nearHole;
        float expected;  // speed of the balls left; 0: unchanged
    };
    // A manual speed of 0 means none is set. An expected 0 stands for no change, and the balls
    // then keep the 0.5 with which they are placed.
    const std::vector<Case> cases = {
        {"the greater of the entrance and short-path speeds",
         1.5f,
         {T::Sphere1, T::Sphere2, T::Sphere3},
         0,
         0,
         6},
        {"the manual same-wave speed", 1.5f, {T::Sphere1, T::Sphere2, T::Sphere3}, 9, 0, 9},
        {"a pusher in the first segment: none", 1.5f, {T::Sphere1, T::Sphere2, T::Pusher}, 0, 0, 0},
        {"the front too far from the start: none", 5, {T::Sphere1, T::Sphere2, T::Sphere3}, 0, 0, 0},
        {"the tail too far from the start: none", 3, {T::Sphere1, T::Sphere2, T::Sphere3}, 0, 0, 0},
        {"a path near its hole: none", 1.5f, {T::Sphere1, T::Sphere2, T::Sphere3}, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SphereController* chain = QuietChain(fixture::Straight());
        chain->manualSameWaveSpeed = c.manualSameWave;
        SphereController::nearHoleNumber = c.nearHole;
        auto balls = Place(chain, c.kinds, c.headAt, 0.5f);
        // Taking the head out leaves the rest as a short chain. The new speed is set within this
        // call, since no step runs before the checks.
        balls[0]->MyDestroy(true, true, false, 0);
        for (size_t i = 1; i < balls.size(); ++i) {
            EXPECT_FLOAT_EQ(balls[i]->speed, c.expected > 0 ? c.expected : 0.5f) << i;
            if (c.expected > 0) {
                EXPECT_FLOAT_EQ(balls[i]->secondsToReachDefaultSpeed, 0.1f) << i;
            }
        }
        // Static, so the value of the near-hole case would otherwise reach the tests that follow.
        SphereController::nearHoleNumber = 0;
        engine::World::Reset();
        SetUpScene();
    }
}

TEST_F(WaveTest, TheNextWaveWaitsOutAPauseAndTheBackwardBooster) {
    for (bool pause : {true, false}) {
        SCOPED_TRACE(pause ? "pause" : "backward booster");
        SphereController* chain = Start(Level({fixture::Straight()}, {Wave("1"), Wave("2")}));
        ASSERT_TRUE(StepUntil([&] { return chain->Count() == 2; }, 2));  // "1" and its pusher
        if (pause)
            GameState::pauseByItem = true;
        else
            GameState::BeginBackwarding();
        // Both waves here have no delay, so three seconds without a new ball can only come from
        // the hold.
        StepSeconds(3);
        EXPECT_EQ(chain->Count(), 2) << "held";
        EXPECT_FALSE(chain->completeSpawning);
        if (pause)
            GameState::pauseByItem = false;
        else
            GameState::EndBackwarding();
        ASSERT_TRUE(StepUntil([&] { return chain->completeSpawning; }, 3));
        // The second wave enters behind the first one's pusher, and each wave keeps its own pusher
        // at its end.
        EXPECT_EQ(Kinds(*chain), (std::vector<T>{T::Sphere1, T::Pusher, T::Sphere2, T::Pusher}));
        engine::World::Reset();
        SetUpScene();
    }
}

TEST_F(WaveTest, InvertedPathsSwapTheirWaves) {
    struct Case {
        int paths;
        bool invert;
        std::vector<T> firstKinds;  // the first ball of each path
    };
    // In the last case there is no other path to swap with, so the single path must keep its own
    // waves even though inversion is on.
    for (const Case& c : {Case{2, false, {T::Sphere1, T::Sphere3}}, Case{2, true, {T::Sphere3, T::Sphere1}},
                          Case{1, true, {T::Sphere1}}}) {
        SCOPED_TRACE(::testing::Message() << c.paths << " paths, inverted " << c.invert);
        std::vector<std::vector<Vector3>> paths = {fixture::Straight()};
        if (c.paths == 2) paths.push_back(fixture::LShape());
        auto level = Level(paths, {Wave("1")});
        // Given in the one-path case as well, where these balls must not turn up.
        level->attacks2ndPath = {Wave("3")};
        level->invertPaths = c.invert;
        // Without this the second path could start up to 7 s late and would still be empty at the
        // check after 0.7 s.
        level->secondPathNoInitialDelay = true;
        MissionsHandler::missionArrivedToHeader = true;
        auto chains = Play(level);
        StepSeconds(0.7);
        ASSERT_EQ(chains.size(), c.firstKinds.size());
        for (size_t i = 0; i < chains.size(); ++i) {
            ASSERT_GT(chains[i]->Count(), 0) << i;
            EXPECT_EQ(chains[i]->spheres[0]->type, c.firstKinds[i]) << i;
        }
        engine::World::Reset();
        SetUpScene();
    }
}

TEST_F(WaveTest, AKindWithoutItsTemplateComesAsAColour) {
    // A reference to the shared registry, so emptying its entries changes what Spawn finds.
    MonoUtils& registry = *MonoUtils::instance;
    registry.bomb = {};
    registry.sphereColors.clear();
    registry.candy = {};
    registry.grass = {};
    // The second way for a template to be missing: the entry is filled in, so a test for an empty
    // entry would not catch it and the fallback has to come after the failed build.
    registry.egg = engine::Prefab{"Chain/NoSuchTemplate", {}};  // named, but nothing builds it
    for (T kind : {T::Bomb, T::Color, T::Candy, T::Grass, T::Egg}) {
        SCOPED_TRACE(static_cast<int>(kind));
        Sphere* ball = SphereController::Spawn(kind, false, 2, false);
        ASSERT_NE(ball, nullptr);
        EXPECT_TRUE(Sphere::IsNormalBall(ball->type));
        // The message carries the kind's number, so each pass looks for its own line and cannot be
        // satisfied by that of an earlier kind.
        EXPECT_TRUE(
            Logged(fmt::format("no template for ball kind {}; a colour is used", static_cast<int>(kind))));
    }
}

TEST_F(WaveTest, AnExplodedBallTakesItsOverlaysAlong) {
    struct Case {
        const char* name;
        int iceLayer;
        bool changeable;
        std::function<void(Sphere*)> remove;
    };
    // The ways out differ: some go through the ball's own removal, others destroy the object
    // directly. The overlays are separate objects and must go in each case.
    const std::vector<Case> cases = {
        {"exploded with ice", 2, false, [](Sphere* b) { b->Explode(); }},
        {"exploding without the shrink", 1, false,
         [](Sphere* b) {
             b->SetStatus(Sphere::Status::Exploding);
             b->MyDestroy(false, true, false, 0);
         }},
        {"its object destroyed outright", 3, false, [](Sphere* b) { engine::Destroy(b->gameObject()); }},
        {"a changeable ball destroyed outright", 0, true,
         [](Sphere* b) { engine::Destroy(b->gameObject()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SphereController* chain = QuietChain(fixture::Straight());
        engine::Ref<Sphere> ball = Place(chain, {T::Sphere1}, 4, 0)[0];
        ball->iceLayer = c.iceLayer;
        ball->isChangeable = c.changeable;
        // Overlays are made during a step, after the layers and the flag have been set.
        Step();
        std::vector<engine::Ref<engine::GameObject>> overlays;
        // Which overlays exist depends on the case: a changeable ball has a glow in place of the
        // shadow. Empty references are left out, as they would pass the check at the end without
        // proving anything.
        for (const auto& o : {ball->shadow, ball->iceCover, ball->changeableGlow})
            if (o) overlays.push_back(o);
        ASSERT_FALSE(overlays.empty());
        c.remove(ball.get());
        StepSeconds(0.5);
        EXPECT_FALSE(ball);
        for (const auto& o : overlays)
            EXPECT_FALSE(o) << o->name();
        engine::World::Reset();
        SetUpScene();
    }
}
