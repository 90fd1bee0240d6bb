#pragma once
// Writes a level as the JSON text the level loader reads: every member in the
// order of the level's fields, one point per line.
#include <string>

#include "data/Attacks.h"

class LevelWriter {
public:
    static std::string ToJson(const Attacks& level);
    // Writes the text to `file`; false (with a log line) when it cannot.
    static bool Write(const Attacks& level, const std::string& file);
    // Coordinates are stored to the millimetre.
    static float Round(float v);
    static std::string Number(float v);
    static std::string Point(const engine::Vector3& p);  // "[x, y, z]"
};
