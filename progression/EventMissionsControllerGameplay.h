#pragma once
// Past a threshold level the game replays randomly chosen earlier levels.
class EventMissionsControllerGameplay {
public:
    static inline int fromWhichLevelToLoadRandomLevels = 100;
    static inline int randomLvl = 42;
    static inline int minRandomLevel = 40;
    static inline int maxRandomLevel = 100;
};
