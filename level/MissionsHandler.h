#pragma once
// The level's goal tracker, as far as the chain needs it: the first wave waits
// until the goal has flown into the header.
#include "engine/Event.h"

class MissionsHandler {
public:
    // The level's goal was met (true) or failed (false).
    static inline engine::Event<bool> OnMissionStatus;
    static inline bool missionArrivedToHeader = false;
};
