#pragma once
// Fades and gates a whole subtree of the interface at once.
#include "engine/Behaviour.h"

namespace engine {

class CanvasGroup : public Behaviour {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace engine
