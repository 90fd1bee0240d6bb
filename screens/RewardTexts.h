#pragma once
// The number texts of rewards, in the game's culture-free "N0" form.
#include <string>

#include "screens/TextRefresher.h"

class RewardTexts {
public:
    static std::string GroupThousands(long long value) { return TextRefresher::FormatN0(static_cast<double>(value)); }
    // "x" and the grouped amount, as reward rows and cards show a count.
    static std::string Count(long long amount) { return "x" + GroupThousands(amount); }
};
