#pragma once

// Replies of a known player, as the game server sends them: the start-up road's downloads, the
// home screen's news and a match record. Plain texts, so that the tests' fake server and the
// benchmarks' loopback server answer alike.

#include <map>
#include <string>

#include "fiveshot_version.h"

namespace testing_support {

// Replies of a known player, for the start-up road and the home screen's scripts.
namespace canned {

// A player at stage 2 with 7 diamonds: matches cost "d2".
inline std::string Profile(int diamonds = 7, const std::string& extra = "") {
    return R"({"userID": 42, "user_name": "Kari<b>", "nationality": 12, "language": "en", "coins": 250,
               "diamonds": )" +
           std::to_string(diamonds) +
           R"(, "level": 3, "stage": 1, "max_stage": 2, "biathlon_trophies": 520, "biathlon_max_trophies": 650,
               "myTeamInfo": {"ID": 5, "Name": "Birk"})" +
           extra + "}";
}

// Two stages with their venues, milestones and personal bests (Individual at venue 1: 301.5 s).
inline std::string Stages() {
    return R"({"StageInfo": [
        {"ID": 0, "Name": "Tutorial"},
        {"ID": 1, "Name": "Snow Valley", "Venue1Name": "Oslo", "Venue2Name": "Lahti", "Venue1Nation": 12,
         "Venue2Nation": 5, "RewardMilestones": [400, 500, 600, 700], "RewardTypes": ["0", "c", "b3", "d"],
         "RewardsCollected": [0, 1, 1, 0], "Venue1pb": [0, 301.5, 0, 0, 0], "Venue2pb": [0, 0, 0, 0, 0]},
        {"ID": 2, "Name": "Ice Ridge", "Venue1Name": "Ruka", "Venue2Name": "Sapporo", "Venue1Nation": 7,
         "Venue2Nation": 9, "RewardMilestones": [800, 900]}],
        "unlockStageForTournaments": 3})";
}

// A match record for the discipline and venue number asked: the player first, then
// `rivals` computer skiers.
inline std::string Match(int discipline, int venue, int rivals = 3) {
    std::string entries = R"({"isUser": true, "opponentID": 42, "name": "Kari", "nationality": 12, "trophies": 520,
                              "level": "3", "attributes": {"Speed": 1, "AttributePower": 1}})";
    for (int i = 0; i < rivals; ++i) {
        entries += R"(, {"isUser": false, "opponentID": )" + std::to_string(200 + i) + R"(, "name": "Rival <i>)" +
                   std::to_string(i) + R"(", "nationality": )" + std::to_string(5 + i) +
                   R"(, "trophies": 1234567, "level": "4", "TeamName": "Team<color=red>X",
                   "attributes": {"Speed": 6000, "Strenght": 6000, "Aerodynamics": 6000, "Stamina": 6000,
                     "maxBoostSpeed": 6000, "BoostStartingCapacity": 6000, "BoostPickUp": 6000,
                     "ShootingStand": 6000, "ShootingProne": 6000, "HearthRateSlowdown": 6000, "HoldBreath": 6000,
                     "AttributePower": 55000},
                   "playerBehaviour": {"boostFrequencyMin": 5, "boostFrequencyMax": 10, "boostDurationMin": 1,
                     "boostDurationMax": 2, "shootingTimeMin": 20, "shootingTimeMax": 30, "missedTargets": [0, 1, 0, 1]}})";
    }
    const int arena = (venue + 1) / 2;
    const int venueId = venue % 2 == 0 ? 1 : 0;
    return R"({"Discipline": )" + std::to_string(discipline) + R"(, "Weather": 2, "handicap": 20.0,
        "maxAttributePower": 12000, "maxNpcPowerDifference": 1000,
        "minPlayerPlainSpeed": 3.5, "maxPlayerPlainSpeed": 4.2, "minNPCPlainSpeed": 3.0, "maxNPCPlainSpeed": 4.5,
        "minPlayerUphillSpeed": 2.5, "maxPlayerUphillSpeed": 3.2, "minNPCUphillSpeed": 2.0, "maxNPCUphillSpeed": 3.5,
        "minPlayerDownHillSpeed": 4.5, "maxPlayerDownHillSpeed": 5.2, "minNPCDownHillSpeed": 4.0,
        "maxNPCDownHillSpeed": 5.5, "trackInfo": {"arenaID": )" +
           std::to_string(arena) + R"(, "venueID": )" + std::to_string(venueId) + R"(, "discipline": )" +
           std::to_string(discipline) + R"(}, "Opponents": [)" + entries + "]}";
}

// Five owned cards of the first set at level 13, equipped in every discipline.
inline std::string Cards() {
    std::string list;
    for (int slot = 1; slot <= 5; ++slot) {
        if (!list.empty()) list += ", ";
        list += R"({"ID": )" + std::to_string(slot) + R"(, "sport": 1, "slot": )" + std::to_string(slot) +
                R"(, "rarity": 4, "set": 1, "level": 13, "cards": 1, "loadout": "1234", "owns": true,
                 "max_attributes": [0, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 0]})";
    }
    return R"({"equipList": [)" + list + "]}";
}

// The colour table with the player's nation (12).
inline constexpr const char* kNationColours = R"({"items": [{"key": "12", "value": {"Suit": "#FF0000",
    "Chest": "#00FF00", "Waist": "#0000FF", "Gloves": "#FFFFFF", "Skin": "#FFCC99", "Beard": "#333333",
    "BootsInner": "#111111", "BootsOuter": "#222222", "Rifle": "#444444"}}]})";

// The home screen's news ticker: two items, one highlighted.
inline constexpr const char* kNews = R"({"active": 1, "news": [{"text": "Season <b>starts</b>", "highlight": 0},
                                        {"text": "Double coins", "highlight": 1}]})";

// Every download of the start-up road by script name, for a player with this profile reply.
inline std::map<std::string, std::string> StartupRoadReplies(const std::string& profile) {
    return {
        {"checkVersion_android.php", std::string("0.0.1;") + FIVESHOT_VERSION},
        {"what.php", "Norway;12"},
        {"getBoxesPreviews.php", R"({"BoxPreviews": []})"},
        {"getPlayerProfile.php", profile},
        {"getEquipment.php", Cards()},
        {"getCurrentChallange.php", R"({"Challange": []})"},
        {"getShopData.php", R"({"DailyDeals": [], "ResetTime": "2030-01-01 00:00:00"})"},
        {"getPlayerBoxes.php", R"({"boxList": []})"},
        {"getStageRewards.php", Stages()},
        {"getSeasonRecap.php", ""},
        {"getNationRanking.php", R"({"PlayerInfo": []})"},
        {"CountryColors.JSON", kNationColours},
        {"logError.php", ""},
        {"setNotificationToken.php", ""},
    };
}

}  // namespace canned
}  // namespace testing_support
