/*
 * Drives the win screen from its entrance to the return to the map. OnMenuOpened fixes the coin
 * reward and starts timed coroutines that show the first part, save the star and then show either
 * the coin answers or the continue button. The first answer sets a shared flag and locks the
 * buttons. Claim asks for a rewarded video and pays the multiplied or the plain amount depending
 * on its result, miss out pays the plain amount, and continue pays nothing. These routes end in
 * LoadMap, which acts once.
 */
#include "screens/WinScreenHelper.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/FirebaseAnalyticsManager.h"
#include "core/LanguageHelper.h"
#include "core/SceneController.h"
#include "core/SoundManager.h"
#include "economy/AdsManager.h"
#include "economy/LifeSO.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "level/LevelController.h"
#include "level/MainController.h"
#include "level/MissionsHandler.h"
#include "progression/WinStreakProgressHelper.h"
#include "screens/CurrencyProgressionController.h"
#include "screens/HeaderController.h"
#include "screens/TriggerDetector.h"
#include "screens/TutorialController.h"
#include "screens/TutorialEvents.h"
#include "sdk/Haptics.h"

using engine::GameObject;

namespace {

constexpr float REVEAL_SECONDS = 1.0f;
constexpr float REVEAL_GAP = 0.2f;
constexpr float MISS_OUT_ALONE_SCALE = 1.2f;
constexpr float ARROW_SHRINK_SECONDS = 0.4f;
constexpr float ARROW_SHRUNK_SCALE = 0.001f;
constexpr float COIN_TEXT_DELAY = 0.4f;
constexpr float COIN_TEXT_SHOWN_AFTER = 0.366f;

// Adds the group when the object has none, so Hide and Reveal can fade objects that were set up
// without one.
engine::CanvasGroup* GroupOf(GameObject* go) {
    auto* group = go->GetComponent<engine::CanvasGroup>();
    return group ? group : go->AddComponent<engine::CanvasGroup>();
}

// Leaves the object active and only makes it transparent and zero-sized, since Reveal changes
// alpha and scale but does not activate anything.
void Hide(GameObject* go) {
    if (!go) return;
    GroupOf(go)->alpha = 0;
    go->transform()->SetLocalScale({0, 0, 0});
}

// Fades the object in and scales it up to `scale`, with an overshoot.
void Reveal(GameObject* go, float scale) {
    if (!go) return;
    engine::CanvasGroup* group = GroupOf(go);
    engine::Transform* t = go->transform();
    engine::Tweens::To(t, REVEAL_SECONDS, [group, t, scale](float p) {
        // The easing carries p past 1 before it settles. Alpha is clamped, the scale is not: with
        // p at 1.1 and a scale of 1.2, alpha stays 1 while the size reaches 1.32.
        group->alpha = std::clamp(p, 0.0f, 1.0f);
        t->SetLocalScale({scale * p, scale * p, scale * p});
    })->SetEase(engine::Tween::Ease::OutBack).SetLink(group);
}

engine::Animator* AnimatorOfFirstChild(engine::Transform* t) {
    if (!t || t->childCount() == 0) return nullptr;
    return t->GetChild(0)->gameObject()->GetComponent<engine::Animator>();
}

void PlayOn(engine::Animator* animator, const char* state) {
    if (animator) animator->Play(state, 0, 0);
}

FirebaseAnalyticsManager* Analytics() { return FirebaseAnalyticsManager::Instance(); }

}  // namespace

void WinScreenHelper::Awake() {
    // Both parts stay hidden until Entrance and SecondPartAfter switch them on.
    if (firstPartHolder) firstPartHolder->SetActive(false);
    if (secondPartHolder) secondPartHolder->SetActive(false);
    if (!lifeSO) lifeSO = LifeSO::Get();
}

