#pragma once
// The scene's event system: while its object is active, pointer events of the
// input phase go to the interface element under the pointer, or, when none is
// there, to the scene object whose collider is under it. Disabling the object
// (the scene's "EventSystem") blocks all pointer input; a click simulated by a
// test goes through the same path as the mouse.
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/PointerEventData.h"

namespace engine {

class GameObject;

class EventSystem : public Behaviour {
public:
    EventSystem();
    ~EventSystem() override;

    // The enabled event system on an active object (the latest one), or null.
    static EventSystem* current();

    // Interface elements that take raycasts under a screen point, topmost first.
    std::vector<GameObject*> RaycastAll(Vector2 screenPoint) const;
    // True when the pointer is over at least one interface element.
    bool IsPointerOverGameObject() const;

    // Scene objects under a point of the play plane, nearest first. The physics
    // layer installs it so that pointer events reach colliders; none by default.
    using WorldRaycaster = std::function<std::vector<GameObject*>(Vector3 worldPoint)>;
    static void SetWorldRaycaster(WorldRaycaster raycaster);

    // Movement in pixels before a press turns into a drag.
    float pixelDragThreshold = 10.0f;

    // --- fed by Input in the input phase, one call per pointer event ---
    void PointerPressed(Vector2 screenPoint, int button);
    void PointerMoved(Vector2 screenPoint);
    void PointerReleased(Vector2 screenPoint, int button);
    // Lets a held press go without a click (input cut off: the event system
    // disabled, focus lost, a second press): the pressed element hears its
    // pointer up, a drag its end.
    void CancelPointer();

protected:
    void OnDisable() override;

private:
    GameObject* TopmostAt(Vector2 screenPoint, Vector3& worldPoint) const;
    PointerEventData MakeEvent(Vector2 screenPoint) const;
    void ClearPress();

    bool pressed_ = false;
    bool dragging_ = false;
    Vector2 pressPosition_;
    Vector2 lastPosition_;
    Ref<GameObject> pressTarget_;  // the object that took the down
    Ref<GameObject> clickTarget_;  // where a click would go
    Ref<GameObject> dragTarget_;
    Ref<GameObject> upTarget_;
};

}  // namespace engine
