#pragma once

#include <string>

#include "profile/service_link.h"

// What the start-up needs of the tutorial scene's manager: whether it exists (the
// run was started in the tutorial scene) and its version-mismatch window.
class TutorialManagerHooks {
public:
    virtual ~TutorialManagerHooks() = default;
    virtual void ShowVersionMismatch(const std::string& versions) = 0;
};

using TutorialManagerLink = ServiceLink<TutorialManagerHooks>;
