#pragma once

#include "engine/component.h"
#include "engine/single_instance.h"

// The home scene's box manager: a single instance with a flag that nothing reads.
class BoxManager : public engine::Component, public engine::SingleInstance<BoxManager> {
public:
    bool canUpdate = false;

    void Awake() override {
        if (ClaimInstance(this, engine::DuplicatePolicy::WarnAndDestroyNew, "BoxManager")) registered_ = true;
    }
    void OnDestroy() override {
        if (registered_) ReleaseInstance(this);
    }

private:
    bool registered_ = false;
};
