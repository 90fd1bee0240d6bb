#pragma once
// What a level may ask for. Each ceiling stands far above any authored level
// (the largest committed one has 58 balls in a wave, 198 in all, 164 nodes on
// a path and no coordinate beyond 6) and low enough that a level at the
// ceiling loads and plays in bounded time and memory. A file beyond one is
// refused with a line naming the file and the member.
#include <cstddef>

namespace LevelLimits {

inline constexpr size_t MAX_FILE_BYTES = 4 * 1024 * 1024;
inline constexpr int MAX_WAVES = 1000;             // per path
inline constexpr int MAX_BALLS_PER_WAVE = 5000;    // tokens of a ball string, or ballTo
inline constexpr int MAX_BALLS_PER_LEVEL = 20000;  // every wave of both paths
inline constexpr int MAX_PATH_NODES = 10000;       // per path
inline constexpr float MAX_COORDINATE = 1000;      // world units from the origin, on each axis
inline constexpr float MIN_PATH_LENGTH = 0.01f;    // below this a path has no length
inline constexpr float MAX_SPEED = 1000;           // world units a second
inline constexpr float MAX_SECONDS = 3600;         // any time a level sets

}  // namespace LevelLimits
