/*
 * Converts points between world, viewport and screen space, and picks the main camera from a
 * registry that constructors and destructors maintain. The conversions share one linear mapping:
 * the view reaches orthographicSize above and below the camera, and that times the aspect ratio to
 * either side. The screen size is static, so one SetScreenSize call changes the results of every
 * camera.
 */
#include "engine/Camera.h"

#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/InstanceList.h"
#include "engine/World.h"

namespace engine {

namespace {
// Every camera, oldest first: finding the main one never walks the scene.
std::vector<Camera*>& Registry() {
    return InstanceList<Camera>::All();
}
}  // namespace

Camera::Camera() {
    frameCallbacks_ = false;
    Registry().push_back(this);
}
Camera::~Camera() {
    std::erase(Registry(), this);
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* cam : Registry()) {
        // A camera stays registered until its destructor runs, so one already waiting to be
        // destroyed must be passed over here.
        if (cam->IsDestroyPending() || cam->gameObject()->IsDestroyPending() || !cam->isActiveAndEnabled())
            continue;
        if (cam->gameObject()->CompareTag("MainCamera")) return cam;
        if (!first) first = cam;
    }
    return first;
}

int Camera::pixelWidth() {
    return width_;
}
int Camera::pixelHeight() {
    return height_;
}
void Camera::SetScreenSize(int width, int height) {
    // At least 1 each way: aspect() and ScreenToWorldPoint divide by these.
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 c = transform()->position();
    // With size 5 on 720 x 1280, halfW is 2.8125: a point that far right of the camera gives x =
    // 1, the camera's own position 0.5.
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    return {(world.x - c.x + halfW) / (2 * halfW), (world.y - c.y + halfH) / (2 * halfH), world.z - c.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 v = WorldToViewportPoint(world);
    return {v.x * width_, v.y * height_, v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector3 c = transform()->position();
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    // Undoes WorldToScreenPoint: pixel 360 of 720 gives c.x - halfW + halfW, the camera's own x.
    return {c.x - halfW + screen.x / width_ * 2 * halfW, c.y - halfH + screen.y / height_ * 2 * halfH,
            c.z + screen.z};
}

Camera::View Camera::view() const {
    return {transform()->position(), orthographicSize * aspect(), orthographicSize};
}

}  // namespace engine
