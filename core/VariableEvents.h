#pragma once
// What the data-asset variables share: the event they raise when set and the
// forms (none, number, text, non-zero) they raise it in.
#include <string>

#include "core/GameEvent.h"
#include "engine/DataAsset.h"

class VariableEvents : public engine::DataAsset {
public:
    GameEvent* gameEvent = nullptr;
    bool emptyEvent = false;
    bool intEvent = false;
    bool floatEvent = false;
    bool stringEvent = false;
    bool boolEvent = false;

protected:
    // The number goes out as it is for both the int and the float flag.
    template <class T>
    void RaiseForms(T value, const std::string& text) const {
        if (!gameEvent) return;
        if (emptyEvent) gameEvent->Raise();
        if (intEvent) gameEvent->Raise(value);
        if (floatEvent) gameEvent->Raise(value);
        if (stringEvent) gameEvent->Raise(text);
        if (boolEvent) gameEvent->Raise(value != T{});
    }
    void ReadEventFields(engine::DataAssetReader& reader);
};
