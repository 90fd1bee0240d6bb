/*
 * Scrolls by translating the content's transform and comparing the world rectangles of content and
 * view. Drags arrive in OnDrag and inertia runs in LateUpdate; both end in MoveContent, which
 * applies the axis switches, the bounds and the notification. The two share velocity: dragging
 * estimates it and LateUpdate uses it up.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// The offset that brings [cMin, cMin + cSize] back in bounds of [vMin, vMin + vSize]:
// a larger content must cover the view, a smaller one must stay inside it.
float BoundsOffset(float cMin, float cSize, float vMin, float vSize) {
    if (cSize <= vSize) {
        if (cMin < vMin) return vMin - cMin;
        if (cMin + cSize > vMin + vSize) return vMin + vSize - (cMin + cSize);
        return 0;
    }
    // With a view from 0 to 100 and content 300 wide, a left edge at 20 returns -20, and one at
    // -250 (right edge 50) returns 50.
    if (cMin > vMin) return vMin - cMin;
    if (cMin + cSize < vMin + vSize) return vMin + vSize - (cMin + cSize);
    return 0;
}
float Normalized(float cMin, float cSize, float vMin, float vSize) {
    if (cSize <= vSize) return 0;
    // Content 300 wide in a view of 100, starting 50 before the view does, gives 50 / 200 = 0.25.
    return Mathf::Clamp01((vMin - cMin) / (cSize - vSize));
}
}  // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.get()) return v;
    return GetComponent<RectTransform>();
}

Vector2 ScrollRect::normalizedPosition() const {
    RectTransform* c = content.get();
    RectTransform* v = View();
    if (!c || !v) return {};
    Rect cr = c->WorldRect(), vr = v->WorldRect();
    return {Normalized(cr.x, cr.width, vr.x, vr.width), Normalized(cr.y, cr.height, vr.y, vr.height)};
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    RectTransform* c = content.get();
    RectTransform* v = View();
    if (!c || !v) return;
    Rect cr = c->WorldRect(), vr = v->WorldRect();
    Vector2 delta;
    // The inverse of Normalized; an axis whose content fits in the view is left where it is.
    if (cr.width > vr.width) delta.x = vr.x - Mathf::Clamp01(p.x) * (cr.width - vr.width) - cr.x;
    if (cr.height > vr.height) delta.y = vr.y - Mathf::Clamp01(p.y) * (cr.height - vr.height) - cr.y;
    c->transform()->Translate(Vector3(delta));
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::MoveContent(Vector2 delta) {
    RectTransform* c = content.get();
    RectTransform* v = View();
    if (!c || !v) return;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    c->transform()->Translate(Vector3(delta));
    if (movementType == MovementType::Clamped) {
        Rect cr = c->WorldRect(), vr = v->WorldRect();
        Vector2 fix{horizontal ? BoundsOffset(cr.x, cr.width, vr.x, vr.width) : 0,
                    vertical ? BoundsOffset(cr.y, cr.height, vr.y, vr.height) : 0};
        // Hitting a bound ends the inertia on that axis alone.
        if (fix.x != 0) velocity.x = 0;
        if (fix.y != 0) velocity.y = 0;
        c->transform()->Translate(Vector3(fix));
    }
    if (delta != Vector2{}) onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {
    dragging_ = true;
    velocity = {};
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    MoveContent(e.delta);
    float dt = Time::unscaledDeltaTime();
    // Averages the last speed with the newest, which smooths uneven frames; a dt of zero would
    // divide by zero.
    if (dt > 0) velocity = Vector2::Lerp(velocity, e.delta / dt, 0.5f);
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    if (dragging_ || !inertia || velocity == Vector2{}) return;
    float dt = Time::unscaledDeltaTime();
    // The power makes the slowdown independent of the frame rate: two half seconds cost as much
    // speed as one whole.
    velocity = velocity * std::pow(decelerationRate, dt);
    // Decay alone would creep towards zero and keep calling the listeners for movements too small
    // to see.
    if (velocity.Magnitude() < 1.0f) velocity = {};
    MoveContent(velocity * dt);
}

}  // namespace engine
