#pragma once
// What a power ball does when it is destroyed.
enum class PowerOnBallType { PAUSE = 0, REWIND = 1, SLOW = 2, METEOR = 3 };
