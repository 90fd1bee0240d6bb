#pragma once
// A sprite drawn to fill its rectangle, tinted by its colour; a filled image shows
// only `fillAmount` of itself (progress bars, radial timers).
#include <string>

#include "engine/Material.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::string sprite;  // empty draws a plain rectangle of the colour
    Material material;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  // 0: left or bottom or top for radial; 1: right or top
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float f) { fillAmount_ = Mathf::Clamp01(f); }

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
