#pragma once
// A text with inline markup: tags in angle brackets ("<b>", "<color=#ffcc00>",
// "</size>") style the text around them and are not drawn. This stand-in draws
// the text without its tags, in the text's own style.
#include <string>

#include "engine/ui/Text.h"

namespace engine {

class RichText : public Text {
public:
    // The text with every tag removed.
    std::string VisibleText() const override;
    static std::string StripTags(const std::string& markup);
};

}  // namespace engine
