#pragma once
// Slab storage for the engine objects made by the hundred, one pool per kind: the objects of
// a kind lie side by side at one stride, in the order they were made, instead of among every
// other allocation on the heap. A pass over all the balls then reads a few dense pages in
// place of one scattered line or two per ball.
//
// A freed slot is taken again lowest first, so a level made after another fills its slots
// from the front, in creation order again. A slab left empty is given back to the heap, but
// for one kept as a spare so that an object made and destroyed at a slab's edge does not
// allocate a slab each time: the pool holds no more than its peak of live objects needs.
//
// Main thread only, like every engine object (the liveness table is not locked either).
//
// A class takes its objects from its pool through its own operator new and delete (see
// PooledNew). Under the address sanitizer every object comes from the heap instead: a slot
// taken again at once would hide a use after free from it.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define ORBCHAIN_POOLS_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORBCHAIN_POOLS_OFF 1
#endif
#endif

namespace engine {

class SlabPool {
public:
    static constexpr int SLOTS_PER_SLAB = 256;
    static constexpr size_t SLAB_ALIGNMENT = 64;

    // Slots of `slotSize` bytes, the first `firstOffset` bytes into its slab, which starts a
    // cache line.
    explicit SlabPool(size_t slotSize, size_t firstOffset = 0)
        : slotSize_(slotSize), firstOffset_(firstOffset) {}
    ~SlabPool() = default;
    SlabPool(const SlabPool&) = delete;
    SlabPool& operator=(const SlabPool&) = delete;

    size_t slotSize() const { return slotSize_; }
    size_t liveCount() const { return live_; }
    size_t slabCount() const { return slabs_.size(); }

    void* Allocate() {
        size_t s = firstWithRoom_;
        while (s < slabs_.size() && slabs_[s].freeCount == 0)
            ++s;
        if (s == slabs_.size()) AddSlab();
        Slab& slab = slabs_[s];
        if (slab.freeCount == SLOTS_PER_SLAB) --emptySlabs_;
        int word = 0;
        while (slab.freeBits[word] == 0)
            ++word;
        const int bit = std::countr_zero(slab.freeBits[word]);
        slab.freeBits[word] &= slab.freeBits[word] - 1;
        --slab.freeCount;
        ++live_;
        firstWithRoom_ = s;
        return slab.memory.get() + firstOffset_ + (static_cast<size_t>(word) * 64 + bit) * slotSize_;
    }

    void Free(void* p) {
        const size_t s = SlabOf(p);
        Slab& slab = slabs_[s];
        const size_t slot =
            static_cast<size_t>(static_cast<std::byte*>(p) - slab.memory.get() - firstOffset_) / slotSize_;
        slab.freeBits[slot / 64] |= uint64_t{1} << (slot % 64);
        ++slab.freeCount;
        --live_;
        firstWithRoom_ = std::min(firstWithRoom_, s);
        if (slab.freeCount < SLOTS_PER_SLAB) return;
        if (emptySlabs_ == 0) {
            emptySlabs_ = 1;  // the spare
            return;
        }
        RemoveSlab(s);
    }

private:
    struct Deleter {
        void operator()(std::byte* p) const { ::operator delete (p, std::align_val_t{SLAB_ALIGNMENT}); }
    };
    struct Slab {
        std::unique_ptr<std::byte, Deleter> memory;
        std::array<uint64_t, SLOTS_PER_SLAB / 64> freeBits;  // a set bit is a free slot
        int freeCount = SLOTS_PER_SLAB;
    };
    // Where each slab starts, by address, to find the slab of a freed object.
    struct Start {
        uintptr_t address;
        size_t slab;
    };

    void AddSlab() {
        Slab slab;
        slab.memory.reset(static_cast<std::byte*>(
            ::operator new (firstOffset_ + slotSize_ * SLOTS_PER_SLAB, std::align_val_t{SLAB_ALIGNMENT})));
        slab.freeBits.fill(~uint64_t{0});
        const uintptr_t at = reinterpret_cast<uintptr_t>(slab.memory.get());
        // Room for both entries first: a slab listed without its start would take the frees of
        // another's objects.
        slabs_.reserve(slabs_.size() + 1);
        starts_.reserve(starts_.size() + 1);
        slabs_.push_back(std::move(slab));
        ++emptySlabs_;
        const Start start{at, slabs_.size() - 1};
        starts_.insert(std::upper_bound(starts_.begin(), starts_.end(), at,
                                        [](uintptr_t a, const Start& b) { return a < b.address; }),
                       start);
    }

    void RemoveSlab(size_t s) {
        const uintptr_t at = reinterpret_cast<uintptr_t>(slabs_[s].memory.get());
        slabs_.erase(slabs_.begin() + static_cast<std::ptrdiff_t>(s));
        std::erase_if(starts_, [at](const Start& b) { return b.address == at; });
        for (Start& b : starts_)
            if (b.slab > s) --b.slab;
        if (firstWithRoom_ > s) --firstWithRoom_;
    }

    size_t SlabOf(const void* p) const {
        const uintptr_t at = reinterpret_cast<uintptr_t>(p);
        auto it = std::upper_bound(starts_.begin(), starts_.end(), at,
                                   [](uintptr_t a, const Start& b) { return a < b.address; });
        return std::prev(it)->slab;
    }

    size_t slotSize_;
    size_t firstOffset_;
    std::vector<Slab> slabs_;  // in the order they were made: slots are taken from the first
    std::vector<Start> starts_;
    size_t firstWithRoom_ = 0;  // no slab before it has a free slot
    size_t live_ = 0;
    int emptySlabs_ = 0;
};

// Which byte of a T starts a cache line in its pool: the first, unless the class names
// another (POOL_LINE_START), so that the fields its hot passes read take the fewest lines.
template <class T>
constexpr size_t PoolLineStart() {
    if constexpr (requires { T::POOL_LINE_START; })
        return T::POOL_LINE_START;
    else
        return 0;
}

// The pool of one class's objects, never destroyed: an object freed late at exit still
// returns its slot safely. Each slot is a whole number of cache lines, so that every object
// lies the same way across the lines and all lie at one stride (which the hardware
// prefetcher follows).
template <class T>
SlabPool& PoolOf() {
    constexpr size_t line = SlabPool::SLAB_ALIGNMENT;
    static_assert(alignof(T) <= line && PoolLineStart<T>() % alignof(T) == 0);
    static auto* pool =
        new SlabPool((sizeof(T) + line - 1) / line * line, (line - PoolLineStart<T>() % line) % line);
    return *pool;
}

// For a class's operator new and delete. A subclass of another size is not pooled.
template <class T>
void* PooledNew(size_t size) {
#ifndef ORBCHAIN_POOLS_OFF
    if (size == sizeof(T)) return PoolOf<T>().Allocate();
#endif
    return ::operator new(size);
}
template <class T>
void PooledDelete(void* p, [[maybe_unused]] size_t size) {
#ifndef ORBCHAIN_POOLS_OFF
    if (size == sizeof(T)) return PoolOf<T>().Free(p);
#endif
    ::operator delete(p);
}

}  // namespace engine
