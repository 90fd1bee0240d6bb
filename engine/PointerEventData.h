#pragma once
// What a pointer handler is told. The object pointers are valid during the callback.
#include "engine/Math.h"

namespace engine {

class GameObject;

struct PointerEventData {
    Vector2 position;       // screen pixels, origin bottom left
    Vector2 pressPosition;  // where the press began
    Vector2 delta;          // movement since the last event
    Vector3 worldPosition;  // the point on the play plane under the pointer
    int button = 0;
    bool dragging = false;
    GameObject* pointerPress = nullptr;    // the object that took the press
    GameObject* pointerCurrent = nullptr;  // the topmost object under the pointer
};

}  // namespace engine
