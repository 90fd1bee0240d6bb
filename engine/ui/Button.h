#pragma once
// A control that calls its listeners when clicked while interactable.
#include "engine/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Callbacks<> onClick;

    void OnPointerClick(const PointerEventData&) override {
        if (IsInteractable()) onClick.Invoke();
    }
};

}  // namespace engine
