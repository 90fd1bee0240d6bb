/*
 * Holds an object's components in one owning vector and answers typed queries over it and over the
 * tree. The queries match with dynamic_cast, so T may be a base class or an interface as well as
 * an exact type. They skip components waiting for destruction but not disabled ones. The Component
 * templates at the end forward to the same queries on the object that holds the component.
 */
#pragma once
// A scene object: name, tag, layer, active flag, a Transform and components.
// Objects are created and owned by the World; destruction takes effect at the end
// of the frame.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"

namespace engine {

class Behaviour;

class GameObject final : public Object {
public:
    // A new active object, a root unless a parent is given.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // The first active object of that name, or of that path "A/B" from a root.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    const std::string& name() const override { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int l) { layer_ = l; }

    // The object's own flag; activeInHierarchy also needs every ancestor to be on, so a child may
    // have the first true and the second false.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform* transform() const { return transform_; }
    int sceneHandle() const;
    bool IsDestroyPending() const { return destroyPending_; }

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        // T's constructor runs before Attach, so inside it the component does not belong to the
        // object yet.
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending()) return t;
        return nullptr;
    }
    template <class T>
    bool TryGetComponent(T*& out) const {
        // Written on failure too, so a caller's old pointer becomes null.
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending()) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // Depth first, with the object itself first. An inactive object ends the search of its
        // whole branch, since no child of it can be active.
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->children())
            if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        // Begins with this object and, unlike the default search downwards, takes inactive ones as
        // well.
        for (const Transform* t = transform_; t; t = t->parent())
            if (auto* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    ~GameObject() override;

private:
    friend class World;
    friend class Transform;
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> c);
    // Recomputes activeInHierarchy for this subtree and brings callbacks in line.
    void RefreshActive(bool parentActive);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        // Appends in the order in which GetComponentInChildren searches, so the first entry is the
        // one that method would return.
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : transform_->children())
            child->gameObject()->CollectInChildren<T>(out, includeInactive);
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // Cached result of activeSelf_ on this object and its ancestors, kept by RefreshActive.
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    int scene_ = 0;
    // SetActive and sceneHandle use it unchecked, so it must be set before they run.
    Transform* transform_ = nullptr;
    // Kept in the order of adding, which decides the match GetComponent returns when several fit.
    std::vector<std::unique_ptr<Component>> components_;
};

// Defined here because the body needs the complete GameObject. The component must be attached
// before it is called.
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
