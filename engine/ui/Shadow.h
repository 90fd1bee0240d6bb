#pragma once
// Draws a text a second time behind itself, offset and in another colour.
#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {

class Shadow : public Behaviour {
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1, -1};
};

}  // namespace engine
