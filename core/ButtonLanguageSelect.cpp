/*
 * Keeps the selected locale, the stored choice and the marker in step when a language is clicked.
 */
#include "core/ButtonLanguageSelect.h"

#include "engine/Localization.h"
#include "engine/PlayerPrefs.h"

void ButtonLanguageSelect::OnEnable() {
    languageCode = locale;
    if (languageCode == engine::Localization::SelectedLocale()) MoveSelectorHere();
}

void ButtonLanguageSelect::OnButtonClick() {
    MyButton::OnButtonClick();
    // A refused locale ends here, so the stored choice, the marker and the listeners stay as they
    // were.
    if (!engine::Localization::SetSelectedLocale(locale)) return;
    engine::PlayerPrefs::SetString(engine::Localization::SELECTED_LOCALE_KEY, locale);
    MoveSelectorHere();
    // Raised last, so listeners already find the new locale selected.
    OnLanguageChanged.Invoke(locale);
}

void ButtonLanguageSelect::MoveSelectorHere() {
    if (languageSelector) languageSelector->transform()->SetPosition(transform()->position());
}
