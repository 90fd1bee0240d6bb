#pragma once
// The coins as a reward ("Coins").
#include "screens/Rewardable.h"

class ItemCurrencyData : public Rewardable {};
