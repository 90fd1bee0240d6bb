/*
 * Collects loaded areas, at most one added per id: a null pointer is ignored and the earlier area
 * wins.
 */
#include "progression/Areas.h"

#include <algorithm>


void Areas::AddArea(std::shared_ptr<const Area> area) {
    if (!area) return;
    const bool known = std::any_of(loadedAreas.begin(), loadedAreas.end(),
                                   [&](const auto& a) { return a->areaID == area->areaID; });
    if (!known) loadedAreas.push_back(std::move(area));
}
