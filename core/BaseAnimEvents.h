#pragma once
// Base of the animation-event receivers: the events every screen's animations
// share. Receivers add the events of their own screen.
#include "engine/Behaviour.h"

class BaseAnimEvents : public engine::Behaviour {
public:
    void DisableObject();
    void DisableParentObject();
    void DestroyObject();
    void DestroyParentObject();
};
