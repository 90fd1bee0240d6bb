#pragma once
// The pointer-event component on the cannon's collider: presses that begin on
// the collider, their release wherever the pointer then is, drags, and clicks.
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/EventHandlers.h"
#include "engine/PointerEventData.h"

class UIEvent : public engine::Behaviour,
                public engine::IPointerDownHandler,
                public engine::IPointerUpHandler,
                public engine::IPointerClickHandler,
                public engine::IDragHandler {
public:
    engine::Event<const engine::PointerEventData&> onPointerClick;
    engine::Event<> onMouseDown;
    engine::Event<> onMouseUp;
    engine::Event<> onMouseDrag;

    void OnPointerDown(const engine::PointerEventData&) override { onMouseDown.Invoke(); }
    void OnPointerUp(const engine::PointerEventData&) override { onMouseUp.Invoke(); }
    void OnPointerClick(const engine::PointerEventData& e) override { onPointerClick.Invoke(e); }
    void OnDrag(const engine::PointerEventData&) override { onMouseDrag.Invoke(); }
};
