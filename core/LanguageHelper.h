#pragma once
// The translation of every text the game writes itself, in the selected language.
#include <string>

class LanguageHelper {
public:
    static std::string GetTranslation(const std::string& key);
    // Puts a number into a translated text in place of every "###".
    static std::string ReplaceNumber(std::string text, long long number);
};
