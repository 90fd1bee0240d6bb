/*
 * Registers one handler per animation event name and passes it on to the header or to the sound
 * and haptics calls. The header calls are skipped while headerController is unset; the two sound
 * events do not depend on it.
 */
#include "screens/HeaderAnimEvents.h"

#include "core/SoundManager.h"
#include "screens/HeaderController.h"
#include "sdk/Haptics.h"

HeaderAnimEvents::HeaderAnimEvents() {
    AddMessage("UpdateCoinsValueOnBlink", [this] { UpdateCoinsValueOnBlink(); });
    AddMessage("AddCoinsSound", [this] { AddCoinsSound(); });
    AddMessage("AddCoins", [this] { AddCoins(); });
    AddMessage("RefreshHeartValue", [this] { RefreshHeartValue(); });
    AddMessage("AddCoinsSoundNew", [this] { AddCoinsSoundNew(); });
}

void HeaderAnimEvents::UpdateCoinsValueOnBlink() {
    // With valueText unset the header still advances its running sum and only the text write is
    // skipped.
    if (headerController) headerController->RefreshCoinsTextOnly(valueText.get());
}

void HeaderAnimEvents::AddCoinsSound() {
    sdk::Haptics::PlayPreset(sdk::Haptics::Preset::Selection);
    SoundManager::PlaySound(Sounds::ADD_COINS_CONTINUOSLY);
}

void HeaderAnimEvents::AddCoins() {
    if (headerController) headerController->AddCoinsNoEffects();
}

void HeaderAnimEvents::RefreshHeartValue() {
    if (headerController) headerController->RefreshHeartValueFromAnimation();
}

void HeaderAnimEvents::AddCoinsSoundNew() {
    SoundManager::PlaySound(Sounds::ADD_COINS_IN_HEADER);
}
