#pragma once
// A scene's menus as data: assets/Menus/<Scene>.json names every screen and
// popup, its Menu flags, its animation controller (assets/Animations/), its
// close button, a programmer-art panel (title, texts, buttons) or a registered
// template as its content, the components and handlers bound to it by name
// (screens/MenuBindings.h), the initial screen and the back key's events.
// A menu may also stand in a file of its own under assets/Menus/<Scene>/. The
// format is written down in docs/menus.md.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class MenuManager;

namespace scenes {

struct MenuFile {
    struct Text {
        std::string name;
        std::string text;
        int size = 40;
    };
    struct Button {
        std::string name;
        std::string label;
        std::string handler;  // a registered handler, called with the menu's object
        std::string opens;    // or a menu to open (ButtonOpenMenu)
    };
    struct Entry {
        std::string name;
        bool inPopupsHolder = false;
        std::string controller;  // empty: no animation
        bool twoArrivals = false;
        bool playButtonSoundOnClose = true;
        bool ignoreSystemBack = false;
        bool isPopup = false;
        bool removeFromStackAtAnimationEnd = false;
        bool invokeOnMenuClosedImmediately = false;
        bool closeButton = true;
        std::string title;
        std::string contentTemplate;
        std::vector<Text> texts;
        std::vector<Button> buttons;
        std::vector<std::string> components;
        std::vector<std::string> onOpen;
        std::vector<std::string> onClose;
    };
    int sortingOrder = 60;
    std::string initialMenu;
    bool disableFirstElementInStack = false;
    std::vector<std::string> noMoreElements;
    std::vector<std::string> systemBackPressed;
    std::vector<Entry> menus;
};

// One menu in a file of its own beside the scene's file.
struct MenuPart {
    std::string name;  // its resource path, for messages
    std::string text;
};

// Reads and checks a menu file and its parts (their menus follow the file's
// own); a malformed file or part, or a name no registry knows, gives one error
// naming the file and the field, and nothing.
std::optional<MenuFile> ParseMenuFile(const std::string& file, std::string_view json, std::string* error,
                                      const std::vector<MenuPart>& parts = {});
// Reads "Menus/<scene>" from the assets, then each "Menus/<scene>/<Menu>" in
// name order, one menu object per file; logs the error when it fails.
std::optional<MenuFile> LoadMenuFile(const std::string& scene);

// Builds the scene's menu canvas: the manager and the back key's stack on it,
// the screens under "Menus", the popups under "Popups". Without a file the
// manager holds no menus.
MenuManager* BuildMenus(const std::optional<MenuFile>& file);

}  // namespace scenes
