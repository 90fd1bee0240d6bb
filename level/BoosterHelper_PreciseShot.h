#pragma once
// The precise-shot booster: while it is on, shots fly faster (every new ball copies the flag).
// Its laser takes the colour of the cannon's loaded ball.
#include <optional>

#include "chain/Sphere.h"

class BoosterHelper_PreciseShot {
public:
    static inline bool boosterActivated = false;
    // The loaded ball changed (none: the slot is empty); the laser is drawn with the booster's work.
    static void OnShooterBallChanged(std::optional<Sphere::Type> kind) { loadedKind = kind; }
    static inline std::optional<Sphere::Type> loadedKind;
};
