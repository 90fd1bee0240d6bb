#pragma once
// Base of the components drawn in the world: a sorting layer and an order within
// it. The backend draws every live renderer each frame, lowest layer first, then
// lowest order, then farthest (largest z), then oldest. A sorting group is placed
// by those keys as a whole, its members sorted among themselves inside it.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Material.h"

namespace engine {

class Renderer : public Behaviour {
public:
    ~Renderer() override;

    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    Material material;

    // Enabled, on an active object and not being destroyed.
    bool IsDrawn() const { return !IsDestroyPending() && isActiveAndEnabled(); }

    // A drawn renderer with the layer value and order it sorts by among the
    // world's drawings (its sorting group's when it is in one).
    struct Sorted {
        int layer;
        int order;
        Renderer* renderer;
    };
    // Every drawn renderer, in drawing order.
    static std::vector<Sorted> InDrawOrder();
    static size_t LiveCount();

protected:
    Renderer();

private:
    int sequence_;
};

}  // namespace engine
