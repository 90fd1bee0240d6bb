/*
 * Draws a two-point laser from the cannon along the current aim, and holds player input while that
 * laser first grows. Init switches the booster on or turns its object off. The cannon's dragon
 * event then starts a short growing animation, after which Update re-aims the line whenever input
 * is open. The static active flag gates the tint, the animation and the aiming, so it has to be
 * set before any of them can take effect.
 */
#include "level/BoosterHelper_PreciseShot.h"

#include <algorithm>

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "level/BallShooter.h"
#include "level/BoosterHelper_Spinner.h"
#include "level/FooterBooster.h"
#include "level/InputControlsHandler.h"
#include "progression/WinStreakGameplayController.h"

using engine::Vector3;
using Type = Sphere::Type;

namespace {

constexpr float TOWARDS_CAMERA = 0.05f;
constexpr float HIT_SHORTENING = 0.9f;
constexpr float OVERSHOOT = 1.05f;

engine::Color Rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1};
}

}  // namespace

engine::Color BoosterHelper_PreciseShot::LaserColor(Type kind) {
    switch (kind) {
        case Type::Sphere1: return Rgb(0, 255, 255);
        case Type::Sphere2: return Rgb(0, 255, 0);
        case Type::Sphere3: return Rgb(255, 0, 255);
        case Type::Sphere4: return Rgb(255, 0, 0);
        case Type::Sphere5: return Rgb(255, 235, 4);
        case Type::Sphere6: return Rgb(255, 117, 191);
        case Type::Bomb:
        case Type::ColorBomb: return Rgb(222, 200, 132);
        case Type::Dracaris: return Rgb(255, 180, 22);
        default: return engine::Color::white();
    }
}

// The two factors combine: a ball 4 units away gives 4 * 0.9 * 1.05 = 3.78, so the line ends
// before the ball's centre. A distance of 0 means nothing to stop at and gives 6.8 * 1.05 = 7.14.
Vector3 BoosterHelper_PreciseShot::LaserEnd(Vector3 origin, Vector3 aim, float hitDistance) {
    const float length = hitDistance > 0 ? HIT_SHORTENING * hitDistance : defaultLengthOfRay;
    Vector3 end = origin + (aim - origin).Normalized() * (length * OVERSHOOT);
    end.z = 0;
    return end;
}

void BoosterHelper_PreciseShot::Awake() {
    // The flag is static and outlives this object, so it is cleared here and again in OnDestroy to
    // keep one level's booster out of the next.
    boosterActivated = false;
    lineRenderer = gameObject()->GetComponent<engine::LineRenderer>();
    // Later code writes points 0 and 1, so the line needs both from the start.
    if (engine::LineRenderer* line = lineRenderer.get()) line->SetPositionCount(2);
    if (BallShooter* cannon = ballShooter.get()) cannon->AssignPreciseShotReference(this);
}

void BoosterHelper_PreciseShot::OnEnable() {
    dragonShow_ = BallShooter::OnDragonShow.Connect(this, [this] { DrawInitialRay(); });
}

void BoosterHelper_PreciseShot::OnDisable() {
    dragonShow_.Disconnect();
    drawingInitialRay_ = false;  // its routine dies with the object
}

void BoosterHelper_PreciseShot::OnDestroy() {
    boosterActivated = false;
}

void BoosterHelper_PreciseShot::Init(bool isActive) {
    boosterActivated = isActive;
    if (isActive) {
        if (BallShooter* cannon = ballShooter.get()) {
            cannon->PreciseShotActivated();
            // The cannon may already hold a ball, so its colour is applied now rather than at the
            // next change. This works only because the flag was set above.
            if (const Sphere* loaded = cannon->slots[0].sphere.get()) OnShooterBallChanged(loaded->type);
        }
    } else {
        gameObject()->SetActive(false);
    }
}

void BoosterHelper_PreciseShot::OnShooterBallChanged(Type kind) {
    if (!boosterActivated) return;
    engine::LineRenderer* line = lineRenderer.get();
    if (!line) return;
    const engine::Color c = LaserColor(kind);
    line->startColor = {c.r, c.g, c.b, 0.6f};
    line->endColor = {c.r, c.g, c.b, 0.3f};
}

