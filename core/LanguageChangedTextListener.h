#pragma once
// Gives its text the font of the selected language when created, and the font of
// the new language whenever a language button is clicked.
#include <string>

#include "core/LocalizationFontSettings.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/ui/Text.h"

class LanguageChangedTextListener : public engine::Behaviour {
public:
    // The code read when the last listener was created.
    static inline std::string languageCode;

    const LocalizationFontSettings* localizationFontSettings = nullptr;  // the shared settings when not set
    engine::Ref<engine::Text> thisText;

    virtual void ButtonLanguageSelect_OnLanguageChanged(const std::string& code);

    void Awake() override;
    void OnDestroy() override;

private:
    void SetFont(const std::string& code);
    engine::Connection connection_;
};
