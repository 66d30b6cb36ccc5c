#pragma once

#include <string>
#include <vector>

#include "engine/json_fields.h"
#include "home_social/team_competition_info.h"
#include "home_social/team_player_info.h"

// One team as the server sends it; the player's own team is the profile's `myTeamInfo`
// (an `ID` of 0 or below there means no team).
struct TeamInfo {
    static constexpr int MemberLimit = 20;

    int ID = 0;
    std::string Name;
    std::string Description;
    int Logo = 0;
    int MemberCount = 0;
    int EntryReq = 0;
    int Country = 0;
    int TeamType = 0;
    int CaptainID = 0;
    std::vector<TeamPlayerInfo> Members;
    std::vector<TeamCompetitionInfo> TeamQuest;
    int CombinedTrophies = 0;
    int TotalQuestContribution = 0;

    // The member entry of that user (the last match), or a client-made record.
    TeamPlayerInfo GetMyInfo(int userID) const;
    bool AmIAssistant(int userID) const;
    // The last member marked captain, or a client-made record.
    TeamPlayerInfo GetTeamCaptain() const;

    FIVESHOT_FIELDS(TeamInfo, ID, Name, Description, Logo, MemberCount, EntryReq, Country, TeamType, CaptainID, Members,
                    TeamQuest, CombinedTrophies, TotalQuestContribution)
};
