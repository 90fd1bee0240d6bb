#pragma once
// Place in the hierarchy: parent, ordered children, local and world position,
// rotation and scale.
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Pool.h"

namespace engine {

class Transform final : public Component {
public:
    // Side by side in a pool of their own: the chain's pass, the physics step and the overlays
    // read or write every ball's transform every frame.
    // What they read of it (the identity flag to the turn, bytes 25 to 80) then takes one line.
    static constexpr size_t POOL_LINE_START = 16;
    static void* operator new(size_t size) { return PooledNew<Transform>(size); }
    static void operator delete(void* p, size_t size) { PooledDelete<Transform>(p, size); }

    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Finds a descendant by a path of child names, "A/B/C"; inactive ones included.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        identity_ = Identity::Unknown;
    }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) {
        localRotation_ = q;
        identity_ = Identity::Unknown;
    }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        identity_ = Identity::Unknown;
    }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    // Inline for holders at the identity (most are plain folders at the origin): the chain
    // reads and writes every ball's place every frame, the physics step its scale. Stepping
    // over them gives the same numbers as applying them.
    Vector3 position() const { return MovingHolder() ? HeldPosition() : localPosition_; }
    void SetPosition(Vector3 p) {
        localPosition_ = MovingHolder() ? parent_->InverseTransformPoint(p) : p;
        identity_ = Identity::Unknown;
    }
    // True when this transform and every holder above it are at the identity: a child's world
    // place is then its local place, written and read back as the same number.
    bool HoldsAsLocal() const { return IsIdentity() && !MovingHolder(); }
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const {  // inline for the same reason
        return MovingHolder() ? HeldScale() : localScale_;
    }
    // position() and lossyScale() with one walk of the holders: the physics step reads both of
    // every collider's object at every step.
    void GetPositionAndScale(Vector3& position, Vector3& scale) const {
        if (MovingHolder()) {
            position = HeldPosition();
            scale = HeldScale();
        } else {
            position = localPosition_;
            scale = localScale_;
        }
    }

    void Translate(Vector3 delta) { SetPosition(position() + delta); }
    void Rotate(Vector3 euler) { SetLocalRotation(localRotation_ * Quaternion::Euler(euler)); }
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 right() const { return rotation() * Vector3::right(); }

private:
    friend class GameObject;
    friend class World;
    void Detach();
    // The nearest holder above that moves, turns or scales; null when all are at the identity.
    const Transform* MovingHolder() const {
        const Transform* t = parent_;
        while (t && t->IsIdentity())
            t = t->parent_;
        return t;
    }
    // The world place through holders that move, turn or scale.
    Vector3 HeldPosition() const;
    Vector3 HeldScale() const;  // and scale through holders
    // Whether the local place is the identity. Worked out on the first read after a write: the
    // chain writes every ball's place and turn every frame, while the reads are of the holders
    // above (the world position of every ball is read through them every frame).
    bool IsIdentity() const {
        if (identity_ == Identity::Unknown)
            identity_ = localPosition_ == Vector3::zero() && localRotation_ == Quaternion::identity() &&
                                localScale_ == Vector3::one()
                            ? Identity::Yes
                            : Identity::No;
        return identity_ == Identity::Yes;
    }

    // What a place read or written and the physics step read comes first, right after the
    // engine's own fields, in about one cache line: the identity flag (in their padding), the
    // holder (a place is read and written through the holders above), the local place and the
    // scale. Then the turn, and the children last. (Aligning the type to a cache line made the
    // physics step slower: the objects no longer lie at one stride in memory.)
    enum class Identity : unsigned char { Yes, No, Unknown };
    mutable Identity identity_ = Identity::Yes;
    Transform* parent_ = nullptr;
    Vector3 localPosition_;
    Vector3 localScale_ = Vector3::one();
    Quaternion localRotation_;
    std::vector<Transform*> children_;
};

}  // namespace engine
