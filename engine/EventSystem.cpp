/*
 * Turns presses, moves and releases of the primary button into calls on the handler interfaces of
 * scene objects. A press raycasts, picks one target for each kind of handler and keeps them as
 * Refs; moves may turn the press into a drag; a release or a cancel empties that state and then
 * calls the targets it copied. MakeEvent builds its event from the same state, so its callers must
 * order their own updates around it.
 */
#include "engine/EventSystem.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/EventHandlers.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/InstanceList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
std::vector<EventSystem*>& Registry() {
    return InstanceList<EventSystem>::All();
}
EventSystem::WorldRaycaster& WorldCaster() {
    static EventSystem::WorldRaycaster caster;
    return caster;
}

// Whether a component may receive events now. Only a Behaviour has an enabled flag to ask; for
// other components the active state of the object decides.
bool Takes(const Component* c) {
    if (c->IsDestroyPending()) return false;
    if (auto* b = dynamic_cast<const Behaviour*>(c)) return b->isActiveAndEnabled();
    return c->gameObject()->activeInHierarchy();
}

// The first object from `go` up through its parents with a live handler of kind H.
template <class H>
GameObject* FindHandler(GameObject* go) {
    // Each kind is searched separately, so a press on a label inside a button inside a list can
    // give the click to the button and the drag to the list.
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        for (auto& c : t->gameObject()->components())
            if (dynamic_cast<H*>(c.get()) && Takes(c.get())) return t->gameObject();
    return nullptr;
}

// Calls every live handler of kind H on the object.
template <class H, class Fn>
void Execute(GameObject* go, Fn&& fn) {
    if (!go || go->IsDestroyPending()) return;
    // Collected before the first call, because a handler may add a component to this object and so
    // invalidate a walk over its list.
    std::vector<Component*> targets;
    for (auto& c : go->components())
        if (dynamic_cast<H*>(c.get()) && Takes(c.get())) targets.push_back(c.get());
    for (Component* c : targets)
        fn(*dynamic_cast<H*>(c));
}
}  // namespace

EventSystem::EventSystem() {
    Registry().push_back(this);
}
EventSystem::~EventSystem() {
    std::erase(Registry(), this);
}

EventSystem* EventSystem::current() {
    auto& systems = Registry();
    for (auto it = systems.rbegin(); it != systems.rend(); ++it)
        if (!(*it)->IsDestroyPending() && (*it)->isActiveAndEnabled()) return *it;
    return nullptr;
}

void EventSystem::SetWorldRaycaster(WorldRaycaster raycaster) {
    WorldCaster() = std::move(raycaster);
}

std::vector<GameObject*> EventSystem::RaycastAll(Vector2 screenPoint) const {
    std::vector<GameObject*> hits;
    auto batches = Canvas::Batches();
    Camera* cam = nullptr;
    for (auto b = batches.rbegin(); b != batches.rend(); ++b) {
        // Only a raycaster that is present and disabled takes the canvas out; a canvas without one
        // is still tested.
        if (auto* raycaster = b->canvas->GetComponent<GraphicRaycaster>(); raycaster && !raycaster->enabled())
            continue;
        Vector2 p = screenPoint;
        // Rects and clips of a world-space canvas are in world units, so the point is converted
        // for it; other canvases compare with the screen point. Without a main camera, world-space
        // canvases are skipped.
        if (b->canvas->effectiveRenderMode() == Canvas::RenderMode::WorldSpace) {
            if (!cam) cam = Camera::main();
            if (!cam) continue;
            p = Vector2(cam->ScreenToWorldPoint(Vector3(screenPoint)));
        }
        for (auto it = b->items.rbegin(); it != b->items.rend(); ++it) {
            if (!it->graphic->raycastTarget || !it->blocksRaycasts) continue;
            if (it->clipped && !it->clip.Contains(p)) continue;
            if (it->graphic->rectTransform()->WorldRect().Contains(p))
                hits.push_back(it->graphic->gameObject());
        }
    }
    return hits;
}

bool EventSystem::IsPointerOverGameObject() const {
    return !RaycastAll(Vector2(Input::mousePosition())).empty();
}

GameObject* EventSystem::TopmostAt(Vector2 screenPoint, Vector3& worldPoint) const {
    Camera* cam = Camera::main();
    worldPoint = cam ? cam->ScreenToWorldPoint(Vector3(screenPoint)) : Vector3(screenPoint);
    worldPoint.z = 0;
    auto ui = RaycastAll(screenPoint);
    if (!ui.empty()) return ui.front();
    if (cam && WorldCaster()) {
        auto hits = WorldCaster()(worldPoint);
        if (!hits.empty()) return hits.front();
    }
    return nullptr;
}

