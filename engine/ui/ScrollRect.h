#pragma once
// A scroll view: dragging anywhere over it moves its content inside the viewport,
// kept within bounds, with inertia after release. Normalised positions run from
// 0 (left, bottom) to 1 (right, top).
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/EventHandlers.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class RectTransform;

class ScrollRect : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // none: the scroll view's own rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed kept after a second
    Vector2 velocity;
    Callbacks<Vector2> onValueChanged;

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }
    void StopMovement() { velocity = {}; }
    bool IsDragging() const { return dragging_; }

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void LateUpdate() override;

private:
    RectTransform* View() const;
    // Moves the content by a delta in canvas units, then keeps it in bounds.
    void MoveContent(Vector2 delta);
    bool dragging_ = false;
};

}  // namespace engine