void WinScreenHelper::Start() {
    // Listeners hold a Ref instead of the raw pointer, so a click that arrives after this object
    // is gone does nothing.
    engine::Ref<WinScreenHelper> self(this);
    auto bind = [&self](engine::Button* button, void (WinScreenHelper::*handler)()) {
        if (button)
            button->onClick.AddListener([self, handler] {
                if (self) (self.get()->*handler)();
            });
    };
    bind(buttonClaim.get(), &WinScreenHelper::ButtonClicked_Claim);
    bind(buttonMissOut.get(), &WinScreenHelper::ButtonClicked_MissOut);
    bind(buttonMultiplier.get(), &WinScreenHelper::ButtonClicked_Multiplier);
    if (baseButtonsHolder)
        if (engine::Transform* t = baseButtonsHolder->transform()->Find(BUTTON_CONTINUE))
            bind(t->gameObject()->GetComponent<engine::Button>(), &WinScreenHelper::ButtonClicked_Continue);
    if (noGainingCurrencyActive) DisableCurrencyElements();
    const bool english = engine::Localization::SelectedLocale() == "en";
    if (completedAnimationHolderEN) completedAnimationHolderEN->SetActive(english);
    if (completedAnimationHolderOther) completedAnimationHolderOther->SetActive(!english);
    if (lifeSO && TutorialController::CheckIfPhaseCompleted("Tut_ShopExplained")) lifeSO->CanRemoveLifeInGameplay = false;
}

// Without a main controller the currency counts as available. The answer depends on coinsReward,
// so it is only meaningful once that is set, which OnMenuOpened does before it starts Entrance.
bool WinScreenHelper::CoinsCanBePaid() const {
    const MainController* main = MainController::instance.get();
    return !(main && main->CurrencyUnavailable) && coinsReward != 0;
}

bool WinScreenHelper::PaysCoins() const { return CoinsCanBePaid(); }

// True from the moment the second part is visible until claim, miss out or continue is accepted. A
// click on the multiplier does not end it.
bool WinScreenHelper::AwaitsAnswer() const {
    return !answered_ && secondPartHolder && secondPartHolder->activeInHierarchy();
}

void WinScreenHelper::OnMenuOpened() {
    if (levelText)
        levelText->text =
            LanguageHelper::ReplaceNumber(LanguageHelper::GetTranslation(LEVEL_KEY), LevelController::GetCurrentLevel());
    if (lifeSO) lifeSO->CanRemoveLifeInGameplay = false;

    if (!noGainingCurrencyActive) {
        const MainController* main = MainController::instance.get();
        const MissionsHandler* goals = main ? main->missionsHandler.get() : nullptr;
        // A bonus level brings its own amount; without a missions handler the normal progression
        // reward is used.
        coinsReward = goals && goals->IsBonusLevel() ? goals->BonusLevelCoins()
                                                      : CurrencyProgressionController::coinsRewardNew;
        if (coinsRewardText) coinsRewardText->text = std::to_string(coinsReward);
        if (claimValueMissOutText) claimValueMissOutText->text = std::to_string(coinsReward);
    }

    TutorialController::CheckFirebaseEventForActionWithCondition(TutEventAction::SWITCH_BALLS_NOT,
                                                                 TutorialEvents::switchedBallsCounter, false);
    TutorialController::CheckFirebaseEventForActionWithCondition(TutEventAction::BOMB_USED_NOT,
                                                                 TutorialEvents::bombUsedCounter, false);
    TutorialController::CheckFirebaseEventForAction(TutEventAction::LEVEL_WIN, false);
    if (TutorialController::tutorialAvailable)
        if (TutorialController* tutorial = TutorialController::Current()) tutorial->InvokeOnExitPhase();

    // The two routines wait the same delay independently, so the win streak does not depend on how
    // the entrance goes.
    StartCoroutine(Entrance());
    StartCoroutine(WinStreakStep());
}

engine::Routine WinScreenHelper::WinStreakStep() {
    co_await engine::WaitForSeconds(ENTRANCE_DELAY);
    if (winStreakHelper) winStreakHelper->HandleWinStreak();
}

engine::Routine WinScreenHelper::Entrance() {
    co_await engine::WaitForSeconds(ENTRANCE_DELAY);
    if (firstPartHolder) firstPartHolder->SetActive(true);
    // Decided once and handed to SecondPartAfter, so both parts of the screen agree even if the
    // currency state changes in between.
    const bool coins = CoinsCanBePaid();
    if (firstPartHolder) {
        engine::Transform* first = firstPartHolder->transform();
        // The first two children of the holder each carry their animator on their own first child.
        // Without coins the second child is switched off and no arrival is played.
        if (coins)
            for (int i = 0; i < 2 && i < first->childCount(); ++i)
                PlayOn(AnimatorOfFirstChild(first->GetChild(i)), ARRIVAL_AND_DEPARTING);
        else if (first->childCount() > 1)
            first->GetChild(1)->gameObject()->SetActive(false);  // the coin reward: none is paid
    }
    StartCoroutine(SecondPartAfter(coins ? COINS_FIRST_PART : NO_COINS_FIRST_PART, coins));
    // The won star is saved now, whichever way the screen goes on.
    if (HeaderController* header = HeaderController::Instance())
        header->SaveStarsInAdvance();
    else
        engine::Log::Error("[win] no header in the scene: the won star is not saved");
    // Set whether or not a header was found.
    HeaderController::refreshStarsOnSceneLoaded = true;
}

