/*
 * Looks up team members by scanning the whole list, so that a later match replaces an earlier one.
 */
#include "home_social/team_info.h"

TeamPlayerInfo TeamInfo::GetMyInfo(int userID) const {
    const TeamPlayerInfo* found = nullptr;
    for (const TeamPlayerInfo& member : Members) {
        if (member.ID == userID) {
            found = &member;
        }
    }
    // Without a match the caller gets a default record with ID 0, which makes AmIAssistant false
    // for a non-member.
    return found != nullptr ? *found : TeamPlayerInfo{};
}

bool TeamInfo::AmIAssistant(int userID) const { return GetMyInfo(userID).IsTeamAssistant; }

TeamPlayerInfo TeamInfo::GetTeamCaptain() const {
    const TeamPlayerInfo* found = nullptr;
    for (const TeamPlayerInfo& member : Members) {
        if (member.IsTeamCaptain) {
            found = &member;
        }
    }
    return found != nullptr ? *found : TeamPlayerInfo{};
}
