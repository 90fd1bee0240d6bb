#pragma once
// A store product and what it grants.
#include <string>
#include <vector>

#include "screens/RewardItem.h"

struct IAPProduct {
    std::string productId;
    std::vector<RewardItem> rewards;
};
