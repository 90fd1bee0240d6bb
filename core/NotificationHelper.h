#pragma once
// The three return reminders: scheduled whenever the game goes to the
// background, cancelled when it comes back.
#include "core/Notification.h"
#include "engine/Behaviour.h"

class NotificationHelper : public engine::Behaviour {
public:
    const Notification* notification24h = nullptr;
    const Notification* notification48h = nullptr;
    const Notification* notification96h = nullptr;

    void OnApplicationPause(bool paused) override;
};
