/*
 * Turns removed balls into progress on a liquid gauge and, once the fill reaches 1, loads a dragon
 * ball into the cannon. A matched run enters through MoveSmallTrailParticles: a timer adds the
 * fill through FillDracarisBar while a coroutine draws the trails. Reaching 1 starts
 * ActivateDracaris, and EmptyDracarisBar later drains the gauge and blocks filling until
 * AllowFillingDracarisBar lifts the block. display_ holds the one gauge animation in force, so a
 * new fill or drain first stops the one still running. The gauge materials are taken a little
 * after Start, and until then writes to the gauge do nothing.
 */
#include "level/DracarisFillHelper.h"

#include <algorithm>
#include <array>
#include <utility>
#include <cmath>

#include <fmt/format.h>

#include "chain/Sphere.h"
#include "core/CoroutineHelpers.h"
#include "core/Timer.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "level/BallShooter.h"
#include "level/InputControlsHandler.h"
#include "level/LevelController.h"
#include "level/MissionsHandler.h"

using engine::Vector3;

namespace {

constexpr float SMALL_TRAIL_LINGER = 1;
constexpr float BIG_TRAIL_LINGER = 0.5f;
constexpr float PUNCH_TIME = 0.5f;
// Negative, so the first swing shrinks the holder. At t = 0.05 the sine is at its peak and the
// decay is about 0.93, which takes roughly 0.074 off each axis.
constexpr float PUNCH = -0.08f;
constexpr int PUNCH_VIBRATO = 10;
constexpr float PUNCH_ELASTICITY = 0.5f;
// An offset from the cannon's position, not a world position, so the curve keeps its shape
// wherever the cannon stands.
constexpr Vector3 BIG_TRAIL_BEND{-1.8f, 4.5f, 0};
constexpr float DIM_ALPHA = 0.65f;
constexpr float DIM_IN_TIME = 0.45f;
constexpr float DIM_OUT_TIME = 0.75f;

// A punch: out and back `vibrato` times, each swing smaller, ending where it began.
float Punch(float t, int vibrato, float elasticity) {
    // The ends return exactly 0, so the target finishes on its own scale. Past 1 the base 1 - t
    // would be negative, and pow with a fractional exponent would give NaN.
    if (t <= 0 || t >= 1) return 0;
    const float decay = std::pow(1 - t, 1 + elasticity);
    // The sine makes one half-wave per vibrato step: 10 gives five swings each way.
    return decay * std::sin(t * static_cast<float>(vibrato) * 3.14159265f);
}

}  // namespace

// --- set-up ------------------------------------------------------------------------------

void DracarisFillHelper::Awake() {
    if (engine::Image* back = liquidRendererBack.get(); back && !liquidHolder)
        liquidHolder = back->transform()->parent();
    // The flag is ignored: the idle effect goes off whether the mission was won or lost. The
    // lambda holds a bare this, which is why OnDestroy drops the connection.
    missionStatus_ = MissionsHandler::OnMissionStatus.Connect([this](bool) {
        if (auto* idle = idleParticle.get()) idle->SetActive(false);
    });
    // The comparison is strict: with a minimum of 3, an unlocked level of 2 locks the bar and 3
    // opens it.
    dracaricDisabled = minUnlockedLevelForDracaris > static_cast<float>(LevelController::GetUnlockLevel());
    if (dracaricDisabled)
        if (auto* idle = idleParticle.get()) idle->SetActive(false);
    if (auto* lock = lockIcon.get()) lock->SetActive(dracaricDisabled);
}

void DracarisFillHelper::Start() {
    StartCoroutine(TakeMaterials());
}

void DracarisFillHelper::OnDestroy() {
    missionStatus_.Disconnect();
}

engine::Routine DracarisFillHelper::TakeMaterials() {
    co_await engine::WaitForEndOfFrame{};
    co_await engine::WaitForEndOfFrame{};
    // These point at the images' own material members, so a write shows on the gauge at once. They
    // stay null until two frames have ended, and every use of them tests for that.
    if (engine::Image* back = liquidRendererBack.get()) liquidMaterialBack = &back->material;
    if (engine::Image* front = liquidRendererFront.get()) liquidMaterialFront = &front->material;
    SetProgress(0);
}

void DracarisFillHelper::SetupFillValues(DracarisType type) {
    // By the enum's values: NORMAL, FAST, SLOW, ULTRA_SLOW, ULTRA_FAST, NORMAL_SLOW.
    const std::array<std::pair<float, float>, 6> rates{{{fillIncrement_Normal, comboMultiplier_Normal},
                                                        {fillIncrement_Fast, comboMultiplier_Fast},
                                                        {fillIncrement_Slow, comboMultiplier_Slow},
                                                        {fillIncrement_UltraSlow, comboMultiplier_UltraSlow},
                                                        {fillIncrement_UltraFast, comboMultiplier_UltraFast},
                                                        {fillIncrement_NormalSlow, comboMultiplier_NormalSlow}}};
    // A negative enum value becomes a huge size_t here, so the single check against the size
    // catches both ends. The rows above must stay in the enum's order.
    const auto i = static_cast<size_t>(type);
    if (i >= rates.size()) {
        engine::Log::Warning(fmt::format("[dracaris] no fill rate for type {}; the rate in force stays",
                                         static_cast<int>(type)));
        return;
    }
    fillIncrement = rates[i].first;
    comboMultiplier = rates[i].second;
}

