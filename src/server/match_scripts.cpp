// The match road: the match record with its rivals, the cancel and the race end.

#include <algorithm>
#include <array>
#include <cmath>

#include "cards/all_equipment_data.h"
#include "game_server.h"
#include "home_social/homescreen_manager.h"
#include "box_rules.h"
#include "players.h"
#include "teams.h"

namespace server {
namespace {

using ordered_json = nlohmann::ordered_json;

constexpr int kRunning = 0;
constexpr int kEnded = 1;
constexpr int kCancelled = 2;
constexpr int kAbandoned = 3;

constexpr int kIndividual = 1;
// An even rival's seconds at a range, at the least and at the most.
constexpr double kRangeSecondsMin = 9.0;
constexpr double kRangeSecondsMax = 14.0;

int RangesOf(int discipline) { return discipline == 2 ? 2 : 4; }

const char* kAttributeNames[] = {"Speed",       "Strenght",      "Aerodynamics",       "Stamina",
                                 "maxBoostSpeed", "BoostStartingCapacity", "BoostPickUp", "ShootingStand",
                                 "ShootingProne", "HearthRateSlowdown",  "HoldBreath"};

double Uniform(ScriptContext& c, double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(c.random);
}

// A computer rival near the player's strength: each of its attributes is drawn around the
// player's own loadout attribute (within `rivalPowerSpread` either way, the same share for all of
// them, so a rival is stronger or weaker as a whole), and its misses and pace follow from where
// it fell (a stronger rival misses less). The race reads a rival's speeds as the player's plus
// the difference of their attributes, so the field is centred on the player's own skier. A
// tournament milestone moves the whole field by `shift`.
ordered_json Rival(ScriptContext& c, int index, int discipline, const std::array<int, 12>& mine, int playerPower,
                   int playerTrophies, double shift) {
    const double playerSpeed = mine[1];
    const auto& rules = c.content.rules;
    const double spread = rules.rivalPowerSpread;
    // -spread: weakest, +spread: strongest.
    const double strength = std::clamp(shift + Uniform(c, -spread, spread), -0.95, 1.0);
    const int power = std::clamp(static_cast<int>(std::lround(std::max(1, playerPower) * (1.0 + strength))), 1,
                                 rules.maxAttributePower);
    ordered_json attributes = ordered_json::object();
    for (std::size_t id = 1; id < mine.size(); ++id)
        attributes[kAttributeNames[id - 1]] =
            std::clamp(static_cast<int>(std::lround(std::max(1, mine[id]) * (1.0 + strength) * Uniform(c, 0.98, 1.02))),
                       0, rules.maxAttributePower);
    attributes["AttributePower"] = power;

    // Misses per range: about one in five shots for an even rival, fewer when stronger. A miss in
    // an Individual race costs a minute instead of a penalty loop: there they miss a quarter as often.
    const double missChance =
        std::clamp(0.2 - strength * 0.6, 0.02, 0.5) * (discipline == kIndividual ? 0.25 : 1.0);
    ordered_json misses = ordered_json::array();
    for (int r = 0; r < RangesOf(discipline); ++r) {
        int missed = 0;
        for (int shot = 0; shot < 5; ++shot) missed += Uniform(c, 0.0, 1.0) < missChance ? 1 : 0;
        misses.push_back(missed);
    }
    // At a range an even rival takes 9 to 14 s (a player who shoots clean by hand takes about 13 s
    // and misses nothing; the rival misses about one target a range): a stronger one is quicker.
    const double pace = 1.0 - std::clamp(strength, -1.0, 1.0);  // < 1: quicker at the range
    const double shootingMin = kRangeSecondsMin * pace, shootingMax = kRangeSecondsMax * pace;
    ordered_json behaviour = {{"boostFrequencyMin", 4.0 * pace + 2.0}, {"boostFrequencyMax", 8.0 * pace + 4.0},
                              {"boostDurationMin", 1.0},               {"boostDurationMax", 2.5},
                              {"shootingTimeMin", shootingMin},        {"shootingTimeMax", shootingMax},
                              {"missedTargets", misses}};

    // A nation of the names table, and one of its names.
    auto nation = c.content.rivalNames.begin();
    std::advance(nation, c.RandomInt(0, static_cast<int>(c.content.rivalNames.size()) - 1));
    const auto& names = nation->second;
    const std::string& name = names[static_cast<std::size_t>(c.RandomInt(0, static_cast<int>(names.size()) - 1))];
    const int trophies = std::max(0, playerTrophies + static_cast<int>(std::lround(strength * 400)));
    ordered_json rival = {{"isUser", false},
                          {"opponentID", -(index + 1)},
                          {"trophies", trophies},
                          {"name", name},
                          {"nationality", nation->first},
                          {"avatar", c.RandomInt(1, 12)},
                          {"level", std::to_string(std::max(1, 1 + trophies / 400))},
                          {"TeamLogo", 0},
                          {"TeamName", ""},
                          {"attributes", attributes},
                          {"playerBehaviour", behaviour}};
    if (discipline == kIndividual) {
        // The computer skiers of an Individual race do not run: the record carries the result each
        // would ski, at the plain speed the race would give it (the player's own plus the
        // difference of their Speed), its time at the ranges, and the penalty of its misses.
        const double top = rules.maxAttributePower;
        const double own = rules.minPlayerPlainSpeed +
                            playerSpeed / top * (rules.maxPlayerPlainSpeed - rules.minPlayerPlainSpeed);
        const double speed = std::max(0.5, own + (attributes["Speed"].get<double>() - playerSpeed) /
                                                      static_cast<double>(rules.maxNpcPowerDifference));
        double seconds = rules.individualMeters / speed;
        int missed = 0;
        for (const auto& range : misses) missed += range.get<int>();
        for (int r = 0; r < RangesOf(discipline); ++r) seconds += Uniform(c, shootingMin, shootingMax);
        seconds += rules.individualPenaltySeconds * missed;
        rival["result"] = std::round(seconds * 10.0) / 10.0;
    }
    return rival;
}

ScriptReply MatchStart(ScriptContext& c) {
    const Player player = c.Session();
    c.RequiredInt("sport", 1, 1);
    const std::int64_t venue = c.RequiredInt("venue", 1, 200);
    const int discipline = static_cast<int>(c.RequiredInt("discipline", 1, 4));
    const ServerProfile profile = LoadProfile(c.tx, player.id);
    const int stage = static_cast<int>((venue + 1) / 2);
    if (stage > profile.max_stage || stage >= static_cast<int>(c.content.stages.size()))
        return ScriptReply::Refused("that venue is not open to this player");

    // One match at a time: one left running (a client that stopped mid-race) is given up.
    c.tx.Exec("UPDATE matches SET state = ? WHERE player_id = ? AND state = ?",
              {std::int64_t{kAbandoned}, player.id, std::int64_t{kRunning}});

    // The price is the server's own, from its copy of the highest stage; a match without `paid`
    // spends the free match that each finished match earns.
    std::string priceCode;
    std::int64_t price = 0;
    if (c.Field("paid")) {
        priceCode = HomescreenManager::MatchCostFor(profile.max_stage);
        price = std::stoll(priceCode.substr(1));
        if (!ChangeBalance(c.tx, player.id, priceCode[0] == 'd' ? "diamonds" : "coins", -price))
            return ScriptReply::Refused("not enough " + std::string(priceCode[0] == 'd' ? "diamonds" : "coins"));
    } else if (c.tx.Exec("UPDATE players SET free_matches = free_matches - 1 WHERE id = ? AND free_matches > 0",
                         {player.id}) != 1) {
        return ScriptReply::Refused("no free match left: this match has a price");
    }

    c.tx.Exec("INSERT INTO matches (player_id, discipline, venue, entries, price_code, price, state, started_at) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
              {player.id, std::int64_t{discipline}, venue,
               std::int64_t{c.content.rules.entries[static_cast<std::size_t>(discipline)]}, priceCode, price,
               std::int64_t{kRunning}, c.now});
    return ScriptReply::Json(MatchRecord(c, player.id, discipline, static_cast<int>(venue)).dump());
}

ScriptReply MatchCancel(ScriptContext& c) {
    const Player player = c.Session();
    const auto running = c.tx.Query("SELECT id, price_code, price FROM matches WHERE player_id = ? AND state = ?",
                                    {player.id, std::int64_t{kRunning}});
    if (running.empty()) return ScriptReply::Refused("no match to cancel");
    const Row& match = running[0];
    c.tx.Exec("UPDATE matches SET state = ? WHERE id = ?", {std::int64_t{kCancelled}, match.Int(0)});
    // The refund is what this match cost, whatever the request says it paid.
    const std::string code = match.Text(1);
    if (code.empty()) c.tx.Exec("UPDATE players SET free_matches = 1 WHERE id = ?", {player.id});
    else ChangeBalance(c.tx, player.id, code[0] == 'd' ? "diamonds" : "coins", match.Int(2));
    return ScriptReply::Text("");
}

ScriptReply MatchEnd(ScriptContext& c) {
    const Player player = c.Session();
    const auto running = c.tx.Query(
        "SELECT id, discipline, venue, entries, started_at FROM matches WHERE player_id = ? AND state = ?",
        {player.id, std::int64_t{kRunning}});
    if (running.empty()) return ScriptReply::Refused("no match is running");
    const Row& match = running[0];
    const int discipline = match.Int32(1);
    const int entries = match.Int32(3);
    const auto& rules = c.content.rules;
    const double result = c.OptionalNumber("result").value_or(0.0);
    const int place = static_cast<int>(c.RequiredInt("myPosition", 1, entries));
    c.RequiredInt("targetsMissed", 0, RangesOf(discipline) * 5);
    // A finished race takes time: a result quicker than the real time since the start, or beyond
    // the longest race, is not a race the server believes.
    if (!(result >= 0.0) || result > rules.longestRace) return ScriptReply::Refused("result out of range");
    c.tx.Exec("UPDATE matches SET state = ? WHERE id = ?", {std::int64_t{kEnded}, match.Int(0)});

    const ServerProfile profile = LoadProfile(c.tx, player.id);
    const auto at = static_cast<std::size_t>(place - 1);
    const int trophies = std::max(-profile.biathlon_trophies, rules.trophiesByPlace[at]);
    const int coins = rules.coinsByPlace[at];
    const int stars = rules.starsByPlace[at];
    const int newTrophies = profile.biathlon_trophies + trophies;
    const int newStage = c.content.StageForTrophies(newTrophies);
    c.tx.Exec("UPDATE players SET trophies = ?, max_trophies = MAX(max_trophies, ?), coins = coins + ?, stage = ?, "
              "max_stage = MAX(max_stage, ?), free_matches = 1 WHERE id = ?",
              {std::int64_t{newTrophies}, std::int64_t{newTrophies}, std::int64_t{coins}, std::int64_t{newStage},
               std::int64_t{newStage}, player.id});
    if (result > 0.0) {
        c.tx.Exec("INSERT INTO personal_bests (player_id, venue, discipline, seconds) VALUES (?, ?, ?, ?) "
                  "ON CONFLICT(player_id, venue, discipline) DO UPDATE SET seconds = MIN(seconds, excluded.seconds)",
                  {player.id, match.Int(2), std::int64_t{discipline}, result});
    }
    AddTaskProgress(c, player.id, discipline, place);
    // The race counts for the player's own team (the `teamID` sent is the client's copy), more
    // for a better place.
    c.Field("teamID");
    AddTeamContribution(c.tx, player.id, entries + 1 - place, c.now);
    const std::string gains = std::to_string(trophies) + ";" + std::to_string(coins) + ";" + std::to_string(stars);
    const BoxesGained boxes = AddStars(c, player.id, stars, std::min(newStage, profile.max_stage));
    if (boxes.info.empty()) return ScriptReply::Text(gains);
    // The box-star record leads, its closing brace left for the reader to add back.
    std::string record = engine::JsonFields::Write(boxes);
    record.pop_back();
    return ScriptReply::Text(record + ";" + gains);
}

}  // namespace

nlohmann::ordered_json MatchRecord(ScriptContext& c, std::int64_t player, int discipline, int venue,
                                   double rivalShift) {
    const ServerProfile profile = LoadProfile(c.tx, player);
    const int stage = (venue + 1) / 2;
    const auto& rules = c.content.rules;
    const int entries = rules.entries[static_cast<std::size_t>(discipline)];
    AllEquipmentData cards = LoadCards(c.tx, c.content, player);
    const Loadout loadout = LoadoutOf(cards, discipline);
    const int power = loadout.power;
    const std::array<int, 12>& mine = loadout.attributes;
    // The player's own attributes are the server's copy of the loadout: the client races with its
    // own, and a record raced on its own (the race runner) has the skier the rivals were drawn for.
    ordered_json myAttributes = ordered_json::object();
    for (std::size_t id = 1; id < mine.size(); ++id) myAttributes[kAttributeNames[id - 1]] = mine[id];
    myAttributes["AttributePower"] = power;
    ordered_json opponents = ordered_json::array();
    opponents.push_back({{"isUser", true},
                         {"opponentID", player},
                         {"trophies", profile.biathlon_trophies},
                         {"name", profile.user_name},
                         {"nationality", profile.nationality},
                         {"avatar", profile.avatar},
                         {"level", std::to_string(profile.level)},
                         {"attributes", myAttributes}});
    for (int i = 1; i < entries; ++i)
        opponents.push_back(Rival(c, i, discipline, mine, power, profile.biathlon_trophies, rivalShift));

    ordered_json record = {{"Sport", 1},
                           {"Discipline", discipline},
                           {"Weather", c.RandomInt(0, 3)},
                           {"handicap", rules.handicap},
                           {"maxAttributePower", rules.maxAttributePower},
                           {"maxNpcPowerDifference", rules.maxNpcPowerDifference},
                           {"minPlayerPlainSpeed", rules.minPlayerPlainSpeed},
                           {"maxPlayerPlainSpeed", rules.maxPlayerPlainSpeed},
                           {"minNPCPlainSpeed", rules.minNPCPlainSpeed},
                           {"maxNPCPlainSpeed", rules.maxNPCPlainSpeed},
                           {"minPlayerUphillSpeed", rules.minPlayerUphillSpeed},
                           {"maxPlayerUphillSpeed", rules.maxPlayerUphillSpeed},
                           {"minNPCUphillSpeed", rules.minNPCUphillSpeed},
                           {"maxNPCUphillSpeed", rules.maxNPCUphillSpeed},
                           {"minPlayerDownHillSpeed", rules.minPlayerDownHillSpeed},
                           {"maxPlayerDownHillSpeed", rules.maxPlayerDownHillSpeed},
                           {"minNPCDownHillSpeed", rules.minNPCDownHillSpeed},
                           {"maxNPCDownHillSpeed", rules.maxNPCDownHillSpeed},
                           {"trackInfo", {{"arenaID", stage}, {"venueID", venue % 2 != 0 ? 0 : 1}, {"discipline", discipline}}},
                           {"Opponents", opponents}};
    return record;
}

void AddMatchScripts(std::map<std::string, Script>& scripts) {
    scripts["PMduel.php"] = MatchStart;
    scripts["cancelMatch.php"] = MatchCancel;
    scripts["endPMduel.php"] = MatchEnd;
}

}  // namespace server
