/*
 * Runs the screen of a lost level. Start fills the level text and wires the buttons; OnMenuOpened
 * has the life spent and reads the coins the level had earned. The regain button goes through a
 * short wait and a rewarded video to GiveReward, which credits a share and shows it. These steps
 * share coinsReward, which OnMenuOpened must set before RegainedCoins is used, and coinsRegained,
 * which blocks a second grant once it is above 0. Restart and map leave the scene, and leaving_
 * lets only the first of them through.
 */
#include "screens/LoseScreenHelper.h"

#include <cmath>

#include "core/LanguageHelper.h"
#include "core/PlayerPrefsVariableManager.h"
#include "core/SceneController.h"
#include "core/SoundManager.h"
#include "economy/AdsManager.h"
#include "economy/LifeSO.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "level/LevelAnalytics.h"
#include "level/LevelController.h"
#include "level/MainController.h"
#include "level/MissionsBoostersHelperBase.h"
#include "screens/CurrencyProgressionController.h"
#include "screens/HeaderController.h"
#include "screens/LossScreens.h"
#include "screens/MenuManager.h"
#include "screens/TutorialController.h"

namespace {
bool LivesTutorialDone() {
    return TutorialController::CheckIfPhaseCompleted(MainController::LIVES_TUTORIAL_PHASE);
}
}  // namespace

// Fields already set are kept; only an empty lifeSO or menuAnimator is looked up. Each button
// handler tests its reference to the screen before calling through it.
void LoseScreenHelper::Start() {
    if (!lifeSO) lifeSO = LifeSO::Get();
    // The screen's own animator stands on its content, the first child.
    if (!menuAnimator && transform()->childCount() > 0)
        menuAnimator = transform()->GetChild(0)->gameObject()->GetComponent<engine::Animator>();
    if (levelText)
        levelText->text =
            LanguageHelper::ReplaceNumber(LanguageHelper::GetTranslation("Level ###"), LevelController::GetCurrentLevel());
    engine::Ref<LoseScreenHelper> self(this);
    if (buttonRegainCurrency)
        buttonRegainCurrency->onClick.AddListener([self] {
            if (self) self->ButtonClicked_RegainCurrency();
        });
    if (buttonRestartNew)
        buttonRestartNew->onClick.AddListener([self] {
            if (self) self->ButtonClicked_RestartNew();
        });
    if (buttonMapButton)
        buttonMapButton->onClick.AddListener([self] {
            if (self) self->ButtonClicked_Map();
        });
    if (noGainingCurrencyActive) DisableCurrencyElements();
    // The comparison is exact: any locale code other than "en", "en-US" included, gets the other
    // holder.
    if (engine::Localization::SelectedLocale() != "en") {
        if (failedAnimationHolderEN) failedAnimationHolderEN->SetActive(false);
        if (failedAnimationHolderOther) failedAnimationHolderOther->SetActive(true);
    }
    // Before the lives tutorial is done the flag is left alone here; OnMenuOpened clears it in
    // both cases.
    if (LivesTutorialDone() && lifeSO) lifeSO->CanRemoveLifeInGameplay = false;
}

void LoseScreenHelper::OnMenuOpened() {
    // The level's one life: forgiven before the lives tutorial, and then no heart breaks.
    MainController* main = MainController::instance.get();
    if (main) main->SpendLifeForLoss(true);
    if (!LivesTutorialDone() && heart) heart->SetActive(false);
    // The fallback to LifeSO::Get covers an opening that comes before Start has filled lifeSO.
    if (LifeSO* lives = lifeSO ? lifeSO : LifeSO::Get()) lives->CanRemoveLifeInGameplay = false;
    LossScreens::SendLoseTutorialEvents();
    if (noGainingCurrencyActive) return;
    coinsReward = CurrencyProgressionController::coinsReward;
    // With no coins earned there is no share to win back, so the coin parts are hidden and their
    // texts are left unfilled.
    if (coinsReward == 0) {
        DisableCurrencyElements();
        return;
    }
    if (engine::Text* amount = CoinsAmountText()) amount->text = std::to_string(coinsReward);
    if (regainPercentText)
        regainPercentText->text = LanguageHelper::ReplaceNumber(LanguageHelper::GetTranslation("Get ###%"), percentToRegain);
}

// Null when the holder is missing, has no child, or its first child has no Text; callers must test
// the result.
engine::Text* LoseScreenHelper::CoinsAmountText() const {
    engine::Transform* holder = coinsHolder ? coinsHolder->transform() : nullptr;
    if (!holder || holder->childCount() == 0) return nullptr;
    return holder->GetChild(0)->gameObject()->GetComponent<engine::Text>();
}

