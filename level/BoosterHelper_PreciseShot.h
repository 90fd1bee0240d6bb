#pragma once
// The precise-shot booster: while it is on, shots fly faster (every new ball copies the flag).
class BoosterHelper_PreciseShot {
public:
    static inline bool boosterActivated = false;
};
