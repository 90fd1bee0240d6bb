/*
 * Opens and closes a scene's screens and popups by animation, resolving names through
 * dictionaryMenu, so a menu must be registered before it can open. OpenMenu with closePreviousMenu
 * hands over to the two-name CloseMenu, which sends the old screen off and calls OpenMenu again
 * with closePreviousMenu false, ending in ActivateScreen. An animated close waits in a coroutine
 * kept in pendingCloses_; the back stack is trimmed before or after that wait, and a closed screen
 * then gives way to the stack's top entry. Popups skip the replacement and leave currentMenu
 * alone.
 */
#include "screens/MenuManager.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "screens/BackButtonLogic.h"
#include "screens/Menu.h"

MenuManager* MenuManager::Instance() {
    if (!instance_) instance_ = engine::FindObjectOfType<MenuManager>(true);
    return instance_.get();
}

std::string MenuManager::Key(const std::string& name) {
    std::string key(name.size(), '\0');
    // The key is sized beforehand because transform writes into existing characters. The lambda
    // takes unsigned char because tolower is undefined for negative values, which a plain char
    // above 127 can be.
    std::transform(name.begin(), name.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

void MenuManager::OnEnable() {
    // The first manager enabled claims the cache; a later one finds it taken and destroys its own
    // game object.
    if (!instance_) instance_ = this;
    if (instance_.get() != this) engine::Destroy(gameObject());
}

void MenuManager::OnDisable() {
    // Only the holder releases the cache, so a duplicate being disabled on its way out does not
    // clear the surviving manager.
    if (instance_.get() == this) instance_.reset();
}

void MenuManager::Start() {
    if (selfInitialize) InitializeMenus();
}

// --- registration ------------------------------------------------------------------

void MenuManager::RegisterMenu(const std::string& name, Menu* menu) {
    // try_emplace keeps the first entry, so of two menus whose names differ only in letter case,
    // the one registered earlier is the one found.
    if (menu) dictionaryMenu.try_emplace(Key(name), menu);
}

Menu* MenuManager::GetMenu(const std::string& name) const {
    auto it = dictionaryMenu.find(Key(name));
    return it == dictionaryMenu.end() ? nullptr : it->second.get();
}

void MenuManager::InitializeMenus() {
    // The order matters: the dictionary is emptied, the holders' children are gathered into
    // allMenus, then everything is registered, and only then is the initial menu opened, because
    // OpenMenu looks it up by name.
    dictionaryMenu.clear();
    for (const auto& m : allMenus)
        if (m) m->gameObject()->SetActive(false);
    auto collect = [this](engine::Transform* holder, bool keepInitial) {
        for (int i = 0; i < holder->childCount(); ++i) {
            // Only direct children carrying a Menu are gathered; the find keeps a menu already
            // listed in allMenus from being added twice.
            Menu* m = holder->GetChild(i)->gameObject()->GetComponent<Menu>();
            if (!m) continue;
            if (std::find(allMenus.begin(), allMenus.end(), m) == allMenus.end()) allMenus.emplace_back(m);
            if (!(keepInitial && m == initialMenu.get())) m->gameObject()->SetActive(false);
        }
    };
    if (menusHolder) collect(menusHolder.get(), true);
    if (popupsHolder) collect(popupsHolder.get(), false);
    if (!menusHolder && !popupsHolder)
        for (const auto& m : allMenus)
            if (m && m != initialMenu) m->gameObject()->SetActive(false);
    for (const auto& m : allMenus)
        if (m) RegisterMenu(m->gameObject()->name(), m.get());
    if (initialMenu) OpenMenu(initialMenu->gameObject()->name(), true, 100, true);
}

// --- opening -----------------------------------------------------------------------

void MenuManager::OpenMenu(const std::string& name, bool closePreviousMenu, int percentOfDeparting,
                           bool deactivatePreviousMenuAtPercent) {
    if (!MenuExists(name)) {
        // Nothing opened, so nothing goes on the back stack for a later press to find dead.
        engine::Log::Error(fmt::format("CUSTOM ERROR - The menu [{}] you are trying to open is not registered", name));
        return;
    }
    // With closePreviousMenu set and a current screen present, this call may open the new screen
    // through CloseMenu and a nested OpenMenu rather than activating it here.
    OpenMenuWithoutAddingToStack(name, closePreviousMenu, percentOfDeparting, deactivatePreviousMenuAtPercent);
    if (BackButtonLogic* back = BackButtonLogic::Instance()) back->Add(name, BackButtonLogic::TypeOfMenu::Menu);
}

void MenuManager::OpenMenu(engine::GameObject* menu, bool closePreviousMenu, int percentOfDeparting,
                           bool deactivatePreviousMenuAtPercent) {
    if (menu) OpenMenu(menu->name(), closePreviousMenu, percentOfDeparting, deactivatePreviousMenuAtPercent);
}

void MenuManager::OpenMenu(Menu* menu, bool closePreviousMenu, int percentOfDeparting,
                           bool deactivatePreviousMenuAtPercent) {
    if (menu) OpenMenu(menu->gameObject(), closePreviousMenu, percentOfDeparting, deactivatePreviousMenuAtPercent);
}

void MenuManager::ActivateScreen(Menu* menu) {
    menu->gameObject()->SetActive(true);
    menu->Animate(true, 0, true);
    currentMenu = menu;
    openedMenus.push_back(menu->gameObject()->name());
}

void MenuManager::OpenMenuWithoutAddingToStack(const std::string& name, bool closePreviousMenu,
                                               int percentOfDeparting, bool deactivatePreviousMenuAtPercent) {
    Menu* menu = GetMenu(name);
    if (!menu) {
        engine::Log::Error(fmt::format("CUSTOM ERROR - The menu [{}] you are trying to open is not registered", name));
        return;
    }
    if (closePreviousMenu && currentMenu) {
        const std::string current = currentMenu->gameObject()->name();
        // Asking for the screen that is already current neither closes nor reopens it. For another
        // name, CloseMenu does the opening too, which is why this branch returns without reaching
        // ActivateScreen.
        if (current != name) CloseMenu(current, name, percentOfDeparting, deactivatePreviousMenuAtPercent);
        return;
    }
    ActivateScreen(menu);
}

void MenuManager::OpenPopUpMenu(const std::string& name) {
    if (!MenuExists(name)) {
        engine::Log::Error(fmt::format("CUSTOM ERROR - The popup [{}] you are trying to open is not registered", name));
        return;
    }
    OpenPopUpMenuWithoutAddingToStack(name);
    if (BackButtonLogic* back = BackButtonLogic::Instance()) back->Add(name, BackButtonLogic::TypeOfMenu::PopUp);
}

void MenuManager::OpenPopUpMenu(engine::GameObject* popup) {
    if (popup) OpenPopUpMenu(popup->name());
}

void MenuManager::OpenPopUpMenu(Menu* popup) {
    if (popup) OpenPopUpMenu(popup->gameObject());
}

void MenuManager::OpenPopUpMenuWithoutAddingToStack(const std::string& name) {
    Menu* popup = GetMenu(name);
    if (!popup) {
        engine::Log::Error(fmt::format("CUSTOM ERROR - The popup [{}] you are trying to open is not registered", name));
        return;
    }
    // A popup that is already open does not arrive again and gets no second openedMenus entry, but
    // it still becomes currentPopup below.
    if (!popup->IsOpen()) {
        popup->gameObject()->SetActive(true);
        popup->Animate(true, 0, true);
        IsPopupOpened = true;
        openedMenus.push_back(popup->gameObject()->name());
    }
    currentPopup = popup;
}

// --- closing -----------------------------------------------------------------------

void MenuManager::StopPendingClose(Menu* menu) {
    // The predicate does more than select: it stops the wait of the given menu before dropping it.
    // It also clears out finished waits and those whose menu is destroyed, which otherwise stay in
    // the list until the next call.
    std::erase_if(pendingCloses_, [&](PendingClose& p) {
        if (p.routine.Finished() || !p.menu) return true;
        if (p.menu.get() != menu) return false;
        StopCoroutine(p.routine);
        return true;
    });
}

bool MenuManager::IsClosePending() const {
    // Finished waits can linger in the list until StopPendingClose prunes them, so a non-empty
    // list alone does not mean a close is pending.
    return std::any_of(pendingCloses_.begin(), pendingCloses_.end(),
                       [](const PendingClose& p) { return p.menu && !p.routine.Finished(); });
}

void MenuManager::CloseMenu(const std::string& name) {
    Menu* menu = GetMenu(name);
    if (!menu) {
        engine::Log::Error(fmt::format("CUSTOM ERROR - The menu [{}] you are trying to close is not registered", name));
        return;
    }
    const bool popup = Menu::IsPopupName(name);
    // The departure starts before the wait below, because the wait ends as soon as IsAnimating is
    // false.
    if (menu->gameObject()->activeSelf()) menu->Animate(false, 100, true);
    if (menu->useAnimation) {
        // The stack entry goes now unless the menu asks to keep it until the animation ends; in
        // that case WaitForFinishAnimation removes it, so one close makes one removal.
        if (!menu->removeFromStackAtAnimationEnd)
            if (BackButtonLogic* back = BackButtonLogic::Instance()) back->CheckTopElementAndRemove(name);
        // An earlier wait for the same menu is stopped before the new one is recorded. Left
        // running, it would also trim the stack and reopen the previous screen; called after the
        // push, this would cancel the new wait.
        StopPendingClose(menu);
        engine::Coroutine c = StartCoroutine(WaitForFinishAnimation(menu, "", true));
        if (!c.Finished()) pendingCloses_.push_back({menu, c});
    } else {
        BackButtonLogic* back = BackButtonLogic::Instance();
        if (back) back->CheckTopElementAndRemove(name);
        // The stack is read after the closed name has been removed, so its top is the screen to
        // return to. A popup's close skips this because the screen beneath it was never replaced.
        if (!popup && back && back->IsStackValidNoInvoke()) OpenMenu(back->GetPreviousMenuName(), false, 100, true);
    }
    // Cleared only when no other popup is shown (a menu opened as a popup without the name counts as none).
    IsPopupOpened = AnyPopupShownBut(menu);
}

void MenuManager::CloseMenu(engine::GameObject* menu) {
    if (menu) CloseMenu(menu->name());
}

void MenuManager::CloseMenu(const std::string& nameToClose, const std::string& nameToOpen, int percentOfDeparting,
                            bool deactivatePreviousMenuAtPercent) {
    Menu* closing = GetMenu(nameToClose);
    if (!closing) {
        engine::Log::Error(
            fmt::format("CUSTOM ERROR - The menu [{}] you are trying to close is not registered", nameToClose));
        return;
    }
    // percentOfDeparting goes only to the old menu's animation; it does not delay the opening
    // below.
    if (closing->gameObject()->activeSelf()) closing->Animate(false, percentOfDeparting, deactivatePreviousMenuAtPercent);
    if (!closing->useAnimation) {
        // Passing false keeps OpenMenu from closing the current screen again, which would lead
        // back into this method.
        OpenMenu(nameToOpen, false, 100, true);
        return;
    }
    StopPendingClose(closing);
    const bool openedNow = MenuExists(nameToOpen);
    if (openedNow) OpenMenu(nameToOpen, false, 100, true);
    // When the new screen is already open the wait gets an empty name and opens nothing, but
    // IsClosePending still reports true until the old one has departed. A name not registered yet
    // is passed on and tried again at the end.
    engine::Coroutine c = StartCoroutine(WaitForFinishAnimation(closing, openedNow ? "" : nameToOpen, false));
    if (!c.Finished()) pendingCloses_.push_back({closing, c});
}

// The arguments are taken by value because the coroutine outlives its caller; a reference to the
// caller's string could dangle after the first wait.
engine::Routine MenuManager::WaitForFinishAnimation(engine::Ref<Menu> menu, std::string nameToOpen, bool closing) {
    while (menu && menu->IsAnimating())
        co_await engine::WaitForNextFrame{};
    // The menu can be destroyed during the wait, so the Ref is tested on each frame and once more
    // before its name is read.
    if (!menu) co_return;
    const std::string name = menu->gameObject()->name();
    BackButtonLogic* back = BackButtonLogic::Instance();
    if (!closing) {
        if (!nameToOpen.empty()) OpenMenu(nameToOpen, false, 100, true);
        co_return;
    }
    if (menu->removeFromStackAtAnimationEnd && back) back->CheckTopElementAndRemove(name);
    if (!Menu::IsPopupName(name) && back && back->IsStackValidNoInvoke())
        OpenMenu(back->GetPreviousMenuName(), false, 100, true);
}

// --- queries -----------------------------------------------------------------------

bool MenuManager::AnyPopupShownBut(const Menu* closing) const {
    // A popup already departing is still active but counts as gone, so closing two popups in quick
    // succession clears the flag at the second close.
    for (const auto& [key, m] : dictionaryMenu)
        if (m && m.get() != closing && Menu::IsPopupName(m->gameObject()->name()) && m->gameObject()->activeSelf() &&
            m->targetState != Menu::DEPARTING_HASH)
            return true;
    return false;
}

void MenuManager::ActivateMenuFromStack(const std::string& name) {
    BackButtonLogic* back = BackButtonLogic::Instance();
    if (!back || !back->CheckIfElementInStack(name)) return;
    for (const auto& m : allMenus)
        if (m && m->gameObject()->name() == name) {
            // Only the object is switched on: there is no arrival animation, and currentMenu and
            // openedMenus stay as they were.
            m->gameObject()->SetActive(true);
            return;
        }
}

std::string MenuManager::CurrentMenuName() const {
    if (currentPopup && currentPopup->IsOpen()) return currentPopup->gameObject()->name();
    if (currentMenu) return currentMenu->gameObject()->name();
    return "";
}

std::string MenuManager::CurrentMenuNameAndOpening() const {
    // Unlike CurrentMenuName, this also counts a popup still arriving or returning, so the two can
    // differ during an opening: this one gives the popup, the other the screen beneath.
    if (currentPopup && (currentPopup->IsOpen() || currentPopup->targetState == Menu::ARRIVAL_HASH ||
                         currentPopup->targetState == Menu::RETURNING_HASH))
        return currentPopup->gameObject()->name();
    if (currentMenu) return currentMenu->gameObject()->name();
    return "";
}
