#pragma once

#include "engine/component.h"
#include "engine/handle.h"

// How the start-up code reaches a screen of a later subsystem (the tutorial manager,
// the team page, the profile window) without depending on it: the screen's component
// registers itself as the implementation of a small interface, and the link reads
// as unset as soon as that component is destroyed.
template <class Interface>
class ServiceLink {
public:
    static void Register(engine::Component& owner, Interface& implementation) {
        owner_ = engine::Handle<engine::Component>(&owner);
        implementation_ = &implementation;
    }
    static void Unregister(const Interface& implementation) {
        if (implementation_ == &implementation) {
            owner_.Reset();
            implementation_ = nullptr;
        }
    }
    static Interface* Get() { return owner_ ? implementation_ : nullptr; }

private:
    static inline engine::Handle<engine::Component> owner_;
    static inline Interface* implementation_ = nullptr;
};
