/*
 * Shows a value and its maximum as "3/10": each value form ends in Write, which reads the maximum
 * afresh and leaves the choice of text to TextRefresher.
 */
#include "screens/TextRefresherForProgressBar.h"

#include "core/FloatVariable.h"
#include "screens/TextRefresher.h"

void TextRefresherForProgressBar::Awake() {
    TextRefresher::FindTexts(*this, textComponent, textComponentRegular, usingTextmeshPro);
}

void TextRefresherForProgressBar::Write(const std::string& value) {
    // Without a maximum the text shows the value over 0, as an unset maximum reads.
    const int maximum = maxValue ? maxValue->Value() : 0;
    TextRefresher::Write(*this, textComponent, textComponentRegular, usingTextmeshPro,
                         value + "/" + std::to_string(maximum));
}

void TextRefresherForProgressBar::RefreshText(int param) {
    currentValue = param;
    Write(std::to_string(param));
}

// Does not touch currentValue, so after 3 as an int and 4.5 as a float, RefreshTextForMaxValue
// with a maximum of 10 writes "3/10".
void TextRefresherForProgressBar::RefreshText(float param) {
    Write(FloatVariable::ToText(param));
}

void TextRefresherForProgressBar::RefreshText(const std::string& param) {
    Write(param);
}

void TextRefresherForProgressBar::RefreshTextForMaxValue() {
    Write(std::to_string(currentValue));
}
