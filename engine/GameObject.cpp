/*
 * Finds objects by name, path or tag, takes in new components and spreads the active state down
 * the tree. The lookups walk the World's list and skip objects that are inactive or about to be
 * destroyed. Attach, SetActive and RefreshActive keep the cached activeInHierarchy_ and the
 * World's queue of behaviours in step.
 */
#include "engine/GameObject.h"

#include "engine/Behaviour.h"
#include "engine/Physics.h"
#include "engine/World.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return World::Get().CreateObject(std::move(name), parent);
}

GameObject* GameObject::Find(std::string_view name) {
    bool isPath = name.find('/') != std::string_view::npos;
    for (GameObject* go : World::Get().objects()) {
        if (!go->activeInHierarchy() || go->IsDestroyPending()) continue;
        if (!isPath) {
            if (go->name() == name) return go;
            continue;
        }
        if (go->transform()->parent()) continue;
        size_t slash = name.find('/');
        // For "Canvas/Panel/Title" the root must be named "Canvas", and "Panel/Title" is looked up
        // below it. When that fails, the loop goes on to other roots of the same name.
        if (go->name() != name.substr(0, slash)) continue;
        if (Transform* t = go->transform()->Find(name.substr(slash + 1)); t && t->gameObject()->activeInHierarchy())
            return t->gameObject();
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (GameObject* go : World::Get().objects())
        if (go->activeInHierarchy() && !go->IsDestroyPending() && go->tag() == tag) return go;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (GameObject* go : World::Get().objects())
        if (go->activeInHierarchy() && !go->IsDestroyPending() && go->tag() == tag) out.push_back(go);
    return out;
}

int GameObject::sceneHandle() const {
    // Only the root's scene_ counts, so a child moved under another root changes scene with it.
    const GameObject* root = transform_->root()->gameObject();
    return root->scene_;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    // Set before the registration, as a behaviour reached from there may ask for its object.
    c->gameObject_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    if (auto* b = dynamic_cast<Behaviour*>(raw)) {
        World::Get().RegisterBehaviour(b);
        // On an inactive object nothing is queued yet; RefreshActive does it once the object
        // becomes active.
        if (activeInHierarchy_) World::Get().QueueSync(b);
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Transform* p = transform_->parent();
    // A root counts as having an active parent. Under an inactive parent the new flag is only
    // stored, and takes effect when the parent wakes.
    RefreshActive(p ? p->gameObject()->activeInHierarchy() : true);
}

void GameObject::RefreshActive(bool parentActive) {
    bool now = activeSelf_ && parentActive;
    bool changed = now != activeInHierarchy_;
    activeInHierarchy_ = now;
    if (changed) {
        Physics::CollidersChanged();  // the step keeps the colliders it found live
        // A waking component may add another (a canvas its rect): go by index over the ones
        // there before; one added meanwhile brings itself in line.
        for (size_t i = 0, n = components_.size(); i < n && i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (auto* b = dynamic_cast<Behaviour*>(c); b && !c->IsDestroyPending()) World::Get().QueueSync(b);
        }
    }
    // Children are visited even when this object did not change, since a reparent
    // calls here for the moved subtree.
    for (Transform* child : std::vector<Transform*>(transform_->children()))
        child->gameObject()->RefreshActive(now);
}

}  // namespace engine
