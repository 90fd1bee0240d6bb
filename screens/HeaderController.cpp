/*
 * Keeps the coin, star and life numbers in step with what the top bar shows, for one header per
 * scene. Awake claims the lives model and wires buttons and events, OnEnable destroys a duplicate,
 * and Start waits out the first frame before showing winnings that have not landed. The coin
 * methods share the dontSaveToPrefs flag, which tells whether the store is ahead of the variable.
 * Static fields carry pending winnings from one scene to the next. Life changes arrive as events
 * from lifeSO, and a visible change is finished by the clip's own event.
 */
#include "screens/HeaderController.h"

#include <fmt/format.h>

#include "core/ButtonLanguageSelect.h"
#include "core/FirebaseAnalyticsManager.h"
#include "core/IntVariable.h"
#include "core/LanguageHelper.h"
#include "core/PlayerPrefsVariableManager.h"
#include "core/SoundManager.h"
#include "data/AppStateData.h"
#include "economy/LifeSO.h"
#include "economy/ShopController.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/LevelController.h"
#include "screens/HeaderAnimationHelper.h"
#include "screens/BackButtonLogic.h"
#include "screens/MenuManager.h"
#include "screens/TextRefresher.h"
#include "sdk/Haptics.h"

using engine::Log;
using engine::PlayerPrefs;

namespace {

void SelectionHaptic() {
    sdk::Haptics::PlayPreset(sdk::Haptics::Preset::Selection);
}

}  // namespace

// The first call searches the scene and keeps the result; a failed search is repeated on the next
// call. OnDisable and OnDestroy clear the kept reference, so a later call can find the header of
// another scene.
HeaderController* HeaderController::Instance() {
    if (!instance) instance = engine::FindObjectOfType<HeaderController>();
    return instance.get();
}

// --- lifecycle ------------------------------------------------------------------------

void HeaderController::Awake() {
    if (!headerVisibleFromStart) HideHeader();
    // A second header removes itself when enabled; it must not take over the lives.
    if (Instance() != this) return;
    // Set only on the header that got past the check above. OnDestroy and OnApplicationPause test
    // it, so a duplicate being removed neither stops the lives timer nor takes a life.
    ownsLives_ = true;
    // The button is looked up by name under the helper's first child, so reordering or renaming
    // these objects leaves the plus button without a listener, with no message.
    if (coinsAnimationHelper && coinsAnimationHelper->transform()->childCount() > 0)
        if (engine::Transform* plus = coinsAnimationHelper->transform()->GetChild(0)->Find(COINS_PLUS_BUTTON))
            if (auto* button = plus->gameObject()->GetComponent<engine::Button>()) {
                engine::Ref<HeaderController> self(this);
                button->onClick.AddListener([self] {
                    if (self) self->ButtonClicked_CoinsPlus();
                });
            }
    if (moreLivesButton) {
        engine::Ref<HeaderController> self(this);
        moreLivesButton->onClick.AddListener([self] {
            if (self) self->OpenMoreLivesPopup();
        });
    }
    if (!lifeSO) {
        Log::Warning("[header] The header has no lives model");
        return;
    }
    // Both events are connected before Init, so an update raised while the model starts already
    // reaches the display.
    livesUpdated_ = lifeSO->OnLivesUpdated.Connect(this, [this](bool full, int lives) { UpdateLifeStatus(full, lives); });
    infinityUpdated_ = lifeSO->OnInfinityLivesUpdated.Connect(
        this, [this](bool active, bool animate) { UpdateInfiniteLivesStatus(active, animate); });
    engine::Ref<HeaderController> self(this);
    // The callback goes to the model, which is not part of this object, so it holds a Ref and
    // tests it before each call instead of using a bare this.
    lifeSO->Init(this, [self](const std::string& time) {
        if (self) self->RefreshTimerTextHeader(time);
    });
}

