#pragma once
// The in-game guides, as far as the cannon asks them: the swap guide is
// finished by the player's first press on the cannon.
#include <optional>

class GuideController {
public:
    enum class Type { SwitchBalls, Other };

    static bool IsShowing(Type type) { return showing == type; }
    static void Done() { showing.reset(); }
    // The guide on screen, if any; set by the guides themselves.
    static inline std::optional<Type> showing;
};
