#pragma once
// Past a threshold level the game replays randomly chosen earlier levels.
// canAddToTarget tells the map whether the level just played was won (false
// before the first level of a run).
class EventMissionsControllerGameplay {
public:
    static inline bool canAddToTarget = false;
    static inline int fromWhichLevelToLoadRandomLevels = 100;
    static inline int randomLvl = 42;
    static inline int minRandomLevel = 40;
    static inline int maxRandomLevel = 100;
};
