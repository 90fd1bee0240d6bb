/*
 * Carries a shot ball from contact to its own explosion. Contact pauses the chains and starts two
 * coroutines: one for the drift, one that waits through the timeline and calls the begin, end and
 * destroy steps in that order. The begin step fills parallel lists of targets, scales and rays,
 * and the end step pairs targets with scales by index. The pause flags set at contact stay up
 * until the last step clears them.
 */
#include "chain/Sphere_ColorBomb.h"

#include <fmt/format.h>

#include <algorithm>

#include "chain/GameState.h"
#include "chain/SpecialBalls.h"
#include "chain/SphereController.h"
#include "chain/Sphere_WinStreakPower.h"
#include "core/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "level/BallShooter.h"
#include "level/MainController.h"

using engine::Color;
using engine::Vector3;

// Channels are written as 0 to 255 and scaled to 0 to 1. A type without a case, WinStreak among
// them, is tinted white.
engine::Color Sphere_ColorBomb::TintOf(Type type) {
    auto rgb = [](float r, float g, float b) { return Color{r / 255, g / 255, b / 255, 1}; };
    switch (type) {
        case Type::Sphere1: return rgb(0, 255, 255);
        case Type::Sphere2: return rgb(0, 255, 0);
        case Type::Sphere3: return rgb(255, 0, 255);
        case Type::Sphere4: return rgb(255, 0, 0);
        case Type::Sphere5: return rgb(255, 235, 4);
        case Type::Sphere6: return rgb(255, 117, 191);
        case Type::Spinner: return rgb(223, 156, 63);
        case Type::Rescue: return rgb(251, 89, 111);
        case Type::Candy: return rgb(247, 121, 56);
        default: return Color::white();
    }
}

// Spreads the ray starts over the 0.539 s left once 0.35 s of RAYS_DURATION is set aside. Five
// targets would give 0.108 s and are capped at 0.09; ten give 0.054, so the last starts at about
// 0.485 s and, needing RAY_TIME, arrives near 0.735 s, before the rays end. A count of zero
// returns early, ahead of the division.
float Sphere_ColorBomb::RayDelay(int targets) {
    if (targets <= 0) return MAX_RAY_DELAY;
    return std::min((RAYS_DURATION - 0.35f) / static_cast<float>(targets), MAX_RAY_DELAY);
}

void Sphere_ColorBomb::SetColorToObjects(Type type) {
    const Color tint = TintOf(type);
    for (auto& r : colorObjects)
        if (engine::SpriteRenderer* s = r.get()) s->color = tint;
}

void Sphere_ColorBomb::HandleOnTriggerEnter(Sphere* target) {
    // Only the first contact counts, since a second would start another timeline. A null target
    // does not use up the flag.
    if (triggered_ || !target) return;
    triggered_ = true;
    other = target;
    // The rays begin 0.35 s later and the ball may be gone by then; this reference is what the
    // begin step checks.
    otherRef = target;
    GameState::EndFlying();
    SetColliderEnabled(false);
    StartCoroutine(Recoil());
    engine::Transform* self = transform();
    // The child order matters: the first child is hidden and the second, shown in its place, is
    // the one turned upright below.
    if (self->childCount() > 0) self->GetChild(0)->gameObject()->SetActive(false);
    if (self->childCount() > 1) self->GetChild(1)->gameObject()->SetActive(true);
    SetColorToObjects(target->type);
    if (self->childCount() > 1) {
        engine::Transform* impact = self->GetChild(1);
        const engine::Quaternion from = impact->localRotation();
        engine::Tweens::To(impact, 0.5f, [impact, from](float p) {
            impact->SetLocalRotation(engine::Quaternion::Slerp(from, engine::Quaternion::identity(), p));
        });
    }
    const Vector3 scale = self->localScale();
    // The ease must be linear because p * 0.8 is read as elapsed seconds. At p = 0.6875, 0.55 s
    // have passed, grow is 0.5 and the scale is 1.325 times the starting one.
    engine::Tweens::To(self, 0.8f, [self, scale](float p) {
        // 0.3 s still, then 0.5 s of growth to 1.65 times.
        const float grow = std::clamp((p * 0.8f - 0.3f) / 0.5f, 0.0f, 1.0f);
        self->SetLocalScale(scale * (1 + 0.65f * grow));
    })->SetEase(engine::Tween::Ease::Linear);
    if (MainController* main = MainController::instance.get()) {
        main->SpheresPausedByColorBomb = true;
        main->StopAllSpheres();
    }
    // SphereController::RecoverSpeedAfterSlowDown returns at once while this is set, so a chain
    // leaving the near-hole warning cannot regain speed during the impact.
    GameState::pauseByItem = true;
    SoundManager::PlaySound(Sounds::COLOR_BOMB_IMPACT);
    StartCoroutine(Impact());
}

