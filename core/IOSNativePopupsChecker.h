#pragma once
// A map-entry step that stands for the iOS permission and tracking prompts. On
// this platform it passes at once; the platform's answers end it if they come.
#include <string>

#include "engine/Behaviour.h"
#include "screens/IEventRewardable.h"

class IOSNativePopupsChecker : public engine::Behaviour, public IEventRewardable {
public:
    Continuation DoActionOnCompleted;
    int notificationPermissionLevel = 8;
    int levelForATTpopup = 10;
    bool atLeastOnePopupShown = false;

    void AssignActionOnFinishedRewarding(Continuation action) override { DoActionOnCompleted = std::move(action); }
    void CheckRewarding(bool previousRewardableWasSkipped) override;
    void OnEventFinishedRewarding(bool skipped) override;

    void RequestNotificationsCallback(const std::string& message);
    void IDFARequestCallback(const std::string& message);

    void Awake() override;
};
