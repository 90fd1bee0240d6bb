/*
 * Places a rectangle by anchors, pivot and size delta, but stores no position of its own: the
 * anchored position is the transform's local position minus AnchorReference. Setters that shift
 * this reference point therefore read the anchored position first, change their fields and write
 * it back. Sizes are resolved through the parents, up to a canvas that covers the screen or an
 * object whose parent has no rectangle, which measures against the screen.
 */
#include "engine/ui/RectTransform.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform* RectTransform::Of(GameObject* go) {
    if (auto* rt = go->GetComponent<RectTransform>()) return rt;
    return go->AddComponent<RectTransform>();
}

void RectTransform::SetAnchorMin(Vector2 a) {
    SetAnchors(a, anchorMax_);
}
void RectTransform::SetAnchorMax(Vector2 a) {
    SetAnchors(anchorMin_, a);
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Vector2 ap = anchoredPosition();
    anchorMin_ = min;
    anchorMax_ = max;
    SetAnchoredPosition(ap);
}
void RectTransform::SetPivot(Vector2 p) {
    Vector2 ap = anchoredPosition();
    pivot_ = p;
    SetAnchoredPosition(ap);
}

Vector2 RectTransform::ParentSize() const {
    Transform* parent = transform()->parent();
    if (parent)
        if (auto* rt = parent->gameObject()->GetComponent<RectTransform>()) return rt->size();
    return {static_cast<float>(Camera::pixelWidth()), static_cast<float>(Camera::pixelHeight())};
}

Vector2 RectTransform::AnchorReference() const {
    Vector2 ps = ParentSize();
    Vector2 parentPivot{0.5f, 0.5f};
    if (Transform* parent = transform()->parent())
        if (auto* rt = parent->gameObject()->GetComponent<RectTransform>()) parentPivot = rt->pivot();
    // The reference point lies at the pivot's fraction of the span between the anchors, measured
    // from the parent's pivot. In a parent 200 wide with pivot 0.5, anchors 0 and 1 and an own
    // pivot of 0 give (0 - 0.5) * 200 = -100, the parent's left edge.
    float rx = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x - parentPivot.x;
    float ry = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y - parentPivot.y;
    return {rx * ps.x, ry * ps.y};
}

Vector2 RectTransform::anchoredPosition() const {
    Vector3 lp = transform()->localPosition();
    return Vector2{lp.x, lp.y} - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    Vector2 ref = AnchorReference();
    Vector3 lp = transform()->localPosition();
    transform()->SetLocalPosition({ref.x + p.x, ref.y + p.y, lp.z});
}

Vector2 RectTransform::offsetMin() const {
    Vector2 ap = anchoredPosition();
    return {ap.x - sizeDelta_.x * pivot_.x, ap.y - sizeDelta_.y * pivot_.y};
}
Vector2 RectTransform::offsetMax() const {
    Vector2 ap = anchoredPosition();
    return {ap.x + sizeDelta_.x * (1 - pivot_.x), ap.y + sizeDelta_.y * (1 - pivot_.y)};
}
void RectTransform::SetOffsetMin(Vector2 o) {
    // The opposite corner is read before anything changes and stays put: with offsetMax 50 and
    // pivot 0.5, moving the lower edge to -30 gives a size delta of 80 and an anchored position of
    // 10.
    Vector2 max = offsetMax();
    sizeDelta_ = max - o;
    SetAnchoredPosition({o.x + sizeDelta_.x * pivot_.x, o.y + sizeDelta_.y * pivot_.y});
}
void RectTransform::SetOffsetMax(Vector2 o) {
    Vector2 min = offsetMin();
    sizeDelta_ = o - min;
    SetAnchoredPosition({min.x + sizeDelta_.x * pivot_.x, min.y + sizeDelta_.y * pivot_.y});
}
void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {0, 0};
    SetAnchoredPosition({0, 0});
    // Stretch(10, 0, 20, 0) ends with a horizontal size delta of -30, so a parent 200 wide leaves
    // 170.
    SetOffsetMin({left, bottom});
    SetOffsetMax({-right, -top});
}

Vector2 RectTransform::size() const {
    // A canvas that covers the screen ignores its anchors and size delta.
    if (auto* canvas = gameObject()->GetComponent<Canvas>(); canvas && canvas->CoversScreen())
        return {static_cast<float>(Camera::pixelWidth()), static_cast<float>(Camera::pixelHeight())};
    Vector2 ps = ParentSize();
    return {(anchorMax_.x - anchorMin_.x) * ps.x + sizeDelta_.x,
            (anchorMax_.y - anchorMin_.y) * ps.y + sizeDelta_.y};
}

void RectTransform::SetSizeWithCurrentAnchors(Vector2 s) {
    Vector2 ps = ParentSize();
    sizeDelta_ = {s.x - (anchorMax_.x - anchorMin_.x) * ps.x, s.y - (anchorMax_.y - anchorMin_.y) * ps.y};
}

Rect RectTransform::rect() const {
    Vector2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Rect RectTransform::WorldRect() const {
    Vector3 p = transform()->position();
    Vector3 scale = transform()->lossyScale();
    Vector2 s = size();
    float w = s.x * scale.x, h = s.y * scale.y;
    Rect r{p.x - pivot_.x * w, p.y - pivot_.y * h, w, h};
    // A negative scale gives a negative extent, so the corner moves to keep it positive: x 10 with
    // width -4 becomes x 6 with width 4.
    if (r.width < 0) r = {r.x + r.width, r.y, -r.width, r.height};
    if (r.height < 0) r = {r.x, r.y + r.height, r.width, -r.height};
    return r;
}

}  // namespace engine
