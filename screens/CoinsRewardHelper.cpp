/*
 * Sends the template's coins to the counter one by one. Init places the copy through the base
 * class and starts one coroutine that launches the coins, each in a child coroutine of its own,
 * while the amount text rises and fades. Completion is counted from the last launch and not from
 * the landings; input comes back after the completion call.
 */
#include "screens/CoinsRewardHelper.h"

#include <charconv>

#include "core/SoundManager.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "screens/InputHold.h"
#include "screens/RewardHeader.h"
#include "screens/RewardTexts.h"

using engine::Vector3;

void CoinsRewardHelper::AddAmount(const std::string& amount) {
    if (!amountText) return;
    std::string digits;
    for (char c : amount)
        if (c != 'x') digits += c;
    long long value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole string must parse: "x1500" becomes 1500 and shows as "+1,500", while "50 gems"
    // stops early and a number too large for long long reports an error, so both are shown
    // unchanged.
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size()) {
        // A description in place of a number: shown as it is.
        engine::Log::Warning("[reward] coins amount '" + amount + "' is not a whole number");
        amountText->text = amount;
        return;
    }
    amountText->text = "+" + RewardTexts::GroupThousands(value);
}

void CoinsRewardHelper::Init(bool disable, Vector3 spawnPos, Vector3 targetPos, MiddlePoint middlePoint,
                             float initialDelay, Action complete) {
    delayForCompleteAction = COMPLETE_DELAY;
    movingDuration = MOVING_DURATION;
    SetUp(disable, spawnPos, targetPos, MiddlePointAt(middlePoint));
    onComplete = std::move(complete);
    disableInput = disable;
    targetPos_ = targetPos;
    StartCoroutine(CoinsCoroutine(initialDelay));
    ShowAmountText();
}

void CoinsRewardHelper::ShowAmountText() {
    if (!amountText) return;
    engine::Ref<engine::Text> text = amountText;
    engine::Transform* t = text->transform();
    const Vector3 from = t->position();
    const float height = WorldHeight(AMOUNT_TEXT_HEIGHT);
    // The goal is a height, not a distance: a text at 0.1 bound for 0.5 is at 0.3 when p is 0.5.
    engine::Tweens::To(t, 2.0f, [text, from, height](float p) {
        if (text) text->transform()->SetPosition({from.x, from.y + (height - from.y) * p, from.z});
    })->SetUpdate(true);
    text->color.a = 0;
    engine::Tweens::To(text.get(), 1.0f, [text](float p) {
        if (text) text->color.a = p;
    })->SetEase(engine::Tween::Ease::OutSine).SetUpdate(true).OnComplete([text] {
        if (!text) return;
        engine::Tweens::To(text.get(), 1.0f, [text](float p) {
            if (text) text->color.a = 1 - p;
        })->SetEase(engine::Tween::Ease::InQuad).SetUpdate(true);
    });
}

engine::Routine CoinsRewardHelper::CoinsCoroutine(float initialDelay) {
    if (initialDelay > 0) co_await engine::WaitForSecondsRealtime(initialDelay);
    SoundManager::PlaySound(Sounds::GAIN_COINS_FROM_GAMEPLAY);
    for (auto& coin : allCoins) {
        if (!coin) continue;
        if (coin->childCount() > 0)
            if (auto* animator = coin->GetChild(0)->gameObject()->GetComponent<engine::Animator>())
                animator->Play("Idle");
        StartCoroutine(CoinCoroutine(coin));
        co_await engine::WaitForSecondsRealtime(COIN_INTERVAL);
    }
    // The last coin needs 0.112 + 0.78 = 0.892 seconds to land, but completion comes about 0.075 +
    // 0.5 = 0.575 seconds after its launch, while it is still flying. The DESTROY_DELAY below
    // keeps the copy until it has landed.
    co_await engine::WaitForSecondsRealtime(delayForCompleteAction);
    if (onComplete) onComplete();
    if (disableInput) InputHold::Release();
    co_await engine::WaitForSecondsRealtime(DESTROY_DELAY);
    engine::Destroy(gameObject());
}

engine::Routine CoinsRewardHelper::CoinCoroutine(engine::Ref<engine::Transform> coin) {
    const Way way{startPos, startPos + Vector3{0, WorldLength(COIN_RISE_HEIGHT), 0}, middlePos, targetPos_, COIN_RISE,
                  movingDuration - COIN_CURVE_SHORTENING, true};
    engine::Routine flight = Fly(coin, way, nullptr);  // named: see GenericRewardHelper::MovingCoroutine
    co_await std::move(flight);
    // The header is looked up on landing, as it may have changed or gone during the flight.
    if (RewardHeader* header = RewardHeader::Current()) header->AddCoinsOnlyAnimation();
}
