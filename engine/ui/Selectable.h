#pragma once
// Base of the controls the pointer works: interactable, pressed while held, and
// drawn dimmed when it cannot be used. Canvas groups above can switch it off.
#include "engine/Behaviour.h"
#include "engine/EventHandlers.h"
#include "engine/Object.h"

namespace engine {

class Graphic;

class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;

    // Interactable itself and under no canvas group that forbids it.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }

    void OnPointerDown(const PointerEventData&) override { pressed_ = IsInteractable(); }
    void OnPointerUp(const PointerEventData&) override { pressed_ = false; }
    void OnDisable() override { pressed_ = false; }

private:
    bool pressed_ = false;
};

}  // namespace engine
