#include "engine/transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/game_object.h"

namespace engine {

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

namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// Along a run of levels that only move, a point that starts finite and without a negative zero
// stays without one (a sum is -0 only when both terms are), and a coordinate that leaves the
// finite range never comes back: one look at each end of the run stands for a look at every level.
Vector3 Transform::TransformPoint(const Vector3& local) const {
    Vector3 p = local;
    const Transform* t = this;
    while (t) {
        if (t->translationOnly_ && AddsExactly(p)) {
            const Transform* first = t;
            Vector3 q = p;
            do {
                q += t->localPosition_;
                t = t->parent_;
            } while (t && t->translationOnly_);
            if (Finite(q)) {
                p = q;
                continue;
            }
            t = first;  // out of range on the way: the full steps from where the run began
        }
        p = t->localRotation_ * (p * t->localScale_) + t->localPosition_;
        t = t->parent_;
    }
    return p;
}

Vector3 Transform::FromParent(const Vector3& p) const {
    const Vector3 r = glm::inverse(localRotation_) * (p - localPosition_);
    const auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return Vector3(safeDiv(r.x, localScale_.x), safeDiv(r.y, localScale_.y), safeDiv(r.z, localScale_.z));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    // Undone from the root down; a chain deeper than the list hands its upper part to a call of
    // its own.
    constexpr int kListed = 16;
    const Transform* chain[kListed];
    int depth = 0;
    const Transform* above = this;
    for (; above && depth < kListed; above = above->parent_) chain[depth++] = above;
    Vector3 p = above ? above->InverseTransformPoint(world) : world;
    while (depth > 0) {
        const Transform* t = chain[depth - 1];
        if (t->translationOnly_) {
            Vector3 d = p - t->localPosition_;
            if (AddsExactly(d)) {
                int next = depth - 1;
                for (; next > 0 && chain[next - 1]->translationOnly_; --next) d -= chain[next - 1]->localPosition_;
                if (Finite(d)) {
                    p = d;
                    depth = next;
                    continue;
                }
            }
        }
        p = t->FromParent(p);
        --depth;
    }
    return p;
}

Vector3 Transform::FreshPosition() const {
    position_ = parent_->TransformPoint(localPosition_);
    positionStamp_ = changes_;
    return position_;
}

void Transform::SetPosition(const Vector3& world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    Touch();
}

Quaternion Transform::FreshRotation() const {
    rotation_ = parent_->rotation() * localRotation_;
    rotationStamp_ = changes_;
    return rotation_;
}

const Quaternion& Transform::InverseRotation() const {
    if (inverseStamp_ == 0 || !Unchanged<&Transform::turnStamp_>(inverseStamp_)) {
        inverse_ = glm::inverse(rotation());
        inverseStamp_ = changes_;
    }
    return inverse_;
}

void Transform::SetRotation(const Quaternion& world) {
    const Quaternion local = parent_ ? parent_->InverseRotation() * world : world;
    // Bit for bit: a zero of the other sign is a change.
    if (std::memcmp(&local, &localRotation_, sizeof local) == 0) return;
    localRotation_ = local;
    Reclassify();
    TouchTurn();
}

Vector3 Transform::FreshScale() const {
    scale_ = parent_->lossyScale() * localScale_;
    scaleStamp_ = changes_;
    return scale_;
}

}  // namespace engine
