#pragma once

#include "competitions/ranking_user_data.h"
#include "profile/service_link.h"

// The profile window that shows another player's downloaded profile.
class ProfileWindowHooks {
public:
    virtual ~ProfileWindowHooks() = default;
    // Shows the window's object, then fills it from the record.
    virtual void ShowProfile(const RankingUserData& userInfo) = 0;
    // The profile it was opened for could not be downloaded: the window gives the screen back,
    // rather than leaving its holder over the screen with nothing in it.
    virtual void ProfileNotDownloaded() = 0;
};

using ProfileWindowLink = ServiceLink<ProfileWindowHooks>;
