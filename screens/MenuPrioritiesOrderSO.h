#pragma once
// The map-entry chain as authored (assets/Screens/MapEntryChain.json): the
// chain's steps by scene object name, in order, and the two lists of automatic
// popups by kind.
#include <string>
#include <vector>

#include "engine/DataAsset.h"

class MenuPrioritiesOrderSO : public engine::DataAsset {
public:
    static constexpr const char* ASSET_PATH = "Screens/MapEntryChain";

    struct Entry {
        std::string name;
        int menusForOrder = 0;
        void Read(engine::DataAssetReader& r);
    };

    std::vector<std::string> rewardableEventObjects;
    std::vector<Entry> menusWithPriorityInitial;
    std::vector<Entry> menusWithPrioritySubsequent;
    int limitForSceneOpened = 20;
    float delayBeforeFirstCheckRewarding = 0.65f;

    void Read(engine::DataAssetReader& r) override;
};
