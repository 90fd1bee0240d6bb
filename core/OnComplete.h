#pragma once
// Put on a copy that a path mover moves: the mover's end-of-move message removes it.
#include "engine/Behaviour.h"

class OnComplete : public engine::Behaviour {
public:
    void OnMoveComplete();
};
