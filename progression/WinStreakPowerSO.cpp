/*
 * Fills a power's name, icon and template name from its data asset.
 */
#include "progression/WinStreakPowerSO.h"

#include "engine/DataAssetReader.h"

void WinStreakPowerSO::Read(engine::DataAssetReader& r) {
    r.Field("Name", Name);
    r.Field("icon", icon);
    r.Field("prefabName", prefabName);
}
