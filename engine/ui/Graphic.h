#pragma once
// Base of the drawn interface elements: a colour, and whether the element takes
// pointer raycasts. Needs a RectTransform beside it (RectTransform::Of adds one).
#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // The canvas it draws on: the nearest one above.
    Canvas* canvas() const;
    void CrossFadeAlpha(float alpha) { color.a = alpha; }
};

}  // namespace engine
