#pragma once
// A goal kind with its icon, shared by every goal that uses it.
#include <string>

#include "engine/DataAsset.h"
#include "level/MissionType.h"

class MissionTypeSO : public engine::DataAsset {
public:
    MissionType type = MissionType::CLEAR_ALL;
    std::string icon;  // sprite name

    void Read(engine::DataAssetReader& reader) override;
};
