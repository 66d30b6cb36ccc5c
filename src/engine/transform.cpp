#include "engine/transform.h"

#include "engine/game_object.h"

namespace engine {

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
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

Vector3 Transform::position() const { return parent() ? parent()->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(const Vector3& world) {
  localPosition_ = parent() ? parent()->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const { return parent() ? parent()->rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(const Quaternion& world) {
  localRotation_ = parent() ? glm::inverse(parent()->rotation()) * world : world;
}

Vector3 Transform::lossyScale() const { return parent() ? parent()->lossyScale() * localScale_ : localScale_; }

}  // namespace engine