void HeaderController::OnEnable() {
    if (Instance() != this) {
        Log::Warning("[header] A second header in this scene removes itself");
        // A duplicate returns before it connects to the language event. Its OnDisable leaves the
        // kept instance alone, because that points to the other header.
        engine::Destroy(gameObject());
        return;
    }
    languageChanged_ = ButtonLanguageSelect::OnLanguageChanged.Connect(
        this, [this](const std::string& code) { RefreshLivesFullTextOnLanguageChanged(code); });
}

void HeaderController::Start() {
    StartCoroutine(EndOfFirstFrame());
}

void HeaderController::OnDisable() {
    // Only the language connection ends here, as OnEnable makes it anew. The lives connections are
    // made in Awake, which does not run again on enabling, so they stay until OnDestroy.
    languageChanged_.Disconnect();
    Log::Info("[header] disabled");
    if (instance.get() == this) instance.reset();
}

void HeaderController::OnDestroy() {
    Log::Info(fmt::format("[header] destroyed in scene {}", engine::World::Get().activeScene().name));
    if (instance.get() == this) instance.reset();
    if (ownsLives_ && lifeSO) lifeSO->UnsubscribeAndStopTimer();
    livesUpdated_.Disconnect();
    infinityUpdated_.Disconnect();
}

engine::Routine HeaderController::EndOfFirstFrame() {
    // The wait puts the old numbers on screen after the other writes of the first frame, which
    // would otherwise cover them.
    co_await engine::WaitForEndOfFrame();
    ShowPendingWinnings();
}

// Puts the counters back to their values before the win, without touching the balances. The flags
// stay set here; Coins_RefreshTextOnly and AddStar_RefreshTextOnly clear them when the flights
// land.
void HeaderController::ShowPendingWinnings() {
    if (refreshCoinsOnSceneLoaded && coinsAnimationHelper) {
        Log::Info(fmt::format("[co] coins shown as {} until their flight lands", previousCoinsValue));
        coinsAnimationHelper->ForceChangeText(previousCoinsValue);
    }
    if (refreshStarsOnSceneLoaded && starsText && starsSO) {
        Log::Info(fmt::format("[co] stars shown as {} until their flight lands", starsSO->Value() - 1));
        // SaveStarsInAdvance has already raised the variable, so one is taken off for display:
        // with 8 stars held the text reads 7 until the landing.
        starsText->text = TextRefresher::FormatN0(starsSO->Value() - 1);
    }
}

// --- leaving the game -------------------------------------------------------------------

void HeaderController::OnApplicationPause(bool paused) {
    if (!ownsLives_ || !lifeSO) return;
    if (paused) {
        // In play, a game left now may never come back: the life is taken now and
        // returned on resume. Infinite lives cost nothing, and a level whose life is
        // already spent is not charged twice.
        if (!headerVisibleFromStart && lifeSO->CanRemoveLifeInGameplay && !lifeSO->InfiniteLivesActive() &&
            !lifeHeldBack_ && lifeSO->CurrentLives() > 0) {
            // Tested before the removal, because afterwards the lives are below the maximum and it
            // could no longer be seen that they were full.
            if (lifeSO->LivesAtMax()) lifeSO->StartRefillTimer();
            lifeSO->AddAmount(-1);
            lifeHeldBack_ = true;
        }
        // These two calls run on every pause, whether or not a life was held back.
        lifeSO->StopAndSaveTimer();
        lifeSO->CheckAndSetNotifications();
        return;
    }
    // The flag ties each returned life to one that was taken, so a resume that follows a pause
    // without a charge adds nothing.
    if (lifeHeldBack_) {
        lifeSO->AddAmount(1);
        lifeHeldBack_ = false;
    }
    // The refill check stands first in the condition so that it runs on every resume, even with
    // infinite lives, and after the held life is back in the count. The timer resumes when the
    // check returns false or infinite lives are active.
    if (!lifeSO->DoubleCheckRefillTimerAfterAddAmount() || lifeSO->InfiniteLivesActive()) lifeSO->ResumeTimer();
    lifeSO->CancelNotifications();
}

