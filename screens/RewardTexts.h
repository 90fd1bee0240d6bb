#pragma once
// The number texts of rewards: thousands grouped with "," whatever the locale.
#include <string>

class RewardTexts {
public:
    static std::string GroupThousands(long long value);
    // "x" and the grouped amount, as reward rows and cards show a count.
    static std::string Count(long long amount) { return "x" + GroupThousands(amount); }
};
