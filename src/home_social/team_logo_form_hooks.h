#pragma once

#include "profile/service_link.h"

// What a logo tile needs of the team forms that take a logo choice: the create form and the
// edit form register themselves while they exist; a tile skips a form that does not.
class CreateTeamLogoHooks {
public:
    virtual ~CreateTeamLogoHooks() = default;
    virtual void SelectTeamLogo(int SelectedLogo) = 0;
};

class TeamEditLogoHooks {
public:
    virtual ~TeamEditLogoHooks() = default;
    virtual void SelectTeamLogo(int SelectedLogo) = 0;
};

using CreateTeamLogoLink = ServiceLink<CreateTeamLogoHooks>;
using TeamEditLogoLink = ServiceLink<TeamEditLogoHooks>;
