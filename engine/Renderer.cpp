/*
 * Keeps a list of live renderers, which the constructor adds to and the destructor removes from,
 * and turns it into a drawing order on request. InDrawOrder skips renderers that are not drawn,
 * gives each other one a key of group values followed by its own values, and sorts by that key.
 */
#include "engine/Renderer.h"

#include <algorithm>
#include <tuple>

#include "engine/GameObject.h"
#include "engine/InstanceList.h"
#include "engine/SortingGroup.h"
#include "engine/SortingLayer.h"

namespace engine {
namespace {
std::vector<Renderer*>& Registry() {
    return InstanceList<Renderer>::All();
}
// Counts up with each construction, so among members of one group with equal keys the older
// renderer sorts first.
int gNextSequence = 0;
}  // namespace

Renderer::Renderer() : sequence_(gNextSequence++) {
    // A subclass that needs frame callbacks turns this on in its own constructor, which runs after
    // this one, as TrailRenderer does.
    frameCallbacks_ = false;
    Registry().push_back(this);
}
Renderer::~Renderer() {
    std::erase(Registry(), this);
}

size_t Renderer::LiveCount() {
    return Registry().size();
}

std::vector<Renderer::Sorted> Renderer::InDrawOrder() {
    // A sorting group sorts as one drawing: its layer, order and depth place it,
    // its id keeps its members together, and only then do their own keys count.
    // An ungrouped renderer is a group of its own.
    struct Keyed {
        int groupLayer, groupOrder;
        float groupZ;
        int groupId, layer, order;
        float z;
        int sequence;
        Renderer* renderer;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(Registry().size());
    for (Renderer* r : Registry()) {
        if (!r->IsDrawn()) continue;
        int layer = SortingLayer::ValueOf(r->sortingLayerName);
        float z = r->transform()->position().z;
        Keyed k{layer, r->sortingOrder, z, r->GetInstanceID(), layer, r->sortingOrder, z, r->sequence_, r};
        // Under a disabled group a renderer keeps its own values as its group keys.
        if (auto* group = r->GetComponentInParent<SortingGroup>(); group && group->isActiveAndEnabled()) {
            k.groupLayer = SortingLayer::ValueOf(group->sortingLayerName);
            k.groupOrder = group->sortingOrder;
            k.groupZ = group->transform()->position().z;
            k.groupId = group->GetInstanceID();
        }
        keyed.push_back(k);
    }
    // The z values are swapped between the two sides so that larger z comes first while the other
    // keys ascend: at equal layer and order, z 5 draws before z 2. groupId precedes the members'
    // own keys, so two groups at the same layer, order and depth do not interleave.
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return std::tie(a.groupLayer, a.groupOrder, b.groupZ, a.groupId, a.layer, a.order, b.z, a.sequence) <
               std::tie(b.groupLayer, b.groupOrder, a.groupZ, b.groupId, b.layer, b.order, a.z, b.sequence);
    });
    std::vector<Sorted> out;
    out.reserve(keyed.size());
    for (auto& k : keyed)
        out.push_back({k.groupLayer, k.groupOrder, k.renderer});
    return out;
}

}  // namespace engine
