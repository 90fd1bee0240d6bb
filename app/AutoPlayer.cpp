#include "app/AutoPlayer.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "level/MainController.h"
#include "screens/Menu.h"
#include "screens/MenuManager.h"

namespace app {

bool AutoPlayer::ParsePolicy(const std::string& text, RevivePolicy& out) {
    if (text == "never")
        out = RevivePolicy::Never;
    else if (text == "coins")
        out = RevivePolicy::Coins;
    else if (text == "video")
        out = RevivePolicy::Video;
    else
        return false;
    return true;
}

bool AutoPlayer::TapButton(const char* popupName, const char* buttonLabel) {
    MenuManager* menus = MenuManager::Instance.get();
    Menu* popup = menus ? menus->GetMenu(popupName) : nullptr;
    if (!popup || !popup->IsOpen()) return false;
    engine::Transform* button = popup->gameObject()->transform()->Find(buttonLabel);
    if (!button) return false;
    engine::Vector3 p = button->position();
    engine::Input::SimulateClick({p.x, p.y});
    cooldown_ = 3;
    return true;
}

void AutoPlayer::AnswerRevive() {
    MainController* main = MainController::instance.get();
    if (!main || !main->ReviveActive) return;
    const char* popup = main->lastRevivePopup.c_str();
    const bool accept = policy_ != RevivePolicy::Never && revivesTaken_ < MAX_REVIVES_PER_LEVEL;
    const char* label = !accept                          ? "No thanks"
                        : policy_ == RevivePolicy::Coins ? "Revive (coins)"
                                                         : "Revive (video)";
    if (TapButton(popup, label) && accept) ++revivesTaken_;
}

void AutoPlayer::Act() {
    if (cooldown_ > 0) {
        --cooldown_;
        return;
    }
    AnswerRevive();
}

}  // namespace app
