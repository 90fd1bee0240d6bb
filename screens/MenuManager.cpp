#include "screens/MenuManager.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "screens/Menu.h"

namespace {
bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

bool Menu::IsOpen() const {
    return gameObject()->activeSelf();
}

void Menu::Open() {
    gameObject()->SetActive(true);
    onMenuOpened.Invoke();
}

void Menu::Close() {
    if (!IsOpen()) return;
    gameObject()->SetActive(false);
    onMenuClosed.Invoke();
}

void MenuManager::Awake() {
    Instance = this;
}

void MenuManager::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void MenuManager::Register(Menu* menu) {
    if (menu) menus_.push_back(menu);
}

Menu* MenuManager::GetMenu(const std::string& menuName) const {
    for (const auto& m : menus_)
        if (m && SameName(m->gameObject()->name(), menuName)) return m.get();
    return nullptr;
}

void MenuManager::OpenMenu(Menu* menuToOpen, bool closePreviousMenu, int /*percentOfDeparting*/,
                           bool /*deactivatePreviousMenuAtPercent*/) {
    if (!menuToOpen) return;
    if (closePreviousMenu)
        for (auto it = backStack.rbegin(); it != backStack.rend(); ++it)
            if (!it->popup) {
                if (Menu* previous = GetMenu(it->name)) previous->Close();
                break;
            }
    backStack.push_back({menuToOpen->gameObject()->name(), false});
    openedMenus.push_back(menuToOpen->gameObject()->name());
    menuToOpen->Open();
}

void MenuManager::OpenPopUpMenu(const std::string& nameOfPopupToOpen) {
    Menu* popup = GetMenu(nameOfPopupToOpen);
    if (!popup) {
        engine::Log::Warning(fmt::format("[menu] no popup named \"{}\"", nameOfPopupToOpen));
        return;
    }
    OpenPopUpMenu(popup);
}

void MenuManager::OpenPopUpMenu(Menu* popup) {
    if (!popup) return;
    backStack.push_back({popup->gameObject()->name(), true});
    openedMenus.push_back(popup->gameObject()->name());
    popup->Open();
}

void MenuManager::ClosePopUpMenu(const std::string& nameOfPopupToClose) {
    Menu* popup = GetMenu(nameOfPopupToClose);
    if (!popup) return;
    for (auto it = backStack.rbegin(); it != backStack.rend(); ++it)
        if (SameName(it->name, nameOfPopupToClose)) {
            backStack.erase(std::next(it).base());
            break;
        }
    popup->Close();
}

Menu* MenuManager::TopPopup() const {
    for (auto it = backStack.rbegin(); it != backStack.rend(); ++it)
        if (it->popup) return GetMenu(it->name);
    return nullptr;
}
