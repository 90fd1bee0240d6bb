// The freeze power-up's effect on the level, as far as the footer calls it: every
// chain stands still for a while under the freeze effect. The chain-wide effects
// bring the full behaviour.
#include "level/MainController.h"

#include "chain/MonoUtils.h"
#include "core/SoundManager.h"
#include "engine/GameObject.h"

void MainController::FreezeTime() {
    if (FreezeTimeActive) return;
    FreezeTimeActive = true;
    StopAllSpheres();
    if (MonoUtils* registry = MonoUtils::instance.get())
        if (engine::GameObject* effect = registry->freezeEffect.get()) effect->SetActive(true);
    SoundManager::PlaySound(Sounds::FREEZE_TIME_ARRIVAL);
    StartCoroutine(UnfreezeLater());
}

engine::Routine MainController::UnfreezeLater() {
    co_await engine::WaitForSeconds(FREEZE_TIME_DURATION);
    FreezeTimeActive = false;
    if (MonoUtils* registry = MonoUtils::instance.get())
        if (engine::GameObject* effect = registry->freezeEffect.get()) effect->SetActive(false);
    ResumeAllSpheres();
}
