#pragma once
// The win screen: the stars it shows and grants.
class WinScreenHelper {
public:
    static inline int numStars = 0;
};
