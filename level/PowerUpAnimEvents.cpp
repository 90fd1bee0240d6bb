/*
 * Turns named messages from an unlock animation into calls on the component that owns the animated
 * object. The constructor binds the names; when one arrives, its handler looks for the owner on
 * the direct parent and does nothing if the expected component is not there.
 */
#include "level/PowerUpAnimEvents.h"

#include "core/SoundManager.h"
#include "economy/BuyPowerUpButton.h"
#include "economy/PrePlayBoosterHelper.h"
#include "engine/GameObject.h"
#include "level/FooterBooster.h"
#include "sdk/Haptics.h"

namespace {

// Looks one level up and no further, so the animated object must be a direct child of its button
// or slot. Gives null at the root of the hierarchy.
template <class T>
T* OnParent(const engine::Behaviour& self) {
    engine::Transform* parent = self.transform()->parent();
    return parent ? parent->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

PowerUpAnimEvents::PowerUpAnimEvents() {
    // These strings are the message names the animation has to use; renaming a method leaves them
    // as they are.
    AddMessage("PlaySoundUnlockPowerUp", [this] { PlaySoundUnlockPowerUp(); });
    AddMessage("UnlockPowerUp", [this] { UnlockPowerUp(); });
    AddMessage("UnlockBooster", [this] { UnlockBooster(); });
    AddMessage("RefreshPowerUpAmount", [this] { RefreshPowerUpAmount(); });
}

void PowerUpAnimEvents::PlaySoundUnlockPowerUp() {
    sdk::Haptics::PlayPreset(sdk::Haptics::Preset::Selection);
    SoundManager::PlaySound(Sounds::POWER_UP_UNLOCK);
}

void PowerUpAnimEvents::UnlockPowerUp() {
    if (FooterBooster* button = OnParent<FooterBooster>(*this)) {
        button->UnlockPowerUp();
        button->EnableUnlimitedIcon();
    }
}

void PowerUpAnimEvents::UnlockBooster() {
    // The same message serves two kinds of parent. A pre-play slot takes precedence, and a footer
    // button is tried only when there is no slot.
    if (PrePlayBoosterHelper* slot = OnParent<PrePlayBoosterHelper>(*this)) {
        slot->AnimEvent_UnlockBooster();
        return;
    }
    if (FooterBooster* button = OnParent<FooterBooster>(*this)) button->UnlockPowerUp();
}

void PowerUpAnimEvents::RefreshPowerUpAmount() {
    if (BuyPowerUpButton* offer = OnParent<BuyPowerUpButton>(*this)) offer->RefreshPowerUpAmount();
}
