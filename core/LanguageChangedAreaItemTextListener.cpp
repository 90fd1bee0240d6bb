/*
 * Logs the object's name and the new code, then lets the base class set the font; the base's
 * subscription reaches this override through the virtual call.
 */
#include "core/LanguageChangedAreaItemTextListener.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

void LanguageChangedAreaItemTextListener::ButtonLanguageSelect_OnLanguageChanged(const std::string& code) {
    engine::Log::Info("[loc] area item text " + gameObject()->name() + " now in " + code);
    LanguageChangedTextListener::ButtonLanguageSelect_OnLanguageChanged(code);
}
