#include "level/MissionsBoostersHelperBase.h"

#include "core/SoundManager.h"
#include "economy/PrePlayBoosterHelper.h"
#include "engine/ui/Button.h"
#include "screens/MenuManager.h"

template <class F>
void MissionsBoostersHelperBase::EachSlot(F f) const {
    for (const auto* slot : {&boosterHelper1, &boosterHelper2, &boosterHelper3})
        if (PrePlayBoosterHelper* s = slot->get()) f(*s);
}

void MissionsBoostersHelperBase::Awake() {
    if (engine::Button* button = boosterInfoButton.get())
        button->onClick.AddListener([self = engine::Ref<MissionsBoostersHelperBase>(this)] {
            if (self) self->ButtonClicked_Info();
        });
}

void MissionsBoostersHelperBase::ButtonClicked_Info() {
    if (MenuManager* menus = MenuManager::Instance()) menus->OpenPopUpMenu(BOOSTERS_INFO_POPUP);
    SoundManager::PlaySound(Sounds::BUTTON_CLICK);
}

void MissionsBoostersHelperBase::OnApplicationPause(bool paused) {
    EachSlot([paused](PrePlayBoosterHelper& s) { s.CheckUnlimitedBoosterOnPause(paused); });
}

void MissionsBoostersHelperBase::OnDestroy() {
    EachSlot([](PrePlayBoosterHelper& s) { s.CheckToSaveTimerOnDisable(); });
}
