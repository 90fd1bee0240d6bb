/*
 * Tells whether the shop is open by looking up its menu, with false for no menu manager or no such
 * menu, and only logs requests to scroll.
 */
#include "economy/ShopController.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "screens/Menu.h"
#include "screens/MenuManager.h"

void ShopController::ShopSnapTo(ShopPositions position) {
    engine::Log::Info(fmt::format("[shop] snap to section {}", static_cast<int>(position)));
}

bool ShopController::ShopOpened() {
    MenuManager* menus = MenuManager::Instance();
    Menu* shop = menus ? menus->GetMenu(MENU_NAME) : nullptr;
    return shop && shop->gameObject()->activeInHierarchy();
}
