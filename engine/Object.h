#pragma once
// Base of every engine object, and Ref<T>: a reference that reads as empty once
// its object has been destroyed. Hold anything that can die first through a Ref.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// Which objects are alive, without touching them: every object takes a slot in one table
// and the slot's generation moves on when the object is destroyed, so a reference that
// kept the slot and the generation it saw can tell, even after the memory is reused.
class Liveness {
public:
    static uint32_t Generation(uint32_t slot) { return table_[slot]; }

private:
    friend class Object;
    static uint32_t Take();
    static void Release(uint32_t slot);
    // Slot 0 is never taken: an empty Ref points there with generation 0 and reads null.
    static inline uint32_t empty_[1] = {0};
    static inline uint32_t* table_ = empty_;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return instanceId_; }
    virtual const std::string& name() const = 0;
    uint32_t LivenessSlot() const { return slot_; }

private:
    int instanceId_;
    uint32_t slot_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object) {
        if (object) {
            slot_ = static_cast<const Object*>(object)->LivenessSlot();
            generation_ = Liveness::Generation(slot_);
        }
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return Liveness::Generation(slot_) == generation_ ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    operator T*() const { return get(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    // Exact for any pointer type, so no conversion competes with it.
    template <class U>
        requires std::is_convertible_v<U*, const T*>
    bool operator==(U* o) const {
        return get() == o;
    }
    void reset() { *this = Ref(); }

private:
    T* ptr_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
