/*
 * Implements the transform tree: child order, parent changes, lookup by path, and conversion
 * between local and world space. Nodes hold local values, and world values are worked out through
 * the chain of parent_ pointers. A node's parent_ and its entry in the parent's children_ must
 * agree, so Detach and SetParent change both together. The point conversions skip nodes for which
 * IsIdentity() holds, so code here that writes localRotation_ or localScale_ directly also sets
 * identity_ to Unknown.
 */
#include "engine/Transform.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Error(
            fmt::format("Transform child out of bounds: {} of {} on '{}'", index, childCount(), name()));
        return nullptr;
    }
    return children_[index];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    // Clamped after the removal, so the index is the final position: with children a, b, c, moving
    // a to 2 gives b, c, a.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // childCount() is one past the last valid position once this child is taken out; the clamp
    // brings it back to the end.
    if (parent_) SetSiblingIndex(parent_->childCount());
}

// Each path segment goes one level down to the first child of that name, without going back to try
// a later sibling with the same name. An empty path gives this transform, and a trailing slash is
// ignored.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_) {
            if (c->name() == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

// A transform counts as a child of itself, so the check in SetParent also refuses to make it its
// own parent.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::Detach() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) {
        Log::Error(fmt::format("Cannot parent '{}' under its own descendant", name()));
        return;
    }
    // World values must be read before Detach, while the old parent still contributes to them.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    Detach();
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(this);
    }
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
        // Divides the new parent's scale out: world scale 6 under a parent of scale 2 is stored as
        // 3. On an axis where the parent's scale is 0, the world value is stored undivided.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
        identity_ = Identity::Unknown;
    }
    // The new parent may be inactive in the hierarchy, so the object's active state is worked out
    // again; a root counts as having an active parent.
    GameObject* go = gameObject();
    go->RefreshActive(parent ? parent->gameObject()->activeInHierarchy() : true);
}

Vector3 Transform::HeldPosition() const {
    Vector3 p = localPosition_;
    // Works from the nearest parent outward, applying scale, then rotation, then offset. Local (1,
    // 0, 0) under an unrotated parent at (5, 0, 0) with scale 2 gives (7, 0, 0).
    for (const Transform* t = parent_; t; t = t->parent_)
        if (!t->IsIdentity()) p = t->localRotation_ * Vector3::Scale(t->localScale_, p) + t->localPosition_;
    return p;
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion q) {
    // World rotation is the parent's times the local one, so the parent's inverse goes on the
    // left.
    localRotation_ = parent_ ? parent_->rotation().Inverse() * q : q;
    identity_ = Identity::Unknown;
}

Vector3 Transform::HeldScale() const {
    return parent_ ? Vector3::Scale(parent_->HeldScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Most parents are plain holders at the origin: nothing to turn, scale or move.
    Vector3 p = local;
    for (const Transform* t = this; t; t = t->parent_)
        if (!t->IsIdentity()) p = t->localRotation_ * Vector3::Scale(t->localScale_, p) + t->localPosition_;
    return p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // Undoes TransformPoint in reverse: the outermost parent first, then at each node the offset,
    // the rotation and the scale.
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    if (IsIdentity()) return p;
    p = localRotation_.Inverse() * (p - localPosition_);
    // An axis with scale 0 flattens all local values to one point, so no original can be recovered
    // and 0 is returned.
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {div(p.x, localScale_.x), div(p.y, localScale_.y), div(p.z, localScale_.z)};
}

}  // namespace engine
