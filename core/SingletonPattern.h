#pragma once
// Base of the long-lived managers: one live instance per type, found or made on
// first use and kept across scene changes. A copy that a later scene brings
// removes its whole object; the first instance stays.
//
//   class SoundManager : public SingletonPattern<SoundManager> { ... };
//   SoundManager::Instance()->PlaySound(...);
//
// Subclasses that override Awake or OnDestroy call the base first; a duplicate's
// Awake can stop early with `if (!IsTheInstance()) return;`.
#include <string>
#include <typeinfo>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/World.h"

// The unqualified class name of a type, as a manager's object is named.
std::string SingletonClassName(const std::type_info& type);

template <class T>
class SingletonPattern : public engine::Behaviour {
public:
    // Give the object the class name of T when it becomes the instance.
    bool setObjectName = true;
    // Keep the object across scene changes when it becomes the instance.
    bool dontDestroy = true;

    // The live instance; else the first active T in the loaded scenes; else a new
    // object named after T carrying a new T.
    static T* Instance() {
        if (Exists()) return instance.get();
        if (T* found = engine::FindObjectOfType<T>()) {
            instance = found;
            return found;
        }
        engine::GameObject* go = engine::GameObject::Create(SingletonClassName(typeid(T)));
        T* made = go->AddComponent<T>();
        // Its Awake has run unless a scene is being built; either way it is the one.
        instance = made;
        return made;
    }

protected:
    static inline engine::Ref<T> instance;

    bool IsTheInstance() const { return instance.get() == this; }

    void Awake() override {
        if (Exists() && !IsTheInstance()) {
            engine::Destroy(gameObject());
            return;
        }
        instance = static_cast<T*>(this);
        if (dontDestroy) engine::DontDestroyOnLoad(gameObject());
        if (setObjectName) gameObject()->SetName(SingletonClassName(typeid(T)));
    }

    void OnDestroy() override {
        // A duplicate removing itself leaves the live instance in place.
        if (IsTheInstance()) instance.reset();
    }

private:
    static bool Exists() {
        T* t = instance.get();
        return t && !t->IsDestroyPending() && !t->gameObject()->IsDestroyPending();
    }
};
