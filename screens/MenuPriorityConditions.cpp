#include "screens/MenuPriorityConditions.h"

#include "core/ScreenCalls.h"

void MenuPriorityConditions::OpenPopUpMenu(const std::string& name) { ScreenCalls::OpenPopUpMenu(name); }

void MenuPriorityConditions::OpenMenu(const std::string& name) { ScreenCalls::OpenPopUpMenu(name); }
