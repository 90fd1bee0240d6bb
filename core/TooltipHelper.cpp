/*
 * Start fills the texts and routes taps to ButtonClicked_Tooltip. The delayed close and the tap
 * both end in TooltipDepartingAfterDelay, which plays the clip and has DelayedCoroutine clear
 * tooltipActive_ afterwards.
 */
#include "core/TooltipHelper.h"

#include "core/LanguageHelper.h"
#include "economy/PowerUpData.h"
#include "engine/GameObject.h"

void TooltipHelper::Start() {
    if (!animator) animator = GetComponent<engine::Animator>();
    // Half the clip: with a clip of 1 s the tooltip counts as closed after 0.5 s; without the clip
    // the length is 0.
    if (animator) tooltipDepartingLength = animator->GetClipLength("Departing").value_or(0) / 2;
    if (powerUpData) {
        if (powerUpNameText) powerUpNameText->text = LanguageHelper::GetTranslation(powerUpData->name);
        if (unlocksOnLevelText)
            unlocksOnLevelText->text = LanguageHelper::ReplaceNumber(
                LanguageHelper::GetTranslation("Unlocks at Level ###"), powerUpData->unlocksOnLevel);
    }
    if (button)
        button->onClick.AddListener([self = engine::Ref<TooltipHelper>(this)] {
            // The button can outlive the tooltip, so the reference is tested first.
            if (self) self->ButtonClicked_Tooltip();
        });
}

void TooltipHelper::TooltipDeparting() {
    // A repeated request restarts the wait instead of adding a second close.
    if (!pendingClose_.Finished()) StopCoroutine(pendingClose_);
    pendingClose_ = StartCoroutine(DelayedCoroutine(DEPARTING_DELAY, true));
}

void TooltipHelper::ButtonClicked_Tooltip() {
    if (!pendingClose_.Finished()) StopCoroutine(pendingClose_);
    pendingClose_ = {};
    TooltipDepartingAfterDelay();
}

void TooltipHelper::TooltipDepartingAfterDelay() {
    if (animator) animator->Play("Departing");
    StartCoroutine(DelayedCoroutine(tooltipDepartingLength, false));
}

engine::Routine TooltipHelper::DelayedCoroutine(float seconds, bool depart) {
    co_await engine::WaitForSeconds(seconds);
    if (depart)
        TooltipDepartingAfterDelay();
    else
        tooltipActive_ = false;
}
