#pragma once
// The one registry through which a scene's menu file names its code: handlers
// ("RevivePopupHelper.Decline", bound to buttons, to a menu's open and close
// events and to the back key's events) and components ("RevivePopupHelper",
// added to a menu's object). A handler is called with the object it is bound
// for: the menu's object, or the menu manager's for the back key's events.
#include <functional>
#include <map>
#include <string>

#include "engine/GameObject.h"

class MenuBindings {
public:
    using Handler = std::function<void(engine::GameObject* owner)>;
    using ComponentAdder = std::function<void(engine::GameObject* menu)>;

    static void RegisterHandler(const std::string& name, Handler handler);
    static void RegisterComponent(const std::string& name, ComponentAdder adder);
    // Null when nothing is registered under the name.
    static const Handler* FindHandler(const std::string& name);
    static const ComponentAdder* FindComponent(const std::string& name);

    // "T.Method": calls the method on the first T on the owner or below it.
    template <class T>
    static void RegisterMethod(const std::string& name, void (T::*method)()) {
        RegisterHandler(name, [method](engine::GameObject* owner) {
            if (!owner) return;
            if (T* target = owner->GetComponentInChildren<T>(true)) (target->*method)();
        });
    }

private:
    static std::map<std::string, Handler>& Handlers();
    static std::map<std::string, ComponentAdder>& Components();
};
