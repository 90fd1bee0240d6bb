#pragma once
// A data-asset event: listeners register with it and every Raise form calls the
// matching response of each, walking from the last registered to the first.
#include <string>
#include <vector>

#include "engine/DataAsset.h"
#include "engine/Object.h"

class GameEventListener;

class GameEvent : public engine::DataAsset {
public:
    // Registration order; entries whose object is gone are skipped when raising.
    std::vector<engine::Ref<GameEventListener>> listeners;

    void Raise();
    void Raise(int value);
    void Raise(float value);
    void Raise(const std::string& value);
    void Raise(bool value);
    // Keeps a string literal off the bool overload.
    void Raise(const char* value) { Raise(std::string(value)); }

    // Adds the listener unless it is in the list already.
    void RegisterListener(GameEventListener* listener);
    void UnregisterListener(GameEventListener* listener);

private:
    template <class Fn>
    void Walk(const Fn& respond);
};
