/*
 * Builds one canvas with a menu manager and a plain panel for each menu the level opens by name.
 * Panel turns a list of answers into buttons and registers the finished menu, switched off, with
 * the manager. The win, lose and level failed panels answer by loading the main scene again
 * through Replay. The two revive panels pass their answers to a RevivePopupHelper on the panel
 * itself.
 */
#include "scenes/PlaceholderMenus.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "economy/RevivePopupHelper.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/LevelController.h"
#include "level/MainController.h"
#include "level/MissionsHandler.h"
#include "scenes/MainScene.h"
#include "screens/Menu.h"
#include "screens/MenuManager.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Vector2;

// One button of a panel: its label, which also names the button's object, and what a click does.
// The action receives the panel, so it can reach components there.
struct Answer {
    std::string label;
    std::function<void(GameObject* panel)> action;
};

GameObject* Label(GameObject* parent, const std::string& name, const std::string& text, Vector2 at,
                  int size) {
    GameObject* go = GameObject::Create(name, parent->transform());
    auto* rt = engine::RectTransform::Of(go);
    rt->SetSizeDelta({560, 80});
    rt->SetAnchoredPosition(at);
    auto* t = go->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    t->color = engine::Color::white();
    return go;
}

// Sizes the panel by its answers and stacks the buttons downwards from the centre, 110 apart.
// Three answers give a height of 530, the title at y 195 and the buttons at 95, -15 and -125.
Menu* Panel(GameObject* canvas, MenuManager* menus, const std::string& name, Menu::Kind kind,
            const std::vector<Answer>& answers) {
    GameObject* panel = GameObject::Create(name, canvas->transform());
    engine::RectTransform::Of(panel)->SetSizeDelta(
        {600, 200.0f + 110.0f * static_cast<float>(answers.size())});
    panel->AddComponent<engine::Image>()->color = {0.08f, 0.10f, 0.18f, 0.92f};
    Label(panel, "Title", name, {0, 55.0f * static_cast<float>(answers.size()) + 30}, 36);
    float y = 55.0f * static_cast<float>(answers.size()) - 70;
    for (const Answer& a : answers) {
        GameObject* b = GameObject::Create(a.label, panel->transform());
        auto* rt = engine::RectTransform::Of(b);
        rt->SetSizeDelta({420, 84});
        rt->SetAnchoredPosition({0, y});
        b->AddComponent<engine::Image>()->color = {0.20f, 0.55f, 0.35f, 1};
        // The click needs its own copy of the action: the callers pass a temporary list that is
        // gone once Panel returns.
        auto action = a.action;
        b->AddComponent<engine::Button>()->onClick.AddListener([action, panel] { action(panel); });
        Label(b, "Text", a.label, {0, 0}, 30);
        y -= 110;
    }
    auto* menu = panel->AddComponent<Menu>();
    menu->kind = kind;
    menus->Register(menu);
    panel->SetActive(false);
    return menu;
}

// Sets the level before asking for the scene, so the load finds the new number.
void Replay(int level) {
    LevelController::SetCurrentLevel(level);
    engine::World::Get().LoadScene(MAIN_SCENE);
}

// The actions look the helper up when clicked, not when built, because Panel makes the buttons
// before the helper is added to the panel. The helper must therefore stay on the same object as
// the Menu.
void AddRevivePopup(GameObject* canvas, MenuManager* menus, const char* name, bool shots) {
    auto helperOf = [](GameObject* panel) { return panel->GetComponent<RevivePopupHelper>(); };
    Menu* m = Panel(canvas, menus, name, Menu::Kind::Popup,
                    {{"Revive (coins)", [helperOf](GameObject* p) { helperOf(p)->ReviveWithCoins(); }},
                     {"Revive (video)", [helperOf](GameObject* p) { helperOf(p)->ReviveWithVideo(); }},
                     {"No thanks", [helperOf](GameObject* p) { helperOf(p)->Decline(); }}});
    m->gameObject()->AddComponent<RevivePopupHelper>()->shotsVariant = shots;
}

}  // namespace

MenuManager* BuildPlaceholderMenus() {
    GameObject* canvas = GameObject::Create("Menus");
    auto* c = canvas->AddComponent<engine::Canvas>();
    c->sortingOrder = 100;
    engine::RectTransform::Of(canvas);
    auto* menus = canvas->AddComponent<MenuManager>();

    Panel(canvas, menus, MainController::WIN_SCREEN, Menu::Kind::Screen,
          {{"Next level", [](GameObject*) { Replay(LevelController::GetCurrentLevel() + 1); }}});
    Panel(canvas, menus, MissionsHandler::LEVEL_FAILED_POPUP, Menu::Kind::Popup,
          {{"Try again", [](GameObject*) { Replay(LevelController::GetCurrentLevel()); }}});
    Panel(canvas, menus, MainController::LOSE_SCREEN, Menu::Kind::Screen,
          {{"Try again", [](GameObject*) { Replay(LevelController::GetCurrentLevel()); }}});
    // Both popups offer the same three answers and differ only in their name and the helper's
    // shotsVariant.
    AddRevivePopup(canvas, menus, MainController::REVIVE_POPUP, false);
    AddRevivePopup(canvas, menus, MainController::REVIVE_AND_SHOTS_POPUP, true);
    return menus;
}

}  // namespace scenes
