/*
 * Holds one season's task track as plain values, with the field list naming the members for JSON.
 */
#pragma once

#include "engine/json_fields.h"

#include <string>
#include <vector>

// One season's task track, as the server sends it.
struct Challange {
    std::string Season;
    int ChallangeNumber = 0;
    int ChallangeID = 0;
    std::string Description;
    int MyProgress = 0;
    int GoalAmount = 0;
    int RequiredSport = 0;
    int RequiredDiscipline = 0;
    std::string UnlockAt;
    std::string SeasonEndtime;
    // The four lists run by stage: entry i belongs to stage i + 1, and a 1 in a collected list
    // marks that reward as taken. Readers have to allow for short lists.
    std::vector<std::string> NormalRewards;
    std::vector<std::string> PremiumRewards;
    std::vector<int> NormalCollected;
    std::vector<int> PremiumCollected;
    bool isCollected = false;
    bool isPremiumCollected = false;
    int seasonBowlBought = 0;

    FIVESHOT_FIELDS(Challange, Season, ChallangeNumber, ChallangeID, Description, MyProgress, GoalAmount, RequiredSport,
                    RequiredDiscipline, UnlockAt, SeasonEndtime, NormalRewards, PremiumRewards, NormalCollected,
                    PremiumCollected, isCollected, isPremiumCollected, seasonBowlBought)
};
