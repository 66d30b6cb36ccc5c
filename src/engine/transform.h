#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/math.h"

namespace engine {

class GameObject;

// Position, rotation and scale of a game object relative to its parent.
// World values are derived through the parent chain. The world position, rotation and scale are
// each kept from their last read until this transform or one above it changes: every change
// takes a new stamp from one counter, and a kept value holds while no stamp up the chain is newer
// than its own. A kept value is the very number a fresh read gives (it is worked out by the same
// steps in the same order), so nothing that reads it can tell.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) { Touch(); }

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) {
        localPosition_ = p;
        Touch();
    }
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) {
        localRotation_ = q;
        Touch();
    }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) {
        localScale_ = s;
        Touch();
    }

    Vector3 position() const;
    void SetPosition(const Vector3& world);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 lossyScale() const;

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
    // True when neither this transform nor any above it changed after `stamp`.
    bool UnchangedSince(uint64_t stamp) const;

    inline static uint64_t changes_ = 0;  // main thread only, as every transform
    GameObject& owner_;
    uint64_t stamp_ = 0;
    mutable uint64_t positionStamp_ = 0;  // 0: no kept world position
    mutable Vector3 position_{0.0f};
    mutable uint64_t rotationStamp_ = 0;  // 0: no kept world rotation
    mutable Quaternion rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable uint64_t scaleStamp_ = 0;  // 0: no kept world scale
    mutable Vector3 scale_{1.0f};
    Vector3 localPosition_{0.0f};
    Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 localScale_{1.0f};
};

}  // namespace engine
