#pragma once
// Draws a named sprite (see assets/sprites.json) centred on its object, tinted by
// a colour, `size` world units across at scale one, turned with the object.
#include <string>

#include "engine/Math.h"
#include "engine/Renderer.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    std::string sprite;  // empty draws nothing
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    Vector2 size{1, 1};
};

}  // namespace engine
