/*
 * Forwards a component's transform, name and tag to its owning object, so gameObject_ must be set
 * before these are called.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"

namespace engine {

Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(const std::string& t) const { return gameObject_->tag() == t; }

}  // namespace engine
