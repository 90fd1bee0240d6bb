#pragma once
// An on/off control: a click flips it, `graphic` (the check mark) shows while on,
// and the listeners hear every change of value.
#include "engine/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Callbacks<bool> onValueChanged;
    Ref<Graphic> graphic;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(const PointerEventData&) override {
        if (IsInteractable()) SetIsOn(!isOn_);
    }
    void OnEnable() override { ShowGraphic(); }

private:
    void ShowGraphic();
    bool isOn_ = true;
};

}  // namespace engine
