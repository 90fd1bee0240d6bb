#pragma once
// A header counter's animations: the coin counter's add, spend and not-enough
// states with their sounds and "+n"/"-n" text, the win-screen and tutorial
// blinks, the landing effect, and the counter's number written in the "N0" form.
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class Text;
}  // namespace engine

class HeaderAnimationHelper : public engine::Behaviour {
public:
    static constexpr const char* ADD = "Add";
    static constexpr const char* SPEND = "Spend";
    static constexpr const char* NOT_ENOUGH = "NotEnough";
    static constexpr const char* COINS_ADD_WIN_SCR = "CoinsAddWinScr";
    static constexpr const char* DIAMONDS_ADD_WIN_SCR = "DiamondsAddWinScr";
    static constexpr const char* COINS_ADD_TUTORIAL = "CoinsAddTutorial";
    static constexpr const char* COINS_HEADER_EFFECTS = "CoinsHeaderEffects";

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Text> plusAmountText;
    bool canPlaySound = true;
    engine::Ref<engine::AudioSource> audioSource;
    std::shared_ptr<engine::AudioClip> addSound, spendSound, notEnoughSound;
    engine::Ref<engine::Text> amountText;

    void PlayAnimationWithSound_Add(int plusAmount);
    void PlayAnimationWithSound_Spend(int plusAmount);
    void PlayAnimationWithSound_NotEnough();
    void PlayBlinkAnimationCoins();
    void PlayBlinkAnimationGems();
    void Tut_PlayBlinkAnimationCoins();
    // The landing effect; a coin landing while it plays does not restart it.
    void PlayAnimationWithSound_Add();
    // Writes the number in the "N0" form.
    void ForceChangeText(int newValue);

private:
    void PlayFromStart(const char* state);
    void PlayClip(const std::shared_ptr<engine::AudioClip>& clip);
};
