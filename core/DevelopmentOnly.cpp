/*
 * Applies each enabled shortcut once; the wipe comes last, so anything the other two put in the
 * encrypted store goes too.
 */
#include "core/DevelopmentOnly.h"

#include "economy/CurrencyController.h"
#include "engine/EncryptedPrefs.h"
#include "level/LevelController.h"

void DevelopmentOnly::Start() {
    if (setRuby) CurrencyController::SetBalance(ruby);
    if (setUnlockLevel) LevelController::SetUnlockLevel(unlockLevel);
    if (clearAllPrefs) {
        engine::EncryptedPrefs::DeleteAll();
        engine::EncryptedPrefs::Save();
    }
}
