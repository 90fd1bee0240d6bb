/*
 * Steers one seeker from pick to impact. Activate claims a ball and starts Rise, which hands over
 * to FirstLeg; later retargets go through PickAgain and MidAirLeg, and Arrive settles what happens
 * at the end of a leg. The candidate pool is static but refilled by each pick, while
 * markedAsTarget keeps two seekers off the same ball. As long as targetFound is set, UpdateTarget
 * replaces a lost target. AssignReference must come before Activate, since Rise ends at once
 * without a movable.
 */
#include "chain/NavigableSphereController.h"

#include <algorithm>

#include "chain/SphereController.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "level/MainController.h"

using engine::Vector3;
using Type = Sphere::Type;
using TargetType = NavigableSphereController::NavigableTargetType;

void NavigableSphereController::ResetStatics() {
    numberOfActiveNavigables = 0;
    allPossibleTargets.clear();
    allPossibleTargets.shrink_to_fit();
}

void NavigableSphereController::Awake() {
    // GetTarget tries the kinds in this order and stops at the first that yields a ball, so this
    // order is the priority, not the numbers of the enum. RANDOM stands last because it accepts
    // nearly any ball and would starve the kinds after it.
    targetTypes = {TargetType::MISSION, TargetType::CANDY,         TargetType::GRASS,
                   TargetType::FAIRY,   TargetType::SPINNER,       TargetType::ICE,
                   TargetType::POWER_ON_BALL, TargetType::WIN_STREAK_POWER, TargetType::HIDDEN,
                   TargetType::RANDOM};
}

void NavigableSphereController::AssignReference(engine::Transform* movable, Sphere* sphere) {
    movableObject = movable;
    thisSphere = sphere;
}

float NavigableSphereController::MovingTime(float distance) {
    // The clamp band is narrow: a distance of 2 gives 0.7 and is raised to 0.85, a distance of 3
    // gives 1.05 and is cut to 0.9. Flights thus take nearly the same time, and a farther target
    // means a faster seeker.
    return std::clamp(distance * movingDurationFactor, minDuration, maxDuration);
}

bool NavigableSphereController::Alive(const Sphere* s) const {
    return s && s->status != Sphere::Status::Exploding && s->status != Sphere::Status::Destroyed;
}

// --- picking -----------------------------------------------------------------

bool NavigableSphereController::DistanceCondition(const Sphere& sphere) {
    const auto& wp = sphere.Waypoints();
    if (wp.empty()) return false;
    return Vector3::Distance(sphere.Position(), wp[0]) > MIN_DISTANCE_FROM_START;
}

bool NavigableSphereController::CheckCondition(const std::vector<Sphere*>& spheres,
                                               const std::function<bool(const Sphere&)>& condition) {
    std::vector<Sphere*> passed;
    for (Sphere* s : spheres)
        if (!s->markedAsTarget && DistanceCondition(*s) && condition(*s)) passed.push_back(s);
    if (passed.empty()) return false;
    CheckAndAddToAllPossibleTargets(passed);
    return true;
}

void NavigableSphereController::CheckAndAddToAllPossibleTargets(const std::vector<Sphere*>& spheres) {
    for (Sphere* s : spheres)
        if (std::find(allPossibleTargets.begin(), allPossibleTargets.end(), s) == allPossibleTargets.end())
            allPossibleTargets.push_back(s);
}

bool NavigableSphereController::CheckIndividualTargetType(NavigableTargetType kind,
                                                          const std::vector<Sphere*>& allSpheres) {
    const Sphere* own = thisSphere.get();
    switch (kind) {
        case TargetType::MISSION: {
            // Calling an empty std::function throws, so an unset tracker is read as no mission
            // kinds and the next kind gets its turn.
            const std::vector<Type> kinds = missionSphereTypes ? missionSphereTypes() : std::vector<Type>{};
            if (kinds.empty()) return false;
            return CheckCondition(allSpheres, [&](const Sphere& s) {
                return s.type != Type::Egg && !s.isFairy && std::find(kinds.begin(), kinds.end(), s.type) != kinds.end();
            });
        }
        case TargetType::CANDY:
            return CheckCondition(allSpheres, [](const Sphere& s) { return s.type == Type::Candy; });
        case TargetType::GRASS:
            return CheckCondition(allSpheres, [](const Sphere& s) { return s.type == Type::Grass; });
        case TargetType::FAIRY:
            return CheckCondition(allSpheres, [](const Sphere& s) { return s.isFairy; });
        case TargetType::SPINNER:
            return CheckCondition(allSpheres,
                                  [](const Sphere& s) { return s.type == Type::Spinner && !s.IsActivated(); });
        case TargetType::ICE:
            return CheckCondition(allSpheres, [](const Sphere& s) { return s.iceLayer > 0; });
        case TargetType::POWER_ON_BALL:
            return CheckCondition(allSpheres, [](const Sphere& s) { return static_cast<bool>(s.activePowerOnBallObj); });
        case TargetType::WIN_STREAK_POWER:
            return CheckCondition(allSpheres,
                                  [own](const Sphere& s) { return s.type == Type::WinStreak && &s != own; });
        case TargetType::HIDDEN:
            return CheckCondition(allSpheres, [](const Sphere& s) { return s.type == Type::Hidden; });
        case TargetType::RANDOM: {
            auto any = [](const Sphere& s) {
                return s.type != Type::Spinner && s.type != Type::Egg && s.type != Type::Pusher;
            };
            auto early = [&any](const Sphere& s) {
                return any(s) && s.transform()->GetSiblingIndex() <= RANDOM_PREFERRED_CHILD_INDEX;
            };
            // The wider search runs only when no ball with a sibling index up to 10 passed, so
            // late balls do not mix into the pool with early ones.
            return CheckCondition(allSpheres, early) || CheckCondition(allSpheres, any);
        }
    }
    return false;
}

