#pragma once
// Counters of the player's actions in this run, read by the tutorial's conditions.
class TutorialEvents {
public:
    static inline int switchedBallsCounter = 0;
    static inline int bombUsedCounter = 0;
    static inline int freezeUsedCounter = 0;
};
