#pragma once
// Event<Args...>: a multicast event. A connection made with an owner object
// disconnects itself once that owner is destroyed; a ScopedConnection does so when
// it goes out of scope. Handlers may connect and disconnect during Invoke.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Object.h"

namespace engine {

namespace detail {
struct SlotState {
    bool connected = true;
};
}  // namespace detail

class Connection {
public:
    Connection() = default;
    explicit Connection(std::weak_ptr<detail::SlotState> s) : state_(std::move(s)) {}
    void Disconnect() {
        if (auto s = state_.lock()) s->connected = false;
        state_.reset();
    }
    bool Connected() const {
        auto s = state_.lock();
        return s && s->connected;
    }

private:
    std::weak_ptr<detail::SlotState> state_;
};

class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : c_(c) {}
    ScopedConnection(ScopedConnection&& o) noexcept : c_(o.c_) { o.c_ = {}; }
    ScopedConnection& operator=(ScopedConnection&& o) noexcept {
        if (this != &o) {
            c_.Disconnect();
            c_ = o.c_;
            o.c_ = {};
        }
        return *this;
    }
    ~ScopedConnection() { c_.Disconnect(); }
    void Disconnect() { c_.Disconnect(); }
    bool Connected() const { return c_.Connected(); }

private:
    Connection c_;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Connection Connect(Handler fn) { return Add(std::move(fn), nullptr, false); }
    // The handler is dropped once `owner` is destroyed.
    Connection Connect(const Object* owner, Handler fn) { return Add(std::move(fn), owner, true); }

    void Invoke(Args... args) {
        // Handlers connected during delivery wait for the next Invoke; slots are only
        // removed once no delivery is running, so the one being called stays alive.
        ++depth_;
        bool sawDead = false;
        for (size_t i = 0, n = slots_.size(); i < n && i < slots_.size(); ++i) {
            Slot& s = *slots_[i];
            if (s.connected && (!s.hasOwner || s.owner))
                s.fn(args...);
            else
                sawDead = true;
        }
        if (--depth_ == 0 && sawDead) Prune();
    }
    void operator()(Args... args) { Invoke(args...); }

    void Clear() {
        for (auto& s : slots_) s->connected = false;
        if (depth_ == 0) slots_.clear();
    }
    size_t Count() const {
        return std::count_if(slots_.begin(), slots_.end(),
                             [](const auto& s) { return s->connected && (!s->hasOwner || s->owner); });
    }
    bool Empty() const { return Count() == 0; }

private:
    struct Slot : detail::SlotState {
        Handler fn;
        Ref<const Object> owner;
        bool hasOwner = false;
    };
    Connection Add(Handler fn, const Object* owner, bool hasOwner) {
        // Dead slots also go at each Invoke; this only bounds growth without one.
        if (depth_ == 0 && slots_.size() >= 2 * sizeAfterPrune_ + 16) Prune();
        auto slot = std::make_shared<Slot>();
        slot->fn = std::move(fn);
        slot->owner = owner;
        slot->hasOwner = hasOwner;
        slots_.push_back(slot);
        return Connection(std::weak_ptr<detail::SlotState>(slot));
    }
    void Prune() {
        std::erase_if(slots_, [](const auto& s) { return !s->connected || (s->hasOwner && !s->owner); });
        sizeAfterPrune_ = slots_.size();
    }
    std::vector<std::shared_ptr<Slot>> slots_;
    int depth_ = 0;
    size_t sizeAfterPrune_ = 0;
};

// The handlers a scene builder binds to a button or an editor event: a plain list.
template <class... Args>
class Callbacks {
public:
    using Handler = std::function<void(Args...)>;
    void AddListener(Handler fn) { handlers_.push_back(std::move(fn)); }
    void RemoveAllListeners() { handlers_.clear(); }
    void Invoke(Args... args) const {
        auto copy = handlers_;
        for (auto& h : copy) h(args...);
    }
    size_t Count() const { return handlers_.size(); }

private:
    std::vector<Handler> handlers_;
};

}  // namespace engine
