// The level's effects on every chain at once: the item pause and the freeze,
// the four power effects, the dragon ball and spinners, the camera shake and the
// bonus booster's flight.
//
// Several holds can overlap (the freeze, the colour bomb, the pause power, the
// item pause, the level's end). Whoever releases the chains resumes them only
// when no other hold remains, and a slow-down or recovery while they are held
// leaves them stopped: the resume picks the factor in force.
#include "level/MainController.h"

#include <fmt/format.h>

#include "chain/GameState.h"
#include "chain/MonoUtils.h"
#include "chain/SphereController.h"
#include "core/BrovikUtils.h"
#include "core/CUtils.h"
#include "core/Sound.h"
#include "core/SoundManager.h"
#include "core/SpawnAndMoveObjects.h"
#include "core/Timer.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "level/BallShooter.h"
#include "level/BoosterHelper_Spinner.h"
#include "level/DracarisFillHelper.h"
#include "level/MissionsHandler.h"
#include "level/PowerOnBallsSO.h"

namespace {

// Seconds between a power going off and its effect on the chains, used by the rewind and the
// slow-down.
constexpr float POWER_START_DELAY = 0.1f;
// Units per second, used to time the counter's increase in GiveBonusBooster: a button 3.5 units
// away gets its booster after 0.5 s.
constexpr float BONUS_BOOSTER_SPEED = 7;

// The freeze and the pause power end on this test, which also lets them end when the last state
// was a reversal. The item pause asks for the normal state alone.
bool NormalOrReversing() {
    return GameState::IsNormal() || GameState::GetLastState() == GameState::State::Reversing;
}

}  // namespace

// The goal flags count as well as the status, so the level is over here as soon as its goal is met
// or failed, even if the status is not Completed yet. Without a missions handler the status alone
// decides.
bool MainController::LevelOver() const {
    if (status == Status::Completed) return true;
    const MissionsHandler* goals = missionsHandler.get();
    return goals && (goals->allMissionPartsCompleted || goals->missionFailed);
}

// The test made before the chains are resumed or their speed is changed. A routine that ends a
// hold must clear its own flag first, or it would find its own hold here and leave the chains
// stopped. The level's end counts as a hold, so an effect that runs out afterwards does not set
// the chains moving again.
bool MainController::ChainsHeld() const {
    return FreezeTimeActive || SpheresPausedByColorBomb || PowerOnBall_PauseActive || GameState::pauseByItem ||
           LevelOver();
}

// Waits until the condition is true or STATE_WAIT_LIMIT has passed. The caller is not told which
// happened and goes on in both cases, so the condition may still be false after the wait. The
// condition is taken by value because the coroutine keeps using it after the call has returned.
engine::Routine MainController::WaitForState(std::function<bool()> ready, const char* what) {
    const float since = engine::Time::time();
    co_await engine::WaitUntil(
        [&] { return ready() || engine::Time::time() - since >= STATE_WAIT_LIMIT; });
    if (!ready())
        engine::Log::Warning(fmt::format("[time] {} gave up waiting for calm play after {} s", what,
                                         STATE_WAIT_LIMIT));
}

// --- the item pause and the freeze ------------------------------------------------

void MainController::PauseByItem() {
    if (Sound::instance) Sound::instance->Play(Sound::Others::Pause, 0.5f);
    StartCoroutine(PauseByItemRoutine());
}

// Overlapping item pauses are counted. With two running, the first to end takes the count from 2
// to 1 and leaves without releasing anything; the second takes it to 0 and may release the chains.
engine::Routine MainController::PauseByItemRoutine() {
    ++itemPauses_;
    GameState::pauseByItem = true;
    StopAllSpheres();
    co_await engine::WaitForSeconds(ITEM_PAUSE_SECONDS);
    co_await WaitForState(GameState::IsNormal, "the item pause");
    --itemPauses_;
    // The freeze and the colour bomb hold the wave spawner too; they release it themselves.
    if (itemPauses_ > 0 || FreezeTimeActive || SpheresPausedByColorBomb || LevelOver()) co_return;
    // Cleared before ChainsHeld is asked, since that reads this flag. If a freeze was still
    // running, the routine has already left with the flag set, and FreezeTimeRoutine clears it at
    // its own end.
    GameState::pauseByItem = false;
    if (!ChainsHeld()) ResumeAllSpheres();
}

// A freeze asked for during another is dropped and does not lengthen the first. The flag is set
// before the routine starts, so a second call finds it at once.
void MainController::FreezeTime() {
    if (FreezeTimeActive) {
        engine::Log::Info("[time] a freeze is running already");
        return;
    }
    FreezeTimeActive = true;
    StartCoroutine(FreezeTimeRoutine());
}

