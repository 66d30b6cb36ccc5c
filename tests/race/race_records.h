/*
 * Builds the JSON match records that the race tests write to disk or load directly. MatchRecord
 * sets the match fields, adds the local entry first and the computer entries behind it, and lets
 * AddSpeedRanges fill in the speeds. Nothing is drawn at random, so equal arguments give equal
 * records. Tests edit the returned object and count on the local entry being Opponents[0].
 */
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace race_test {

// Speed ranges, in m/s, that keep every skier moving.
inline void AddSpeedRanges(nlohmann::json& record) {
    const nlohmann::json ranges = {
        {"minPlayerPlainSpeed", 3.5},    {"maxPlayerPlainSpeed", 4.2},  {"minNPCPlainSpeed", 3.0},
        {"maxNPCPlainSpeed", 4.5},       {"minPlayerUphillSpeed", 2.5}, {"maxPlayerUphillSpeed", 3.2},
        {"minNPCUphillSpeed", 2.0},      {"maxNPCUphillSpeed", 3.5},    {"minPlayerDownHillSpeed", 4.5},
        {"maxPlayerDownHillSpeed", 5.2}, {"minNPCDownHillSpeed", 4.0},  {"maxNPCDownHillSpeed", 5.5},
    };
    // Replaces keys of the same name and leaves the rest of the record alone.
    record.update(ranges);
}

// A match record in the server's JSON form: one local entry and `computers` computer entries
// with the given plan, speed ranges that keep every skier moving and unit time scales.
inline nlohmann::json MatchRecord(int discipline, int computers, int arena = 1, int venue = 0) {
    // The discipline stands both at the top and in trackInfo, and the two must agree. Together
    // with arena and venue it names the track: 1, 0 and 2 lead to the file 1_0_Sprint.
    nlohmann::json record = {
        {"Sport", 1},
        {"bilboard", 3},
        {"Discipline", discipline},
        {"trackInfo", {{"arenaID", arena}, {"venueID", venue}, {"discipline", discipline}}},
        {"Weather", 0},
        {"Wind", 0},
        {"handicap", 20.0},
        {"maxNpcPowerDifference", 1000},
        {"maxAttributePower", 12000},
        {"trophies_gained", "0"},
        {"coins_gained", "0"},
        {"stars_gained", "0"},
        {"isTutorial", false},
        {"isTournament", false},
        {"isChampionship", false},
        {"minTournamentPosition", 0},
    };
    // Tests change single attributes under these exact keys, so a respelled key here would leave
    // their edits beside the value instead of replacing it.
    nlohmann::json attrs = {{"Speed", 6000},         {"Strenght", 6000},
                            {"Aerodynamics", 6000},  {"Stamina", 6000},
                            {"maxBoostSpeed", 6000}, {"BoostStartingCapacity", 6000},
                            {"BoostPickUp", 6000},   {"ShootingStand", 6000},
                            {"ShootingProne", 6000}, {"HearthRateSlowdown", 6000},
                            {"HoldBreath", 6000},    {"AttributePower", 55000}};
    nlohmann::json opponents = nlohmann::json::array();
    opponents.push_back({{"isUser", true},
                         {"opponentID", 100},
                         {"name", "Local"},
                         {"nationality", 3},
                         {"attributes", attrs},
                         {"PersonalBest", 0}});
    for (int i = 0; i < computers; ++i) {
        nlohmann::json a = attrs;
        // Speeds rise by 500 per entry: 5000, 5500, 6000, so the third computer skier equals the
        // local one.
        a["Speed"] = 5000 + 500 * i;
        // The ids start at 200 and stay clear of the local 100. The results 900, 901 and so on
        // tell entries apart where a race keeps the sent value. The plan has one miss count per
        // range; a Sprint with two ranges uses just the first two.
        opponents.push_back({{"isUser", false},
                             {"opponentID", 200 + i},
                             {"name", "Rival " + std::to_string(i)},
                             {"nationality", 10 + i},
                             {"attributes", a},
                             {"result", 900.0 + i},
                             {"playerBehaviour",
                              {{"boostFrequencyMin", 5},
                               {"boostFrequencyMax", 10},
                               {"boostDurationMin", 1},
                               {"boostDurationMax", 2},
                               {"shootingTimeMin", 20},
                               {"shootingTimeMax", 30},
                               {"missedTargets", {1, 0, 2, 1}}}},
                             {"fakeSplitTimeData",
                              {{"time", {100.0, 200.0, 300.0, 400.0, 500.0}}, {"missedTargets", {0, 1, 0, 1, 0}}}}});
    }
    record["Opponents"] = opponents;
    AddSpeedRanges(record);
    return record;
}

}  // namespace race_test