PointerEventData EventSystem::MakeEvent(Vector2 screenPoint) const {
    PointerEventData e;
    e.position = screenPoint;
    e.pressPosition = pressPosition_;
    // Measured from lastPosition_, which must still hold the old point here: from (100, 50) to
    // (103, 54) gives (3, 4).
    e.delta = screenPoint - lastPosition_;
    e.dragging = dragging_;
    e.pointerCurrent = TopmostAt(screenPoint, e.worldPosition);
    e.pointerPress = pressTarget_ ? pressTarget_.get() : clickTarget_.get();
    return e;
}

void EventSystem::PointerPressed(Vector2 screenPoint, int button) {
    if (button != 0) return;
    if (pressed_) CancelPointer();
    pressed_ = true;
    pressPosition_ = lastPosition_ = screenPoint;
    PointerEventData e = MakeEvent(screenPoint);
    GameObject* target = e.pointerCurrent;
    pressTarget_ = FindHandler<IPointerDownHandler>(target);
    clickTarget_ = FindHandler<IPointerClickHandler>(target);
    dragTarget_ = FindHandler<IDragHandler>(target);
    // MakeEvent ran while the targets were still empty, so the pressed object is filled in here.
    e.pointerPress = pressTarget_ ? pressTarget_.get() : clickTarget_.get();
    upTarget_ = e.pointerPress;
    Execute<IPointerDownHandler>(pressTarget_.get(), [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
}

void EventSystem::PointerMoved(Vector2 screenPoint) {
    if (!pressed_) {
        lastPosition_ = screenPoint;
        return;
    }
    PointerEventData e = MakeEvent(screenPoint);
    lastPosition_ = screenPoint;
    if (!dragTarget_) return;
    if (!dragging_) {
        // The distance counts from the press, not from the last move: with a threshold of 10, a
        // press at (100, 100) moved to (106, 108) is exactly 10 away and starts the drag.
        if (Vector2::Distance(screenPoint, pressPosition_) < pixelDragThreshold) return;
        // A drag takes the press over: no click follows, and a pressed element elsewhere is let go.
        dragging_ = e.dragging = true;
        clickTarget_.reset();
        if (upTarget_ && upTarget_.get() != dragTarget_.get()) {
            Execute<IPointerUpHandler>(upTarget_.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
            upTarget_.reset();
        }
        Execute<IBeginDragHandler>(dragTarget_.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
    }
    // The move that starts a drag also delivers its first OnDrag. If a handler above cancelled the
    // press, dragTarget_ is empty and Execute does nothing.
    Execute<IDragHandler>(dragTarget_.get(), [&](IDragHandler& h) { h.OnDrag(e); });
}

void EventSystem::PointerReleased(Vector2 screenPoint, int button) {
    if (button != 0 || !pressed_) return;
    // A release at a new point counts as a move first, so a swipe whose only movement arrives with
    // the release still begins and ends a drag.
    if (screenPoint != lastPosition_) PointerMoved(screenPoint);
    PointerEventData e = MakeEvent(screenPoint);
    // Copied and cleared before the handlers below run: one that disables this event system then
    // finds no press to cancel, and no target is told twice.
    Ref<GameObject> up = upTarget_, click = clickTarget_, drag = dragTarget_;
    bool wasDragging = dragging_;
    ClearPress();
    Execute<IPointerUpHandler>(up.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    // Searched again after the up call, so a click handler which that call disabled gets no click.
    if (click && FindHandler<IPointerClickHandler>(e.pointerCurrent) == click.get())
        Execute<IPointerClickHandler>(click.get(), [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    if (wasDragging && drag)
        Execute<IEndDragHandler>(drag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
}

void EventSystem::CancelPointer() {
    if (!pressed_) return;
    // No raycast: the pointer is gone, and the scene may be coming down.
    PointerEventData e;
    e.position = lastPosition_;
    e.pressPosition = pressPosition_;
    e.dragging = dragging_;
    if (Camera* cam = Camera::main()) e.worldPosition = cam->ScreenToWorldPoint(Vector3(lastPosition_));
    e.worldPosition.z = 0;
    e.pointerPress = pressTarget_ ? pressTarget_.get() : clickTarget_.get();
    Ref<GameObject> up = upTarget_, drag = dragTarget_;
    bool wasDragging = dragging_;
    ClearPress();
    Execute<IPointerUpHandler>(up.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    if (wasDragging && drag)
        Execute<IEndDragHandler>(drag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
}

// Once disabled, this system is no longer returned by current(), so the release would not reach it
// and a held press would stay down.
void EventSystem::OnDisable() {
    CancelPointer();
}

void EventSystem::ClearPress() {
    pressed_ = dragging_ = false;
    pressTarget_.reset();
    clickTarget_.reset();
    dragTarget_.reset();
    upTarget_.reset();
}

}  // namespace engine
