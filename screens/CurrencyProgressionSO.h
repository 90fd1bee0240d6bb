#pragma once
// The coins a won level pays, by level band, and the score checkpoints that mark
// them as earned while the level runs. The computed fields of a row are filled
// at level start (SetupScoreCheckpoints) from the score bar's three star scores.
#include <vector>

#include "engine/DataAsset.h"

class CurrencyProgressionSO : public engine::DataAsset {
public:
    static constexpr const char* ASSET_PATH = "Screens/CurrencyProgression";

    struct CurrencyProgressionBase {
        int levelMin = 0;
        int levelMax = 0;
        int currencyMin = 0;
        int currencyMax = 0;  // exclusive, unless equal to currencyMin
        int numberOfDivisions = 1;
        // Computed at level start.
        int currencyAmount = 0;
        std::vector<float> checkpointTargets;
        std::vector<float> checkpointValues;
        std::vector<bool> checkpointTargetReached;

        virtual ~CurrencyProgressionBase() = default;
        virtual void SetupScoreCheckpoints(float star1, float star2, float star3) = 0;
        // The value of the first checkpoint `value` has reached and not yet taken,
        // truncated, after taking it; 0 when there is none. One per call.
        int CheckScore(float value);
        bool Covers(int level) const { return levelMin <= level && level <= levelMax; }
        void Read(engine::DataAssetReader& reader);
        bool operator==(const CurrencyProgressionBase&) const = default;

    protected:
        // currencyMin when the bounds are equal, else a draw from currencyMin up to currencyMax.
        int DrawAmount() const;
        // Spreads n targets over the three star bands: n / 3 per band, evenly inside
        // it; the n - 3 * (n / 3) left over stay 0 and are passed by the first score.
        void SpreadTargets(float star1, float star2, float star3);
    };

    struct CurrencyProgressionCoins : CurrencyProgressionBase {
        CurrencyProgressionCoins() = default;
        CurrencyProgressionCoins(int lMin, int lMax, int cMin, int cMax, int divisions) {
            levelMin = lMin;
            levelMax = lMax;
            currencyMin = cMin;
            currencyMax = cMax;
            numberOfDivisions = divisions;
        }
        void SetupScoreCheckpoints(float star1, float star2, float star3) override;
        // Value i = currencyAmount * (i + 1) / (1 + 2 + ... + n), rounded half to even:
        // later checkpoints are worth more, and together about currencyAmount.
        void CalculateProgression();
        bool operator==(const CurrencyProgressionCoins&) const = default;
    };

    // Read by nothing: three checkpoints at the star scores, each worth an equal share.
    struct CurrencyProgressionDiamonds : CurrencyProgressionBase {
        void SetupScoreCheckpoints(float star1, float star2, float star3) override;
        bool operator==(const CurrencyProgressionDiamonds&) const = default;
    };

    std::vector<CurrencyProgressionCoins> coinsProgressionData = {
        {1, 10, 20, 40, 2},
        {11, 40, 30, 60, 3},
        {41, 100000, 40, 100, 4},
    };
    std::vector<CurrencyProgressionDiamonds> diamondsProgressionData;

    // The first row, in table order, whose range holds the level. A level no row
    // holds gets the nearest row below it (else the first), with a log line, so a
    // table with a gap still pays; null only for an empty table.
    CurrencyProgressionCoins* GetCurrencyProgressionCoinsForLevel(int level);
    CurrencyProgressionDiamonds* GetCurrencyProgressionDiamondsForLevel(int level);
    // Replaces the rows by `newList`, in its order.
    void SetProgressionRemote(std::vector<CurrencyProgressionCoins> newList);
    void Read(engine::DataAssetReader& reader) override;
};
