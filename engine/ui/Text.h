#pragma once
// A label drawn inside its rectangle: wrapped to the rectangle's width, aligned,
// and with best fit shrunk until it fits. Labels let the pointer through unless
// raycastTarget is set, so that a count over the board never stops a shot.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    enum class FontStyle { Normal, Bold };

    Text() { raycastTarget = false; }

    std::string text;
    int fontSize = 28;  // canvas units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    FontStyle fontStyle = FontStyle::Normal;
    bool wrap = true;
    bool bestFit = false;
    int minFontSize = 10;
    // The font chosen for the text's language; the backends draw every text with their one font.
    std::string font;

    // What is drawn: the text itself here; the rich text drops its tags.
    virtual std::string VisibleText() const { return text; }
};

}  // namespace engine
