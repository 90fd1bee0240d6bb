/*
 * Files entries by cell as linked lists threaded through next_, with the list heads in either a
 * flat array or a hash table. Build measures the rectangle the cells span and chooses between the
 * two; dense_ records the choice for the lookups and for Clear. Clear has to run between two
 * builds, because Build expects the array's heads to be -1 and overwrites the indices Clear needs
 * to reset them.
 */
#include "engine/CellGrid.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace engine {
void CellGrid::Build(const std::vector<int64_t>& cellX, const std::vector<int64_t>& cellY) {
    const size_t count = cellX.size();
    next_.resize(count);
    if (count == 0) {
        dense_ = true;
        return;
    }
    int64_t minX = cellX[0], maxX = minX, minY = cellY[0], maxY = minY;
    for (size_t e = 1; e < count; ++e) {
        minX = std::min(minX, cellX[e]);
        maxX = std::max(maxX, cellX[e]);
        minY = std::min(minY, cellY[e]);
        maxY = std::max(maxY, cellY[e]);
    }
    // Spans in unsigned arithmetic, since cells far apart would overflow a signed difference;
    // the border cells must be numbers too.
    constexpr int64_t lowest = std::numeric_limits<int64_t>::min(), highest = std::numeric_limits<int64_t>::max();
    const bool bordered = minX > lowest && maxX < highest && minY > lowest && maxY < highest;
    const uint64_t limit = static_cast<uint64_t>(
        std::max<int64_t>(MinDenseCells, DenseCellsPerEntry * static_cast<int64_t>(count)));
    const uint64_t spanX = static_cast<uint64_t>(maxX) - static_cast<uint64_t>(minX);
    const uint64_t spanY = static_cast<uint64_t>(maxY) - static_cast<uint64_t>(minY);
    // A span of 0 is still one cell, and the border adds one on each side, hence 3.
    const uint64_t width = spanX + 3, height = spanY + 3;
    // The span tests come first: a huge span can wrap height to 0, which would then be a divisor.
    // Dividing also avoids overflow in width * height. With 10 entries the limit is 4096, so 100 x
    // 40 passes (100 <= 102) and 100 x 41 does not (100 > 99).
    dense_ = bordered && spanX < limit && spanY < limit && width <= limit / height;

    if (dense_) {
        // A border of one empty cell on every side.
        x0_ = minX - 1;
        y0_ = minY - 1;
        width_ = static_cast<int64_t>(width);
        const size_t cells = static_cast<size_t>(width * height);
        // The array only grows; added cells start at -1, and the older ones rely on Clear.
        if (denseHeads_.size() < cells) denseHeads_.resize(cells, -1);
        denseCell_.resize(count);
        for (size_t e = 0; e < count; ++e) {
            const int64_t cell = (cellY[e] - y0_) * width_ + (cellX[e] - x0_);
            denseCell_[e] = cell;
            // Each entry goes in front of its cell's list: filing 0, 1 and 2 in one cell leaves 2,
            // 1, 0, -1.
            next_[e] = denseHeads_[static_cast<size_t>(cell)];
            denseHeads_[static_cast<size_t>(cell)] = static_cast<int>(e);
        }
        return;
    }

    // A power of two, so that Slot can wrap with a mask, and at least twice the entries, so that
    // probing always meets an empty slot.
    const size_t capacity = std::bit_ceil(std::max<size_t>(16, count * 2));
    hashX_.assign(capacity, 0);
    hashY_.assign(capacity, 0);
    hashHeads_.assign(capacity, -1);
    cellX_ = cellX;
    cellY_ = cellY;
    for (size_t e = 0; e < count; ++e) {
        const size_t slot = Slot(cellX[e], cellY[e]);
        hashX_[slot] = cellX[e];
        hashY_[slot] = cellY[e];
        next_[e] = hashHeads_[slot];
        hashHeads_[slot] = static_cast<int>(e);
    }
}

void CellGrid::Clear() {
    // The hash table needs no emptying, as Build reassigns it whole.
    if (dense_)
        for (size_t e = 0; e < next_.size(); ++e)
            denseHeads_[static_cast<size_t>(denseCell_[e])] = -1;
}

int CellGrid::HashHead(int64_t cx, int64_t cy) const {
    return hashHeads_[Slot(cx, cy)];
}

// The slot of a cell, or the empty slot where it would go.
size_t CellGrid::Slot(int64_t cx, int64_t cy) const {
    const size_t mask = hashHeads_.size() - 1;
    // Fibonacci hashing: the top bits of the product, where both coordinates have mixed in.
    const uint64_t key = (static_cast<uint64_t>(cx) << 32) ^ (static_cast<uint64_t>(cy) & 0xFFFFFFFFu);
    const int bits = std::countr_zero(hashHeads_.size());
    // With 16 slots or more, bits is at least 4, which keeps the shift below 64.
    size_t h = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - bits)) & mask;
    // The key drops the high halves of both coordinates, so distinct cells can share one; the full
    // coordinates decide.
    while (hashHeads_[h] >= 0 && (hashX_[h] != cx || hashY_[h] != cy))
        h = (h + 1) & mask;
    return h;
}

}  // namespace engine