engine::Routine Sphere_ColorBomb::Recoil() {
    // It drifts back along its flight as it settles.
    float t = 0;
    while (t < 0.8f) {
        activeFlyingSpeed = -3.5f * (1 - t / 0.8f);
        co_await engine::WaitForNextFrame{};
        t += engine::Time::deltaTime();
    }
    // The loop's last value is worked out before t reaches 0.8, so a little backward speed would
    // remain without this.
    activeFlyingSpeed = 0;
}

// Counted from contact, the steps fall at about 0.35 s, 1.24 s and 1.54 s. The last one must be
// reached, as it lifts the pause.
engine::Routine Sphere_ColorBomb::Impact() {
    // The impact's timeline: the rays begin, end, and the bomb goes.
    co_await engine::WaitForSeconds(RAYS_BEGIN_TIME);
    AnimEvent_RaysBegin();
    co_await engine::WaitForSeconds(RAYS_DURATION);
    AnimEvent_RaysEnd();
    co_await engine::WaitForSeconds(FINISH_AFTER_RAYS);
    AnimEvent_DestroyColorBomb();
}

std::vector<Sphere*> Sphere_ColorBomb::Targets(Sphere& touched) const {
    std::vector<Sphere*> out;
    MainController* main = MainController::instance.get();
    if (!main) return out;
    // Win-streak balls are matched by subtype, the rest by type together with the touched ball's
    // fairy flag.
    auto* power = dynamic_cast<Sphere_WinStreakPower*>(&touched);
    for (const auto& ref : main->spheresControllers) {
        SphereController* c = ref.get();
        if (!c) continue;
        std::vector<Sphere*> some = touched.type == Type::WinStreak && power
                                        ? c->GetAllSpheresOfSubType(static_cast<int>(power->subType))
                                        : c->GetAllSpheresOfType(touched.type, touched.isFairy);
        out.insert(out.end(), some.begin(), some.end());
    }
    // The touched ball itself, seen or not.
    if (std::find(out.begin(), out.end(), &touched) == out.end()) out.push_back(&touched);
    return out;
}

void Sphere_ColorBomb::AnimEvent_RaysBegin() {
    colorBombTriggered = true;
    Sphere* touched = otherRef.get();
    // With the touched ball gone the lists stay empty, yet the later steps still run and release
    // the chains.
    if (!touched) return;
    engine::Log::Info(fmt::format("[cb] other type: {}", static_cast<int>(touched->type)));
    std::vector<Sphere*> targets = Targets(*touched);
    // Shuffles from the back, swapping each slot with one at or before it, so the rays do not go
    // out in chain order.
    for (size_t i = targets.size(); i > 1; --i)
        std::swap(targets[i - 1], targets[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(i)))]);
    const float delay = RayDelay(static_cast<int>(targets.size()));
    engine::Log::Info(fmt::format("[cb] delay for each ray: {}", delay));
    const Color tint = TintOf(touched->type);
    const Vector3 from = Position() + Vector3{0, 0, -1};
    for (size_t i = 0; i < targets.size(); ++i) {
        engine::GameObject* rayObject = engine::GameObject::Create("Ray", transform());
        auto* ray = rayObject->AddComponent<engine::LineRenderer>();
        ray->startColor = tint;
        ray->endColor = Color{tint.r, tint.g, tint.b, 0.5f};
        ray->sortingOrder = 5;
        // Both ends start at the bomb, giving a ray of no length with the two points CastRay
        // requires.
        ray->SetPositions({from, from});
        lineRenderers.emplace_back(ray);
        allSpheresOfType.emplace_back(targets[i]);
        sphereDefaultScale.push_back(targets[i]->transform()->localScale());
        special_balls::PlayHaptic(special_balls::Haptic::RigidImpact);
        // Starts are staggered by index: at once, then after one delay, two delays and so on.
        StartCoroutine(CastRay(ray, targets[i], delay * static_cast<float>(i)));
    }
}

