#pragma once
// Writes a changing value into the text on its object: the editor-bound answer
// of a GameEventListener to a variable's change event (the header's counters).
// The rich text is written when the object has one, else the plain text.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

class TextRefresher : public engine::Behaviour {
public:
    engine::Ref<engine::RichText> textComponent;
    engine::Ref<engine::Text> textComponentRegular;
    bool usingTextmeshPro = true;
    // Whole numbers grouped by thousands ("N0").
    bool currencyFormat = false;

    void RefreshText(int param);
    void RefreshText(float param);
    void RefreshText(const std::string& param);

    // "N0", culture-free: rounded half away from zero, thousands grouped by ","
    // (1234567 -> "1,234,567", 12.6 -> "13", -1234.5 -> "-1,235").
    static std::string FormatN0(double value);

    void Awake() override;

    // Shared with TextRefresherForProgressBar: finds the texts on `owner`.
    static void FindTexts(engine::Behaviour& owner, engine::Ref<engine::RichText>& rich,
                          engine::Ref<engine::Text>& plain, bool& usingRich);
    // Writes into the rich text while it is used and there, else into the plain one.
    static void Write(engine::Behaviour& owner, engine::Ref<engine::RichText>& rich,
                      engine::Ref<engine::Text>& plain, bool& usingRich, const std::string& text);

private:
    void Write(const std::string& text) { Write(*this, textComponent, textComponentRegular, usingTextmeshPro, text); }
};
