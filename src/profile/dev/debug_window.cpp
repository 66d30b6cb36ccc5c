/*
 * Keeps a single admitted panel alive across scene loads and flips the time scale between 0 and 1.
 */
#include "profile/dev/debug_window.h"

#include "engine/game_object.h"
#include "engine/runtime.h"
#include "profile/dev/developer_access.h"

void DebugWindow::Awake() {
    if (!DeveloperAccess::Admit(*this, "DebugWindow")) {
        return;
    }
    // A later copy removes itself, so the first one keeps its pause flag.
    if (instance && instance.Get() != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::GameObject::DontDestroyOnLoad(&gameObject());
}

void DebugWindow::TimeToggle() {
    isPaused = !isPaused;
    engine::Runtime::Get().SetTimeScale(isPaused ? 0.0f : 1.0f);
}