// --- coins -----------------------------------------------------------------------------------

bool HeaderController::CoinsSavedAhead() {
    return PlayerPrefsVariableManager::dontSaveToPrefs;
}

int HeaderController::CurrentCoins() const {
    return coinsSO ? coinsSO->Value() : 0;
}

// The delta may be negative and the result is not held at zero, so a spender must check the
// balance first. Example: the variable holds 100 and the store 150 after a grant of 50. A spend of
// 30 gives 70 and 120, and the landing then raises the variable to 120.
void HeaderController::ChangeCoins(int delta) {
    if (!coinsSO) {
        Log::Warning("[header] The header has no coin variable to change");
        return;
    }
    coinsSO->SetValue(coinsSO->Value() + delta);
    if (CoinsSavedAhead()) {
        // The store is ahead of the variable: it takes the change too, so a pause
        // keeps both the coins granted and this change.
        PlayerPrefs::SetInt(TOTAL_COINS_KEY, PlayerPrefs::GetInt(TOTAL_COINS_KEY, 0) + delta);
        PlayerPrefs::Save();
        Log::Info(fmt::format("[co] {:+} in memory and in the store, which stays ahead", delta));
    }
}

void HeaderController::AddCoins(int amount) {
    ChangeCoins(amount);
    if (coinsAnimationHelper) coinsAnimationHelper->PlayAnimationWithSound_Add(amount);
}

void HeaderController::RemoveCoins(int amount) {
    ChangeCoins(-amount);
    if (coinsAnimationHelper) coinsAnimationHelper->PlayAnimationWithSound_Spend(amount);
    // Sent after the change, so the event carries the balance left in the variable. While coins
    // are saved ahead, that is less than the store holds by the amount still in flight.
    SendCoinsEvent("Spend_Coins", "source_spend", amount, CurrentCoins());
}

// Raises only the store and leaves the variable alone. Example: with 100 coins, a grant of 50
// stores 150; a second grant of 20 starts from the stored 150 and makes 170, while the variable
// still says 100.
void HeaderController::SaveCoinsInAdvance(int amountToAdd) {
    if (!coinsSO) {
        // Without the coin total the reward alone would overwrite the saved total.
        Log::Error("[header] The header has no coin variable; the coins are not saved in advance");
        return;
    }
    // Grants one after another before a landing add up in the store.
    const int base = CoinsSavedAhead() ? PlayerPrefs::GetInt(TOTAL_COINS_KEY, CurrentCoins()) : CurrentCoins();
    const int stored = base + amountToAdd;
    // Must follow the choice of base, since CoinsSavedAhead reads this same flag. Set earlier, it
    // would make the first grant start from the store instead of the variable.
    PlayerPrefsVariableManager::dontSaveToPrefs = true;
    PlayerPrefs::SetInt(TOTAL_COINS_KEY, stored);
    PlayerPrefs::Save();
    Log::Info(fmt::format("[co] {} coins saved ahead: {} stored, {} shown", amountToAdd, stored, CurrentCoins()));
    SendCoinsEvent("Earn_Coins", "source_earn", amountToAdd, stored);
}

void HeaderController::SetCoins(int value) {
    // The saved-ahead state ends before SetValue, so the new value is not kept from the store. The
    // value replaces the total, including coins granted ahead.
    PlayerPrefsVariableManager::dontSaveToPrefs = false;
    Log::Info(fmt::format("[co] coins set to {}", value));
    if (coinsSO) coinsSO->SetValue(value);
}

