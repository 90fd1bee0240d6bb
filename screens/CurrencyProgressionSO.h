#pragma once
// The coins a won level pays, by level band.
#include <vector>

#include "engine/DataAsset.h"

class CurrencyProgressionSO : public engine::DataAsset {
public:
    struct CurrencyProgressionCoins {
        int levelMin = 0;
        int levelMax = 0;
        int currencyMin = 0;
        int currencyMax = 0;
        int numberOfDivisions = 1;
        void Read(engine::DataAssetReader& reader);
        bool operator==(const CurrencyProgressionCoins&) const = default;
    };

    std::vector<CurrencyProgressionCoins> coinsProgressionData = {
        {1, 10, 20, 40, 2},
        {11, 40, 30, 60, 3},
        {41, 100000, 40, 100, 4},
    };

    // Replaces the rows by `newList`, in its order.
    void SetProgressionRemote(std::vector<CurrencyProgressionCoins> newList);
    void Read(engine::DataAssetReader& reader) override;
};