engine::Routine WinScreenHelper::SecondPartAfter(float seconds, bool coins) {
    co_await engine::WaitForSeconds(seconds);
    if (secondPartHolder) secondPartHolder->SetActive(true);
    if (coins)
        StartCoroutine(MultiplierReveal());
    else
        DisableCurrencyElements();
}

engine::Routine WinScreenHelper::MultiplierReveal() {
    const MainController* main = MainController::instance.get();
    const bool bonus = main && main->missionsHandler && main->missionsHandler->IsBonusLevel();
    const float speed = bonus ? BONUS_SWING_SPEED : SWING_SPEED;
    if (arrowAnimator) arrowAnimator->SetFloat(SPEED_PARAMETER, speed);
    engine::Log::Info(fmt::format("[spd] the arrow swings at {}", speed));
    GameObject* claim = buttonClaim ? buttonClaim->gameObject() : nullptr;
    GameObject* missOut = buttonMissOut ? buttonMissOut->gameObject() : nullptr;
    // All three are hidden before the video check, so each one grows from nothing when it is
    // revealed.
    Hide(multiplierHolder.get());
    Hide(claim);
    Hide(missOut);
    const AdsManager* ads = AdsManager::Instance();
    // With a video ready the reveals start at 0, 0.2 and 0.4 seconds. Each lasts one second, so
    // they overlap, and miss out comes last.
    if (ads && ads->IsVideoAvailable()) {
        Reveal(multiplierHolder.get(), 1);
        co_await engine::WaitForSeconds(REVEAL_GAP);
        Reveal(claim, 1);
        co_await engine::WaitForSeconds(REVEAL_GAP);
        Reveal(missOut, 1);
    } else {
        // Without a video miss out is the only answer, and shown larger.
        if (multiplierHolder) multiplierHolder->SetActive(false);
        if (claim) claim->SetActive(false);
        co_await engine::WaitForSeconds(REVEAL_GAP);
        Reveal(missOut, MISS_OUT_ALONE_SCALE);
    }
}

// Swaps the coin answers for the continue button. It can run from Start and again from
// SecondPartAfter: the repeated switches change nothing, and the Hide before Reveal makes the
// button grow from zero again.
void WinScreenHelper::DisableCurrencyElements() {
    for (auto* button : {buttonClaim.get(), buttonMissOut.get()})
        if (button) button->gameObject()->SetActive(false);
    if (multiplierHolder) multiplierHolder->SetActive(false);
    if (coinsHolder) coinsHolder->SetActive(false);
    if (!baseButtonsHolder) return;
    baseButtonsHolder->SetActive(true);
    if (engine::Transform* t = baseButtonsHolder->transform()->Find(BUTTON_CONTINUE)) {
        Hide(t->gameObject());
        Reveal(t->gameObject(), 1);
    }
}

void WinScreenHelper::RefreshMultiplier(float value, engine::Animator* /*anim*/) {
    // After miss out the plain amount is settled, so later arrow movements must not change the
    // multiplier or the text.
    if (missOutClicked) return;
    currentMultiplierValue = value;
    // The product keeps its fraction: 25 coins at 1.5 show as 37.5.
    if (claimValueText) claimValueText->text = fmt::format("{}", static_cast<float>(coinsReward) * value);
}

void WinScreenHelper::LockAnswers() {
    // Covers every answer button, continue included. The answered_ flag already stops a second
    // answer; this makes the buttons stop reacting too.
    for (auto* button : {buttonClaim.get(), buttonMissOut.get(), buttonMultiplier.get()})
        if (button) button->interactable = false;
    if (baseButtonsHolder)
        if (engine::Transform* t = baseButtonsHolder->transform()->Find(BUTTON_CONTINUE))
            if (auto* b = t->gameObject()->GetComponent<engine::Button>()) b->interactable = false;
}

