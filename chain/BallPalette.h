#pragma once
// The six ball colours, by colour index (the kinds Sphere1 to Sphere6): blue, green,
// purple, red, yellow and pink. The balls are drawn in them and the sparkle of a
// colour change takes them, so both always agree.
#include <array>
#include <cstdint>

#include "engine/Math.h"

struct BallPalette {
    static constexpr std::array<uint32_t, 6> RGB = {0x0095FF, 0x00C824, 0xDE00FF, 0xE70029, 0xFFD000, 0xFF6B94};
    static constexpr int COUNT = static_cast<int>(RGB.size());

    // The colour of index `colour`; white for an index that names none.
    static constexpr engine::Color Of(int colour) {
        if (colour < 0 || colour >= COUNT) return engine::Color{1, 1, 1, 1};
        const uint32_t rgb = RGB[static_cast<size_t>(colour)];
        return engine::Color{static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                             static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
                             1};
    }
};
