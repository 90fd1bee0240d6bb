#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/CellGrid.h"

using engine::CellGrid;
using engine::CellSide;

namespace {

struct Cell {
    int64_t x, y;
};

// The pairs the grid offers, against every pair of entries in cells at most one apart: each once.
void ExpectNeighbours(const std::vector<Cell>& cells, bool dense, const std::string& what) {
    SCOPED_TRACE(what);
    std::vector<int> entries;
    std::vector<int64_t> cx, cy;
    for (size_t e = 0; e < cells.size(); ++e) {
        entries.push_back(static_cast<int>(e));
        cx.push_back(cells[e].x);
        cy.push_back(cells[e].y);
    }
    CellGrid grid;
    // Twice, so that what the first build leaves behind is seen by the second.
    for (int round = 0; round < 2; ++round) {
        grid.Build(cx, cy);
        EXPECT_EQ(grid.dense(), dense);
        std::vector<std::pair<int, int>> found, expected;
        for (int e : entries)
            grid.ForHalfNeighbours(e, [&](int j) { found.emplace_back(std::min(e, j), std::max(e, j)); });
        for (int e : entries)
            for (int j = e + 1; j < static_cast<int>(cells.size()); ++j) {
                // Differences in unsigned arithmetic: the far cells are far apart.
                auto near = [](int64_t a, int64_t b) {
                    return static_cast<uint64_t>(a) - static_cast<uint64_t>(b) + 1 <= 2;
                };
                if (near(cx[e], cx[j]) && near(cy[e], cy[j])) expected.emplace_back(e, j);
            }
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, expected) << "round " << round;
        grid.Clear();
    }
}

// A patch of cells with several entries each and gaps, around (x0, y0).
std::vector<Cell> Patch(int64_t x0, int64_t y0, int count) {
    std::vector<Cell> cells;
    for (int i = 0; i < count; ++i)
        cells.push_back({x0 + (i * 7) % 9 - 4, y0 + (i * 5) % 8 - 4});
    return cells;
}

TEST(CellGridTest, FindsTheSameNeighboursAsAPlainArrayOrAHashTable) {
    ExpectNeighbours(Patch(0, 0, 60), true, "a patch at the origin");
    ExpectNeighbours(Patch(-1000, 250, 60), true, "a patch away from the origin");

    // The array takes at most 4,096 cells (for few entries), border included: 62 x 64 spans fit.
    std::vector<Cell> fits = Patch(0, 0, 20), over = fits;
    fits.push_back({-4 + 61, -4 + 61});
    ASSERT_EQ(64 * 64, CellGrid::MinDenseCells);
    ExpectNeighbours(fits, true, "at the array's limit");
    over.push_back({-4 + 62, -4 + 61});
    ExpectNeighbours(over, false, "one column past it");

    std::vector<Cell> far = Patch(0, 0, 60);
    far.push_back({1'000'000, 3});
    far.push_back({1'000'001, 4});  // a neighbour of the far one
    ExpectNeighbours(far, false, "a volume far off");

    constexpr int64_t lowest = std::numeric_limits<int64_t>::min();
    constexpr int64_t highest = std::numeric_limits<int64_t>::max();
    ExpectNeighbours({{lowest, 0}, {0, 0}, {1, 1}}, false, "a cell at the end of the numbers");
    ExpectNeighbours({{highest, highest}}, false, "alone at the other end");
    ExpectNeighbours({}, true, "nothing filed");
}

TEST(CellGridTest, ABuildAfterALargerOneLeavesNoEntryBehind) {
    // The array is kept between builds: the cells of a larger build must not show in a smaller one.
    CellGrid grid;
    std::vector<int64_t> cx, cy;
    for (int e = 0; e < 40; ++e) {
        cx.push_back(e % 8);
        cy.push_back(e / 8);
    }
    grid.Build(cx, cy);
    grid.Clear();
    grid.Build({0, 5}, {0, 0});
    int visits = 0;
    grid.ForHalfNeighbours(0, [&](int) { ++visits; });
    grid.ForHalfNeighbours(1, [&](int) { ++visits; });
    EXPECT_EQ(visits, 0);
    grid.Clear();
}

// A side that is a power of two divides by multiplying with its reciprocal: the cell numbers
// must be those of the divide itself, at the edges of the float range too.
TEST(CellGridTest, APowerOfTwoSideGivesTheCellsOfTheDivide) {
    using Limits = std::numeric_limits<float>;
    // Each side, and whether it multiplies: 2^-128's reciprocal is past the largest float.
    const std::pair<float, bool> sides[] = {{0.5f, true},
                                            {1, true},
                                            {2, true},
                                            {0.25f, true},
                                            {1024, true},
                                            {std::ldexp(1.0f, -127), true},
                                            {std::ldexp(1.0f, 127), true},
                                            {0.3f, false},
                                            {0.75f, false},
                                            {std::ldexp(1.0f, -128), false},
                                            {-0.5f, false}};
    const float coordinates[] = {0,
                                 -0.0f,
                                 0.2f,
                                 -0.2f,
                                 0.5f,
                                 -0.5f,
                                 0.49999997f,
                                 -0.50000006f,
                                 1e-30f,
                                 -1e-30f,
                                 Limits::denorm_min(),
                                 -Limits::denorm_min(),
                                 Limits::min(),
                                 -Limits::min(),
                                 std::ldexp(1.0f, -127),
                                 3.4e38f,
                                 -3.4e38f,
                                 Limits::max(),
                                 -Limits::max(),
                                 Limits::infinity(),
                                 -Limits::infinity(),
                                 Limits::quiet_NaN(),
                                 std::ldexp(1.0f, 62),
                                 -std::ldexp(1.0f, 63),
                                 1e19f,
                                 -1e19f,
                                 12345.678f};
    for (const auto& [side, multiplies] : sides) {
        const CellSide cell(side);
        EXPECT_EQ(cell.exact, multiplies) << side;
        for (const float x : coordinates) {
            SCOPED_TRACE(testing::Message() << x << " / " << side);
            const float quotient = x / side;
            // The same bits, NaN included, and the same cell as the plain floor of the divide.
            EXPECT_EQ(std::bit_cast<uint32_t>(cell.Quotient(x)), std::bit_cast<uint32_t>(quotient));
            if (std::isfinite(quotient) && std::fabs(quotient) < 9e18f)
                EXPECT_EQ(engine::CellOf(x, cell), static_cast<int64_t>(std::floor(quotient)));
            else
                EXPECT_EQ(engine::CellOf(x, cell), std::numeric_limits<int64_t>::min());
        }
    }
}

}  // namespace
