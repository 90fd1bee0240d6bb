#pragma once
// One flag per entry of a list, kept as bits: a pass over a long list whose entries are
// mostly off (idle, or done already) finds the next one that is on a word of 64 at a time
// instead of testing each.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class BitList {
public:
    size_t size() const { return size_; }
    bool operator[](size_t i) const { return (words_[i / 64] >> (i % 64)) & 1; }
    void Set(size_t i, bool on) {
        const uint64_t bit = uint64_t{1} << (i % 64);
        words_[i / 64] = on ? words_[i / 64] | bit : words_[i / 64] & ~bit;
    }
    void push_back(bool on) {
        if (size_ % 64 == 0) words_.push_back(0);
        Set(size_++, on);
    }
    // Keeps the first `n` flags (n no more than size()).
    void Shrink(size_t n) {
        size_ = n;
        words_.resize((n + 63) / 64);
        if (n % 64 != 0) words_.back() &= (uint64_t{1} << (n % 64)) - 1;
    }
    void clear() { Shrink(0); }
    void ClearAll() { std::fill(words_.begin(), words_.end(), 0); }

    // The first place from `from` on, before `end` (no more than size()), that is on in `on`
    // and, when `except` is given, off in it; `end` when there is none.
    static size_t Next(const BitList& on, const BitList* except, size_t from, size_t end) {
        while (from < end) {
            const size_t word = from / 64;
            uint64_t bits = on.words_[word];
            if (except) bits &= ~except->words_[word];
            bits >>= from % 64;
            if (bits) return std::min(end, from + static_cast<size_t>(std::countr_zero(bits)));
            from = (word + 1) * 64;
        }
        return end;
    }

private:
    // Bits past size() are always 0.
    std::vector<uint64_t> words_;
    size_t size_ = 0;
};

}  // namespace engine
