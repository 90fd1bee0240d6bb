// The slab pools: slots side by side in creation order, freed slots taken again lowest first,
// empty slabs given back, and the engine's pooled objects behind Refs that never confuse an
// object with another made later at the same address.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

constexpr int SLAB = SlabPool::SLOTS_PER_SLAB;

uintptr_t At(const void* p) {
    return reinterpret_cast<uintptr_t>(p);
}

TEST(SlabPoolTest, SlotsLieSideBySideInCreationOrder) {
    SlabPool pool(104);
    std::vector<void*> slots;
    for (int i = 0; i < SLAB; ++i)
        slots.push_back(pool.Allocate());
    EXPECT_EQ(At(slots[0]) % SlabPool::SLAB_ALIGNMENT, 0u);
    for (int i = 1; i < SLAB; ++i)
        ASSERT_EQ(At(slots[i]), At(slots[0]) + 104u * i) << "slot " << i;
    EXPECT_EQ(pool.slabCount(), 1u);
    void* next = pool.Allocate();  // the first slot of a second slab
    EXPECT_EQ(pool.slabCount(), 2u);
    EXPECT_EQ(pool.liveCount(), static_cast<size_t>(SLAB) + 1);
    for (void* p : slots)
        pool.Free(p);
    pool.Free(next);
    EXPECT_EQ(pool.liveCount(), 0u);
}

TEST(SlabPoolTest, FreedSlotsAreTakenAgainLowestFirst) {
    SlabPool pool(48);
    std::vector<void*> slots;
    for (int i = 0; i < 2 * SLAB + 10; ++i)
        slots.push_back(pool.Allocate());
    // Freed out of order, across slabs and bitmap words.
    const std::vector<int> freed = {2 * SLAB + 3, 130, 5, SLAB + 64, 0, 63, 64, 2 * SLAB + 9};
    for (int i : freed)
        pool.Free(slots[i]);
    for (int i : {0, 5, 63, 64, 130, SLAB + 64, 2 * SLAB + 3, 2 * SLAB + 9})
        EXPECT_EQ(pool.Allocate(), slots[i]) << "slot " << i;
    // Full again: the next comes after the last.
    EXPECT_EQ(pool.Allocate(), static_cast<std::byte*>(slots.back()) + 48);
    EXPECT_EQ(pool.liveCount(), slots.size() + 1);
}

TEST(SlabPoolTest, EmptySlabsGoBackToTheHeapButOneSpare) {
    SlabPool pool(64);
    // Levels made and unloaded, with a few objects that outlive every level.
    std::vector<void*> kept;
    for (int i = 0; i < 3; ++i)
        kept.push_back(pool.Allocate());
    for (int level = 0; level < 5; ++level) {
        std::vector<void*> objects;
        for (int i = 0; i < 4 * SLAB; ++i)
            objects.push_back(pool.Allocate());
        EXPECT_EQ(pool.slabCount(), 5u) << "level " << level;
        for (void* p : objects)
            pool.Free(p);
        // The slab of the kept objects and one spare.
        EXPECT_EQ(pool.slabCount(), 2u) << "level " << level;
    }
    // An object made and freed over and over at a slab's edge does not make slabs each time.
    std::vector<void*> full;
    for (int i = 0; i < SLAB - 3; ++i)
        full.push_back(pool.Allocate());
    for (int i = 0; i < 10; ++i) {
        pool.Free(pool.Allocate());
        EXPECT_EQ(pool.slabCount(), 2u);
    }
    for (void* p : full)
        pool.Free(p);
    for (void* p : kept)
        pool.Free(p);
    EXPECT_EQ(pool.slabCount(), 1u);
    EXPECT_EQ(pool.liveCount(), 0u);
}

struct Plain {
    static void* operator new(size_t size) { return PooledNew<Plain>(size); }
    static void operator delete(void* p, size_t size) { PooledDelete<Plain>(p, size); }
    virtual ~Plain() = default;
    int value = 0;
};
struct Larger : Plain {
    double more[4] = {};
};

TEST(SlabPoolTest, OnlyObjectsOfThePlainSizeArePooled) {
    const size_t before = PoolOf<Plain>().liveCount();
    Plain* plain = new Plain;
    Plain* larger = new Larger;
#ifdef ORBCHAIN_POOLS_OFF
    EXPECT_EQ(PoolOf<Plain>().liveCount(), before);  // the sanitizer sees every object
#else
    EXPECT_EQ(PoolOf<Plain>().liveCount(), before + 1);
#endif
    delete larger;  // through the base: the sized delete is told the subclass's size
    delete plain;
    EXPECT_EQ(PoolOf<Plain>().liveCount(), before);
}

class PooledObjectsTest : public TestWorld {};

TEST_F(PooledObjectsTest, ARefToADestroyedObjectStaysEmptyWhenItsSlotIsTakenAgain) {
    GameObject* old = GameObject::Create("Old");
    const uintptr_t oldPlaceAt = At(old->transform());
    Ref<GameObject> oldObject = old;
    Ref<Transform> oldPlace = old->transform();
    world().DestroyImmediate(old);
    // Slots are taken lowest first: one of the next objects takes the transform's old slot.
    GameObject* fresh = GameObject::Create("Fresh");
#ifndef ORBCHAIN_POOLS_OFF
    for (int i = 0; i < 100000 && At(fresh->transform()) != oldPlaceAt; ++i)
        fresh = GameObject::Create("Fresh");
    ASSERT_EQ(At(fresh->transform()), oldPlaceAt);
#else
    (void)oldPlaceAt;
#endif
    EXPECT_FALSE(oldObject);
    EXPECT_FALSE(oldPlace);
    EXPECT_EQ(Ref<Transform>(fresh->transform()).get(), fresh->transform());
    EXPECT_EQ(Ref<GameObject>(fresh).get(), fresh);
}

TEST_F(PooledObjectsTest, LevelsMadeAndDestroyedOverAndOverKeepThePoolsSize) {
    GameObject* kept = GameObject::Create("Kept");
    std::vector<size_t> slabs;
    for (int level = 0; level < 6; ++level) {
        GameObject* root = GameObject::Create("Level");
        for (int i = 0; i < 3 * SLAB; ++i)
            GameObject::Create("Ball", root->transform());
        Step();
        Destroy(root);
        Step();  // the level's objects go at the frame's end
        const SlabPool& pool = PoolOf<Transform>();
        slabs.push_back(pool.slabCount());
#ifndef ORBCHAIN_POOLS_OFF
        // What the objects left need, and one spare.
        EXPECT_LE(pool.slabCount(), pool.liveCount() / SLAB + 2) << "level " << level;
#endif
    }
    for (size_t n : slabs)
        EXPECT_EQ(n, slabs[0]);
#ifndef ORBCHAIN_POOLS_OFF
    EXPECT_GE(slabs[0], 1u);
#endif
    EXPECT_TRUE(kept->transform());
}

}  // namespace
