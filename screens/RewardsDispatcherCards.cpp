// The rising cards of rewards that have no header counter.
#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/InputHold.h"
#include "screens/RewardsDispatcherController.h"

using engine::Tween;
using engine::Tweens::To;
using engine::Vector3;

// Positions queue up in the order they are added, for cards that come without their own.
void RewardsDispatcherController::AddManualFadePosition(Vector3 position) { manualFadePositions.push_back(position); }

void RewardsDispatcherController::AddManualFadePositions(const std::vector<Vector3>& positions) {
    manualFadePositions.insert(manualFadePositions.end(), positions.begin(), positions.end());
}

// The index goes back with the list; left at 3, it would pass over a new list of two places and
// send each card to the template.
void RewardsDispatcherController::ClearManualFadePositions() {
    manualFadePositions.clear();
    manualFadePositionsCurrentIndex = 0;
}

// Uses up one place per call by moving the index, not by shortening the list. With two places, the
// third card falls back and the index stays at 2, so a place added later is the next one used.
Vector3 RewardsDispatcherController::NextCardPosition() {
    const int index = manualFadePositionsCurrentIndex;
    engine::Log::Info(fmt::format("[ajdemalo] card position {}", index));
    if (index >= 0 && index < static_cast<int>(manualFadePositions.size())) {
        ++manualFadePositionsCurrentIndex;
        return manualFadePositions[static_cast<size_t>(index)];
    }
    // Every registered place is taken: the card rises where its template stands.
    engine::Log::Warning("[reward] no card position left; the card shows at its template's place");
    return cardParent ? cardParent->position() : transform()->position();
}

void RewardsDispatcherController::GainRewardFade(Position spawnPosition, const std::string& rewardIcon,
                                                 const std::string& rewardAmount, bool hasDescription,
                                                 float scaleFactor) {
    engine::Transform* parent = cardParent ? cardParent.get() : FlightsParent();
    engine::GameObject* card = engine::Instantiate(rewardAnimationFadeHolder, parent);
    if (!card || card->transform()->childCount() < 1) {
        engine::Log::Error("[reward] no card to show " + rewardAmount);
        if (card) engine::Destroy(card);
        return;
    }
    // A card with its own position does not use up a registered place.
    card->transform()->SetPosition(spawnPosition ? *spawnPosition : NextCardPosition());
    // The outer card takes scaleFactor and the holder grows to 1 inside it, so a factor of 0.5
    // ends at half size.
    card->transform()->SetLocalScale(Vector3::one() * scaleFactor);

    engine::GameObject* holder = card->transform()->GetChild(0)->gameObject();
    holder->transform()->SetLocalScale(Vector3::one() * 0.001f);
    if (auto* icon = holder->GetComponentInChildren<engine::Image>(true)) icon->sprite = rewardIcon;
    if (auto* text = holder->GetComponentInChildren<engine::Text>(true))
        text->text = hasDescription ? rewardAmount : "x" + rewardAmount;

    // The step functions and the final Destroy test these references, since the card may go away
    // while its tweens still run.
    engine::Ref<engine::GameObject> cardRef(card);
    engine::Ref<engine::Transform> h(holder->transform());
    engine::Ref<engine::RectTransform> rect(engine::RectTransform::Of(holder));
    engine::Ref<engine::CanvasGroup> group(holder->GetComponent<engine::CanvasGroup>());
    if (!group) group = holder->AddComponent<engine::CanvasGroup>();
    group->alpha = 1;

    // The rise is measured from this fixed start, so each step sets an absolute height: at p 0.5
    // the holder is half of CARD_RISE above it.
    const engine::Vector2 from = rect->anchoredPosition();
    To(holder, CARD_RISE_DURATION, [rect, from](float p) {
        if (rect) rect->SetAnchoredPosition({from.x, from.y + CARD_RISE * p});
    })->SetUpdate(true);

    // A short hold so the tap that won it does not fall through; given back through the count.
    InputHold::Acquire();
    // This tween has no target, so killing the holder's tweens does not cancel the Release that
    // balances the Acquire.
    engine::Tweens::To(nullptr, CARD_INPUT_HOLD, nullptr)->SetUpdate(true).OnComplete([] { InputHold::Release(); });

    // Grow, hold, fade and the delay before Destroy run one after another, each started by the
    // completion of the last, while the rise runs beside them. The card lives for the sum of the
    // four durations.
    To(holder, CARD_GROW_DURATION, [h](float p) {
        if (h) h->SetLocalScale(Vector3::LerpUnclamped(Vector3::one() * 0.001f, Vector3::one(), p));
    })->SetEase(Tween::Ease::OutQuart).SetUpdate(true).OnComplete([holder, group, cardRef] {
        To(holder, CARD_HOLD, nullptr)->SetUpdate(true).OnComplete([holder, group, cardRef] {
            To(holder, CARD_FADE_DURATION, [group](float p) {
                if (group) group->alpha = 1 - p;
            })->SetEase(Tween::Ease::InQuad).SetUpdate(true).OnComplete([holder, cardRef] {
                To(holder, CARD_DESTROY_DELAY, nullptr)->SetUpdate(true).OnComplete([cardRef] {
                    if (cardRef) engine::Destroy(cardRef.get());
                });
            });
        });
    });
}
