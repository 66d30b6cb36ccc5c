#pragma once

#include <string>

#include "engine/json_fields.h"

// One member of a team, or one player who asks to join. A record the client makes
// itself (not read from a reply) holds 2 in both box flags.
struct TeamPlayerInfo {
    int ID = 0;
    std::string Name;
    int SpecialName = 0;
    int TeamID = 0;
    int Nationality = 0;
    int Level = 0;
    int Trophies = 0;
    int Avatar = 0;
    int TeamQuestContribution = 0;
    bool TeamQuestIsParticipating = false;
    bool IsTeamCaptain = false;
    bool IsTeamAssistant = false;
    int TeamBoxCollected = 2;
    int PremiumTeamBoxCollected = 2;

    FIVESHOT_FIELDS(TeamPlayerInfo, ID, Name, SpecialName, TeamID, Nationality, Level, Trophies, Avatar,
                    TeamQuestContribution, TeamQuestIsParticipating, IsTeamCaptain, IsTeamAssistant, TeamBoxCollected,
                    PremiumTeamBoxCollected)
};
