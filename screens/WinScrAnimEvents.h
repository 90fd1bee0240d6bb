#pragma once
// The win screen's animation events; the two of its own do nothing.
#include "core/BaseAnimEvents.h"

class WinScrAnimEvents : public BaseAnimEvents {
public:
    WinScrAnimEvents() {
        AddMessage("ShowHeader", [this] { ShowHeader(); });
        AddMessage("HeaderBlinkCoins", [this] { HeaderBlinkCoins(); });
    }
    void ShowHeader() {}
    void HeaderBlinkCoins() {}
};
