/*
 * Keeps the text beside it in the selected locale: SetKey, enabling and a locale change all end in
 * Refresh, which leaves the text alone while the key is empty.
 */
#include "engine/ui/LocalizedText.h"

#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/ui/Text.h"

namespace engine {

void LocalizedText::Awake() {
    Localization::SelectedLocaleChanged.Connect(this, [this](const std::string&) { Refresh(); });
}

void LocalizedText::SetKey(std::string key) {
    key_ = std::move(key);
    Refresh();
}

void LocalizedText::Refresh() {
    if (key_.empty()) return;
    if (Text* text = GetComponent<Text>()) text->text = Localization::GetString(key_);
}

}  // namespace engine
