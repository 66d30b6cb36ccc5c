/*
 * Drives a component's lifecycle hooks from a few flags, so that OnEnable and OnDisable alternate
 * and Awake and OnDestroy run at most once. RefreshEnabled() compares the wanted state with
 * enableCalled_ and acts only on a difference.
 */
#include "engine/component.h"

#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/scene.h"

namespace engine {

Component::~Component() = default;


const std::string& Component::name() const { return owner_->name(); }

void Component::SetEnabled(bool value) {
    if (enabled_ == value || !IsAlive()) return;
    enabled_ = value;
    RefreshEnabled();
}

void Component::StopAllCoroutines() {
    if (Runtime* rt = Runtime::Current()) rt->routines().StopAllOwnedBy(*this);
}

void Component::RunAwake() {
    if (awoken_ || !IsAlive()) return;
    awoken_ = true;
    Awake();
}

// Brings OnEnable/OnDisable in line with "enabled and active in a loaded scene".
void Component::RefreshEnabled() {
    const bool should = IsAlive() && enabled_ && awoken_ && owner_->activeInHierarchy() && owner_->scene() &&
                        owner_->scene()->isLoaded();
    if (should && !enableCalled_) {
        // Set before the hook, so a SetEnabled(false) inside OnEnable sees the component as
        // enabled and disables it properly.
        enableCalled_ = true;
        Runtime::Get().RegisterLive(this);
        OnEnable();
    } else if (!should && enableCalled_) {
        enableCalled_ = false;
        Runtime::Get().UnregisterLive(this);
        StopAllCoroutines();
        OnDisable();
    }
}

void Component::RunDestroy() {
    if (destroyRan_) return;
    // Set first, so a nested call from a hook returns at once.
    destroyRan_ = true;
    if (enableCalled_) {
        enableCalled_ = false;
        Runtime::Get().UnregisterLive(this);
        StopAllCoroutines();
        OnDisable();
    }
    // Also ends routines that OnDisable started.
    StopAllCoroutines();
    if (awoken_) OnDestroy();
    MarkDestroyed();
}

}  // namespace engine
