/*
 * Gives each object an increasing id and a slot in a shared generation table that shows whether it
 * is alive.
 */
#include "engine/Object.h"

#include <limits>
#include <vector>

namespace engine {
namespace {
int gNextInstanceId = 1;

std::vector<uint32_t>& Generations() {
    // Starts with the reserved slot 0.
    static auto* table = new std::vector<uint32_t>{0};
    return *table;
}

std::vector<uint32_t>& FreeSlots() {
    static auto* slots = new std::vector<uint32_t>;
    return *slots;
}
}  // namespace

uint32_t Liveness::Take() {
    std::vector<uint32_t>& free = FreeSlots();
    if (!free.empty()) {
        const uint32_t slot = free.back();
        free.pop_back();
        return slot;
    }
    std::vector<uint32_t>& table = Generations();
    table.push_back(1);
    // Growing the table may move its storage, so the cached pointer must be refreshed.
    table_ = table.data();
    return static_cast<uint32_t>(table.size() - 1);
}

// Raising the generation empties existing references before the slot can be reused.
void Liveness::Release(uint32_t slot) {
    // A slot whose generation would wrap is never handed out again.
    if (++table_[slot] != std::numeric_limits<uint32_t>::max()) FreeSlots().push_back(slot);
}

Object::Object() : instanceId_(gNextInstanceId++), slot_(Liveness::Take()) {}
Object::~Object() { Liveness::Release(slot_); }

}  // namespace engine
