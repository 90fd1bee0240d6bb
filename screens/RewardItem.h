#pragma once
// One reward line of a product, an offer, a free prize or a chest.
#include <string>

class Rewardable;

struct RewardItem {
    Rewardable* item = nullptr;
    int amount = 0;
    std::string amountDescription;
};