// The ray and the target are held as references and looked up again each frame, because either can
// vanish during a wait. The tip is aimed at the target's current position, so it follows a moving
// ball: halfway there at 0.125 s, and full length once t reaches RAY_TIME.
engine::Routine Sphere_ColorBomb::CastRay(engine::Ref<engine::LineRenderer> ray, engine::Ref<Sphere> target,
                                          float delay) {
    if (delay > 0) co_await engine::WaitForSeconds(delay);
    float t = 0;
    while (t < RAY_TIME) {
        co_await engine::WaitForNextFrame{};
        t += engine::Time::deltaTime();
        engine::LineRenderer* r = ray.get();
        Sphere* s = target.get();
        if (!r || r->positionCount() < 2) co_return;
        const Vector3 start = r->GetPosition(0);
        const Vector3 end = s ? s->Position() + Vector3{0, 0, -1} : r->GetPosition(1);
        r->SetPosition(1, start + (end - start) * std::min(t / RAY_TIME, 1.0f));
    }
}

void Sphere_ColorBomb::AnimEvent_RaysEnd() {
    DestroySpheresOfType(allSpheresOfType);
    SoundManager::PlaySound(Sounds::COLOR_BOMB_DESTROY);
    if (MainController* main = MainController::instance.get()) {
        main->CameraShake(2);
        std::vector<Sphere*> targets;
        for (const engine::Ref<Sphere>& s : allSpheresOfType) targets.push_back(s.get());
        // The whole list is passed on, including balls that only lost ice.
        main->FillDracaris(targets, 0);
    }
}

void Sphere_ColorBomb::DestroySpheresOfType(const std::vector<engine::Ref<Sphere>>& spheres) {
    // Draws each ray back to its start, so none is left pointing at a ball that is going.
    for (size_t i = 0; i < lineRenderers.size(); ++i)
        if (engine::LineRenderer* r = lineRenderers[i].get(); r && r->positionCount() >= 2)
            r->SetPosition(1, r->GetPosition(0));
    for (size_t i = 0; i < spheres.size(); ++i) {
        Sphere* s = spheres[i].get();
        // A ball already on its way out (fading) is not exploded again.
        if (!s || s->status == Status::Exploding || s->status == Status::Destroyed) continue;
        if (i < sphereDefaultScale.size()) s->transform()->SetLocalScale(sphereDefaultScale[i]);
        // An iced ball has its ice broken instead of exploding with the others.
        if (s->iceLayer > 0)
            s->BreakIce();
        else
            s->Explode();
    }
}

void Sphere_ColorBomb::AnimEvent_DestroyColorBomb() {
    Explode();
    if (BallShooter* cannon = BallShooter::instance.get()) cannon->UpdateBalls();
    MainController* main = MainController::instance.get();
    if (main) {
        // The chains are arranged while still stopped, before any of them is resumed.
        main->ArrangeAllSpheres(true);
        main->SpheresPausedByColorBomb = false;
        // A freeze or pause power still running keeps the chains stopped, although the bomb's own
        // flags are cleared either way.
        if (!main->FreezeTimeActive && !main->PowerOnBall_PauseActive) main->ResumeAllSpheres();
        engine::Log::Info(fmt::format("[time] resume spheres after the colour bomb, freeze time active: {}",
                                      main->FreezeTimeActive));
    }
    GameState::pauseByItem = false;
    colorBombTriggered = false;
    OnColorBombDestroyed.Invoke();
}