void WinScreenHelper::ButtonClicked_Claim() {
    if (answered_) return;
    // Claim, miss out and continue share this flag, so the first of them to run wins and the
    // others return at their guard.
    answered_ = true;
    SoundManager::PlaySound(Sounds::BUTTON_CLICK);
    if (arrowAnimator) {
        // The animator is stopped first, otherwise it could keep moving the arrow while the tween
        // shrinks it.
        arrowAnimator->SetEnabled(false);
        if (engine::Transform* arrow = arrowAnimator->transform()->Find("Arrow")) {
            const engine::Vector3 from = arrow->localScale();
            engine::Tweens::To(arrow, ARROW_SHRINK_SECONDS, [arrow, from](float p) {
                // Goes in a straight line from the current scale to 0.001: starting at 1, p of 0.5
                // gives 0.5005.
                arrow->SetLocalScale(from + (engine::Vector3{1, 1, 1} * ARROW_SHRUNK_SCALE - from) * p);
            })->SetEase(engine::Tween::Ease::OutBack);
        }
    }
    // The detector's reading takes precedence over the last value passed to RefreshMultiplier. It
    // is stored because GiveReward needs it later, after the video has been answered.
    const float value = triggerDetector ? triggerDetector->GetRealMultiplierValue() : currentMultiplierValue;
    currentMultiplierValue = value;
    if (claimValueText) claimValueText->text = fmt::format("{}", static_cast<float>(coinsReward) * value);
    if (buttonClaim) PlayOn(AnimatorOfFirstChild(buttonClaim->transform()), CLICKED);
    StartCoroutine(AskForVideo());
    LockAnswers();
    sdk::Haptics::PlayPreset(sdk::Haptics::Preset::Selection);
}

// Leads to one payment whichever way it goes: at once when no video can be shown, through the
// callback when one answers, or after the timeout when none does.
engine::Routine WinScreenHelper::AskForVideo() {
    co_await engine::WaitForSeconds(VIDEO_DELAY);
    AdsManager* ads = AdsManager::Instance();
    if (!ads) {
        PayPlainAndLeave("there is no ad front");
        co_return;
    }
    // Videos switched off, or this placement's, answer nothing: no need to wait for it.
    const bool placementOn = std::any_of(ads->videoRewards.begin(), ads->videoRewards.end(), [](const auto& v) {
        return v.videoRewardType == AdsManager::VideoRewardEnum::WinReward && v.enabled;
    });
    if (AdsManager::disableVideoReward || !placementOn) {
        // Marked as answered although nothing was shown, so a result arriving later is ignored by
        // OnVideoAnswered.
        videoAnswered_ = true;
        PayPlainAndLeave("rewarded videos are off");
        co_return;
    }
    engine::Ref<WinScreenHelper> self(this);
    ads->ShowVideoReward(AdsManager::VideoRewardEnum::WinReward, [self](bool rewarded) {
        if (self) self->OnVideoAnswered(rewarded);
    });
    // The callback may already have run inside ShowVideoReward, in which case no timeout is
    // needed.
    if (videoAnswered_) co_return;
    // Counts in real time, so a paused game can't hold the player here. The flag is checked again
    // afterwards, because the answer may have come during the wait.
    co_await engine::WaitForSecondsRealtime(VIDEO_ANSWER_TIMEOUT_REALTIME);
    if (!videoAnswered_) {
        videoAnswered_ = true;
        PayPlainAndLeave("the video never answered");
    }
}

void WinScreenHelper::OnVideoAnswered(bool rewarded) {
    // Only the first result counts; one that arrives after the timeout finds the flag set and pays
    // nothing more.
    if (videoAnswered_) return;
    videoAnswered_ = true;
    if (rewarded)
        GiveReward();
    else
        PayPlainAndLeave("the video did not reward");
}

void WinScreenHelper::Pay(int amount) {
    // Recorded even without a header. From here on a value of 0 or more means the reward is
    // settled, which GiveReward and PayPlainAndLeave test before they pay.
    coinsPaid = amount;
    if (HeaderController* header = HeaderController::Instance()) {
        header->SetCoinsToBeAddedOnSceneLoaded(amount);
        header->SaveCoinsInAdvance(amount);
    } else {
        engine::Log::Error(fmt::format("[win] no header in the scene: {} coins are not saved", amount));
    }
}

