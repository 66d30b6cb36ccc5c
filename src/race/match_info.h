#pragma once

#include "engine/json_fields.h"
#include "race/discipline_type.h"
#include "race/opponent_info.h"
#include "race/track_data.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

struct TournamentData;

namespace race {

// The record of the race about to run (or just run). One process-wide instance, replaced whole
// by whatever starts a race; the race writes results back into its entries.
struct MatchInfo {
    static std::shared_ptr<MatchInfo> instance;

    int Sport = 1;
    int bilboard = 1;  // a fresh record draws 1..7
    DisciplineType Discipline = DisciplineType::Pursuit;
    // The loaded track asset to place; set by the starter, never part of the JSON.
    std::shared_ptr<const nlohmann::json> trackToSpawn;
    TrackData trackInfo;
    int Weather = 0;
    int Wind = 0;
    float handicap = 0;
    int maxNpcPowerDifference = 0;
    int maxAttributePower = 0;
    float minPlayerPlainSpeed = 0;
    float maxPlayerPlainSpeed = 0;
    float minNPCPlainSpeed = 0;
    float maxNPCPlainSpeed = 0;
    float minPlayerUphillSpeed = 0;
    float maxPlayerUphillSpeed = 0;
    float minNPCUphillSpeed = 0;
    float maxNPCUphillSpeed = 0;
    float minPlayerDownHillSpeed = 0;
    float maxPlayerDownHillSpeed = 0;
    float minNPCDownHillSpeed = 0;
    float maxNPCDownHillSpeed = 0;
    std::string trophies_gained = "0";
    std::string coins_gained = "0";
    std::string stars_gained = "0";
    int maxAttributeDifference = 0;
    // Shared so that the race's participants hold the very entries of the record.
    std::vector<std::shared_ptr<OpponentInfo>> Opponents;
    bool isTutorial = false;
    bool isTournament = false;
    bool isChampionship = false;
    int minTournamentPosition = 0;
    bool milestoneCompleted = false;
    // The tournament being raced (tournament races only); never part of the JSON.
    std::shared_ptr<TournamentData> activeTournament;

    // A fresh record: defaults, with a billboard tile drawn from 1..7.
    static std::shared_ptr<MatchInfo> Create();

    // Reads the server's JSON form. Empty (or blank) text gives no record and no error; text that
    // is not a JSON object gives no record and an error text. A value of the wrong kind is passed
    // over (logged): its field keeps the default and the rest of the record is read.
    static std::shared_ptr<MatchInfo> FromJson(const std::string& text, std::string* error = nullptr);

    // "Assets/Tracks/<arena>_<venue>_<discipline name>.json", the discipline name taken from the
    // discipline settings found for `Discipline`.
    std::string TrackAssetKey() const;
    static std::string TrackAssetKey(int arenaID, int venueID, DisciplineType discipline);

    // What the match flow does for the local entry before a race: attributes 1..11 become the
    // loadout attributes of the discipline and AttributePower the loadout power. Nothing changes
    // while no loadout is known.
    void ApplyLocalLoadout(const class RaceServices& services);

    // The weather effect to show among `effectCount`: an index past the end, or below zero,
    // shows effect 0.
    int WeatherEffectIndex(int effectCount) const { return Weather >= 0 && Weather < effectCount ? Weather : 0; }

    // The first entry with isUser, or none.
    std::shared_ptr<OpponentInfo> LocalEntry() const;

    // The JSON keys of the record. `Opponents` is read beside them: its entries are shared.
    FIVESHOT_FIELDS(MatchInfo, Sport, bilboard, Discipline, trackInfo, Weather, Wind, handicap, maxNpcPowerDifference,
                    maxAttributePower, minPlayerPlainSpeed, maxPlayerPlainSpeed, minNPCPlainSpeed, maxNPCPlainSpeed,
                    minPlayerUphillSpeed, maxPlayerUphillSpeed, minNPCUphillSpeed, maxNPCUphillSpeed,
                    minPlayerDownHillSpeed, maxPlayerDownHillSpeed, minNPCDownHillSpeed, maxNPCDownHillSpeed,
                    trophies_gained, coins_gained, stars_gained, maxAttributeDifference, isTutorial, isTournament,
                    isChampionship, minTournamentPosition, milestoneCompleted)
};

}  // namespace race
