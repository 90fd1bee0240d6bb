#pragma once
// One offered language: a click selects its locale, stores the choice under
// "selected-locale", moves the shared marker here and raises OnLanguageChanged,
// whose listeners (in the order they subscribed) translate their texts again.
#include <string>

#include "core/MyButton.h"
#include "engine/Event.h"
#include "engine/GameObject.h"

class ButtonLanguageSelect : public MyButton {
public:
    // Raised with the new locale code on every click, also for the language already chosen.
    static inline engine::Event<std::string> OnLanguageChanged;

    engine::Ref<engine::GameObject> languageSelector;  // the marker of the chosen language
    std::string locale;                                // the locale's code (editor)
    std::string languageCode;

    void OnEnable() override;
    void OnButtonClick() override;

private:
    void MoveSelectorHere();
};
