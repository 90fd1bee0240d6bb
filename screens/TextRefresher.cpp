/*
 * Turns changing values into text and writes it to the rich or plain text on an object. Awake
 * looks the texts up through FindTexts; the number overloads format the value and go through
 * Write, which looks again if the rich text is missing. The static helpers take the owner's fields
 * by reference, so TextRefresherForProgressBar can share them without inheriting.
 */
#include "screens/TextRefresher.h"

#include <cmath>
#include <cstdint>

#include <fmt/format.h>

#include "core/FloatVariable.h"
#include "engine/GameObject.h"

std::string TextRefresher::FormatN0(double value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity";
    const double rounded = std::round(value);  // half away from zero
    // The sign is taken after rounding, so -0.4 gives "0" and not "-0".
    const bool negative = rounded < 0;
    std::string digits = fmt::format("{:.0f}", std::fabs(rounded));
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        // For 1234567 (n is 7) the commas go in at i 1 and 4, where 6 and 3 digits are left.
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

void TextRefresher::FindTexts(engine::Behaviour& owner, engine::Ref<engine::RichText>& rich,
                              engine::Ref<engine::Text>& plain, bool& usingRich) {
    rich = owner.GetComponent<engine::RichText>();
    if (rich) return;
    usingRich = false;
    plain = owner.GetComponent<engine::Text>();
}

void TextRefresher::Write(engine::Behaviour& owner, engine::Ref<engine::RichText>& rich,
                          engine::Ref<engine::Text>& plain, bool& usingRich, const std::string& text) {
    // After this, usingRich still being true means rich is set, so the write below needs no test
    // of its own. With neither text found the value is dropped.
    if (usingRich && !rich) FindTexts(owner, rich, plain, usingRich);
    if (usingRich) {
        rich->text = text;
    } else if (plain) {
        plain->text = text;
    }
}

void TextRefresher::Awake() {
    FindTexts(*this, textComponent, textComponentRegular, usingTextmeshPro);
}

void TextRefresher::RefreshText(int param) {
    Write(currencyFormat ? FormatN0(param) : std::to_string(param));
}

void TextRefresher::RefreshText(float param) {
    Write(currencyFormat ? FormatN0(param) : FloatVariable::ToText(param));
}

void TextRefresher::RefreshText(const std::string& param) {
    // The text form is written as it is, and looks for no text first.
    if (usingTextmeshPro && textComponent)
        textComponent->text = param;
    else if (!usingTextmeshPro && textComponentRegular)
        textComponentRegular->text = param;
}
