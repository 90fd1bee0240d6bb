/*
 * Wraps the seeker's TakeOff and Detonate in public calls, routes Destroy to the same detonation,
 * and overrides two hooks for effects.
 */
#pragma once
// The flying helicopter a helicopter power ball releases.
#include "chain/SeekerMovable.h"
#include "engine/SortingGroup.h"

class Sphere_HelicopterMovable : public SeekerMovable {
public:
    engine::Ref<engine::SortingGroup> sortingGroup;

    void Activate() { TakeOff(); }
    void DestroyHelicopter() { Detonate("Detonating"); }

protected:
    void Destroy() override { DestroyHelicopter(); }
    void OnTakeOff() override;
    void OnDetonate() override;
};
