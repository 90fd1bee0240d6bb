#pragma once
// The back key's stack of open menus, on the MenuManager's object. Each press
// of the back key (Escape) closes the top entry and shows the one below; with a
// single entry left, the scene's base action (NoMoreElementsEvent) runs instead.
// While a menu animates the key is locked (disableGlobalBackButton).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"

class MenuManager;

class BackButtonLogic : public engine::Behaviour {
public:
    enum class TypeOfMenu { Menu = 0, PopUp = 1 };
    struct BackMenu {
        std::string name;
        TypeOfMenu type = TypeOfMenu::Menu;
        bool operator==(const BackMenu&) const = default;
    };

    static inline bool applicationIsQuitting = false;
    static inline bool disableGlobalBackButton = false;
    static inline engine::Event<> OnBackPressedWhileDisabled;

    // Null once the application has begun quitting, or in a scene without one.
    static BackButtonLogic* Instance();

    std::vector<BackMenu> st;  // the stack; its back is the top
    engine::Ref<MenuManager> mManager;
    bool disableFirstElementInStack = false;
    engine::Callbacks<> NoMoreElementsEvent;
    engine::Callbacks<> SystemBackPressedEvent;

    void Add(const std::string& name, TypeOfMenu type);
    void Remove();
    // The back step; false when the top menu ignores the back key.
    bool RemoveByBackSystem();
    bool HandleMenus();
    void CheckTopElementAndRemove(const std::string& name);
    std::string GetPreviousMenuName() const;
    bool CheckIfElementInStack(const std::string& name) const;
    bool IsStackValid();
    bool IsStackValidNoInvoke() const { return !st.empty(); }
    int GetStackCount() const { return static_cast<int>(st.size()); }
    void PrintStackContent() const;

    // What a press of the back key does this frame: the back step, then
    // SystemBackPressedEvent; nothing but OnBackPressedWhileDisabled while locked.
    void PressBack();
    // The back step closed or kept a menu this frame, so the key is spent.
    bool TookBackKeyThisFrame() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationQuit() override;

private:
    static inline engine::Ref<BackButtonLogic> instance_;
    int64_t backKeyFrame_ = -1;
};