void HeaderController::Coins_RefreshTextOnly() {
    if (coinsSO && CoinsSavedAhead()) {
        // The value is read from the store, not worked out from the grant, so spends made during
        // the flight are included. The flag can drop afterwards because both sides now hold the
        // same number.
        coinsSO->SetValue(PlayerPrefs::GetInt(TOTAL_COINS_KEY, CurrentCoins()));
        PlayerPrefsVariableManager::dontSaveToPrefs = false;
        Log::Info(fmt::format("[co] the coins landed: {} in step with the store", CurrentCoins()));
    }
    if (coinsAnimationHelper) coinsAnimationHelper->ForceChangeText(CurrentCoins());
    // Clears the winnings carried between scenes; left set, they would make the next scene's
    // header show an outdated number.
    if (refreshCoinsOnSceneLoaded) {
        previousCoinsValue = 0;
        coinsToBeAddedOnSceneLoaded = 0;
        refreshCoinsOnSceneLoaded = false;
    }
}

void HeaderController::SetCoinsToBeAddedOnSceneLoaded(int amount) {
    // Takes the balance from the variable, so call it before the variable rises.
    // SaveCoinsInAdvance may come before or after, as it changes only the store.
    previousCoinsValue = CurrentCoins();
    coinsToBeAddedOnSceneLoaded = amount;
    refreshCoinsOnSceneLoaded = true;
}

void HeaderController::NotEnoughCoins() {
    if (coinsAnimationHelper) coinsAnimationHelper->PlayAnimationWithSound_NotEnough();
}

void HeaderController::AddCoinsOnlyAnimation() {
    if (coinsAnimationHelper) coinsAnimationHelper->PlayAnimationWithSound_Add();
    SelectionHaptic();
}

// Adds the whole amount kept by the last count-up, not the sum of its parts. totalCoinsTemp is not
// cleared, so each count-up should lead to exactly one call; a second one adds the coins again.
void HeaderController::AddCoinsNoEffects() {
    ChangeCoins(totalCoinsTemp);
}

void HeaderController::AddCoinsContinuosly(int amount, int count, bool departing, float departingDelay) {
    totalCoinsTemp = amount;
    // Whole-number division drops the remainder. From 250 coins, an amount of 100 in 3 parts shows
    // 283, 316 and 349, and AddCoinsNoEffects then brings the balance to 350. A count of 0 gives
    // parts of 0 instead of dividing by zero.
    coinsAmountPart = count != 0 ? amount / count : 0;
    tempCoinsSum = CurrentCoins();
    if (coinsAnimationHelper) coinsAnimationHelper->PlayBlinkAnimationCoins();
    if (departing) StartCoroutine(DepartLater(departingDelay));
}

// Prepares the same three fields as AddCoinsContinuosly, but the blinks, their sounds and the
// final adding are driven by the coroutine.
void HeaderController::Tut_AddCoinsContinuosly(int amount, int count, bool departing, float departingDelay) {
    totalCoinsTemp = amount;
    coinsAmountPart = count != 0 ? amount / count : 0;
    tempCoinsSum = CurrentCoins();
    StartCoroutine(TutorialCountUp(count, departing, departingDelay));
}

engine::Routine HeaderController::TutorialCountUp(int count, bool departing, float departingDelay) {
    for (int i = 0; i < count; ++i) {
        if (coinsAnimationHelper) coinsAnimationHelper->Tut_PlayBlinkAnimationCoins();
        SelectionHaptic();
        SoundManager::PlaySound(Sounds::ADD_COINS_CONTINUOSLY);
        // Real time keeps the count-up going when game time is slowed or stopped: 3 blinks take
        // about one second. The departing delay further down follows game time instead.
        co_await engine::WaitForSecondsRealtime(0.333f);
    }
    // Runs once after the last blink, so the balance changes only here; with a count of 0 it is
    // reached without a wait.
    AddCoinsNoEffects();
    if (departing) {
        co_await engine::WaitForSeconds(departingDelay);
        HeaderDeparting();
    }
}

engine::Routine HeaderController::DepartLater(float delay) {
    co_await engine::WaitForSeconds(delay);
    HeaderDeparting();
}