engine::Routine MainController::FreezeTimeRoutine() {
    engine::GameObject* effect = nullptr;
    if (MonoUtils* registry = MonoUtils::instance.get()) effect = registry->freezeEffect.get();
    // The effect is fetched again through this reference after the waits, and a null result just
    // skips the departing animation.
    engine::Ref<engine::GameObject> effectRef = effect;
    if (effect) effect->SetActive(true);
    SoundManager::PlaySound(Sounds::FREEZE_TIME_ARRIVAL);
    GameState::pauseByItem = true;
    StopAllSpheres();
    engine::Log::Info("[time] freeze: the chains stop");
    co_await engine::WaitForSeconds(FREEZE_SECONDS);
    co_await WaitForState(NormalOrReversing, "the freeze");
    if (engine::GameObject* e = effectRef.get(); e && e->transform()->childCount() > 0)
        if (auto* anim = e->transform()->GetChild(0)->gameObject()->GetComponent<engine::Animator>())
            anim->Play("Departing");
    // This hold is dropped before the checks below, which would otherwise count the freeze itself.
    FreezeTimeActive = false;
    const bool levelOver = LevelOver();
    // The pause flag is shared with the item pause. If the freeze ends while an item pause still
    // runs, the flag stays set, ChainsHeld is true and the chains stay stopped until
    // PauseByItemRoutine ends.
    if (!SpheresPausedByColorBomb && itemPauses_ == 0 && !levelOver) GameState::pauseByItem = false;
    if (!ChainsHeld()) ResumeAllSpheres();
    engine::Log::Info(fmt::format("[time] freeze over, chains {}", ChainsHeld() ? "still held" : "resumed"));
}

// --- the power effects ---------------------------------------------------------------

void MainController::ExecutePowerOnBall_Pause() {
    StartCoroutine(PausePowerRoutine());
}

// Counted like the item pause, but it holds the chains through its own flag and leaves
// GameState::pauseByItem alone.
engine::Routine MainController::PausePowerRoutine() {
    ++pausePowers_;
    PowerOnBall_PauseActive = true;
    StopAllSpheres();
    co_await engine::WaitForSeconds(PowerOnBallsSO::PAUSE_DURATION);
    co_await WaitForState(NormalOrReversing, "the pause power");
    // A second pause power that went off meanwhile keeps the hold until its own end.
    if (--pausePowers_ > 0) co_return;
    PowerOnBall_PauseActive = false;
    if (!ChainsHeld()) ResumeAllSpheres();
}

void MainController::ExecutePowerOnBall_Rewind() {
    StartCoroutine(RewindPowerRoutine());
}

// Starts after a short delay and once play is normal with no freeze or colour bomb, or when the
// wait gives up. The flag is up for the length of the rewind, and Sphere_OnSpheresJoinedEvent
// reads it to end a reversal early.
engine::Routine MainController::RewindPowerRoutine() {
    co_await engine::WaitForSeconds(POWER_START_DELAY);
    co_await WaitForState([this] { return GameState::IsNormal() && !FreezeTimeActive && !SpheresPausedByColorBomb; },
                          "the rewind power");
    // The level may have ended during the waits above, and then its chains must not start running
    // back.
    if (LevelOver()) co_return;
    PowerOnBall_RewindActive = true;
    // The chains run back at their own default speeds, not at a common one.
    for (const auto& ref : spheresControllers)
        if (SphereController* c = ref.get()) c->BeginBackwardingForPowerOnBalls(c->defaultSpeed);
    co_await engine::WaitForSeconds(PowerOnBallsSO::REWIND_DURATION);
    PowerOnBall_RewindActive = false;
    for (const auto& ref : spheresControllers) {
        SphereController* c = ref.get();
        if (!c) continue;
        c->EndBackwardingForPowerOnBalls();
        if (GameState::IsReversing()) {
            GameState::EndReversing();
            ArrangeAllSpheres(false);
        }
    }
    // Ended while another hold came in: the chains wait for it.
    if (ChainsHeld()) StopAllSpheres();
}

// A second slow power restarts the time rather than adding to it: the pending end is cancelled and
// a full SLOW_DURATION counts from now. The flag goes up first because the delayed step in
// ApplySlowPowerLater gives up without it.
void MainController::ExecutePowerOnBall_Slow() {
    PowerOnBall_SlowActive = true;
    Timer::Cancel(this, slowEnd_);
    slowEnd_ = Timer::Schedule(this, PowerOnBallsSO::SLOW_DURATION, [this] { FinishSlow(); });
    ApplySlowPowerLater();
}

// Also called when spheres join during a slow, to put the slow factor back. Holds are checked now
// and again after the delay, as one may begin in between or the slow may run out.
void MainController::ApplySlowPowerLater() {
    if (ChainsHeld()) return;
    Timer::Schedule(this, POWER_START_DELAY, [this] {
        if (!PowerOnBall_SlowActive || ChainsHeld()) return;
        // Near the hole the chains are slow already; only a stronger slow changes them.
        if (nearHole && !(PowerOnBallsSO::SLOW_FACTOR < SphereController::slowDownFactor)) return;
        SlowDownSpeed(-1, PowerOnBallsSO::SLOW_FACTOR);
    });
}