bool NavigableSphereController::GetTarget(Sphere*& outTarget) {
    allPossibleTargets.clear();
    std::vector<Sphere*> all;
    if (MainController* main = MainController::instance.get())
        for (const auto& ref : main->spheresControllers)
            if (SphereController* c = ref.get())
                for (Sphere* s : c->spheres)
                    if (s->status != Sphere::Status::Exploding && s->status != Sphere::Status::Destroyed)
                        all.push_back(s);
    for (TargetType kind : targetTypes)
        if (CheckIndividualTargetType(kind, all)) {
            currentTargetType = kind;
            break;
        }
    outTarget = nullptr;
    target.reset();
    if (allPossibleTargets.empty()) return false;
    // The result indexes the pool directly, so this counts on Range leaving out its upper bound:
    // three candidates must give 0, 1 or 2.
    const int i = engine::Random::Range(0, static_cast<int>(allPossibleTargets.size()));
    outTarget = allPossibleTargets[static_cast<size_t>(i)];
    outTarget->markedAsTarget = true;
    allPossibleTargets.erase(allPossibleTargets.begin() + i);
    target = outTarget;
    return true;
}

// --- flight ------------------------------------------------------------------

bool NavigableSphereController::Activate(Action onTargetNotFound) {
    Sphere* picked = nullptr;
    targetFound = GetTarget(picked);
    if (!targetFound) {
        if (onTargetNotFound) onTargetNotFound();
        return false;
    }
    StartCoroutine(Rise(std::move(onTargetNotFound)));
    return true;
}

engine::Routine NavigableSphereController::Rise(Action onTargetNotFound) {
    engine::Transform* m = movableObject.get();
    if (!m) co_return;
    // Worked out before the rise, so the shrink below is timed from the ground distance; FirstLeg
    // measures its own duration from the top. A target that has gone counts as distance 0 and
    // gives 0.85.
    const float movingTime = MovingTime(Vector3::Distance(m->position(), target ? target->Position() : m->position()));
    const Vector3 from = m->position();
    const Vector3 to = from + Vector3{0, 0.2f, -2};
    const Vector3 scale = m->localScale();
    engine::Tweens::To(m, ascendingDuration, [m, from, to](float p) { m->SetPosition(from + (to - from) * p); })
        ->SetEase(engine::Tween::Ease::OutQuad);
    // The object swells to 1.23 times its size during the rise and is back at exactly 1 (1.23 -
    // 0.23) when the shrink ends.
    engine::Tweens::To(m, ascendingDuration, [m, scale](float p) { m->SetLocalScale(scale * (1 + 0.23f * p)); })
        ->SetEase(engine::Tween::Ease::InOutQuad)
        .OnComplete([m, scale, movingTime] {
            engine::Tweens::To(m, movingTime, [m, scale](float p) { m->SetLocalScale(scale * (1.23f - 0.23f * p)); })
                ->SetEase(engine::Tween::Ease::InQuint);
        });
    co_await engine::WaitForSeconds(ascendingDuration);
    if (target) {
        MoveToTarget(std::move(onTargetNotFound), false);
    } else {
        PickAgain(onTargetNotFound);
    }
}

// Both routines take the callback by value: it then lives in the coroutine frame, where a
// reference could dangle after the first suspension.
void NavigableSphereController::MoveToTarget(Action onTargetNotFound, bool midAir) {
    if (midAir)
        StartCoroutine(MidAirLeg(std::move(onTargetNotFound)));
    else
        StartCoroutine(FirstLeg(std::move(onTargetNotFound)));
}