Vector3 BoosterHelper_PreciseShot::Origin() const {
    const BallShooter* cannon = ballShooter.get();
    const Vector3 at = cannon ? cannon->transform()->position() : transform()->position();
    return at - Vector3::forward() * TOWARDS_CAMERA;
}

void BoosterHelper_PreciseShot::DrawInitialRay() {
    if (!boosterActivated) return;
    // Set before the routine starts, so IsDrawingInitialRay is already true during the routine's
    // opening wait.
    drawingInitialRay_ = true;
    StartCoroutine(InitialRay());
}

engine::Routine BoosterHelper_PreciseShot::InitialRay() {
    co_await engine::WaitForSeconds(RAY_GROW_TIME);
    const Vector3 start = Origin();
    const Vector3 end = start + Vector3::up() * defaultLengthOfRay;
    if (engine::Transform* marker = pointerTransform.get()) marker->SetPosition(end);
    engine::LineRenderer* line = lineRenderer.get();
    if (line) {
        // Both points start at the cannon, giving a line of zero length that the loop stretches
        // upwards.
        line->SetPosition(0, start);
        line->SetPosition(1, start);
    }
    float t = 0;
    while (t < 1) {
        // Repeated every frame, so input opened elsewhere during the growth is closed again.
        InputControlsHandler::allowInteraction = false;
        t += engine::Time::deltaTime() / RAY_GROW_TIME;
        // The renderer is fetched again after each wait because it may have gone meanwhile. With
        // frames of 0.1 s, t runs 0.4, 0.8, 1.2, and the clamp keeps the last step from passing
        // the end.
        if ((line = lineRenderer.get())) line->SetPosition(1, start + (end - start) * std::min(t, 1.0f));
        co_await engine::WaitForNextFrame{};
    }
    if ((line = lineRenderer.get())) line->SetPosition(1, end);
    drawingInitialRay_ = false;
    // Spinners still being placed open input themselves when done.
    const BoosterHelper_Spinner* spinner = spinnerHelper.get();
    const bool spinners = spinner && BoosterHelper_Spinner::BoosterActive && spinner->IsPlacing();
    const bool winStreak = winStreakHelper && winStreakHelper->WinStreakExistsOnLevel();
    if (!spinners && !winStreak) InputControlsHandler::allowInteraction = true;
}

void BoosterHelper_PreciseShot::Update() {
    canControlRays = boosterActivated && InputControlsHandler::allowInteraction;
    // Play paused for aiming a footer power-up stops the physics steps: follow the aim every
    // frame then; otherwise on every step, which runs only while game time moves.
    if (canControlRays && (FooterBooster::gameplayPausedByPowerUp || engine::Time::timeScale() > 0)) UpdateLaser();
}

void BoosterHelper_PreciseShot::UpdateLaser() {
    const Vector3 origin = Origin();
    const engine::Transform* marker = pointerTransform.get();
    if (!marker) return;
    // The marker's depth is dropped so that the aim lies in the z = 0 plane.
    const Vector3 aim{marker->position().x, marker->position().y, 0};
    Vector3 dir = aim - origin;
    // With the marker on the origin there is no direction to normalise, so the line keeps its
    // previous points.
    if (dir.SqrMagnitude() < 1e-8f) return;
    dir = dir.Normalized();
    float hitDistance = 0;
    const int notVolumes = engine::Physics::AllLayers & ~(1 << engine::Physics::IgnoreRaycastLayer) &
                           ~(1 << BallShooter::CANNON_LAYER);
    if (auto hit = engine::Physics::Raycast(origin, dir, RAY_REACH, notVolumes)) {
        engine::GameObject* go = hit->collider->gameObject();
        const Sphere* ball = go->CompareTag("Sphere") ? go->GetComponent<Sphere>() : nullptr;
        // Anything else that is hit leaves the distance at 0, which LaserEnd treats as a
        // full-length ray. The distance is taken to the ball's centre, not to the point of
        // contact.
        if (ball && ball->status == Sphere::Status::Moving)
            hitDistance = Vector3::Distance(origin, ball->transform()->position());
    }
    destination = LaserEnd(origin, aim, hitDistance);
    if (engine::LineRenderer* line = lineRenderer.get()) {
        line->SetPosition(0, origin);
        line->SetPosition(1, destination);
    }
}
