#pragma once
// The font listener of the area items' texts, which also notes each change in the log.
#include "core/LanguageChangedTextListener.h"

class LanguageChangedAreaItemTextListener : public LanguageChangedTextListener {
public:
    void ButtonLanguageSelect_OnLanguageChanged(const std::string& code) override;
};
