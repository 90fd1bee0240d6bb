#pragma once
// A trigger volume on a scene object. Every collider is a trigger: the physics
// step reports when two of them begin to overlap, go on overlapping and part
// (engine/Physics.h). Shapes are axis-aligned in the world: the game's volumes
// are balls and upright boxes, so rotation is not taken into account.
#include <cstdint>
#include <optional>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// World-space box a collider fits in.
struct Bounds {
    Vector3 min, max;
    Vector3 center() const { return (min + max) * 0.5f; }
    // Without a branch per side: the physics step asks it of many neighbours, and which of them
    // meet is hard to predict.
    bool Intersects(const Bounds& o) const {
        return (min.x <= o.max.x) & (max.x >= o.min.x) & (min.y <= o.max.y) & (max.y >= o.min.y) &
               (min.z <= o.max.z) & (max.z >= o.min.z);
    }
};

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    // A switched-off collider takes part in nothing; its contacts end without an exit, and
    // those still overlapping when it is switched on again are reported as new.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);
    // Enabled, on an active object, and not being destroyed.
    bool IsLive() const;

    // Offset from the object's position, in its scaled space.
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 c);
    // Stay reports are sent only for pairs where one side asks for them: most pairs stay in
    // contact for long (every ball inside the play area), and few listen.
    bool reportStay() const { return reportStay_; }
    void SetReportStay(bool on);

    virtual Bounds WorldBounds() const = 0;
    // True when the two volumes overlap.
    bool Overlaps(const Collider& other) const;
    // Distance along a unit ray to where it enters the volume (0 from inside), or nothing.
    virtual std::optional<float> Raycast(Vector3 origin, Vector3 direction, float maxDistance) const = 0;
    // True when the point of the play plane lies within the volume seen from the camera (x and y).
    virtual bool ContainsPlanePoint(Vector2 p) const = 0;

    // Order of creation; the physics step orders its reports by it.
    uint32_t serial() const { return serial_; }
    bool IsSphere() const { return isSphere_; }
    Vector3 WorldCenter() const;

protected:
    bool isSphere_ = false;

private:
    // The inputs the physics step keeps between steps go through setters, which tell it of the
    // change (Physics::CollidersChanged).
    Vector3 center_;
    uint32_t serial_;
    bool enabled_ = true;
    bool reportStay_ = false;
};

class SphereCollider : public Collider {
public:
    SphereCollider() { isSphere_ = true; }
    float radius() const { return radius_; }
    void SetRadius(float r);

    float WorldRadius() const;
    Bounds WorldBounds() const override;
    std::optional<float> Raycast(Vector3 origin, Vector3 direction, float maxDistance) const override;
    bool ContainsPlanePoint(Vector2 p) const override;

private:
    float radius_ = 0.5f;
};

class BoxCollider : public Collider {
public:
    Vector3 size() const { return size_; }
    void SetSize(Vector3 s);

    Bounds WorldBounds() const override;
    std::optional<float> Raycast(Vector3 origin, Vector3 direction, float maxDistance) const override;
    bool ContainsPlanePoint(Vector2 p) const override;

private:
    Vector3 size_ = Vector3::one();
};

}  // namespace engine
