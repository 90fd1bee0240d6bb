#pragma once
// A map-entry step: from Android 13, at one unlock level, the game's own popup
// asks whether to allow notifications before the system's dialog does. Offered
// once: the first answer is stored and the step passes from then on.
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "screens/IEventRewardable.h"

class Android13NotificationPopup : public engine::Behaviour, public IEventRewardable {
public:
    static constexpr const char* NOTIF_REMINDER_PREFS_NAME = "NotificationPermissionStatus";
    static constexpr const char* POPUP_TEMPLATE = "Game/NotificationPermissionPopup";
    static constexpr const char* OK_BUTTON_PATH = "AnimationHolder/PopupHolder/ButtonsHolder/ButtonOK";
    static constexpr const char* SKIP_BUTTON_PATH = "AnimationHolder/PopupHolder/ButtonsHolder/ButtonSkip";
    static constexpr float DESTROY_DELAY = 0.8f;

    Continuation DoActionOnCompleted;
    int unlockLevelToCheckNotificationsPopup = 12;
    engine::Ref<engine::GameObject> notificationPermissionPopup;
    int notificationPermissionStatus = 0;
    // Where the popup is made: the menu manager's popups holder.
    engine::Ref<engine::Transform> popupsHolder;

    void AssignActionOnFinishedRewarding(Continuation action) override { DoActionOnCompleted = std::move(action); }
    void CheckRewarding(bool previousRewardableWasSkipped) override;
    void OnEventFinishedRewarding(bool skipped) override;

    void ButtonOK();
    void ButtonSkip();

private:
    void Answer(int status);
    bool answered_ = true;
};
