/*
 * Runs one showing of a revive popup from set-up to a single answer. Setup clears the answer and
 * OnEnable starts the countdown. Whichever comes first, a button or the end of the count, closes
 * the popup and then tells the level controller, and the answered flag turns away what comes
 * later.
 */
#include "economy/RevivePopupHelper.h"

#include "data/AppStateData.h"
#include "economy/ReviveDataSO.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "level/MainController.h"
#include "screens/MenuManager.h"

void RevivePopupHelper::Awake() {
    if (!reviveDataSO) reviveDataSO = ReviveDataSO::Get();
}

void RevivePopupHelper::Setup(bool shots, bool first) {
    if (!reviveDataSO) reviveDataSO = ReviveDataSO::Get();
    shotsActive = shots;
    firstRevive = first;
    countdown = COUNTDOWN_START;
    answered = false;
    ++numberOfShows;
    AppStateData data;
    ++data.numberOfReviveShow;
    data.SaveData();
    // Stops a count left from an earlier showing; only OnEnable starts one, so Setup has to run
    // before the popup is enabled.
    StopAllCoroutines();
}

void RevivePopupHelper::Close() {
    // Set before the menu closes, so an answer arriving during the closing is already ignored.
    answered = true;
    StopAllCoroutines();
    if (MenuManager* menus = MenuManager::Instance()) menus->ClosePopUpMenu(gameObject()->name());
}

void RevivePopupHelper::ReviveWithCoins() {
    if (answered) return;
    Close();
    if (MainController* main = MainController::instance.get()) main->DoBackwardAfterRevive(false, Shots());
}

void RevivePopupHelper::ReviveWithVideo() {
    if (answered) return;
    Close();
    if (MainController* main = MainController::instance.get()) main->DoBackwardAfterRevive(true, Shots());
}

void RevivePopupHelper::Decline() {
    if (answered) return;
    Close();
    AppStateData data;
    ++data.numberOfReviveClosed;
    data.SaveData();
    if (MainController* main = MainController::instance.get()) main->OnComplete(true);
}

void RevivePopupHelper::CountdownOver() {
    if (answered) return;
    Close();
    if (MainController* main = MainController::instance.get()) main->LevelFailedAfterRevive();
}

void RevivePopupHelper::OnEnable() {
    StartCoroutine(Countdown());
}

engine::Routine RevivePopupHelper::Countdown() {
    // Play stands still while the popup is open, so the count runs in real time.
    while (countdown > 0) {
        co_await engine::WaitForSecondsRealtime(1.0f);
        --countdown;
    }
    CountdownOver();
}
