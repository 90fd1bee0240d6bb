/*
 * Strips markup by copying characters up to each opening bracket and jumping to the next closing
 * one; what lies between is dropped unread.
 */
#include "engine/ui/RichText.h"

namespace engine {

std::string RichText::VisibleText() const {
    return StripTags(text);
}

std::string RichText::StripTags(const std::string& markup) {
    std::string out;
    out.reserve(markup.size());
    for (size_t i = 0; i < markup.size(); ++i) {
        const char c = markup[i];
        if (c != '<') {
            out += c;
            continue;
        }
        const size_t close = markup.find('>', i + 1);
        // An unclosed bracket is text, not a tag.
        if (close == std::string::npos) {
            out.append(markup, i, std::string::npos);
            break;
        }
        // Stops on the closing bracket; the loop's own increment steps past it.
        i = close;
    }
    return out;
}

}  // namespace engine
