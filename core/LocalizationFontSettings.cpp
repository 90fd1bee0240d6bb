/*
 * Searches the list in order, so the earlier of two equal codes wins; without the fallback an
 * unlisted code gives an empty string.
 */
#include "core/LocalizationFontSettings.h"

std::string LocalizationFontSettings::GetFontForCode(const std::string& code, bool useFallbackFont) const {
    for (const LanguageCodeAndFont& entry : codeAndFontList)
        if (entry.code == code) return entry.font;
    return useFallbackFont ? fallbackFont : std::string();
}
