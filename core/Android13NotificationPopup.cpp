/*
 * Runs the notification question as one step of a chain. CheckRewarding either shows the popup or
 * passes the step on; the popup's buttons store the answer through Answer, and OK may go on to the
 * system's dialog. Each route ends in OnEventFinishedRewarding, which takes input away again and
 * calls the continuation. Input is thus on only while the popup or the dialog is waiting.
 */
#include "core/Android13NotificationPopup.h"

#include "core/ButtonNotificationsToggle.h"
#include "core/CUtils.h"
#include "engine/EventSystem.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "level/LevelController.h"
#include "sdk/AndroidBridge.h"

using engine::PlayerPrefs;

namespace {
// The scene's "EventSystem" object, found while the chain has it switched off.
engine::GameObject* SceneEventSystem() {
    for (engine::GameObject* go : engine::World::Get().objects())
        if (go->name() == "EventSystem" && !go->IsDestroyPending() && go->GetComponent<engine::EventSystem>())
            return go;
    return nullptr;
}

void SetEventSystemActive(bool active) {
    if (engine::GameObject* events = SceneEventSystem()) events->SetActive(active);
}

// A missing button is logged and left unbound; the popup still opens with the other one.
void Bind(engine::GameObject* popup, const char* path, std::function<void()> fn) {
    engine::Transform* child = popup->transform()->Find(path);
    engine::Button* button = child ? child->gameObject()->GetComponent<engine::Button>() : nullptr;
    if (!button) {
        engine::Log::Error(fmt::format("[notifications] the permission popup has no button {}", path));
        return;
    }
    button->onClick.AddListener(std::move(fn));
}
}  // namespace

void Android13NotificationPopup::CheckRewarding(bool) {
    notificationPermissionStatus = PlayerPrefs::GetInt(NOTIF_REMINDER_PREFS_NAME, 0);
    // Zero means not yet answered. OK stores 1 and Skip stores -1, so either answer stops the
    // popup from being offered again.
    const bool due = CUtils::GetSDKLevel() >= ButtonNotificationsToggle::ANDROID_13_SDK &&
                     LevelController::GetUnlockLevel() == unlockLevelToCheckNotificationsPopup &&
                     notificationPermissionStatus == 0;
    engine::GameObject* popup = due ? engine::Templates::Instantiate(POPUP_TEMPLATE, popupsHolder.get()) : nullptr;
    // Covers both a step that isn't due and a template that couldn't be made, so the chain never
    // waits for a popup that isn't there.
    if (!popup) {
        OnEventFinishedRewarding(true);
        return;
    }
    popup->transform()->SetLocalPosition({0, 0, 0});
    notificationPermissionPopup = popup;
    // It starts out true and is cleared only here, so the button handlers do nothing until a popup
    // is up.
    answered_ = false;
    Bind(popup, OK_BUTTON_PATH, [this] { ButtonOK(); });
    Bind(popup, SKIP_BUTTON_PATH, [this] { ButtonSkip(); });
    // The chain holds input; the popup needs it.
    SetEventSystemActive(true);
}

void Android13NotificationPopup::Answer(int status) {
    PlayerPrefs::SetInt(NOTIF_REMINDER_PREFS_NAME, status);
    // Saved at once, so the answer is kept even if the game is closed while the system's dialog is
    // open.
    PlayerPrefs::Save();
    if (notificationPermissionPopup) engine::Destroy(notificationPermissionPopup.get(), DESTROY_DELAY);
}

void Android13NotificationPopup::ButtonSkip() {
    // A second tap while the popup goes would end the step twice.
    if (answered_) return;
    answered_ = true;
    Answer(-1);
    OnEventFinishedRewarding(true);
}

void Android13NotificationPopup::ButtonOK() {
    if (answered_) return;
    answered_ = true;
    Answer(1);
    if (sdk::AndroidBridge::HasPermission(ButtonNotificationsToggle::POST_NOTIFICATIONS)) {
        OnEventFinishedRewarding(true);
        return;
    }
    // The chain goes on once the system's dialog has been answered, so that no
    // popup of the game opens beneath it.
    engine::Ref<Android13NotificationPopup> self(this);
    // The reply may come after this component has gone, hence the checked reference. Granted or
    // refused makes no difference: the step counts as not skipped.
    sdk::AndroidBridge::RequestPermission(ButtonNotificationsToggle::POST_NOTIFICATIONS, [self](bool) {
        if (self) self->OnEventFinishedRewarding(false);
    });
}

void Android13NotificationPopup::OnEventFinishedRewarding(bool skipped) {
    // Input goes off before the continuation runs, because the next step may switch it on for
    // itself.
    SetEventSystemActive(false);
    if (DoActionOnCompleted) DoActionOnCompleted(skipped);
}
