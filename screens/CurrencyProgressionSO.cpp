/*
 * Picks the reward row for a level and turns it into score checkpoints with values.
 * SetupScoreCheckpoints draws an amount, sets the targets and shares the amount out; CheckScore
 * then marks checkpoints off as scores come in, and finds nothing in a row not yet set up. Both
 * tables go through one lookup, which falls back to another row when no range fits.
 */
#include "screens/CurrencyProgressionSO.h"

#include <cmath>
#include <numeric>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/DataAssetReader.h"
#include "engine/Log.h"
#include "engine/Random.h"

using Base = CurrencyProgressionSO::CurrencyProgressionBase;

int Base::DrawAmount() const {
    return currencyMin == currencyMax ? currencyMin : engine::Random::Range(currencyMin, currencyMax);
}

void Base::SpreadTargets(float star1, float star2, float star3) {
    const int n = std::max(numberOfDivisions, 0);
    checkpointTargets.assign(static_cast<size_t>(n), 0.0f);
    checkpointTargetReached.assign(static_cast<size_t>(n), false);
    if (n < 3) return;
    const int c = n / 3;
    const float d = static_cast<float>(c + 1);
    const float bounds[4] = {0, star1, star2, star3};
    // With stars at 300, 600 and 900, six divisions give c = 2 and d = 3: targets 100, 200, 400,
    // 500, 700 and 800, none on a star itself.
    for (int b = 0; b < 3; ++b) {
        const float lower = bounds[b], upper = bounds[b + 1];
        for (int j = 0; j < c; ++j)
            checkpointTargets[static_cast<size_t>(b * c + j)] = (upper - lower) / d * static_cast<float>(j + 1) + lower;
    }
}

int Base::CheckScore(float value) {
    for (size_t i = 0; i < checkpointTargets.size() && i < checkpointTargetReached.size(); ++i) {
        // The search goes by index, not by target: with targets 150, 450, 750 and 0, a score of 10
        // takes the fourth.
        if (checkpointTargetReached[i] || value < checkpointTargets[i]) continue;
        checkpointTargetReached[i] = true;
        return i < checkpointValues.size() ? static_cast<int>(checkpointValues[i]) : 0;
    }
    return 0;
}

void Base::Read(engine::DataAssetReader& r) {
    r.Field("levelMin", levelMin);
    r.Field("levelMax", levelMax);
    r.Field("currencyMin", currencyMin);
    r.Field("currencyMax", currencyMax);
    r.Field("numberOfDivisions", numberOfDivisions);
}

void CurrencyProgressionSO::CurrencyProgressionCoins::SetupScoreCheckpoints(float star1, float star2, float star3) {
    // CalculateProgression comes last, as it needs both the drawn amount and the number of
    // targets.
    currencyAmount = DrawAmount();
    SpreadTargets(star1, star2, star3);
    CalculateProgression();
}

void CurrencyProgressionSO::CurrencyProgressionCoins::CalculateProgression() {
    const int n = static_cast<int>(checkpointTargets.size());
    // The weights 1 to n add up to this. For 30 coins and three checkpoints it is 6, and the
    // values are 5, 10 and 15. With no checkpoints it is 0, but the loop that divides does not
    // run.
    const float sum = static_cast<float>(n * (n + 1) / 2);
    checkpointValues.assign(static_cast<size_t>(n), 0.0f);
    for (int i = 0; i < n; ++i)
        // nearbyint rounds halves to even under the default rounding mode.
        checkpointValues[static_cast<size_t>(i)] =
            std::nearbyint(static_cast<float>(currencyAmount) / (sum / static_cast<float>(i + 1)));
    engine::Log::Info(fmt::format("CURRENT AMOUNT: {}", currencyAmount));
    engine::Log::Info(fmt::format("CHECKPOINT VALUES: {}", fmt::join(checkpointValues, " ")));
}

void CurrencyProgressionSO::CurrencyProgressionDiamonds::SetupScoreCheckpoints(float star1, float star2,
                                                                              float star3) {
    currencyAmount = DrawAmount();
    checkpointTargets = {star1, star2, star3};
    checkpointTargetReached.assign(3, false);
    const float share = numberOfDivisions > 0 ? std::nearbyint(static_cast<float>(currencyAmount) /
                                                               static_cast<float>(numberOfDivisions))
                                              : 0.0f;
    checkpointValues.assign(3, share);
}

namespace {
template <class Row>
Row* RowForLevel(std::vector<Row>& rows, int level, const char* table) {
    for (Row& row : rows)
        if (row.Covers(level)) return &row;
    if (rows.empty()) {
        engine::Log::Error(fmt::format("[coins] the {} table is empty: level {} pays nothing", table, level));
        return nullptr;
    }
    Row* nearest = nullptr;
    // The highest levelMax below the level wins, the earlier row on a tie. With rows 1-10 and
    // 41-100, level 20 gets 1-10, and level 0, with nothing below it, gets the first row.
    for (Row& row : rows)
        if (row.levelMax < level && (!nearest || row.levelMax > nearest->levelMax)) nearest = &row;
    if (!nearest) nearest = &rows.front();
    engine::Log::Warning(fmt::format("[coins] no {} row covers level {}; the row of levels {}-{} stands in", table,
                                     level, nearest->levelMin, nearest->levelMax));
    return nearest;
}
}  // namespace

CurrencyProgressionSO::CurrencyProgressionCoins* CurrencyProgressionSO::GetCurrencyProgressionCoinsForLevel(
    int level) {
    return RowForLevel(coinsProgressionData, level, "coin");
}

CurrencyProgressionSO::CurrencyProgressionDiamonds* CurrencyProgressionSO::GetCurrencyProgressionDiamondsForLevel(
    int level) {
    return RowForLevel(diamondsProgressionData, level, "diamond");
}

void CurrencyProgressionSO::SetProgressionRemote(std::vector<CurrencyProgressionCoins> newList) {
    // Row pointers handed out earlier are invalid after this; a user that keeps a row must copy
    // it.
    coinsProgressionData = std::move(newList);
}

void CurrencyProgressionSO::Read(engine::DataAssetReader& r) {
    r.Field("coinsProgressionData", coinsProgressionData);
    r.Field("diamondsProgressionData", diamondsProgressionData);
}
