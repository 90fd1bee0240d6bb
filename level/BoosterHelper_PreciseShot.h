#pragma once
// The precise-shot booster: a laser from the cannon along the aim that stops
// just short of the first rolling chain ball in its way, tinted by the loaded
// ball; while it is in play every shot flies faster (each new ball copies the
// flag on its first frame).
#include "chain/Sphere.h"
#include "engine/Event.h"
#include "engine/LineRenderer.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "level/BoosterHelperBase.h"

class BallShooter;
class BoosterHelper_Spinner;
class WinStreakGameplayController;

class BoosterHelper_PreciseShot : public BoosterHelperBase {
public:
    static constexpr float defaultLengthOfRay = 6.8f;
    static constexpr float RAY_GROW_TIME = 0.25f;
    static constexpr float RAY_REACH = 100;
    // Shots read it on their first frame; it is the booster's state for this level.
    static inline bool boosterActivated = false;

    engine::Ref<BallShooter> ballShooter;
    engine::Ref<engine::Transform> pointerTransform;  // the aim marker; it turns with the cannon
    engine::Ref<BoosterHelper_Spinner> spinnerHelper;
    WinStreakGameplayController* winStreakHelper = nullptr;
    engine::Ref<engine::LineRenderer> lineRenderer;
    bool canControlRays = false;
    engine::Vector3 destination;

    // The laser's colour for a loaded ball of `kind` (alpha 1).
    static engine::Color LaserColor(Sphere::Type kind);
    // Where the laser ends from `origin` towards `aim` when the first ball in the way (if
    // any, at `hitDistance`) is rolling; z is 0.
    static engine::Vector3 LaserEnd(engine::Vector3 origin, engine::Vector3 aim, float hitDistance);

    void Init(bool isActive) override;
    void OnShooterBallChanged(Sphere::Type kind);
    void DrawInitialRay();
    // From the cannon's appearance until the first ray has grown (input is held meanwhile).
    bool IsDrawingInitialRay() const { return drawingInitialRay_; }
    // Points the laser along the aim, shortened by the first rolling ball in its way.
    void UpdateLaser();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Vector3 Origin() const;
    engine::Routine InitialRay();
    engine::ScopedConnection dragonShow_;
    bool drawingInitialRay_ = false;
};
