#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "boxes_shop/box_preview.h"
#include "boxes_shop/offer_item_info.h"
#include "cards/equipment_info.h"
#include "competitions/stage_info.h"
#include "engine/json_fields.h"

namespace server {

// The rules of play that are numbers rather than code (data/server/game.json).
struct GameRules {
    // Versions the version check accepts besides the one the server was built with.
    std::vector<std::string> supportedVersions;
    // What the country lookup answers: a local server cannot place its players.
    std::string country = "Norway";
    int nationality = 12;
    int startCoins = 0;
    int startDiamonds = 0;
    // Cards a new account owns at level 1, equipped in every discipline.
    std::vector<int> startCards;
    // Match records: the race's speed limits, the attribute scale and the Pursuit handicap.
    float minPlayerPlainSpeed = 0, maxPlayerPlainSpeed = 0, minNPCPlainSpeed = 0, maxNPCPlainSpeed = 0;
    float minPlayerUphillSpeed = 0, maxPlayerUphillSpeed = 0, minNPCUphillSpeed = 0, maxNPCUphillSpeed = 0;
    float minPlayerDownHillSpeed = 0, maxPlayerDownHillSpeed = 0, minNPCDownHillSpeed = 0, maxNPCDownHillSpeed = 0;
    int maxAttributePower = 0;
    int maxNpcPowerDifference = 0;
    float handicap = 0;
    // Entries of a match by discipline (index = discipline 1..4; 0 unused), the player included.
    std::vector<int> entries;
    // By place from 1: trophies won (negative: lost), coins and box stars.
    std::vector<int> trophiesByPlace;
    std::vector<int> coinsByPlace;
    std::vector<int> starsByPlace;
    // A rival's loadout power is drawn from the player's own times 1 + this spread, both ways.
    float rivalPowerSpread = 0.15f;
    // Individual races: the computer skiers do not run, the record carries their results. The
    // course's length as skied at plain speed, metres, and the seconds a missed target adds.
    float individualMeters = 1300;
    float individualPenaltySeconds = 60;
    // The longest a race can take, seconds (a longer reported result is refused).
    float longestRace = 3600;
    // Daily deals on sale each day, taken in turn from the deal pool (shop.jsonl).
    int dailyDeals = 3;
    // Seasons follow each other from this moment (Unix seconds), each this many days long; a task
    // that follows a completed one waits this long (Season Pass owners do not wait).
    std::int64_t seasonStart = 0;
    int seasonDays = 28;
    int taskWaitSeconds = 3600;

    FIVESHOT_FIELDS(GameRules, supportedVersions, country, nationality, startCoins, startDiamonds, startCards,
                    minPlayerPlainSpeed, maxPlayerPlainSpeed, minNPCPlainSpeed, maxNPCPlainSpeed, minPlayerUphillSpeed,
                    maxPlayerUphillSpeed, minNPCUphillSpeed, maxNPCUphillSpeed, minPlayerDownHillSpeed,
                    maxPlayerDownHillSpeed, minNPCDownHillSpeed, maxNPCDownHillSpeed, maxAttributePower,
                    maxNpcPowerDifference, handicap, entries, trophiesByPlace, coinsByPlace, starsByPlace,
                    rivalPowerSpread, individualMeters, individualPenaltySeconds, longestRace, dailyDeals, seasonStart, seasonDays, taskWaitSeconds)
};

// One stage of the stage table as the server keeps it: what the client is sent, and the trophies
// that reach it.
struct StageDef {
    StageInfo info;
    int trophies = 0;  // the fewest trophies at which a player stands on this stage
};

// One task of the season's track (season_tasks.jsonl), by its number from 1. Kinds: 1 finish
// races, 2 win races, 3 finish on the podium; in any discipline (0) or one.
struct SeasonTask {
    int number = 0;
    int ChallangeID = 0;
    std::string Description;
    int GoalAmount = 0;
    int RequiredDiscipline = 0;
    std::string NormalReward;
    std::string PremiumReward;
    FIVESHOT_FIELDS(SeasonTask, number, ChallangeID, Description, GoalAmount, RequiredDiscipline, NormalReward,
                    PremiumReward)
};

struct RivalNames {
    int nation = 0;
    std::vector<std::string> names;
    FIVESHOT_FIELDS(RivalNames, nation, names)
};

// The game content of the local server, loaded whole from data files at start.
struct Content {
    GameRules rules;
    std::vector<EquipmentInfo> cards;      // cards.jsonl
    std::vector<BoxPreview> boxes;         // boxes.jsonl
    std::vector<StageDef> stages;          // stages.jsonl, by ID from 0
    std::vector<OfferItemInfo> dealPool;   // shop.jsonl, in rotation order
    std::vector<SeasonTask> seasonTasks;   // season_tasks.jsonl, by number from 1
    std::map<int, std::vector<std::string>> rivalNames;  // rivals.jsonl
    std::string colourTable;               // colours.jsonl as the client's {"items": [...]}

    const EquipmentInfo* Card(int id) const;
    const BoxPreview* Box(int stage, int size) const;
    // The stage a player with this many trophies stands on.
    int StageForTrophies(int trophies) const;
    // The daily deals on sale on `day` (days since 1970, UTC), by their index in the shop reply.
    std::vector<OfferItemInfo> DealsOfDay(std::int64_t day) const;
};

// Reads every file of `folder` (data/server); false with "path:line: reason" at the first fault,
// in which case `content` is left as it was.
bool LoadContent(const std::string& folder, Content& content, std::string& error);

}  // namespace server
