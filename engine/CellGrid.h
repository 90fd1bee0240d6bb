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
    // Files the entries 0 to cellX.size() - 1 by cell: `cellX[e]`, `cellY[e]` is the cell of
    // entry e (both lists of one length).
    void Build(const std::vector<int64_t>& cellX, const std::vector<int64_t>& cellY);
    // Calls `visit(j)` for the entries filed before e in its own cell and for every entry in four
    // of the eight cells around it: called for every filed entry, it visits each pair of entries
    // in the same or neighbouring cells once.
    template <class Visit>
    void ForHalfNeighbours(int e, Visit&& visit) const;
    // Empties the cells of the last build.
    void Clear();

    // True when the last build used the plain array (tests look at the switch-over).
    bool dense() const { return dense_; }

    // The plain array is used while it has at most this many cells, or this many per entry: a
    // few volumes off the board (a shot on its way in from the cannon, a ball past the edge)
    // widen it a lot, and the hash table costs several times as much a look. Half a kilobyte an
    // entry at most, and only the cells used are touched.
    static constexpr int64_t MinDenseCells = 4096;
    static constexpr int64_t DenseCellsPerEntry = 128;

private:
    int HashHead(int64_t cx, int64_t cy) const;
    size_t Slot(int64_t cx, int64_t cy) const;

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
void CellGrid::ForHalfNeighbours(int e, Visit&& visit) const {
    const int* next = next_.data();
    // A list runs from the last entry filed down to the first: the own cell's goes on from e.
    for (int j = next[e]; j >= 0; j = next[j])
        visit(j);
    if (dense_) {
        // Right and below, right, right and above, above.
        const int* heads = denseHeads_.data() + denseCell_[static_cast<size_t>(e)];
        for (const int64_t offset : {1 - width_, int64_t{1}, 1 + width_, width_})
            for (int j = heads[offset]; j >= 0; j = next[j])
                visit(j);
        return;
    }
    // Neighbours in unsigned arithmetic: the cells at the ends of the numbers wrap round.
    const uint64_t cx = static_cast<uint64_t>(cellX_[static_cast<size_t>(e)]);
    const uint64_t cy = static_cast<uint64_t>(cellY_[static_cast<size_t>(e)]);
    static constexpr uint64_t HALF[4][2] = {{1, ~uint64_t{0}}, {1, 0}, {1, 1}, {0, 1}};
    for (const auto& d : HALF)
        for (int j = HashHead(static_cast<int64_t>(cx + d[0]), static_cast<int64_t>(cy + d[1])); j >= 0; j = next[j])
            visit(j);
}

}  // namespace engine
