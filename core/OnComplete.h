#pragma once
// Put on a copy that a path mover moves: the mover's end-of-move message
// "OnMoveComplete" removes it.
#include "engine/Behaviour.h"
#include "engine/Messages.h"

class OnComplete : public engine::Behaviour, public engine::MessageReceiver {
public:
    OnComplete();
    void OnMoveComplete();
};
