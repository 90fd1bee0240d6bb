/*
 * Sorts its menu name once, at start, into popup or screen, and each click then asks the menu
 * manager for that kind of opening.
 */
#include "screens/ButtonOpenMenu.h"

#include "screens/Menu.h"
#include "screens/MenuManager.h"

void ButtonOpenMenu::Start() {
    MyButton::Start();
    shouldOpenPopup = Menu::IsPopupName(menuToOpen);
}

void ButtonOpenMenu::OnButtonClick() {
    MyButton::OnButtonClick();
    MenuManager* menus = MenuManager::Instance();
    if (!menus) return;
    if (shouldOpenPopup)
        menus->OpenPopUpMenu(menuToOpen);
    else
        menus->OpenMenu(menuToOpen, true, percentOnDepartingToOpen, true);
}
