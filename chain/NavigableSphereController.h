#pragma once
// A seeker's brain and wings: it picks a target ball by a fixed order of
// preferences, rises, follows the ball on a curve (or flies straight at a new
// one when the first is gone) and hits it.
#include <functional>
#include <vector>

#include "chain/Sphere.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class NavigableSphereController : public engine::Behaviour {
public:
    enum class NavigableTargetType {
        MISSION = 0,
        FAIRY = 1,
        SPINNER = 2,
        POWER_ON_BALL = 3,
        WIN_STREAK_POWER = 4,
        RANDOM = 5,
        HIDDEN = 6,
        ICE = 7,
        GRASS = 8,
        CANDY = 9,
    };
    using Action = std::function<void()>;

    static constexpr float ascendingDuration = 0.35f;
    static constexpr float movingDurationFactor = 0.35f;
    static constexpr float minDuration = 0.85f;
    static constexpr float maxDuration = 0.9f;
    // Balls this near their path's start (straight line) are never picked.
    static constexpr float MIN_DISTANCE_FROM_START = 0.94f;
    // RANDOM prefers balls among the first children of their chain's object.
    static constexpr int RANDOM_PREFERRED_CHILD_INDEX = 10;

    // Seekers in the air; while any fly, insertion and matching relax their gates.
    static inline int numberOfActiveNavigables = 0;
    static inline std::vector<Sphere*> allPossibleTargets;
    // The kinds the level's goals collect (the goal tracker answers); none when it is not set.
    static inline std::function<std::vector<Sphere::Type>()> missionSphereTypes;
    // Level end: nothing flies any more.
    static void ResetStatics();

    engine::Ref<Sphere> thisSphere;
    engine::Ref<engine::Transform> movableObject;
    engine::Ref<Sphere> target;
    bool targetFound = false;
    std::vector<NavigableTargetType> targetTypes;
    NavigableTargetType currentTargetType = NavigableTargetType::RANDOM;

    void Awake() override;
    void AssignReference(engine::Transform* movable, Sphere* sphere);
    bool Activate(Action onTargetNotFound);
    void UpdateTarget(Action onTargetNotFound);
    bool GetTarget(Sphere*& outTarget);
    bool CheckIndividualTargetType(NavigableTargetType type, const std::vector<Sphere*>& allSpheres);
    bool CheckCondition(const std::vector<Sphere*>& spheres, const std::function<bool(const Sphere&)>& condition);
    void CheckAndAddToAllPossibleTargets(const std::vector<Sphere*>& spheres);
    static bool DistanceCondition(const Sphere& sphere);
    void MoveToTarget(Action onTargetNotFound, bool midAir);
    static void ExplodeTarget(Sphere* sphere);
    // The flight time to a point this far away.
    static float MovingTime(float distance);

private:
    engine::Routine Rise(Action onTargetNotFound);
    engine::Routine FirstLeg(Action onTargetNotFound);
    engine::Routine MidAirLeg(Action onTargetNotFound);
    void Arrive(const Action& onTargetNotFound);
    void PickAgain(const Action& onTargetNotFound);
    bool Alive(const Sphere* s) const;
};
