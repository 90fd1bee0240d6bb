#pragma once
// Pointer input held off while anyone needs it off. Every blocking reward flight
// and card takes a hold and gives it back; the scene's "EventSystem" comes back on
// when the last hold goes, and only when it was on as the first hold came. So a
// flight or a card never gives input back in the middle of something else that
// switched it off (the map-entry chain, a tutorial) or that still holds it.
#include "engine/GameObject.h"
#include "engine/Object.h"

class InputHold {
public:
    static void Acquire();
    static void Release();
    // The holds taken in the current scene and not given back.
    static int Count();

private:
    // The holds belong to this event system object; a new scene starts afresh.
    static bool SameScene();
    static inline engine::Ref<engine::GameObject> eventSystem_;
    static inline int count_ = 0;
    static inline bool wasActive_ = false;
};
