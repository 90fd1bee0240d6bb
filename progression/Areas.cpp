#include "progression/Areas.h"

#include <algorithm>

#include "engine/DataAssetReader.h"

void AreaData::Read(engine::DataAssetReader& reader) {
    reader.Field("areaName", areaName);
    reader.Field("areaID", areaID);
    reader.Field("version", version);
}

void Areas::Read(engine::DataAssetReader& reader) {
    reader.Field("areasData", areasData);
}

void Areas::AddArea(std::shared_ptr<const Area> area) {
    if (!area) return;
    const bool known = std::any_of(loadedAreas.begin(), loadedAreas.end(),
                                   [&](const auto& a) { return a->areaID == area->areaID; });
    if (!known) loadedAreas.push_back(std::move(area));
}
