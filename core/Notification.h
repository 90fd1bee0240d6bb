#pragma once
// A local notification's data asset, the base of the kinds that can be
// scheduled: its name and id (by which it is scheduled and cancelled), what the
// platform reports back when it is tapped, and up to three action buttons.
#include <optional>
#include <string>

#include "engine/DataAsset.h"

// What the platform reports back when the notification is tapped. Only ever
// logged: a payload from outside the game never chooses code to run.
struct NotificationClickedAction {
    std::string scriptAttachedOnGameObject;
    std::string functionName;
    std::string parameter;
    void Read(engine::DataAssetReader& reader);
};

// An action button of a notification.
struct NotificationCustomAction {
    std::string actionBtnText;
    int IDOfAction = 0;
    void Read(engine::DataAssetReader& reader);
};

class Notification : public engine::DataAsset {
public:
    std::string name = "NOVA NOTIFIKACIJA";
    int ID = 0;
    std::optional<NotificationClickedAction> clickedAction;
    std::optional<NotificationCustomAction> customAction1;
    std::optional<NotificationCustomAction> customAction2;
    std::optional<NotificationCustomAction> customAction3;

    void Read(engine::DataAssetReader& reader) override;
};
