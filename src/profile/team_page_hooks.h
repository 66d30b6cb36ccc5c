#pragma once

#include "profile/service_link.h"

// The team page redraws itself on its next frame once asked (its `Refresh` flag).
class TeamPageHooks {
public:
    virtual ~TeamPageHooks() = default;
    virtual void SetRefresh() = 0;
};

using TeamPageLink = ServiceLink<TeamPageHooks>;
