#pragma once
// The level's win-streak controller, as far as the cannon reads it: while a
// win streak exists on the level its drop holds play input and opens it itself.
class WinStreakGameplayController {
public:
    bool winStreakActive = false;
    int winStreakIndex = 0;
    bool WinStreakExistsOnLevel() const { return winStreakActive && winStreakIndex > 0; }
};
