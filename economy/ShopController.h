#pragma once
// The shop as the header needs it: scrolling the open shop to a section. The
// shop itself is a placeholder menu for now; the call is only logged.
class ShopController {
public:
    enum class ShopPositions { SpecialOffers = 0, Coins = 1, DailyOffers = 2 };

    static void ShopSnapTo(ShopPositions position);
};
