#pragma once
// A spinner: once activated its runner leaves the ball and runs back along the
// chain's path to the start, destroying what it touches; the ball goes when the
// runner arrives.
#include "chain/Sphere.h"
#include "engine/Collider.h"
#include "engine/TrailRenderer.h"
#include "engine/Tween.h"

class BoosterHelper_Spinner;

class Sphere_Spinner : public Sphere {
public:
    static constexpr float RUN_SPEED = 7;

    engine::Ref<engine::Collider> basicCollider;
    // The runner: the spinner's look and its activation collider, a child of the ball.
    engine::Ref<engine::Collider> activationCollider;
    engine::Ref<engine::TrailRenderer> trailRenderer;
    std::shared_ptr<engine::Tween> spinnerPathNew;
    BoosterHelper_Spinner* boosterHelper = nullptr;
    bool isActivated = false;
    bool isCreated = true;
    bool IsDestroyed = false;

    bool IsActivated() const override { return isActivated; }
    bool IsCreated() const override { return isCreated; }
    void AssingReference(BoosterHelper_Spinner* helper) { boosterHelper = helper; }
    void ActivateSpinner() override;
    // The runner has reached the end of its path.
    void OnCompletePath();
    void UpdateRotation(float rollSpeed) override;
    void OnDestroy() override;
};
