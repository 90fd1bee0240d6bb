#pragma once
// The map scene's controller, as far as the remote tuning reaches it: the levels
// and the time at which the rate step of the map-entry chain asks.
class MapController {
public:
    static inline int levelRate = 14;
    static inline int levelRateModulo = 10;
    static inline int minTimeRate = 0;
};
