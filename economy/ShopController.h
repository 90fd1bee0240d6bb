#pragma once
// The shop as its callers need it while "ShopMenu" is a placeholder menu: whether
// it is open, its closing as an event, and scrolling to a section (logged).
#include "engine/Event.h"

class ShopController {
public:
    static constexpr const char* MENU_NAME = "ShopMenu";
    enum class ShopPositions { SpecialOffers = 0, Coins = 1, DailyOffers = 2 };

    // Raised each time "ShopMenu" closes.
    static inline engine::Event<> OnShopClosed;

    static void ShopSnapTo(ShopPositions position);
    // "ShopMenu" is open in this scene.
    static bool ShopOpened();
    // The shop's close handler (bound to the menu's closing).
    static void RaiseShopClosed() { OnShopClosed.Invoke(); }
};
