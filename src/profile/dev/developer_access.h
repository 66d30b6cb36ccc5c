#pragma once

#include <optional>

namespace engine {
class Component;
}

// Whether the developer panels may run: in a developer build (one without NDEBUG), or in
// any build when the environment sets FIVESHOT_DEVELOPER=1. In the normal run of a release
// build a panel that finds itself in a scene removes itself.
class DeveloperAccess {
public:
    static bool Allowed();
    // Lets the panel stay when allowed; otherwise logs a warning, destroys the component and
    // returns false.
    static bool Admit(engine::Component& panel, const char* name);
    // Forces the answer (tests); none goes back to the build and the environment.
    static void SetOverride(std::optional<bool> allowed);

private:
    static std::optional<bool>& override_();
};
