#pragma once

#include "competitions/ranking_user_data.h"
#include "profile/service_link.h"

// The profile window that shows another player's downloaded profile.
class ProfileWindowHooks {
public:
    virtual ~ProfileWindowHooks() = default;
    // Shows the window's object, then fills it from the record.
    virtual void ShowProfile(const RankingUserData& userInfo) = 0;
};

using ProfileWindowLink = ServiceLink<ProfileWindowHooks>;
