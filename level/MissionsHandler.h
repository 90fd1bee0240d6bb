#pragma once
// The level's goal tracker, as far as the chain needs it: the first wave waits
// until the goal has flown into the header.
class MissionsHandler {
public:
    static inline bool missionArrivedToHeader = false;
};
