#pragma once
// Display styles of a TimeLimited countdown.
enum class TimeFormatter {
    DD_HH_MM_SS = 0,      // letters: 1d 2h 5m, 2h 5m 3s, 5m 3s, 45s
    COLON_SEPARATOR = 1,  // colons and two-digit numbers: 02:05:03, 05:03, 00:45
};
