#pragma once
// The menus of the current scene by name (letter case ignored), and the back-key
// stack of what is open. Until the screens are built, the level's menus stand
// as placeholder panels (scenes/PlaceholderMenus) made of their name and the
// buttons of the answers the level expects.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"

class Menu;

class MenuManager : public engine::Behaviour {
public:
    static inline engine::Ref<MenuManager> Instance;

    struct StackEntry {
        std::string name;
        bool popup;
    };
    std::vector<StackEntry> backStack;
    // Every menu opened in the scene, in order (the automatic player reports them).
    std::vector<std::string> openedMenus;

    void Register(Menu* menu);
    Menu* GetMenu(const std::string& menuName) const;
    void OpenMenu(Menu* menuToOpen, bool closePreviousMenu, int percentOfDeparting,
                  bool deactivatePreviousMenuAtPercent);
    void OpenPopUpMenu(const std::string& nameOfPopupToOpen);
    void OpenPopUpMenu(Menu* popup);
    void ClosePopUpMenu(const std::string& nameOfPopupToClose);
    // The popup on top of the back-key stack, or nothing.
    Menu* TopPopup() const;

    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<engine::Ref<Menu>> menus_;
};
