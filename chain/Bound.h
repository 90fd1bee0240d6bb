#pragma once
// The trigger volume around the play area: a shot that leaves it is done.
#include "engine/Behaviour.h"
#include "engine/Routine.h"

class Bound : public engine::Behaviour {
public:
    void OnTriggerExit(engine::Collider* other) override;
};
