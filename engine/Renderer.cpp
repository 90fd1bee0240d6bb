#include "engine/Renderer.h"

#include <algorithm>
#include <tuple>

#include "engine/GameObject.h"
#include "engine/SortingGroup.h"
#include "engine/SortingLayer.h"

namespace engine {
namespace {
std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> renderers;
    return renderers;
}
int gNextSequence = 0;
}  // namespace

Renderer::Renderer() : sequence_(gNextSequence++) {
    Registry().push_back(this);
}
Renderer::~Renderer() {
    std::erase(Registry(), this);
}

size_t Renderer::LiveCount() {
    return Registry().size();
}

std::vector<Renderer::Sorted> Renderer::InDrawOrder() {
    struct Keyed {
        int groupLayer, groupOrder, layer, order;
        float z;
        int sequence;
        Renderer* renderer;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(Registry().size());
    for (Renderer* r : Registry()) {
        if (!r->IsDrawn()) continue;
        int layer = SortingLayer::ValueOf(r->sortingLayerName);
        Keyed k{layer, r->sortingOrder, layer, r->sortingOrder, r->transform()->position().z, r->sequence_,
                r};
        if (auto* group = r->GetComponentInParent<SortingGroup>(); group && group->isActiveAndEnabled()) {
            k.groupLayer = SortingLayer::ValueOf(group->sortingLayerName);
            k.groupOrder = group->sortingOrder;
        }
        keyed.push_back(k);
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return std::tie(a.groupLayer, a.groupOrder, a.layer, a.order, b.z, a.sequence) <
               std::tie(b.groupLayer, b.groupOrder, b.layer, b.order, a.z, b.sequence);
    });
    std::vector<Sorted> out;
    out.reserve(keyed.size());
    for (auto& k : keyed)
        out.push_back({k.groupLayer, k.groupOrder, k.renderer});
    return out;
}

}  // namespace engine
