/*
 * Carries one player's figures as plain values that default to zero or empty text.
 */
#pragma once

#include "engine/json_fields.h"

#include <string>

// One ranked player; also another player's profile as the profile window shows it.
struct RankingUserData {
    int Avatar = 0;
    int Nationality = 0;
    // At 0 the ranking row hides the logo.
    int TeamLogo = 0;
    int Trophies = 0;
    int MaxStage = 0;
    int BestSeasonTrophies = 0;
    int TeamTotalTrophies = 0;
    std::string Name;
    std::string Level;
    std::string TeamName;
    std::string BestSeasonNr;
    std::string TeamLastBox;
    int UserID = 0;
    // Above 0 the name gets a special look; at 0 the plain one.
    int SpecialName = 0;

    FIVESHOT_FIELDS(RankingUserData, Avatar, Nationality, TeamLogo, Trophies, MaxStage, BestSeasonTrophies,
                    TeamTotalTrophies, Name, Level, TeamName, BestSeasonNr, TeamLastBox, UserID, SpecialName)
};
