#pragma once
// Base of every engine object, and Ref<T>: a reference that reads as empty once
// its object has been destroyed. Hold anything that can die first through a Ref.
#include <memory>
#include <string>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return instanceId_; }
    virtual const std::string& name() const = 0;
    // True from the end of the frame in which it was destroyed (the object is gone then).
    std::weak_ptr<void> AliveToken() const { return alive_; }

private:
    int instanceId_;
    std::shared_ptr<int> alive_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object) {
        if (object) alive_ = static_cast<const Object*>(object)->AliveToken();
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return alive_.expired() ? nullptr : ptr_; }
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
    void reset() { ptr_ = nullptr; alive_.reset(); }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<void> alive_;
};

}  // namespace engine
