/*
 * Keeps one set of track objects per path in step with the Paths component on the same object.
 * LateUpdate compares each path's current waypoints with the copy in shown_ and calls Rebuild only
 * on a difference, so an unchanged level creates nothing. drawn_ holds the root object of each
 * drawn path, and destroying that root takes its lines and markers with it.
 */
#include "scenes/PathView.h"

#include "engine/LineRenderer.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"

namespace {
using engine::Color;
using engine::GameObject;

constexpr Color EDGE{0.36f, 0.27f, 0.2f, 1};
constexpr Color BED{0.78f, 0.69f, 0.52f, 1};

engine::LineRenderer* Track(GameObject* parent, const char* name, const std::vector<engine::Vector3>& nodes,
                            float width, Color colour, int order) {
    GameObject* go = GameObject::Create(name, parent->transform());
    auto* line = go->AddComponent<engine::LineRenderer>();
    std::vector<engine::Vector3> flat;
    flat.reserve(nodes.size());
    for (const auto& n : nodes)
        flat.push_back({n.x, n.y, 0});
    line->SetPositions(std::move(flat));
    line->SetWidth(width);
    line->SetColor(colour);
    line->sortingLayerName = "Background";
    line->sortingOrder = order;
    return line;
}

void Marker(GameObject* parent, const char* name, const char* sprite, engine::Vector3 at, float size,
            int order) {
    GameObject* go = GameObject::Create(name, parent->transform());
    go->transform()->SetPosition({at.x, at.y, 0});
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->sprite = sprite;
    r->size = {size, size};
    r->sortingLayerName = "Background";
    r->sortingOrder = order;
}
}  // namespace

void PathView::LateUpdate() {
    Paths* paths = GetComponent<Paths>();
    if (!paths) return;
    for (int i = 0; i < Paths::MAX_PATHS; ++i) {
        // The walked list (its sink node below the hole draws as nothing); reading the
        // authored one logs on every call.
        const auto& nodes = i < paths->GetNumberOfPaths() ? paths->Waypoints(i) : shown_[i];
        // The level has fewer paths than before. Here nodes refers to shown_[i] itself, so an
        // undrawn slot compares equal below and stays untouched.
        if (i >= paths->GetNumberOfPaths() && drawn_[i]) {
            engine::Destroy(drawn_[i].get());
            drawn_[i].reset();
            shown_[i].clear();
            continue;
        }
        if (nodes != shown_[i]) Rebuild(i, nodes);
    }
}

// Stores the list before the size check, so a path with fewer than two nodes is not rebuilt on
// every frame.
void PathView::Rebuild(int index, const std::vector<engine::Vector3>& nodes) {
    if (GameObject* old = drawn_[index].get()) engine::Destroy(old);
    drawn_[index].reset();
    shown_[index] = nodes;
    if (nodes.size() < 2) return;
    GameObject* root = GameObject::Create(index == 0 ? "PathView_0" : "PathView_1", transform());
    // The wider edge lies under the bed and shows (0.74 - 0.62) / 2 = 0.06 on either side.
    Track(root, "Edge", nodes, EDGE_WIDTH, EDGE, 0);
    Track(root, "Bed", nodes, TRACK_WIDTH, BED, 1);
    Marker(root, "Start", "Path/Start", nodes.front(), 0.8f, 2);
    Marker(root, "Hole", "Hole", nodes.back(), 1.0f, 2);
    drawn_[index] = root;
}
