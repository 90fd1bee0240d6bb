#pragma once
// Base of the animation-event receivers: the events every screen's animations
// share. Receivers add the events of their own screen with AddMessage.
#include "engine/Behaviour.h"
#include "engine/Messages.h"

class BaseAnimEvents : public engine::Behaviour, public engine::MessageReceiver {
public:
    BaseAnimEvents();

    void DisableObject();
    void DisableParentObject();
    void DestroyObject();
    void DestroyParentObject();
};