void HeaderController::RefreshCoinsTextOnly(engine::Text* textObj) {
    // The sum advances even without a text object, so a later blink that has one still shows the
    // right running total.
    tempCoinsSum += coinsAmountPart;
    if (textObj) textObj->text = TextRefresher::FormatN0(tempCoinsSum);
}

void HeaderController::SendCoinsEvent(const char* eventName, const char* sourceName, int amount, int coinsCurrent) {
    if (!CanSendAnalyticsEvents) return;
    FirebaseAnalyticsManager::Instance()->LogEventMulti(
        eventName, {{"level", LevelController::GetUnlockLevel() - 1},
                    {sourceName, std::string(AppStateData::IsMapScene ? "map" : "gameplay")},
                    {"amount", amount},
                    {"coins_current", coinsCurrent}});
}

// --- stars -----------------------------------------------------------------------------------

void HeaderController::SaveStarsInAdvance() {
    if (!starsSO) return;
    // Unlike coins, stars go up in the variable and the store together. There is no saved-ahead
    // flag for them, only refreshStarsOnSceneLoaded, which makes the next scene show one star
    // less.
    starsSO->SetValue(starsSO->Value() + 1);
    PlayerPrefs::SetInt(starsSO->playerPrefsName, starsSO->Value());
    PlayerPrefs::Save();
    Log::Info(fmt::format("[co] stars now {}, stored {}", starsSO->Value(),
                          PlayerPrefs::GetInt(starsSO->playerPrefsName, -1)));
}

void HeaderController::RemoveStars(int amount) {
    if (!starsSO) return;
    // There is no lower limit here, so the caller must make sure enough stars are held. The store
    // is written at once.
    starsSO->SetValue(starsSO->Value() - amount);
    PlayerPrefs::SetInt(starsSO->playerPrefsName, starsSO->Value());
    PlayerPrefs::Save();
}

void HeaderController::AddStars(int amount) {
    // Stars are never saved ahead; the coins' guard stays as it is.
    if (starsSO) starsSO->SetValue(starsSO->Value() + amount);
}

void HeaderController::AddStar() {
    AddStars(1);
}

void HeaderController::AddStar_RefreshTextOnly() {
    // The stars saved ahead are in the variable already (SaveStarsInAdvance sets
    // both); showing it again brings the counter up without undoing a later star.
    if (starsSO) starsSO->SetValue(starsSO->Value());
    refreshStarsOnSceneLoaded = false;
}

void HeaderController::Stars_AnimateAdd() {
    if (starsAnimator) starsAnimator->Play(ADD_STARS);
}

// --- lives -------------------------------------------------------------------------------------

void HeaderController::SetShown(const engine::Ref<engine::Image>& image, bool shown) {
    if (image) image->gameObject()->SetActive(shown);
}

void HeaderController::SetLivesNumberShown(bool shown) {
    if (livesAmountText) livesAmountText->gameObject()->SetActive(shown);
}

void HeaderController::SetTimerText(const std::string& text, bool centred) {
    if (!timerText) return;
    timerText->text = text;
    timerText->alignment = centred ? engine::TextAnchor::MiddleCenter : engine::TextAnchor::MiddleLeft;
}

void HeaderController::UpdateLifeStatus(bool livesFull, int lifeAmount) {
    // The first update only writes the number, since it reports the starting state and not a
    // gained life. Later ones play the clip if the bar is shown.
    if (skipInitialUpdateLifeAnimation) {
        if (livesAmountText) livesAmountText->text = std::to_string(lifeAmount);
        skipInitialUpdateLifeAnimation = false;
    } else if (IsVisible() && livesAnimator) {
        // The number changes with the clip's event (RefreshHeartValueFromAnimation).
        livesAnimator->Play(ADD_LIVES);
        SelectionHaptic();
        SoundManager::PlaySound(Sounds::LIFE_ADD);
    } else if (livesAmountText) {
        // No clip plays while the bar is hidden: the number follows at once.
        livesAmountText->text = std::to_string(lifeAmount);
    }
    SetShown(unlimitedIcon, false);
    if (livesFull) {
        SetTimerText(LanguageHelper::GetTranslation(FULL_KEY), true);
        SetShown(plusIcon, false);
    } else {
        // Only the alignment changes here; the countdown itself comes through
        // RefreshTimerTextHeader from the model's timer.
        if (timerText) timerText->alignment = engine::TextAnchor::MiddleLeft;
        SetShown(plusIcon, true);
    }
}

