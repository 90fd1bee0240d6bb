#pragma once
// Trigger contacts and ray casts over every live collider.
//
// The physics phase of a frame (phase 3, after input and before the pending
// Starts) runs only while scaled time advances. It finds the pairs of live
// colliders that overlap and tells every enabled behaviour on both objects:
// OnTriggerEnter for a pair that did not overlap at the last step,
// OnTriggerStay for one that still does (when either collider asks for stays),
// OnTriggerExit for one that has parted.
// Reports go out in the order of the colliders' creation; a pair whose side
// was switched off or destroyed by an earlier report of the same step is not
// told. The search is near linear: colliders no larger than a grid cell are
// compared only with the neighbours a uniform grid over the play plane found
// them at, and found again only once they have moved or grown by a good part
// of a cell.
//
// The physics layer also lets pointer presses reach colliders: the event
// system asks it for the scene objects under a point of the play plane.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Collider;
class GameObject;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    float distance = 0;
};

class Physics {
public:
    static constexpr int AllLayers = ~0;
    // Objects on this layer are not found by pointer presses (volumes that enclose the board).
    static constexpr int IgnoreRaycastLayer = 2;
    // Side of a grid cell in world units: about the size of the game's balls.
    static inline float cellSize = 0.5f;

    // The nearest live collider on a layer of `layerMask` that the ray meets within `maxDistance`.
    static std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                             int layerMask = AllLayers);
    // Objects whose colliders hold a point of the play plane, nearest the viewer (smallest z) first;
    // none on the ignore-raycast layer.
    static std::vector<GameObject*> ObjectsAtPlanePoint(Vector3 worldPoint);

    // Joins the current world's frame (done by every collider; tests may call it directly).
    static void EnsureSystem();
    // One physics step now (the frame's physics phase calls it).
    static void Simulate();
    // Overlapping pairs found at the last step.
    static size_t ContactCount();

    // The step keeps its list of live colliders, with what it reads of each but the place and
    // scale of its object, from one step to the next, and gathers it again only when this has
    // been called since. Called by everything that decides whether a collider takes part or
    // what it measures: a collider made or destroyed, switched on or off, its centre, radius,
    // size or stay flag written; an object or component marked for destruction; an object's
    // activeInHierarchy changed (SetActive, SetParent).
    static void CollidersChanged() { ++collidersVersion_; }

private:
    static inline uint64_t collidersVersion_ = 0;
};

}  // namespace engine
