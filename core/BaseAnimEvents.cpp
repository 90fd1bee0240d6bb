/*
 * Lets animation events switch off or destroy their own object or its parent. The constructor
 * registers each action under a name, and the parent actions share ParentObject, which warns and
 * gives null at the root of the hierarchy.
 */
#include "core/BaseAnimEvents.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace {
engine::GameObject* ParentObject(const BaseAnimEvents& events, const char* event) {
    engine::Transform* parent = events.transform()->parent();
    if (!parent)
        engine::Log::Warning(fmt::format("{} on '{}': it has no parent", event, events.gameObject()->name()));
    return parent ? parent->gameObject() : nullptr;
}
}  // namespace

// The strings are what a message is matched by, so renaming a method is harmless but changing its
// string cuts off the animations that send it.
BaseAnimEvents::BaseAnimEvents() {
    AddMessage("DisableObject", [this] { DisableObject(); });
    AddMessage("DisableParentObject", [this] { DisableParentObject(); });
    AddMessage("DestroyObject", [this] { DestroyObject(); });
    AddMessage("DestroyParentObject", [this] { DestroyParentObject(); });
}

void BaseAnimEvents::DisableObject() {
    gameObject()->SetActive(false);
}

void BaseAnimEvents::DisableParentObject() {
    if (auto* parent = ParentObject(*this, "DisableParentObject")) parent->SetActive(false);
}

void BaseAnimEvents::DestroyObject() {
    engine::Destroy(gameObject());
}

void BaseAnimEvents::DestroyParentObject() {
    if (auto* parent = ParentObject(*this, "DestroyParentObject")) engine::Destroy(parent);
}
