#pragma once
// Base of the game's simple buttons: on its first frame it finds the button on
// its object, whose click calls OnButtonClick. The base click plays the default
// button sound; subclasses call it first, then act.
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"

class MyButton : public engine::Behaviour {
public:
    engine::Ref<engine::Button> button;

    void Start() override;
    virtual void OnButtonClick();
};
