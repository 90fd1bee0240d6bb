#include "core/GameEvent.h"

#include <algorithm>

#include "core/GameEventListener.h"

template <class Fn>
void GameEvent::Walk(const Fn& respond) {
    // A response may unregister listeners (its own above all): walk a copy, and
    // skip those no longer registered by the time their turn comes.
    auto snapshot = listeners;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        GameEventListener* listener = it->get();
        if (!listener) continue;
        if (std::find(listeners.begin(), listeners.end(), listener) == listeners.end()) continue;
        respond(*listener);
    }
}

void GameEvent::Raise() {
    Walk([](GameEventListener& l) { l.OnEventRaised(); });
}
void GameEvent::Raise(int value) {
    Walk([value](GameEventListener& l) { l.OnEventRaised(value); });
}
void GameEvent::Raise(float value) {
    Walk([value](GameEventListener& l) { l.OnEventRaised(value); });
}
void GameEvent::Raise(const std::string& value) {
    Walk([&value](GameEventListener& l) { l.OnEventRaised(value); });
}
void GameEvent::Raise(bool value) {
    Walk([value](GameEventListener& l) { l.OnEventRaised(value); });
}

void GameEvent::RegisterListener(GameEventListener* listener) {
    if (!listener) return;
    if (std::find(listeners.begin(), listeners.end(), listener) != listeners.end()) return;
    listeners.emplace_back(listener);
}

void GameEvent::UnregisterListener(GameEventListener* listener) {
    auto it = std::find(listeners.begin(), listeners.end(), listener);
    if (it != listeners.end()) listeners.erase(it);
    // Entries of destroyed listeners go with the next change.
    std::erase_if(listeners, [](const engine::Ref<GameEventListener>& l) { return !l; });
}