void HeaderController::UpdateInfiniteLivesStatus(bool infiniteLivesActive, bool hasAnimation) {
    // With an animation the display waits for the lives' flight to land.
    if (!hasAnimation) UpdateInfiniteLivesVisual(infiniteLivesActive, false);
}

// Also called directly by ShowLifeRewardFullAnimation once the flight has landed. In the infinite
// case the timer text is left to the model's timer.
void HeaderController::UpdateInfiniteLivesVisual(bool infiniteLivesActive, bool animationAndSound) {
    if (infiniteLivesActive) {
        SetShown(unlimitedIcon, true);
        SetLivesNumberShown(false);
        if (animationAndSound) {
            if (livesAnimator) livesAnimator->Play(ADD_LIVES);
            SoundManager::PlaySound(Sounds::LIFE_ADD);
            SelectionHaptic();
        }
        SetShown(plusIcon, false);
        return;
    }
    SetShown(unlimitedIcon, false);
    SetLivesNumberShown(true);
    // The end of infinite lives is shown as a full set: the number is the model's current maximum,
    // next to the "Full" text.
    if (livesAmountText && lifeSO) livesAmountText->text = std::to_string(lifeSO->CurrentMaxLives());
    SetTimerText(LanguageHelper::GetTranslation(FULL_KEY), true);
}

void HeaderController::ShowLifeRewardFullAnimation(float delay) {
    if (delay > 0) {
        engine::Ref<HeaderController> self(this);
        // The header and the delay are passed as parameters, not captured. A coroutine copies its
        // parameters into its own frame, while captures live in the lambda object, which is gone
        // once this statement ends and before the wait is over.
        StartCoroutine([](engine::Ref<HeaderController> header, float wait) -> engine::Routine {
            co_await engine::WaitForSeconds(wait);
            if (header) header->ShowLifeRewardFullAnimation(0);
        }(self, delay));
        return;
    }
    if (!lifeSO) return;
    if (lifeSO->InfiniteLivesActive()) {
        UpdateInfiniteLivesVisual(true, true);
        lifeSO->InfiniteLivesStartTimerWithTextRefresh();
    } else if (!lifeSO->DoubleCheckRefillTimerAfterAddAmount()) {
        UpdateLifeStatus(lifeSO->LivesAtMax(), lifeSO->CurrentLives());
    }
}

void HeaderController::RefreshTimerTextHeader(const std::string& time) {
    if (timerText) timerText->text = time;
}

void HeaderController::RefreshLivesFullTextOnLanguageChanged(const std::string& /*languageCode*/) {
    // Only the "Full" word depends on the language. With a countdown or infinite lives the field
    // holds a time, which must not be overwritten.
    if (lifeSO && lifeSO->LivesAtMax() && !lifeSO->InfiniteLivesActive())
        SetTimerText(LanguageHelper::GetTranslation(FULL_KEY), true);
}

void HeaderController::RefreshHeartValueFromAnimation() {
    // Reads the count when the clip's event fires, so if lives change again during the clip the
    // newest number is written.
    if (livesAmountText && lifeSO) livesAmountText->text = std::to_string(lifeSO->CurrentLives());
}

