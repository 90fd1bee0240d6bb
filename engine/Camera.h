#pragma once
// An orthographic camera looking down -z at the play plane. Screen points are
// pixels with the origin at the bottom left, as the input system reports them.
#include <cmath>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {

class Camera : public Behaviour {
public:
    Camera();
    ~Camera() override;

    // The camera tagged "MainCamera", else the first enabled one.
    static Camera* main();

    float orthographicSize = 5.0f;  // half the view's height in world units
    Color backgroundColor{0.1f, 0.12f, 0.18f, 1};
    int depth = 0;

    // Size of the screen this camera draws to, in pixels.
    static int pixelWidth();
    static int pixelHeight();
    static void SetScreenSize(int width, int height);
    float aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // 0..1 across the view.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    // True when a circle of `radius` around the point overlaps the view.
    bool IsVisible(Vector3 world, float radius = 0) const { return view().Contains(world, radius); }
    // The part of the play plane in view, worked out once for many visibility tests.
    struct View {
        Vector3 centre;
        float halfWidth = 0, halfHeight = 0;
        bool Contains(Vector3 world, float radius) const {
            return std::fabs(world.x - centre.x) <= halfWidth + radius &&
                   std::fabs(world.y - centre.y) <= halfHeight + radius;
        }
    };
    View view() const;

private:
    static inline int width_ = 720;
    static inline int height_ = 1280;
};

}  // namespace engine