// --- the gauge --------------------------------------------------------------------------

void DracarisFillHelper::SetProgress(float value) {
    // The amount may pass 1 while the full bar waits; the gauge shows it full.
    const float shown = std::clamp(value, 0.0f, 1.0f);
    if (liquidMaterialBack) liquidMaterialBack->SetFloat(_PROGRESS, shown);
    if (liquidMaterialFront) liquidMaterialFront->SetFloat(_PROGRESS, shown);
}

// Reads the gauge itself, which lags behind currentAmount while an animation runs and never passes
// 1.
float DracarisFillHelper::DisplayedProgress() const {
    return liquidMaterialBack ? liquidMaterialBack->GetFloat(_PROGRESS) : 0.0f;
}

void DracarisFillHelper::PunchLiquidHolder() {
    engine::Transform* holder = liquidHolder.get();
    if (!holder) return;
    // A punch still running is ended before the scale is read, so that two tweens do not write the
    // same scale at once.
    engine::Tweens::KillByTarget(holder, true);
    const Vector3 base = holder->localScale();
    engine::Tweens::To(holder, PUNCH_TIME, [holder, base](float p) {
        const float k = PUNCH * Punch(p, PUNCH_VIBRATO, PUNCH_ELASTICITY);
        // Punch already shapes the motion over time; any easing but Linear would distort its
        // swings.
        holder->SetLocalScale(base + Vector3{k, k, k});
    })->SetEase(engine::Tween::Ease::Linear);
}

// --- filling --------------------------------------------------------------------------

void DracarisFillHelper::MoveSmallTrailParticles(const std::vector<Sphere*>& balls, int combo) {
    if (dracaricDisabled || !canFillBar) return;
    // The trails are drawn over several frames and a ball may be destroyed meanwhile, so the
    // coroutine gets Refs instead of the bare pointers.
    std::vector<engine::Ref<Sphere>> refs(balls.begin(), balls.end());
    const int count = static_cast<int>(balls.size());
    // The fill counts every ball of the run, also those gone before their trail is drawn.
    Timer::Schedule(this, FILL_DELAY, [this, count, combo] {
        // Checked again because the dragon ball may have been fired during the delay, which blocks
        // the bar.
        if (!canFillBar) return;
        FillDracarisBar(count, combo);
        PunchLiquidHolder();
    });
    StartCoroutine(TrailsRoutine(std::move(refs)));
}

// The list is taken by value: the coroutine's frame must own it across the waits, after the
// caller's copy is gone.
engine::Routine DracarisFillHelper::TrailsRoutine(std::vector<engine::Ref<Sphere>> balls) {
    for (const engine::Ref<Sphere>& ref : balls) {
        Sphere* ball = ref.get();
        if (!ball) continue;
        engine::Transform* target = smallTrailTarget.get();
        engine::GameObject* trail =
            trailSmallParticle ? engine::Instantiate(trailSmallParticle, ball->Position(), engine::Quaternion::identity(),
                                                     transform())
                               : nullptr;
        if (trail && target) {
            engine::Transform* t = trail->transform();
            t->SetLocalScale(t->localScale() * SMALL_TRAIL_SCALE);
            const Vector3 from = t->position();
            engine::Ref<engine::Transform> to = target;
            // The end point is read at each step, so the trail follows a moving target and stops
            // where it is if the target disappears.
            engine::Tweens::To(t, SMALL_TRAIL_TIME, [t, from, to](float p) {
                if (engine::Transform* end = to.get()) t->SetPosition(Vector3::LerpUnclamped(from, end->position(), p));
            })
                ->SetEase(engine::Tween::Ease::InOutQuad)
                .OnComplete([trail] { engine::Destroy(trail, SMALL_TRAIL_LINGER); });
        } else if (trail) {
            engine::Destroy(trail, SMALL_TRAIL_LINGER);
        }
        // Staggers the trails by about four frames: at 60 frames a second that is 0.067 s, so ten
        // balls start theirs over some 0.6 s.
        co_await engine::WaitForSeconds(4 * engine::Time::deltaTime());
    }
}

void DracarisFillHelper::FillDracarisBar(int numberOfBalls, int combo) {
    if (dracaricDisabled) return;
    // At the normal rate, 5 balls with a combo of 3 add 5 * 0.02 + 3 * 0.01 = 0.13. A combo of 0
    // or 1 brings no bonus.
    currentAmount += fillIncrement * static_cast<float>(numberOfBalls);
    if (combo >= 2) currentAmount += comboMultiplier * static_cast<float>(combo);
    engine::Log::Info(fmt::format("[dracaris] the bar fills to {:.3f} ({} balls, combo {})", currentAmount,
                                  numberOfBalls, combo));
    if (currentAmount >= 1) {
        if (!canFillBar) return;
        ActivateDracaris();
    }
    if (display_ && !display_.Finished()) StopCoroutine(display_);
    const float target = currentAmount;
    // Starts from what the gauge shows, not from the previous amount, so an interrupted animation
    // goes on without a jump. The closing callback sets the exact target, which SetProgress cuts
    // to 1.
    display_ = CoroutineHelpers::LerpFloat(
        this, liquidMaterialBack ? liquidMaterialBack->GetFloat(_PROGRESS) : 0.0f, target, fillSpeed,
        [this](float v) { SetProgress(v); }, 0, [this, target] { SetProgress(target); });
}

