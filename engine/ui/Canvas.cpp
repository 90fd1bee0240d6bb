/*
 * Gathers the graphics under each live canvas into batches and sorts them into drawing order.
 * Canvases enter a shared registry when constructed and leave it when destroyed; Batches works
 * from a copy of that list. It picks the canvases that head a batch, and Collect walks down from
 * each one, carrying opacity, input flags and the clip rectangle.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/InstanceList.h"
#include "engine/SortingLayer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
std::vector<Canvas*>& Registry() {
    return InstanceList<Canvas>::All();
}
int gNextSequence = 0;

// Accepts null, so the result of GetComponent can be passed straight in.
bool Live(const Behaviour* b) {
    return b && !b->IsDestroyPending() && b->isActiveAndEnabled();
}

// Rectangles that don't meet give a zero size, not a negative one: x spans 0 to 10 and 20 to 30
// yield a width of 0 at x 20.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
}  // namespace

// The sequence number records creation order, which Batches uses to settle ties.
Canvas::Canvas() : sequence_(gNextSequence++) {
    frameCallbacks_ = false;
    Registry().push_back(this);
}
Canvas::~Canvas() {
    std::erase(Registry(), this);
}

// Climbs all the way up, so the topmost canvas wins, not the nearest; a canvas with none above it
// is its own root.
Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
    return const_cast<Canvas*>(root);
}

void Canvas::PlaceOnScreen() {
    if (!CoversScreen()) return;
    // A screen canvas' pivot sits at the screen's centre, so the positions of its
    // elements are screen pixels.
    RectTransform::Of(gameObject())->SetPivot({0.5f, 0.5f});
    Vector3 p = transform()->position();
    transform()->SetPosition({Camera::pixelWidth() / 2.0f, Camera::pixelHeight() / 2.0f, p.z});
}

// A nested canvas never covers the screen itself, whatever its own `renderMode` says.
bool Canvas::CoversScreen() const {
    return isRootCanvas() && renderMode != RenderMode::WorldSpace;
}

// The inherited values are passed by copy, so what one branch changes cannot leak into its
// siblings.
void Canvas::Collect(Transform* t, Batch& batch, float alpha, bool blocks, bool interactable, bool clipped,
                     Rect clip, bool isStart) const {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy() || go->IsDestroyPending()) return;
    // `isStart` exempts the canvas the walk began at, which would otherwise skip itself. A
    // disabled nested canvas is not skipped: its graphics join this batch.
    if (!isStart)
        if (auto* c = go->GetComponent<Canvas>(); c && c->overrideSorting && Live(c))
            return;  // its own batch
    // Opacity multiplies down the tree: a group of 0.5 inside another of 0.5 gives 0.25, or 0.5 if
    // the inner one ignores its parents.
    if (auto* group = go->GetComponent<CanvasGroup>(); Live(group)) {
        if (group->ignoreParentGroups) {
            alpha = 1;
            blocks = interactable = true;
        }
        alpha *= group->alpha;
        blocks = blocks && group->blocksRaycasts;
        interactable = interactable && group->interactable;
    }
    // Handled before the graphics are gathered, so a mask also clips those on its own object.
    // Nested masks can only narrow the area.
    if (auto* mask = go->GetComponent<RectMask2D>(); Live(mask))
        if (auto* rt = go->GetComponent<RectTransform>()) {
            clip = clipped ? Intersect(clip, rt->WorldRect()) : rt->WorldRect();
            clipped = true;
        }
    // An object's own graphics go in before its children's, so `items` runs parent first, then
    // children in order.
    for (auto& c : go->components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && Live(g) && go->GetComponent<RectTransform>())
            batch.items.push_back({g, alpha, blocks, interactable, clipped, clip});
    for (Transform* child : t->children())
        Collect(child, batch, alpha, blocks, interactable, clipped, clip, false);
}

std::vector<Canvas::Batch> Canvas::Batches() {
    std::vector<Canvas*> canvases = Registry();
    std::sort(canvases.begin(), canvases.end(),
              [](Canvas* a, Canvas* b) { return a->sequence_ < b->sequence_; });
    std::vector<Batch> batches;
    for (Canvas* c : canvases) {
        if (!Live(c)) continue;
        Canvas* root = c->rootCanvas();
        // A nested canvas that doesn't override sorting is gathered by the walk of a canvas above
        // it; a batch here would list its graphics twice.
        if (root != c && !c->overrideSorting) continue;
        if (c->CoversScreen()) {
            // A screen canvas' pivot sits at the screen's centre, so its elements'
            // positions are screen pixels.
            Vector3 p = c->transform()->localPosition();
            c->transform()->SetPosition({Camera::pixelWidth() / 2.0f, Camera::pixelHeight() / 2.0f, p.z});
            RectTransform::Of(c->gameObject());
        }
        // Overlay follows the root's mode, so a nested canvas stays in the same pass as its root.
        Batch batch{c,
                    SortingLayer::ValueOf(c->sortingLayerName),
                    c->sortingOrder,
                    root->renderMode == RenderMode::ScreenSpaceOverlay,
                    {}};
        c->Collect(c->transform(), batch, 1, true, true, false, {}, true);
        batches.push_back(std::move(batch));
    }
    // Overlay batches go last, then layer outranks order: layer 0 with order 5 precedes layer 1
    // with order -3. The stable sort keeps full ties in creation order.
    std::stable_sort(batches.begin(), batches.end(), [](const Batch& a, const Batch& b) {
        if (a.overlay != b.overlay) return !a.overlay;
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
        return a.sortingOrder < b.sortingOrder;
    });
    return batches;
}

}  // namespace engine