void WinScreenHelper::GiveReward() {
    if (coinsPaid >= 0) return;
    Analytics()->LogEvent("Reward_Video_Watch", "placement_name", "WinReward");
    Analytics()->LogEventNoParams("Win_Multi_Video");
    if (coinsHolder) coinsHolder->SetActive(true);
    const float product = currentMultiplierValue * static_cast<float>(coinsReward);
    // The cast drops the fraction, so a product of 37.5 pays 37.
    Pay(static_cast<int>(product));
    StartCoroutine(CoinTextAnimation(product));
    // Real time again, so the way to the map goes on even if the time scale is 0 after the video.
    StartCoroutine(LoadMapAfter(CLAIM_TO_MAP_REALTIME, true));
}

// The effect starts after 0.4 seconds and the number changes 0.366 seconds later, 0.766 in all,
// together with the sound.
engine::Routine WinScreenHelper::CoinTextAnimation(float shown) {
    co_await engine::WaitForSeconds(COIN_TEXT_DELAY);
    PlayOn(CoinsTextAnimator(), COINS_TEXT_EFFECT);
    co_await engine::WaitForSeconds(COIN_TEXT_SHOWN_AFTER);
    if (coinsRewardText) coinsRewardText->text = fmt::format("{}", shown);
    SoundManager::PlaySound(Sounds::STARS_ON_WIN_SCREEN);
}

void WinScreenHelper::PayPlainAndLeave(const char* why) {
    if (coinsPaid >= 0) return;
    engine::Log::Warning(fmt::format("[win] {}: the plain {} coins are paid", why, coinsReward));
    // Puts the claim text back to the unmultiplied amount, so it matches what is paid.
    if (claimValueText) claimValueText->text = std::to_string(coinsReward);
    PayPlain();
}

// Has no guard of its own: miss out is protected by answered_ and PayPlainAndLeave by coinsPaid. A
// new caller needs a similar check, or the coins are paid twice.
void WinScreenHelper::PayPlain() {
    currentMultiplierValue = 1;
    if (coinsHolder) coinsHolder->SetActive(true);
    Pay(coinsReward);
    SoundManager::PlaySound(Sounds::STARS_ON_WIN_SCREEN);
    PlayOn(CoinsTextAnimator(), COINS_TEXT_EFFECT);
    StartCoroutine(LoadMapAfter(MISS_OUT_TO_MAP, false));
}

engine::Animator* WinScreenHelper::CoinsTextAnimator() const {
    // The animator sits on the label's parent. A missing label, parent or animator gives null,
    // which PlayOn accepts.
    engine::Transform* parent = coinsRewardText ? coinsRewardText->transform()->parent() : nullptr;
    return parent ? parent->gameObject()->GetComponent<engine::Animator>() : nullptr;
}

void WinScreenHelper::ButtonClicked_MissOut() {
    if (answered_) return;
    answered_ = true;
    LockAnswers();
    // Set before PayPlain, so the multiplier of 1 it stores is not overwritten by
    // RefreshMultiplier.
    missOutClicked = true;
    SoundManager::PlaySound(Sounds::BUTTON_CLICK);
    PayPlain();
    sdk::Haptics::PlayPreset(sdk::Haptics::Preset::Selection);
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial(AdsManager::InterstitalEnum::WinContinue, INTERSTITIAL_DELAY);
}

// Only reports the click. It neither answers nor locks anything, so the player can still choose.
void WinScreenHelper::ButtonClicked_Multiplier() { Analytics()->LogEventNoParams("Multiplier_Click"); }

void WinScreenHelper::ButtonClicked_Continue() {
    if (answered_) return;
    answered_ = true;
    LockAnswers();
    // Zero marks the reward as settled with nothing paid.
    coinsPaid = 0;
    SoundManager::PlaySound(Sounds::BUTTON_CLICK);
    LoadMap();
}

engine::Routine WinScreenHelper::LoadMapAfter(float seconds, bool realTime) {
    if (realTime)
        co_await engine::WaitForSecondsRealtime(seconds);
    else
        co_await engine::WaitForSeconds(seconds);
    LoadMap();
}

void WinScreenHelper::LoadMap() {
    // Keeps a second request from starting another transition.
    if (leavingForMap) return;
    leavingForMap = true;
    // Preferences are written out before the scene change begins, and this happens even when there
    // is no scene controller.
    engine::PlayerPrefs::Save();
    if (SceneController* scenes = SceneController::Instance())
        scenes->LoadSceneWithTransitionAndLoadingScene(MAP_SCENE);
}
