#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "boxes_shop/box_preview.h"
#include "boxes_shop/offer_item_info.h"
#include "cards/equipment_info.h"
#include "competitions/payment_info.h"
#include "competitions/reward_data.h"
#include "competitions/stage_info.h"
#include "engine/json_fields.h"
#include "home_social/team_competition_info.h"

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

// The championships (championships.json): four rounds each, one after the other without a gap, and
// a new championship every round's length, so that one is always in its first round. Arrays by
// round hold entry 0 for round 1; `roundPrices` and `referenceTimes` are by number from 1 (entry 0
// unused).
struct ChampionshipRules {
    std::int64_t start = 0;  // Unix seconds: the first round of the first championship begins
    int roundHours = 24;
    int groupSize = 9;                          // the player and the computer-run participants of a group
    int qualifiers = 3;                         // the places of a group that go on to the next round
    int attempts = 2;                           // races per discipline and round
    int passAttempts = 2;                       // more with the championship pass
    int passPrice = 1200;                       // diamonds
    std::vector<int> roundPrices;               // diamonds to advance past round 1..4 without qualifying
    int advancementHours = 12;                  // how long after a round's end advancement is sold
    std::vector<std::vector<int>> coinRewards;  // by round, by place
    std::vector<int> boxRewards;                // the box size each round rewards
    std::vector<int> venues;                    // venue numbers the rounds are held at, in turn
    std::vector<float> referenceTimes;          // seconds of an even race by discipline 1..4
    float timeSpread = 0.08f;                   // the computer participants' pace, either way of the reference
    float roundPace = 0.03f;                    // each later round's field is quicker by this share

    FIVESHOT_FIELDS(ChampionshipRules, start, roundHours, groupSize, qualifiers, attempts, passAttempts, passPrice,
                    roundPrices, advancementHours, coinRewards, boxRewards, venues, referenceTimes, timeSpread,
                    roundPace)
};

// One milestone race of a tournament (tournaments.jsonl): its track, the worst place that wins
// it, how far from the player's own power its rivals are drawn, and its reward.
struct TournamentMilestoneDef {
    int milestone = 0;
    int arenaID = 1;
    int venueID = 0;
    int disciplineType = 1;
    int minPosition = 1;
    float rivalShift = 0;  // added to each rival's share of the player's power (-0.4: far weaker)
    RewardData reward;
    FIVESHOT_FIELDS(TournamentMilestoneDef, milestone, arenaID, venueID, disciplineType, minPosition, rivalShift,
                    reward)
};

// One tournament of the rotation: it runs `days`, then its rewards can be claimed for
// `collectHours`, and then the next one of the rotation starts.
struct TournamentDef {
    std::string name;
    int days = 7;
    int collectHours = 24;
    int tries = 3;  // losses before a reset is needed
    std::vector<PaymentInfo> entryPayments;
    std::vector<PaymentInfo> resetPayments;
    std::vector<TournamentMilestoneDef> milestones;
    FIVESHOT_FIELDS(TournamentDef, name, days, collectHours, tries, entryPayments, resetPayments, milestones)
};

// The first line of tournaments.jsonl: when the rotation begins, the stage a player needs to
// join, and the word the race-end token is made with (the client holds the same word).
struct TournamentSchedule {
    std::int64_t start = 0;
    int minStage = 3;
    std::string resultTokenWord;
    FIVESHOT_FIELDS(TournamentSchedule, start, minStage, resultTokenWord)
};

// A computer-run team (teams.jsonl), seeded once when its name is free: its members are
// computer players by name (the first the captain, the second an assistant), with a few chat
// lines, each by the member at `from`.
struct ComputerTeamChat {
    int from = 0;
    std::string text;
    FIVESHOT_FIELDS(ComputerTeamChat, from, text)
};

struct ComputerTeam {
    std::string name;
    std::string description;
    int logo = 1;
    int type = 0;  // 0 Open, 1 Closed, 2 Request
    int entryReq = 0;
    int country = 0;
    std::vector<std::string> members;
    std::vector<ComputerTeamChat> chat;
    FIVESHOT_FIELDS(ComputerTeam, name, description, logo, type, entryReq, country, members, chat)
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
    ChampionshipRules championship;        // championships.json
    TournamentSchedule tournamentSchedule;   // tournaments.jsonl, its first line
    std::vector<TournamentDef> tournaments;  // tournaments.jsonl, the rotation
    std::vector<ComputerTeam> computerTeams;         // teams.jsonl
    std::vector<TeamCompetitionInfo> teamQuests;     // team_quests.jsonl, in rotation order, without dates
    // The texts of the client's localisation files (data/localization-XX.json) by upper-case
    // language code, then key: what getMissingTranslation.php answers from.
    std::map<std::string, std::map<std::string, std::string>> translations;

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
