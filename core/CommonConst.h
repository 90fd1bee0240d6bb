#pragma once
// Constants of the whole game.
class CommonConst {
public:
    // The path mover works in two dimensions (mode 0); applied when each play scene starts.
    static constexpr int PATH_TWEEN_MODE = 0;
    // The encrypting preference store encrypts; applied when each play scene starts.
    static constexpr bool ENCRYPTION_PREFS = true;
    static constexpr int MIN_LEVEL_TO_RATE = 3;
    static constexpr int TOTAL_LEVELS = 50;
};