// The flag is cleared even while the chains are held, so the slow does not outlive its time. Near
// the hole the speed returns to the warning's factor, not to full speed.
void MainController::FinishSlow() {
    slowEnd_ = {};
    PowerOnBall_SlowActive = false;
    if (ChainsHeld()) return;
    if (nearHole)
        SlowDownSpeed(-1, SphereController::slowDownFactor);
    else
        RecoverSpeedAfterSlowDown();
}

void MainController::ExecutePowerOnBall_Meteor() {
    if (MonoUtils* registry = MonoUtils::instance.get())
        registry->CreateMeteor();
    else
        engine::Log::Warning("[power] the meteor has no registry to fall from");
}

// One flag serves the whole level, whichever chain reported last; the slow power reads it when it
// starts and when it ends.
void MainController::SphereController_OnWarningHoleUpdated(bool near) {
    nearHole = near;
}

// The slow takes precedence: while it is active, a join renews it and does not end a rewind's
// reversal.
void MainController::Sphere_OnSpheresJoinedEvent() {
    if (PowerOnBall_SlowActive)
        ApplySlowPowerLater();
    else if (PowerOnBall_RewindActive && GameState::IsReversing())
        GameState::EndReversing();
}

// --- the dragon ball and the spinners --------------------------------------------------

void MainController::ResolveDracaris() {
    if (BallShooter* cannon = BallShooter::instance.get()) cannon->UpdateBalls();
    // With a spinner active the chains are not arranged here; ResolveSpinner arranges them itself.
    if (!AtLeastOneSpinnerActivated()) ArrangeAllSpheres(true);
}

void MainController::ResolveSpinner() {
    if (BallShooter* cannon = BallShooter::instance.get()) cannon->UpdateBalls();
    ArrangeAllSpheres(true);
    // The second arrangement happens only if the last state is still Reversing after the delay. If
    // play has moved on by then, nothing is ended or arranged again.
    Timer::Schedule(this, BoosterHelper_Spinner::END_REVERSING_DELAY, [this] {
        if (GameState::GetLastState() != GameState::State::Reversing) return;
        GameState::EndReversing();
        ArrangeAllSpheres(true);
    });
}

bool MainController::AtLeastOneSpinnerActivated() const {
    return BoosterHelper_Spinner::AtLeastOneSpinnerActivated();
}

void MainController::FillDracaris(const std::vector<Sphere*>& explodedBalls, int comboCount) {
    if (DracarisFillHelper* bar = dracarisFillHelper.get()) bar->MoveSmallTrailParticles(explodedBalls, comboCount);
}

// --- feedback ----------------------------------------------------------------------------

void MainController::CameraShake(int strength) {
    // Strength counts from 1 while the array counts from 0: strength 1 plays entry 0. Values
    // outside the array are refused before they can index it.
    if (strength < 1 || strength > static_cast<int>(CAMERA_SHAKE_ARRAY.size())) {
        engine::Log::Warning(fmt::format("[level] camera shake of strength {} refused (1 to 4)", strength));
        return;
    }
    if (engine::Animator* anim = cameraShakeAnimator.get())
        anim->Play(CAMERA_SHAKE_ARRAY[static_cast<size_t>(strength - 1)]);
}

// The ID is an index into boosterTransforms. Without a button at that index the call ends early
// and no booster is credited.
void MainController::GiveBonusBooster(engine::Vector3 beginPosition, int boosterID) {
    if (boosterID < 0 || boosterID >= static_cast<int>(boosterTransforms.size()) ||
        !boosterTransforms[static_cast<size_t>(boosterID)]) {
        engine::Log::Warning(fmt::format("[level] no booster button {} for a bonus booster", boosterID));
        return;
    }
    const engine::Vector3 target = boosterTransforms[static_cast<size_t>(boosterID)]->position();
    const engine::Vector3 plus = CUtils::GetMiddlePoint(beginPosition, target, 0.5f);
    const engine::Vector3 minus = CUtils::GetMiddlePoint(beginPosition, target, -0.5f);
    // Of the two candidate bends, the one nearer the world origin is taken; on a tie it is the
    // negative one.
    const engine::Vector3 control = plus.Magnitude() < minus.Magnitude() ? plus : minus;
    if (SpawnAndMoveObjects* mover = spawnAndMoveObjects.get()) {
        mover->SetWaypoints({beginPosition, control - engine::Vector3::forward(), target});
        mover->DoTask();
    }
    const float seconds = engine::Vector3::Distance(beginPosition, target) / BONUS_BOOSTER_SPEED;
    // The booster is credited by this timer and not by the flight, so the count rises even when
    // there is no mover to show it.
    Timer::Schedule(this, seconds, [boosterID] { Brovik::Utils::ChangeBoosterNumber(boosterID, 1); });
}
