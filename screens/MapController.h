#pragma once
// The map scene's controller, as far as the remote tuning reaches it: the levels
// and the time at which the rate step of the map-entry chain asks, and that step.
class MapController {
public:
    static inline int levelRate = 14;
    static inline int levelRateModulo = 10;
    static inline int minTimeRate = 0;

    // The rate step of the map-entry chain: the game is not rated, the unlocked
    // level is levelRate or a later multiple of levelRateModulo, and more than
    // minTimeRate seconds have passed since the last "remind me later".
    static bool RatePopupDue();
    // Opens "RatePopup" when it is due; true when it did.
    static bool OpenRatePopupIfDue();
};
