/*
 * Decides whether developer tools may run and has a refused panel destroyed. An override is asked
 * first, then the build type, and with NDEBUG defined an environment variable.
 */
#include "profile/dev/developer_access.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/log.h"

std::optional<bool>& DeveloperAccess::override_() {
    static std::optional<bool> value;
    return value;
}

void DeveloperAccess::SetOverride(std::optional<bool> allowed) { override_() = allowed; }

bool DeveloperAccess::Allowed() {
    // An empty override falls through to the build's rule, while one set to false refuses even in
    // a debug build.
    if (override_().has_value()) {
        return *override_();
    }
#ifndef NDEBUG
    return true;
#else
    const char* flag = std::getenv("FIVESHOT_DEVELOPER");
    // Only the exact text "1" admits; an unset variable or "true" refuses.
    return flag != nullptr && std::strcmp(flag, "1") == 0;
#endif
}

// On false the panel is already handed to Destroy, so the caller should stop its own set-up.
bool DeveloperAccess::Admit(engine::Component& panel, const char* name) {
    if (Allowed()) {
        return true;
    }
    engine::Log::Warning(std::string(name) + " is a developer tool and does not run in this build");
    engine::GameObject::Destroy(&panel);
    return false;
}
