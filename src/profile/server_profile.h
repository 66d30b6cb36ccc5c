/*
 * Holds the profile fields of a player with the values that apply before a reply is read, and
 * lists them once more for the JSON conversion. A key that a reply leaves out does not touch its
 * field.
 */
#pragma once

#include <string>

#include "engine/json_fields.h"
#include "home_social/team_info.h"

// The player's profile as the profile reply carries it. A reply overwrites exactly
// these fields, key by key (exact names); nothing else of the player object.
struct ServerProfile {
    // PlayerUserId in server_api.cpp uses this default when there is no player, so changing it
    // changes the result token in that case.
    int userID = -1;
    std::string deviceID = "aaa";
    bool ban = false;
    std::string firebaseID = "0";
    std::string user_name = "TutorialUser";
    int specialName = 0;
    std::string playAgainTime;
    bool SeasonPassOwner = false;
    bool PremiumPassOwner = false;
    int teamRequest = 0;
    int nationality = 0;
    std::string language = "en";
    int level = 1;
    int xp = 0;
    int coins = 0;
    int diamonds = 0;
    int avatar = 1;
    int stage = 1;
    int max_stage = 1;
    int biathlon_trophies = 0;
    int biathlon_max_trophies = 0;
    int daily_coins_won = 1;
    int daily_coins_max = 1;
    int max_box_stars = 5;
    int freeDiscipline = 1;
    TeamInfo myTeamInfo;
    bool ShopNotification = false;
    bool CardsNotification = false;
    int UpgradeNotification = 0;
    std::string notification_token = "0";

    // A new member has to be added here too, or replies will not fill it. The names serve as the
    // JSON keys, so renaming a member changes the key it is read from.
    FIVESHOT_FIELDS(ServerProfile, userID, deviceID, ban, firebaseID, user_name, specialName, playAgainTime,
                    SeasonPassOwner, PremiumPassOwner, teamRequest, nationality, language, level, xp, coins, diamonds,
                    avatar, stage, max_stage, biathlon_trophies, biathlon_max_trophies, daily_coins_won,
                    daily_coins_max, max_box_stars, freeDiscipline, myTeamInfo, ShopNotification, CardsNotification,
                    UpgradeNotification, notification_token)
};
