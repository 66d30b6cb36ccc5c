#pragma once

#include "engine/component.h"
#include "engine/routine.h"

// Runs the cloud SDK's dependency check when created and starts the initial load
// when the SDK reports itself available. Kept across scene changes.
class FirebaseInit : public engine::Component {
public:
    void Start() override;
    void OnEnable() override;

private:
    engine::Routine CheckDependencies();

    bool checkStarted_ = false;
};
