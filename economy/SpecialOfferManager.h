#pragma once
// The special offers: how often one stands in for the shop or the lives popup when
// the player is out of coins or lives.
class SpecialOfferManager {
public:
    static inline int outOfCoinsModulus = 2;
    static inline int outOfLivesModulus = 2;
};