void LoseScreenHelper::DisableCurrencyElements() {
    if (youCouldHaveWonText) youCouldHaveWonText->SetActive(false);
    if (coinsHolder) coinsHolder->SetActive(false);
    if (buttonRegainCurrency) buttonRegainCurrency->gameObject()->SetActive(false);
}

void LoseScreenHelper::ButtonClicked_RegainCurrency() {
    engine::Button* button = buttonRegainCurrency.get();
    if (!button || !button->IsInteractable()) return;
    SoundManager::PlaySound(Sounds::BUTTON_CLICK);
    engine::Transform* t = button->transform();
    if (t->childCount() > 0)
        if (auto* animator = t->GetChild(0)->gameObject()->GetComponent<engine::Animator>()) animator->Play("Clicked");
    // Switched off before the wait begins, so pressing again during the delay cannot start a
    // second wait and a second video request.
    button->interactable = false;
    StartCoroutine(HandleRewardLater());
}

engine::Routine LoseScreenHelper::HandleRewardLater() {
    co_await engine::WaitForSeconds(REGAIN_DELAY);
    HandleReward();
}

// The coins are granted in the video's callback, and only when it reports a reward; without an ads
// manager nothing happens.
void LoseScreenHelper::HandleReward() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    engine::Ref<LoseScreenHelper> self(this);
    // The level's coins are what the win screen's video multiplies: the same placement.
    ads->ShowVideoReward(AdsManager::VideoRewardEnum::WinReward, [self](bool rewarded) {
        if (self && rewarded) self->GiveReward();
    });
}

// With 33 coins and 20 percent, 660 / 100 = 6.6 becomes 7; a single coin gives 0.2 and so 1. The
// product is taken as a double, so a large reward cannot overflow int, and multiplying first keeps
// whole shares exact: 35 coins give exactly 7.
int LoseScreenHelper::RegainedCoins() const {
    return static_cast<int>(std::ceil(static_cast<double>(coinsReward) * percentToRegain / 100.0));
}

void LoseScreenHelper::GiveReward() {
    // A repeated callback stops here, as the first grant has left coinsRegained above 0.
    if (coinsRegained > 0) return;
    coinsRegained = RegainedCoins();
    // Granted and saved before it shows, so leaving at once loses nothing.
    if (HeaderController* header = HeaderController::Instance()) {
        header->AddCoins(coinsRegained);
        if (auto* variables = engine::FindObjectOfType<PlayerPrefsVariableManager>()) variables->SaveData();
    } else {
        // With no header to hold the total, the share is added straight to the saved one: 500
        // saved and 7 regained are stored as 507.
        engine::PlayerPrefs::SetInt(HeaderController::TOTAL_COINS_KEY,
                                    engine::PlayerPrefs::GetInt(HeaderController::TOTAL_COINS_KEY, 0) + coinsRegained);
    }
    engine::PlayerPrefs::Save();
    if (menuAnimator) menuAnimator->Play("LoseScrArrivalAfterVideo");
    if (engine::Text* amount = CoinsAmountText()) amount->text = std::to_string(coinsRegained);
    if (youCouldHaveWonText) youCouldHaveWonText->SetActive(false);
}

void LoseScreenHelper::ButtonClicked_RestartNew() {
    if (leaving_) return;
    SoundManager::PlaySound(Sounds::BUTTON_CLICK);
    // Out of lives, the lives popup opens over this screen and leaving_ stays false, so restart
    // and map still respond afterwards.
    if (LossScreens::OutOfLives(lifeSO ? lifeSO : LifeSO::Get())) {
        if (MenuManager* menus = MenuManager::Instance()) menus->OpenPopUpMenu(MissionsBoostersHelperBase::LIVES_POPUP);
        return;
    }
    // Set before the scene change is asked for, so a further click during the transition neither
    // loads again nor logs a second restart.
    leaving_ = true;
    if (SceneController* scenes = SceneController::Instance()) scenes->LoadSceneWithTransition("Main");
    LevelAnalytics::LogEventMulti("Level_Restart", {{"restarted_level_no", LevelController::GetCurrentLevel()}});
}

void LoseScreenHelper::ButtonClicked_Map() {
    if (leaving_) return;
    leaving_ = true;
    SoundManager::PlaySound(Sounds::BUTTON_CLICK);
    LossScreens::LoadMap();
}

// Hides the objects in buttonMap and buttonRestart; the buttons wired in Start are the separate
// fields buttonMapButton and buttonRestartNew.
void LoseScreenHelper::Tut_AdjustLowerButtons() {
    if (buttonMap) buttonMap->SetActive(false);
    if (buttonRestart) buttonRestart->SetActive(false);
}
