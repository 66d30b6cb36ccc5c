#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "engine/math.h"

namespace engine {

class GameObject;

// Position, rotation and scale of a game object relative to its parent.
// World values are derived through the parent chain. The world position, rotation and scale are
// each kept from their last read until this transform or one above it changes: every change
// takes a new stamp from one counter, and a kept value holds while no stamp up the chain is newer
// than its own. A turn or a change of scale (and a new parent) also takes a stamp of its kind, all
// that a kept world rotation or scale depends on, so moving an object keeps its rotation and scale.
// A kept value is the very number a fresh read gives (it is worked out by the same steps in the
// same order), so nothing that reads it can tell.
// A level that only moves (no turn, scale one) changes a point by adding its position: a turn by
// the identity adds a zero to each coordinate, which leaves every finite coordinate but a negative
// zero as it was, so for those points the sum alone is the very number the full step gives.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) { TouchAll(); }

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const { return parent_; }

    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) {
        localPosition_ = p;
        Touch();
    }
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) {
        localRotation_ = q;
        Reclassify();
        TouchTurn();
    }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) {
        localScale_ = s;
        Reclassify();
        TouchSize();
    }

    Vector3 position() const {
        if (!parent_) return localPosition_;
        if (positionStamp_ != 0 && UnchangedSince(positionStamp_)) return position_;
        return FreshPosition();
    }
    void SetPosition(const Vector3& world);
    Quaternion rotation() const {
        if (!parent_) return localRotation_;
        if (rotationStamp_ != 0 && Unchanged<&Transform::turnStamp_>(rotationStamp_)) return rotation_;
        return FreshRotation();
    }
    // A world rotation that comes out as the local rotation already held is no change.
    void SetRotation(const Quaternion& world);
    Vector3 lossyScale() const {
        if (!parent_) return localScale_;
        if (scaleStamp_ != 0 && Unchanged<&Transform::sizeStamp_>(scaleStamp_)) return scale_;
        return FreshScale();
    }

    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }

    // The place among the parent's children (or the scene's roots), which orders drawing, the
    // hit test and the dump. Places count live siblings only: one destroyed and waiting for the
    // frame's flush is already gone for every handle and takes no place.
    size_t GetSiblingIndex() const;
    // Moves the object to `index` among its live siblings (past the end: the last place); the
    // others keep their order.
    void SetSiblingIndex(size_t index);

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    void Translate(const Vector3& worldDelta) { SetPosition(position() + worldDelta); }

    // For values derived from world placement and kept (collision bounds): the count of changes
    // so far, and whether this transform or any above it changed after such a count.
    static uint64_t ChangeCount() { return changes_; }
    bool ChangedSince(uint64_t count) const { return !UnchangedSince(count); }

private:
    friend class GameObject;  // a new parent is a change too

    void Touch() { stamp_ = ++changes_; }
    void TouchTurn() { turnStamp_ = stamp_ = ++changes_; }
    void TouchSize() { sizeStamp_ = stamp_ = ++changes_; }
    void TouchAll() { sizeStamp_ = turnStamp_ = stamp_ = ++changes_; }
    // True when neither this transform nor any above it changed after `stamp`.
    bool UnchangedSince(uint64_t stamp) const { return Unchanged<&Transform::stamp_>(stamp); }
    // True when no transform from this one up has a `Stamp` newer than `stamp`.
    template <uint64_t Transform::*Stamp>
    bool Unchanged(uint64_t stamp) const {
        if (stamp == changes_) return true;  // nothing at all changed since
        for (const Transform* t = this; t; t = t->parent_)
            if (t->*Stamp > stamp) return false;
        return true;
    }
    // The inverse of the world rotation, kept as the rotation is.
    const Quaternion& InverseRotation() const;
    Vector3 FreshPosition() const;
    Quaternion FreshRotation() const;
    Vector3 FreshScale() const;
    // This level's full step from its parent's space to its own.
    Vector3 FromParent(const Vector3& p) const;
    // Whether the zero an identity turn adds to each coordinate leaves them all as they are.
    static bool AddsExactly(const Vector3& v) {
        return KeepsAddedZero(v.x) && KeepsAddedZero(v.y) && KeepsAddedZero(v.z);
    }
    static bool KeepsAddedZero(float f) {
        const uint32_t bits = std::bit_cast<uint32_t>(f);
        return (bits & 0x7f800000u) != 0x7f800000u && bits != 0x80000000u;  // finite, not -0
    }
    void Reclassify() {
        const Quaternion& q = localRotation_;
        translationOnly_ = q.w == 1.0f && q.x == 0.0f && q.y == 0.0f && q.z == 0.0f && localScale_.x == 1.0f &&
                           localScale_.y == 1.0f && localScale_.z == 1.0f;
    }

    inline static uint64_t changes_ = 0;  // main thread only, as every transform
    GameObject& owner_;
    Transform* parent_ = nullptr;  // the owner's parent's transform, set with the owner's parent
    uint64_t stamp_ = 0;
    uint64_t turnStamp_ = 0;              // the last turn of this transform or new parent
    uint64_t sizeStamp_ = 0;              // the last change of scale or new parent
    mutable uint64_t positionStamp_ = 0;  // 0: no kept world position
    mutable Vector3 position_{0.0f};
    mutable uint64_t rotationStamp_ = 0;  // 0: no kept world rotation
    mutable Quaternion rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable uint64_t inverseStamp_ = 0;  // 0: no kept inverse world rotation
    mutable Quaternion inverse_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable uint64_t scaleStamp_ = 0;  // 0: no kept world scale
    mutable Vector3 scale_{1.0f};
    Vector3 localPosition_{0.0f};
    Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 localScale_{1.0f};
    bool translationOnly_ = true;  // local rotation the identity and scale one
};

}  // namespace engine
