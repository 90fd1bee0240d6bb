#pragma once
// The rectangle of an interface element, beside its Transform. The Transform's
// local position stays the element's pivot (so moves and tweens work as on any
// object); anchors, pivot and size place the rectangle inside the parent's one.
// Screen-space canvases measure in screen pixels, world-space ones in world units.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Rect.h"

namespace engine {

class GameObject;

class RectTransform final : public Component {
public:
    // The object's rect transform, added when it has none.
    static RectTransform* Of(GameObject* go);

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    // Changing anchors or pivot keeps the anchored position and size delta.
    void SetAnchorMin(Vector2 a);
    void SetAnchorMax(Vector2 a);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 p);
    void SetSizeDelta(Vector2 s) { sizeDelta_ = s; }

    // Position of the pivot relative to the anchors' reference point.
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);
    // Corners relative to the anchors: lower left and upper right.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 o);
    void SetOffsetMax(Vector2 o);
    // Fills the parent: anchors 0..1 with the given insets (zero by default).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Width and height at this object's own scale.
    Vector2 size() const;
    void SetSizeWithCurrentAnchors(Vector2 s);
    // The rectangle in local space, relative to the pivot.
    Rect rect() const;
    // The rectangle in the canvas' space (screen pixels or world units), scale applied.
    Rect WorldRect() const;

private:
    Vector2 ParentSize() const;
    Vector2 AnchorReference() const;  // local position of the anchors' reference point

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
};

}  // namespace engine
