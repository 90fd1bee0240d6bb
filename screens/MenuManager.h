#pragma once
// The screens and popups of one scene, by object name (letter case ignored).
// A popup is a menu whose name holds "popup" and opens over whatever is shown;
// any other menu is a screen and replaces the current one. Opening through
// OpenMenu / OpenPopUpMenu also pushes the name on the back key's stack
// (BackButtonLogic on the same object).
#include <map>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Transform.h"

class Menu;
namespace engine {
class GameObject;
}

class MenuManager : public engine::Behaviour {
public:
    // The scene's manager, looked up when the cache is empty; null in a scene without one.
    static MenuManager* Instance();

    bool selfInitialize = true;
    engine::Ref<engine::Transform> menusHolder;
    engine::Ref<engine::Transform> popupsHolder;
    engine::Ref<Menu> initialMenu;
    std::vector<engine::Ref<Menu>> allMenus;
    std::map<std::string, engine::Ref<Menu>> dictionaryMenu;  // by lower-cased name
    engine::Ref<Menu> currentMenu;   // the current screen; kept when it closes
    engine::Ref<Menu> currentPopup;  // the popup opened last
    // A popup is shown (cleared only when the last shown popup closes).
    bool IsPopupOpened = false;
    // Every name this scene has opened, in order (the automatic player reports them).
    std::vector<std::string> openedMenus;

    void OpenMenu(const std::string& name, bool closePreviousMenu, int percentOfDeparting,
                  bool deactivatePreviousMenuAtPercent);
    void OpenMenu(engine::GameObject* menu, bool closePreviousMenu, int percentOfDeparting,
                  bool deactivatePreviousMenuAtPercent);
    void OpenMenu(Menu* menu, bool closePreviousMenu, int percentOfDeparting, bool deactivatePreviousMenuAtPercent);
    void OpenMenuWithoutAddingToStack(const std::string& name, bool closePreviousMenu, int percentOfDeparting,
                                      bool deactivatePreviousMenuAtPercent);
    void OpenMenuImmediately(const std::string& name) { OpenMenu(name, true, 0, true); }
    void OpenMenuAfterDelay(const std::string& name, int percentOfDepartingWhenToStart) {
        OpenMenu(name, true, percentOfDepartingWhenToStart, true);
    }
    void OpenMenuAfterPrevious(const std::string& name) { OpenMenu(name, true, 100, true); }

    void OpenPopUpMenu(const std::string& name);
    void OpenPopUpMenu(engine::GameObject* popup);
    void OpenPopUpMenu(Menu* popup);
    void OpenPopUpMenuWithoutAddingToStack(const std::string& name);

    void CloseMenu(const std::string& name);
    void CloseMenu(engine::GameObject* menu);
    // Replaces `nameToClose` by `nameToOpen`: the new screen arrives while the old one departs.
    void CloseMenu(const std::string& nameToClose, const std::string& nameToOpen, int percentOfDeparting,
                   bool deactivatePreviousMenuAtPercent);
    void ClosePopUpMenu(const std::string& name) { CloseMenu(name); }

    Menu* GetMenu(const std::string& name) const;
    bool MenuExists(const std::string& name) const { return GetMenu(name) != nullptr; }
    void RegisterMenu(const std::string& name, Menu* menu);
    void InitializeMenus();
    void ActivateMenuFromStack(const std::string& name);
    std::string CurrentMenuName() const;
    std::string CurrentMenuNameAndOpening() const;
    // Unused by this game.
    void OpenGenericMessageMenu(const std::string& /*header*/, const std::string& /*content*/) {}
    void OpenGenericDialogMenu(const std::string& /*header*/, const std::string& /*content*/) {}

    // True while some menu's end-of-close wait is pending.
    bool IsClosePending() const;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    static std::string Key(const std::string& name);
    // Switches the menu on and has it arrive; it becomes the current screen.
    void ActivateScreen(Menu* menu);
    // Waits until the menu's animation is over; then, for a close, its stack entry
    // goes (when kept until then) and a screen's close shows the top entry again;
    // for a replacement, opens `nameToOpen` when it was not opened at once.
    engine::Routine WaitForFinishAnimation(engine::Ref<Menu> menu, std::string nameToOpen, bool closing);
    void StopPendingClose(Menu* menu);
    bool AnyPopupShownBut(const Menu* closing) const;

    // One end-of-close wait per closing menu, so a second close does not cancel the first's.
    struct PendingClose {
        engine::Ref<Menu> menu;
        engine::Coroutine routine;
    };
    std::vector<PendingClose> pendingCloses_;
    static inline engine::Ref<MenuManager> instance_;
};
