#pragma once
// The spinner pre-play booster, as far as the cannon and the chain read it.
class BoosterHelper_Spinner {
public:
    // The booster places its spinners this level; it opens input itself when done.
    static inline bool BoosterActive = false;
    static inline bool SpinnersCreated = false;
    static bool AtLeastOneSpinnerActivated() { return spinnersActivated > 0; }
    // Spinners activated and not yet at the end of their path.
    static inline int spinnersActivated = 0;
    // A spinner reached the end of its path.
    static void ResolveSpinners() {
        if (spinnersActivated > 0) --spinnersActivated;
    }
};
