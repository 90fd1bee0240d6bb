#pragma once
// The localisation package: the offered locales, the selected one and a string
// table per locale, authored under assets/Localization/:
//   Locales.json  {"default": "en", "locales": [{"code": "en", "name": "English"}, ...]}
//   <code>.json   {"Key": "Text", ...}
// Initialize runs the locale selector: the code stored under the plain
// preference "selected-locale" when it is offered, else the default locale.
// A key missing from the selected table falls back to the default table, then
// to the key itself (logged once per key and locale).
#include <string>
#include <vector>

#include "engine/Event.h"

namespace engine {

class Localization {
public:
    static constexpr const char* SELECTED_LOCALE_KEY = "selected-locale";
    struct Locale {
        std::string code;
        std::string name;
    };

    // Reads the locales and tables and selects the stored locale. Safe to call again.
    static void Initialize();
    static bool IsInitialized();
    // Forgets everything read (tests; a new assets folder).
    static void Reset();

    static const std::vector<Locale>& Locales();
    static const std::string& DefaultLocale();
    static const std::string& SelectedLocale();
    // Selects an offered locale and raises SelectedLocaleChanged; false for an unknown code.
    // It does not store the choice: the language buttons do.
    static bool SetSelectedLocale(const std::string& code);
    // The text of a key in the selected locale.
    static std::string GetString(const std::string& key);

    // Raised with the new code after every selection, also of the same locale again.
    static inline Event<std::string> SelectedLocaleChanged;
};

}  // namespace engine
