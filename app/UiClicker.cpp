/*
 * Finds a button, decides whether a pointer at its centre would reach it, and only then queues a
 * click there. The class keeps no state: each call looks up the managers, the menu and the button
 * afresh. Both Click overloads end in CanClick, which sends a ray through the event system at the
 * point ScreenCentre gives, so the test and the click use the same spot. OpenMenus and Name turn
 * the result into text for a caller to print.
 */
#include "app/UiClicker.h"

#include "core/Dialog.h"
#include "core/DialogController.h"
#include "engine/Camera.h"
#include "engine/EventHandlers.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "screens/Menu.h"
#include "screens/MenuManager.h"

namespace app {
namespace {

using engine::GameObject;
using engine::Transform;

// Searches depth first, a parent before its children. An inactive object ends the search of its
// whole branch.
engine::Button* ActiveButtonNamed(Transform* root, const std::string& name) {
    if (!root || !root->gameObject()->activeInHierarchy()) return nullptr;
    // A matching name without an enabled button does not stop the search; a child of the same name
    // can still be found.
    if (root->gameObject()->name() == name)
        if (auto* b = root->gameObject()->GetComponent<engine::Button>(); b && b->isActiveAndEnabled()) return b;
    for (Transform* child : root->children())
        if (engine::Button* b = ActiveButtonNamed(child, name)) return b;
    return nullptr;
}

// The object a press at this element would reach: the first one from it up through
// its parents that takes clicks, as the event system looks for it.
GameObject* ClickTaker(GameObject* hit) {
    // A hit on a label inside a button climbs to the button, so a button's own children do not
    // count as covering it.
    for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
        for (auto& c : t->gameObject()->components())
            if (dynamic_cast<engine::IPointerClickHandler*>(c.get())) {
                auto* b = dynamic_cast<engine::Behaviour*>(c.get());
                // A handler that is not a Behaviour has no enabled state to test and counts as it
                // is. A disabled one is passed over, and the climb goes on.
                if (!b || b->isActiveAndEnabled()) return t->gameObject();
            }
    return nullptr;
}

}  // namespace

// Null covers a missing manager, a closed menu and a missing button alike; Click with a menu name
// tells the first two apart from the last.
engine::Button* UiClicker::FindButton(const std::string& menu, const std::string& button) {
    MenuManager* menus = MenuManager::Instance();
    Menu* m = menus ? menus->GetMenu(menu) : nullptr;
    if (!m || !m->IsOpen()) return nullptr;
    return ActiveButtonNamed(m->gameObject()->transform(), button);
}

engine::Button* UiClicker::FindButton(const std::string& button) {
    // When several active buttons share the name, the engine's listing order decides which is
    // returned.
    for (engine::Button* b : engine::FindObjectsOfType<engine::Button>())
        if (b->gameObject()->name() == button && b->isActiveAndEnabled()) return b;
    return nullptr;
}

// The element must not be null. Without a RectTransform its position stands in for the centre.
engine::Vector2 UiClicker::ScreenCentre(GameObject* element) {
    auto* rect = element->GetComponent<engine::RectTransform>();
    const engine::Vector2 centre = rect ? rect->WorldRect().center()
                                        : engine::Vector2(element->transform()->position());
    const engine::Canvas* canvas = element->GetComponentInParent<engine::Canvas>();
    // Only world-space elements, or those under no canvas, need the camera's projection; on other
    // canvases the centre is already used as a screen position.
    const bool world = !canvas || canvas->effectiveRenderMode() == engine::Canvas::RenderMode::WorldSpace;
    engine::Camera* camera = engine::Camera::main();
    if (world && camera) return engine::Vector2(camera->WorldToScreenPoint(engine::Vector3(centre)));
    return centre;
}

// The first failing check gives the answer, so a button that is both disabled and covered is
// reported as NotInteractable.
UiClicker::Press UiClicker::CanClick(engine::Button* button) {
    if (!button) return Press::NoButton;
    if (!button->IsInteractable()) return Press::NotInteractable;
    engine::EventSystem* input = engine::EventSystem::current();
    if (!input) return Press::InputOff;
    const auto hits = input->RaycastAll(ScreenCentre(button->gameObject()));
    // Only the front hit matters. The empty test must come first, since front() needs at least one
    // hit.
    if (hits.empty() || ClickTaker(hits.front()) != button->gameObject()) return Press::Covered;
    return Press::Clicked;
}

UiClicker::Press UiClicker::Click(engine::Button* button) {
    const Press p = CanClick(button);
    if (p == Press::Clicked) engine::Input::SimulateClick(ScreenCentre(button->gameObject()));
    return p;
}

UiClicker::Press UiClicker::Click(const std::string& menu, const std::string& button) {
    MenuManager* menus = MenuManager::Instance();
    Menu* m = menus ? menus->GetMenu(menu) : nullptr;
    if (!m || !m->IsOpen()) return Press::NoMenu;
    return Click(ActiveButtonNamed(m->gameObject()->transform(), button));
}

// Menus come first, then dialogs, whose "dialog:" prefix keeps them apart from a menu of the same
// name. Null entries are skipped.
std::vector<std::string> UiClicker::OpenMenus() {
    std::vector<std::string> open;
    if (MenuManager* menus = MenuManager::Instance())
        for (const auto& m : menus->allMenus)
            if (m && m->IsOpen()) open.push_back(m->gameObject()->name());
    if (DialogController* dialogs = DialogController::instance.get())
        for (const auto& d : dialogs->dialogs)
            if (d && d->IsShowing()) open.push_back("dialog:" + d->gameObject()->name());
    return open;
}

const char* UiClicker::Name(Press p) {
    switch (p) {
        case Press::Clicked: return "clicked";
        case Press::NoMenu: return "no menu";
        case Press::NoButton: return "no button";
        case Press::NotInteractable: return "not interactable";
        case Press::Covered: return "covered";
        case Press::InputOff: return "input off";
    }
    // Reached only by a value outside the enumerators; a new Press value needs its own case above.
    return "?";
}

}  // namespace app
