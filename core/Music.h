#pragma once
// The music player, as far as the chain's near-hole warning calls it.
class Music {
public:
    static void CrossFadeToIntense() { intense = true; }
    static void CrossFadeToNormal() { intense = false; }
    static inline bool intense = false;
};
