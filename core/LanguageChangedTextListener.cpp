/*
 * Sets the text's font once in Awake and again for each language change until OnDestroy drops the
 * subscription.
 */
#include "core/LanguageChangedTextListener.h"

#include "core/ButtonLanguageSelect.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Resources.h"

void LanguageChangedTextListener::Awake() {
    languageCode = engine::Localization::SelectedLocale();
    // Settings and text must be in place before SetFont below, which reads both.
    if (!localizationFontSettings)
        localizationFontSettings = engine::Resources::Load<LocalizationFontSettings>(LocalizationFontSettings::PATH);
    thisText = GetComponent<engine::Text>();
    connection_ = ButtonLanguageSelect::OnLanguageChanged.Connect(
        this, [this](const std::string& code) { ButtonLanguageSelect_OnLanguageChanged(code); });
    SetFont(languageCode);
}

void LanguageChangedTextListener::OnDestroy() {
    // The connected lambda holds `this`, so it must not outlive the listener.
    connection_.Disconnect();
}

void LanguageChangedTextListener::ButtonLanguageSelect_OnLanguageChanged(const std::string& code) {
    SetFont(code);
}

void LanguageChangedTextListener::SetFont(const std::string& code) {
    if (thisText) thisText->font = localizationFontSettings->GetFontForCode(code, true);
}
