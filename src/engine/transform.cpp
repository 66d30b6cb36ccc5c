#include "engine/transform.h"

#include <algorithm>

#include "engine/game_object.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

size_t Transform::GetSiblingIndex() const {
    size_t place = 0;
    for (const auto& sibling : owner_.Siblings()) {
        if (sibling.get() == &owner_) return place;
        if (sibling->IsAlive()) ++place;
    }
    return place;
}

void Transform::SetSiblingIndex(size_t index) {
    auto& siblings = owner_.Siblings();
    auto self = std::find_if(siblings.begin(), siblings.end(), [this](const auto& s) { return s.get() == &owner_; });
    if (self == siblings.end()) return;
    std::unique_ptr<GameObject> moved = std::move(*self);
    siblings.erase(self);
    // Before the live sibling now at `index`; past the last one, at the end.
    auto at = siblings.begin();
    for (size_t live = 0; at != siblings.end(); ++at) {
        if (!(*at)->IsAlive()) continue;
        if (live == index) break;
        ++live;
    }
    siblings.insert(at, std::move(moved));
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    Vector3 p = localRotation_ * (local * localScale_) + localPosition_;
    return parent() ? parent()->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    Vector3 p = parent() ? parent()->InverseTransformPoint(world) : world;
    p = glm::inverse(localRotation_) * (p - localPosition_);
    const auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return Vector3(safeDiv(p.x, localScale_.x), safeDiv(p.y, localScale_.y), safeDiv(p.z, localScale_.z));
}

bool Transform::UnchangedSince(uint64_t stamp) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t->stamp_ > stamp) return false;
    return true;
}

Vector3 Transform::position() const {
    const Transform* up = parent();
    if (!up) return localPosition_;
    if (positionStamp_ != 0 && UnchangedSince(positionStamp_)) return position_;
    position_ = up->TransformPoint(localPosition_);
    positionStamp_ = changes_;
    return position_;
}

void Transform::SetPosition(const Vector3& world) {
    localPosition_ = parent() ? parent()->InverseTransformPoint(world) : world;
    Touch();
}

Quaternion Transform::rotation() const {
    const Transform* up = parent();
    if (!up) return localRotation_;
    if (rotationStamp_ != 0 && UnchangedSince(rotationStamp_)) return rotation_;
    rotation_ = up->rotation() * localRotation_;
    rotationStamp_ = changes_;
    return rotation_;
}

void Transform::SetRotation(const Quaternion& world) {
    localRotation_ = parent() ? glm::inverse(parent()->rotation()) * world : world;
    Touch();
}

Vector3 Transform::lossyScale() const {
    const Transform* up = parent();
    if (!up) return localScale_;
    if (scaleStamp_ != 0 && UnchangedSince(scaleStamp_)) return scale_;
    scale_ = up->lossyScale() * localScale_;
    scaleStamp_ = changes_;
    return scale_;
}

}  // namespace engine
