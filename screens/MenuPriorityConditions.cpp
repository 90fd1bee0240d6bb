/*
 * Passes the conditions' menu requests on to the MenuManager; while there is no manager, a request
 * is dropped without a message.
 */
#include "screens/MenuPriorityConditions.h"

#include "screens/MenuManager.h"

void MenuPriorityConditions::OpenPopUpMenu(const std::string& name) {
    if (MenuManager* menus = MenuManager::Instance()) menus->OpenPopUpMenu(name);
}

void MenuPriorityConditions::OpenMenu(const std::string& name) {
    if (MenuManager* menus = MenuManager::Instance()) menus->OpenMenu(name, true, 100, true);
}
