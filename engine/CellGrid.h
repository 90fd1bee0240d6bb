#pragma once
// The broad phase of the physics step: small volumes filed by the grid cell of
// their centre, so that each is paired only with those in the 3 x 3 cells
// around its own.
//
// While the filed cells span a small rectangle (the board, as a rule) the grid
// is a plain array over that rectangle, with a border of empty cells so that a
// neighbour needs no bounds check; the array is kept between steps and only the
// cells used are emptied again. A volume far off the board would make that
// array huge: then the cells go into an open-addressed hash table instead.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

// The side of a cell, with how a coordinate is divided by it, chosen once per step. When the
// side is a power of two whose reciprocal is a float, the multiply by that reciprocal gives the
// very number the divide gives, for every input: the reciprocal is exact, so both are the one
// exact quotient rounded once, in the same mode; zeros, infinities, NaN and quotients in the
// denormal range or past the largest float come out alike. (From 2^-127 up the reciprocal of a
// power of two is a float, 2^-127 itself a denormal; below, it is past the largest float.)
struct CellSide {
    explicit CellSide(float side)
        : side(side), inverse(1.0f / side), exact(IsPowerOfTwo(side) && std::isfinite(inverse)) {}
    float Quotient(float coordinate) const { return exact ? coordinate * inverse : coordinate / side; }

    float side, inverse;
    bool exact;

private:
    static bool IsPowerOfTwo(float x) {
        int exponent = 0;
        return std::frexp(x, &exponent) == 0.5f;
    }
};

// floor(coordinate / side) as a cell number. Without a rounding instruction in the baseline
// instruction set the library's floor costs more than the divide: truncate instead and step down
// for a negative fraction, without a branch (which sign comes is not predictable). The same
// number for every input: past the ends of the range, and for NaN, the conversion gives the
// lowest number either way.
inline int64_t CellOf(float coordinate, const CellSide& side) {
    const float q = side.Quotient(coordinate);
    const int64_t t = static_cast<int64_t>(q);
    const bool down = static_cast<float>(t) > q && t != std::numeric_limits<int64_t>::min();
    return t - static_cast<int64_t>(down);
}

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
    // The heads of the five lists first, then the lists: the reads of the heads go out together.
    // A list runs from the last entry filed down to the first: the own cell's goes on from e.
    int heads[5] = {next[e]};
    if (dense_) {
        // Right and below, right, right and above, above.
        const int* cell = denseHeads_.data() + denseCell_[static_cast<size_t>(e)];
        heads[1] = cell[1 - width_];
        heads[2] = cell[1];
        heads[3] = cell[1 + width_];
        heads[4] = cell[width_];
    } else {
        // Neighbours in unsigned arithmetic: the cells at the ends of the numbers wrap round.
        const uint64_t cx = static_cast<uint64_t>(cellX_[static_cast<size_t>(e)]);
        const uint64_t cy = static_cast<uint64_t>(cellY_[static_cast<size_t>(e)]);
        static constexpr uint64_t HALF[4][2] = {{1, ~uint64_t{0}}, {1, 0}, {1, 1}, {0, 1}};
        for (int d = 0; d < 4; ++d)
            heads[d + 1] =
                HashHead(static_cast<int64_t>(cx + HALF[d][0]), static_cast<int64_t>(cy + HALF[d][1]));
    }
    for (const int head : heads)
        for (int j = head; j >= 0; j = next[j])
            visit(j);
}

}  // namespace engine
