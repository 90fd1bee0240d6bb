#pragma once
// The broad phase of the physics step: small volumes filed by the grid cell of
// their centre, so that each is compared only with those in the 3 x 3 cells
// around its own.
//
// While the filed cells span a small rectangle (the board, as a rule) the grid
// is a plain array over that rectangle, with a border of empty cells so that a
// neighbour needs no bounds check; the array is kept between steps and only the
// cells used are emptied again. A volume far off the board would make that
// array huge: then the cells go into an open-addressed hash table instead.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class CellGrid {
public:
    // Files entries by cell; `cellX[e]`, `cellY[e]` is the cell of entry e. The entries must
    // come in increasing order; `count` is one past the largest entry number.
    void Build(const std::vector<int>& entries, const std::vector<int64_t>& cellX,
               const std::vector<int64_t>& cellY, size_t count);
    // Calls `visit(j)` for every filed entry j > e in the 3 x 3 cells around filed entry e,
    // each once.
    template <class Visit>
    void ForNeighboursAbove(int e, Visit&& visit) const;
    // Empties the cells of the last build.
    void Clear();

    // True when the last build used the plain array (tests look at the switch-over).
    bool dense() const { return dense_; }

    // The plain array is used while it has at most this many cells, or this many per entry.
    static constexpr int64_t MinDenseCells = 4096;
    static constexpr int64_t DenseCellsPerEntry = 32;

private:
    int HashHead(int64_t cx, int64_t cy) const;
    size_t Slot(int64_t cx, int64_t cy) const;

    std::vector<int> entries_;  // those of the last build
    // A cell's list runs from its head, the largest entry, through next_ to -1.
    std::vector<int> next_;
    bool dense_ = true;
    // The array: cell (cx, cy) at (cy - y0) * width + (cx - x0); empty (-1) between builds.
    int64_t x0_ = 0, y0_ = 0, width_ = 0;
    std::vector<int64_t> denseCell_;  // per entry
    std::vector<int> denseHeads_;
    // The hash table: a slot per cell, its list in the same slot of hashHeads_.
    std::vector<int64_t> hashX_, hashY_;
    std::vector<int> hashHeads_;
    std::vector<int64_t> cellX_, cellY_;  // per entry, for the neighbours' keys
};

template <class Visit>
void CellGrid::ForNeighboursAbove(int e, Visit&& visit) const {
    // Each list runs from its largest entry down: it is left at the first entry not above e.
    const int* next = next_.data();
    if (dense_) {
        // The row above, the own row and the row below, three cells each.
        const int* row = denseHeads_.data() + denseCell_[static_cast<size_t>(e)] - width_;
        for (int r = 0; r < 3; ++r, row += width_)
            for (int k = -1; k <= 1; ++k)
                for (int j = row[k]; j > e; j = next[j])
                    visit(j);
        return;
    }
    // Neighbours in unsigned arithmetic: the cells at the ends of the numbers wrap round.
    const uint64_t cx = static_cast<uint64_t>(cellX_[static_cast<size_t>(e)]);
    const uint64_t cy = static_cast<uint64_t>(cellY_[static_cast<size_t>(e)]);
    for (uint64_t y = cy - 1; y != cy + 2; ++y)
        for (uint64_t x = cx - 1; x != cx + 2; ++x)
            for (int j = HashHead(static_cast<int64_t>(x), static_cast<int64_t>(y)); j > e; j = next[j])
                visit(j);
}

}  // namespace engine
