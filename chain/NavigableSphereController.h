#pragma once
// The flying seekers, as far as the chain's gates read them.
class NavigableSphereController {
public:
    // Seekers in the air; while any fly, insertion and matching relax their gates.
    static inline int numberOfActiveNavigables = 0;
};
