/*
 * Ties the score bar to the level's coin row and decides when the win's coins count as earned.
 * Start clears the earned amount; after the delay, Setup links the bar, takes its star scores,
 * draws the payout and has its copy of the row set the checkpoints. From then on the bar's scores
 * arrive in ScoreChanged, which answers a paying checkpoint with an effect and the full payout.
 */
#include "screens/CurrencyProgressionController.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "level/LevelController.h"
#include "level/MainController.h"
#include "screens/CProgress.h"

void CurrencyProgressionController::Start() {
    coinsReward = 0;
    if (!currencyProgressionSO)
        currencyProgressionSO = engine::Resources::Load<CurrencyProgressionSO>(CurrencyProgressionSO::ASSET_PATH);
    StartCoroutine(SetupAfterDelay());
}

engine::Routine CurrencyProgressionController::SetupAfterDelay() {
    co_await engine::WaitForSeconds(SETUP_DELAY);
    Setup();
}

void CurrencyProgressionController::Setup() {
    if (coinsGainEffect && dragonTransform) {
        const engine::Vector3 at = dragonTransform->position();
        coinsGainEffect->transform()->SetPosition({at.x, at.y, coinsGainEffect->transform()->position().z});
        // Depth is zeroed in the parent's space after the world placement, because the copies in
        // ScoreChanged take over this local position.
        engine::Vector3 local = coinsGainEffect->transform()->localPosition();
        coinsGainEffect->transform()->SetLocalPosition({local.x, local.y, 0});
    }
    if (CProgress* bar = cprogress.get()) {
        bar->Link(this);
        scoreStar1 = bar->targetsPercent[0] * bar->maxProgress;
        scoreStar2 = bar->targetsPercent[1] * bar->maxProgress;
        scoreStar3 = bar->targetsPercent[2] * bar->maxProgress;
    }
    CurrencyProgressionSO::CurrencyProgressionCoins* row =
        currencyProgressionSO ? currencyProgressionSO->GetCurrencyProgressionCoinsForLevel(
                                    LevelController::GetCurrentLevel())
                              : nullptr;
    if (!row) {
        engine::Log::Error("[coins] no coin table: the level pays no coins");
        coinsRewardNew = 0;
        currencyProgressionCoins.reset();
    } else {
        currencyProgressionCoins = *row;
        auto& r = *currencyProgressionCoins;
        // Bounds of 20 and 40 give 20 to 39. The row makes a draw of its own for the checkpoint
        // values, which decide whether an effect plays and not what is paid.
        coinsRewardNew = r.currencyMin == r.currencyMax ? r.currencyMin
                                                        : engine::Random::Range(r.currencyMin, r.currencyMax);
        engine::Log::Info(fmt::format("coinsRewardNew {}", coinsRewardNew));
        r.SetupScoreCheckpoints(scoreStar1, scoreStar2, scoreStar3);
    }
    MainController* main = MainController::instance.get();
    dontGiveCurrency = main && main->CurrencyUnavailable;
}

void CurrencyProgressionController::ScoreChanged(float currentScore) {
    // Stored ahead of the guards, so it follows the bar even when no coins are given.
    lastScore = currentScore;
    const MainController* main = MainController::instance.get();
    if (main && main->status == MainController::Status::Completed) return;
    if (dontGiveCurrency || !currencyProgressionCoins) return;
    // One checkpoint is taken per call: a score that jumps past two plays one effect now and the
    // next on the following report.
    if (currencyProgressionCoins->CheckScore(currentScore) <= 0) return;
    if (engine::GameObject* effect = coinsGainEffect.get(); effect && coinsGainEffectTemplate) {
        if (engine::GameObject* clone = engine::Instantiate(coinsGainEffectTemplate, effect->transform()->parent())) {
            clone->transform()->SetLocalPosition(effect->transform()->localPosition());
            clone->SetActive(true);
            engine::Destroy(clone, EFFECT_LIFETIME);
        }
    }
    ++effectsPlayed;
    coinsReward = coinsRewardNew;
}

void CurrencyProgressionController::OnDestroy() {
    if (CProgress* bar = cprogress.get()) bar->Link(nullptr);
}