// --- full: the dragon fire -----------------------------------------------------------------

void DracarisFillHelper::ActivateDracaris() {
    // Further removals while the bar is full come through here again; the flag keeps it to one
    // dragon ball per full bar.
    if (dracarisFilled) return;
    dracarisFilled = true;
    ++timesFilled;
    engine::Log::Info("[dracaris] the bar is full: dragon fire for the cannon");
    if (auto* fx = activateParticle.get()) fx->SetActive(true);
    const Vector3 from = smallTrailTarget ? smallTrailTarget->position() : transform()->position();
    engine::GameObject* trail =
        trailBigParticle ? engine::Instantiate(trailBigParticle, from, engine::Quaternion::identity(), transform())
                         : nullptr;
    engine::Ref<engine::GameObject> trailRef = trail;
    // Input stays shut while the trail flies, so no shot can change the loaded ball. Each branch
    // of the arrival callback has to reopen it.
    InputControlsHandler::allowInteraction = false;
    BallShooter* cannon = BallShooter::instance.get();
    const Vector3 to = cannon ? cannon->transform()->position() : from;
    // Runs even without a trail object, because its end callback is what loads the dragon ball.
    // The cannon is looked up again there, as it may have gone during the flight.
    CoroutineHelpers::MoveBezier(
        this, from, to, to + BIG_TRAIL_BEND, BIG_TRAIL_TIME,
        [trailRef](Vector3 p) {
            if (engine::GameObject* t = trailRef.get()) t->transform()->SetPosition(p);
        },
        [this, trailRef] {
            if (auto* fx = activateParticle.get()) fx->SetActive(false);
            if (engine::GameObject* t = trailRef.get()) engine::Destroy(t, BIG_TRAIL_LINGER);
            if (BallShooter* shooter = BallShooter::instance.get())
                shooter->CreateDracaris();  // it reopens input
            else
                InputControlsHandler::allowInteraction = true;
        });
    StartCoroutine(DimScreen());
}

// Darkens and clears the screen in 0.45 + 0.75 = 1.2 s alongside the trail's flight. Each wait
// matches its tween's length, so the second fade starts from the dim colour the first one reached.
engine::Routine DracarisFillHelper::DimScreen() {
    engine::GameObject* bg = TransparentBlackBg.get();
    engine::Image* image = bg ? bg->GetComponent<engine::Image>() : nullptr;
    if (!image) co_return;
    engine::Ref<engine::Image> ref = image;
    bg->SetActive(true);
    const engine::Color start = image->color;
    auto fade = [ref](engine::Color from, engine::Color to) {
        return [ref, from, to](float p) {
            if (engine::Image* i = ref.get()) i->color = engine::Color::Lerp(from, to, p);
        };
    };
    const engine::Color dim{0, 0, 0, DIM_ALPHA}, clear{0, 0, 0, 0};
    engine::Tweens::To(image, DIM_IN_TIME, fade(start, dim))->SetEase(engine::Tween::Ease::InOutQuad);
    co_await engine::WaitForSeconds(DIM_IN_TIME);
    engine::Tweens::To(image, DIM_OUT_TIME, fade(dim, clear))->SetEase(engine::Tween::Ease::InOutQuad);
    co_await engine::WaitForSeconds(DIM_OUT_TIME);
    if (engine::Image* i = ref.get()) i->gameObject()->SetActive(false);
}

void DracarisFillHelper::EmptyDracarisBar() {
    // Dragon fire that the bar did not send (the footer's) leaves the fill alone; the bar
    // still takes nothing while it flies.
    if (!dracarisFilled && !emptying) {
        canFillBar = false;
        return;
    }
    dracarisFilled = false;
    // A drain already under way is left to finish rather than restarted from full.
    if (emptying) return;
    emptying = true;
    canFillBar = false;
    if (display_ && !display_.Finished()) StopCoroutine(display_);
    display_ = CoroutineHelpers::LerpFloat(
        this, 1, 0, emptySpeed, [this](float v) { SetProgress(v); }, 0,
        [this] {
            // The amount is cleared only when the drain ends, and whatever had gathered above 1 is
            // dropped: a fill of 1.3 also restarts from 0.
            currentAmount = 0;
            SetProgress(0);
            emptying = false;
        });
}

void DracarisFillHelper::ActivateDracarisInstant() {
    if (BallShooter* cannon = BallShooter::instance.get())
        cannon->CreateDracaris();
    else
        engine::Log::Warning("[dracaris] no cannon to load dragon fire into");
}
