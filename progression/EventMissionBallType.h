#pragma once
// The ball colours a level's result counts; also the index into
// EventMissionsControllerGameplay::ballsNumber.
enum class EventMissionBallType : int {
    NONE = 0,
    BLUE = 1,
    GREEN = 2,
    PURPLE = 3,
    RED = 4,
    YELLOW = 5,
    RESCUE = 6,
};
