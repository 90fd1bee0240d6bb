/*
 * Holds what the popups offering pre-play boosters have in common. Ownership, app pauses and the
 * popup's destruction reach the slots through one visitor that skips empty references, so a popup
 * may fill only some of its three slots. A recommendation is turned into one mark per slot, and a
 * shortage of lives is answered with either an offer or the lives popup.
 */
#include "level/MissionsBoostersHelperBase.h"

#include "core/SoundManager.h"
#include "data/AppStateData.h"
#include "economy/PrePlayBoosterHelper.h"
#include "economy/SpecialOfferManager.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "screens/MenuManager.h"

template <class F>
void MissionsBoostersHelperBase::EachSlot(F f) const {
    for (const auto* slot : {&boosterHelper1, &boosterHelper2, &boosterHelper3})
        if (PrePlayBoosterHelper* s = slot->get()) f(*s);
}

void MissionsBoostersHelperBase::Awake() {
    // The listener keeps a Ref and tests it at the click, so it does nothing once that reference
    // is empty.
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

std::array<bool, 3> MissionsBoostersHelperBase::RecommendedSlots(LevelDifficulty::HelpfulBoosters helpful) {
    using H = LevelDifficulty::HelpfulBoosters;
    switch (helpful) {
        case H::All: return {true, true, true};
        case H::PreciseShot: return {true, false, false};
        case H::Protector: return {false, true, false};
        case H::Spinner: return {false, false, true};
        case H::PreciseShot_Protector: return {true, true, false};
        case H::PreciseShot_Spinner: return {true, false, true};
        case H::Protector_Spinner: return {false, true, true};
        case H::None: break;
    }
    return {false, false, false};
}

void MissionsBoostersHelperBase::InitSlots() {
    EachSlot([this](PrePlayBoosterHelper& s) { s.Init(this); });
}

void MissionsBoostersHelperBase::RecommendSlots(LevelDifficulty::HelpfulBoosters helpful) {
    const std::array<bool, 3> marked = RecommendedSlots(helpful);
    // The index moves on past an empty slot too, so each mark stays with its own slot. EachSlot
    // hands out no index, hence the separate loop.
    size_t i = 0;
    for (const auto* slot : {&boosterHelper1, &boosterHelper2, &boosterHelper3}) {
        if (PrePlayBoosterHelper* s = slot->get()) s->RefreshState(marked[i]);
        ++i;
    }
}

void MissionsBoostersHelperBase::OpenOutOfLives(bool& offerShown) {
    const int shortages = AppStateData().outOfLives;
    const int modulus = SpecialOfferManager::outOfLivesModulus;
    // A remainder by 0 is undefined, so that modulus is tested apart and makes the offer due only
    // at a count of 0. With a modulus of 3 the offer is due at 0, 3, 6 and so on.
    const bool offerDue = modulus == 0 ? shortages == 0 : shortages % modulus == 0;
    if (offerDue && !offerShown) {
        const int index = engine::PlayerPrefs::GetInt(SpecialOfferManager::OUT_OF_LIVES_INDEX_KEY, 0);
        // Set before the offer is tried, so an offer that fails to show also uses up the one
        // chance and the lives popup opens instead.
        offerShown = true;
        if (SpecialOfferManager::ShowSpecialOfferMulti(SpecialOfferManager::SpecialOfferPlacement::NoLives, index, true)) return;
    }
    // No offer stands in: the player still gets a way to lives.
    if (MenuManager* menus = MenuManager::Instance()) menus->OpenPopUpMenu(LIVES_POPUP);
}
