/*
 * Fetches translations and fills their number placeholders.
 */
#include "core/LanguageHelper.h"

#include "engine/Localization.h"

std::string LanguageHelper::GetTranslation(const std::string& key) {
    return engine::Localization::GetString(key);
}

std::string LanguageHelper::ReplaceNumber(std::string text, long long number) {
    const std::string digits = std::to_string(number);
    // The search resumes after the inserted digits: "### of ###" with 12 gives "12 of 12", and
    // "####" gives "12#".
    for (size_t at = text.find("###"); at != std::string::npos; at = text.find("###", at + digits.size()))
        text.replace(at, 3, digits);
    return text;
}
