#pragma once
// The play-input gate: no shot while it is closed.
class InputControlsHandler {
public:
    static inline bool allowInteraction = true;
};
