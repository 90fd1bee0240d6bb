#pragma once
// Sorts every renderer below it as one unit at the group's layer and order; inside
// the group the renderers keep their own layers and orders.
#include <string>

#include "engine/Behaviour.h"

namespace engine {

class SortingGroup : public Behaviour {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
};

}  // namespace engine