engine::Routine NavigableSphereController::FirstLeg(Action onTargetNotFound) {
    engine::Transform* m = movableObject.get();
    Sphere* t = target.get();
    if (!m || !t) co_return;
    const Vector3 start = m->position();
    const Vector3 end0 = t->Position();
    const float distance = Vector3::Distance(start, end0);
    const float a = std::clamp(distance, 0.15f, 1.25f);
    // The middle point of a quadratic Bezier, shifted sideways toward the target and upward. From
    // (0, 0) to (3, 4) the distance is 5, a is 1.25 and control is (1.25, 0.5); halfway, at u 0.5,
    // the seeker is at (1.375, 1.25).
    const Vector3 control{start.x + (start.x < end0.x ? a : -a), start.y + (start.y < end0.y ? 0.5f : 1.5f), start.z};
    const float duration = MovingTime(distance);
    float elapsed = 0;
    while (elapsed < duration) {
        co_await engine::WaitForNextFrame{};
        Sphere* now = target.get();
        // The target is gone: the per-frame check picks another.
        if (!now || !movableObject) co_return;
        elapsed += engine::Time::deltaTime();
        const float u = std::min(elapsed / duration, 1.0f);
        // The end is read anew each frame while the duration stays fixed, so the curve bends with
        // the moving ball and still lands on it at u 1.
        const Vector3 end = now->Position();
        const Vector3 p = start * ((1 - u) * (1 - u)) + control * (2 * u * (1 - u)) + end * (u * u);
        movableObject->SetPosition(p);
    }
    // Disarms UpdateTarget before Arrive: the hit itself can make the target explode, which would
    // look like a lost target.
    targetFound = false;
    Arrive(onTargetNotFound);
}

engine::Routine NavigableSphereController::MidAirLeg(Action onTargetNotFound) {
    engine::Transform* m = movableObject.get();
    Sphere* t = target.get();
    if (!m || !t) {
        PickAgain(onTargetNotFound);
        co_return;
    }
    const Vector3 start = m->position();
    const float duration = MovingTime(Vector3::Distance(start, t->Position()));
    Vector3 last = t->Position();
    float elapsed = 0;
    while (elapsed < duration) {
        co_await engine::WaitForNextFrame{};
        if (!movableObject) co_return;
        // When the ball goes, the flight keeps on to its last known place and Arrive chooses what
        // follows, unless UpdateTarget stops the leg first.
        if (Sphere* now = target.get()) last = now->Position();
        elapsed += engine::Time::deltaTime();
        const float u = engine::Tween::Evaluate(engine::Tween::Ease::InOutQuad, elapsed / duration);
        movableObject->SetPosition(start + (last + Vector3{0, 0, -2} - start) * u);
    }
    Arrive(onTargetNotFound);
}

void NavigableSphereController::Arrive(const Action& onTargetNotFound) {
    // The order of the cases matters: a spinner already set off may still count as alive, so it
    // must be turned away before the Alive test would hit it.
    Sphere* t = target.get();
    if (currentTargetType == TargetType::SPINNER && t && t->IsActivated()) {
        PickAgain(onTargetNotFound);
        return;
    }
    if (Alive(t)) {
        targetFound = false;
        ExplodeTarget(t);
        // The callback also ends a successful flight, despite its name: the owner detonates the
        // seeker here just as when nothing was found.
        if (onTargetNotFound) onTargetNotFound();
        return;
    }
    // A spinner target already on its way out: the seeker detonates rather than hang in the air
    // (it would keep the chain's gates relaxed for the rest of the level).
    if (currentTargetType == TargetType::SPINNER && t) {
        targetFound = false;
        if (onTargetNotFound) onTargetNotFound();
        return;
    }
    PickAgain(onTargetNotFound);
}

// GetTarget also stores the ball in target, which is what the new leg reads; next only tells
// success to the call. Retries run out because each pick marks a ball that later picks skip.
void NavigableSphereController::PickAgain(const Action& onTargetNotFound) {
    Sphere* next = nullptr;
    if (GetTarget(next))
        MoveToTarget(onTargetNotFound, true);
    else if (onTargetNotFound)
        onTargetNotFound();
}

void NavigableSphereController::UpdateTarget(Action onTargetNotFound) {
    if (!targetFound) return;
    Sphere* t = target.get();
    if (t && t->status != Sphere::Status::Exploding) return;
    // The old leg must stop before PickAgain starts the next, or two routines would set the same
    // position each frame.
    StopAllCoroutines();
    PickAgain(onTargetNotFound);
}

void NavigableSphereController::ExplodeTarget(Sphere* sphere) {
    if (!sphere) return;
    // An iced ball spends the hit on BreakIce and is not exploded by this call.
    if (sphere->iceLayer > 0)
        sphere->BreakIce();
    else
        sphere->Explode();
}