void HeaderController::OpenMoreLivesPopup() {
    if (!lifeSO || lifeSO->LivesAtMax()) return;
    if (MenuManager* menus = MenuManager::Instance()) menus->OpenPopUpMenu(LIVES_POPUP);
    SoundManager::PlaySound(Sounds::BUTTON_CLICK);
}

// --- visibility ---------------------------------------------------------------------------------

engine::GameObject* HeaderController::Bar() const {
    // The bar is by position the first child of this object, and the visibility methods act on it.
    // The header object itself stays active, so its coroutines and events go on while the bar is
    // hidden.
    return transform()->childCount() > 0 ? transform()->GetChild(0)->gameObject() : nullptr;
}

engine::GameObject* HeaderController::LivesHolder() const {
    engine::GameObject* bar = Bar();
    engine::Transform* holder = bar ? bar->transform()->Find(LIVES_HOLDER) : nullptr;
    return holder ? holder->gameObject() : nullptr;
}

engine::Animator* HeaderController::BarAnimator() const {
    engine::GameObject* bar = Bar();
    return bar ? bar->GetComponent<engine::Animator>() : nullptr;
}

bool HeaderController::IsVisible() const {
    engine::GameObject* bar = Bar();
    return bar && bar->activeSelf();
}

bool HeaderController::AreLivesVisible() const {
    engine::GameObject* holder = LivesHolder();
    // Tests the holder's own switch, so this can be true while the whole bar is hidden.
    return holder && holder->activeSelf();
}

void HeaderController::HideHeader() {
    if (engine::GameObject* bar = Bar()) bar->SetActive(false);
}

void HeaderController::ShowHeader() {
    if (engine::GameObject* bar = Bar()) bar->SetActive(true);
}

void HeaderController::HeaderArrival(bool forceAnimate) {
    if (headerVisibleFromStart && !forceAnimate) return;
    // On a header that starts hidden, the lives are switched off before the bar appears, so they
    // are not seen for a moment. A header visible from the start keeps its lives as they are.
    if (!headerVisibleFromStart)
        if (engine::GameObject* holder = LivesHolder()) holder->SetActive(false);
    ShowHeader();
    if (engine::Animator* animator = BarAnimator()) animator->Play(HEADER_ARRIVAL);
}

// Here the caller decides about the lives, and the choice also applies to a header visible from
// the start when forceAnimate is true.
void HeaderController::HeaderArrival(bool livesActive, bool forceAnimate) {
    if (headerVisibleFromStart && !forceAnimate) return;
    ShowHeader();
    if (engine::Animator* animator = BarAnimator()) animator->Play(HEADER_ARRIVAL);
    if (engine::GameObject* holder = LivesHolder()) holder->SetActive(livesActive);
}

void HeaderController::HeaderDeparting() {
    engine::Animator* animator = BarAnimator();
    // A second call during the departure must not start the clip over. The bar is not switched off
    // here, so IsVisible does not turn false through this method itself.
    if (animator && !animator->IsInState(HEADER_DEPARTING)) animator->Play(HEADER_DEPARTING);
}

// --- the coins plus button ------------------------------------------------------------------------

void HeaderController::ButtonClicked_CoinsPlus() {
    // Blocks the coins button alone; OpenMoreLivesPopup does not look at this flag.
    if (disableClicks) return;
    // One back step when a popup is on top of the back stack. Whether a popup is
    // shown is asked of the stack itself: a step with no popup there would run the
    // screen's own back action or close the screen under the shop.
    BackButtonLogic* back = BackButtonLogic::Instance();
    if (back && !back->st.empty() && back->st.back().type == BackButtonLogic::TypeOfMenu::PopUp)
        back->RemoveByBackSystem();
    if (MenuManager* menus = MenuManager::Instance()) menus->OpenMenu(SHOP_MENU, true, 100, true);
    ShopController::ShopSnapTo(ShopController::ShopPositions::Coins);
    SoundManager::PlaySound(Sounds::BUTTON_CLICK);
}
