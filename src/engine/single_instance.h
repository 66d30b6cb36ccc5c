#pragma once

#include <string>
#include <string_view>

#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/log.h"

namespace engine {

// What a manager does when another instance of it already exists.
enum class DuplicatePolicy {
    WarnAndDestroyNew,   // log "More than one instance of X found" and destroy the newcomer's object
    DestroyNewSilently,  // destroy the newcomer's object without a word
    ReplaceOld,          // destroy the older instance's object; the newcomer takes over
    StandDown,           // the newcomer stays alive but does not become the instance
};

// The process-wide `instance` of a manager component. Call Claim from Awake and
// Release from OnDestroy.
template <class T>
class SingleInstance {
public:
    static T* instance() { return instance_.Get(); }

protected:
    // Returns true when `self` is the instance afterwards.
    static bool ClaimInstance(T* self, DuplicatePolicy policy, std::string_view className) {
        T* existing = instance_.Get();
        if (!existing || existing == self) {
            instance_ = Handle<T>(self);
            return true;
        }
        switch (policy) {
        case DuplicatePolicy::WarnAndDestroyNew:
            Log::Warning("More than one instance of " + std::string(className) + " found");
            GameObject::Destroy(&self->gameObject());
            return false;
        case DuplicatePolicy::DestroyNewSilently: GameObject::Destroy(&self->gameObject()); return false;
        case DuplicatePolicy::ReplaceOld:
            instance_ = Handle<T>(self);
            GameObject::Destroy(&existing->gameObject());
            return true;
        case DuplicatePolicy::StandDown: return false;
        }
        return false;
    }

    static void ReleaseInstance(T* self) {
        if (instance_.Get() == self) instance_.Reset();
    }

private:
    static inline Handle<T> instance_;
};

}  // namespace engine
