#pragma once
// The screen the game draws to, in pixels, and the part of it free of notches and
// rounded corners (the whole screen on the desktop).
#include "engine/Camera.h"
#include "engine/Rect.h"

namespace engine {

class Screen {
public:
    static int width() { return Camera::pixelWidth(); }
    static int height() { return Camera::pixelHeight(); }
    static Rect safeArea() { return hasSafeArea_ ? safeArea_ : Rect(0, 0, float(width()), float(height())); }
    // Tests set a phone-like safe area; an empty rect goes back to the whole screen.
    static void SetSafeArea(Rect r) {
        safeArea_ = r;
        hasSafeArea_ = r.width > 0 && r.height > 0;
    }

private:
    static inline Rect safeArea_;
    static inline bool hasSafeArea_ = false;
};

}  // namespace engine
