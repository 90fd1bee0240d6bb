/*
 * Plays a named state on the animator and, for the add, spend and not-enough cases, a clip on the
 * audio source. Each reference is optional, and a missing one drops only its own part.
 */
#include "screens/HeaderAnimationHelper.h"

#include <string>

#include "core/Sound.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/ui/Text.h"
#include "screens/TextRefresher.h"

void HeaderAnimationHelper::PlayFromStart(const char* state) {
    if (animator) animator->Play(state);
}

void HeaderAnimationHelper::PlayClip(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!canPlaySound || !Sound::IsEnabled() || !audioSource || !clip) return;
    // The clips share one source, so a new clip takes the place of the last.
    audioSource->clip = clip;
    audioSource->Play();
}

void HeaderAnimationHelper::PlayAnimationWithSound_Add(int plusAmount) {
    if (plusAmountText) plusAmountText->text = "+" + std::to_string(plusAmount);
    PlayFromStart(ADD);
    PlayClip(addSound);
}

void HeaderAnimationHelper::PlayAnimationWithSound_Spend(int plusAmount) {
    // The sign is added here, so the amount comes in positive: 50 shows as "-50".
    if (plusAmountText) plusAmountText->text = "-" + std::to_string(plusAmount);
    PlayFromStart(SPEND);
    PlayClip(spendSound);
}

void HeaderAnimationHelper::PlayAnimationWithSound_NotEnough() {
    PlayFromStart(NOT_ENOUGH);
    PlayClip(notEnoughSound);
}

void HeaderAnimationHelper::PlayBlinkAnimationCoins() { PlayFromStart(COINS_ADD_WIN_SCR); }
void HeaderAnimationHelper::PlayBlinkAnimationGems() { PlayFromStart(DIAMONDS_ADD_WIN_SCR); }
void HeaderAnimationHelper::Tut_PlayBlinkAnimationCoins() { PlayFromStart(COINS_ADD_TUTORIAL); }

void HeaderAnimationHelper::PlayAnimationWithSound_Add() {
    // A normalized time of 1 ends the first pass, so a finished effect can play again even if the
    // animator still rests in its state.
    if (animator && animator->IsInState(COINS_HEADER_EFFECTS) && animator->normalizedTime() < 1) return;
    PlayFromStart(COINS_HEADER_EFFECTS);
}

void HeaderAnimationHelper::ForceChangeText(int newValue) {
    if (amountText) amountText->text = TextRefresher::FormatN0(newValue);
}
