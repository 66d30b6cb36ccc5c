#include "race/match_info.h"

#include "engine/json_parse.h"
#include "engine/random.h"
#include "race/game_data_holder.h"
#include "race/json_reader.h"
#include "race/race_services.h"

#include <nlohmann/json.hpp>

namespace race {

std::shared_ptr<MatchInfo> MatchInfo::instance;

namespace {

void ReadAttributes(JsonReader& r, BaseAttributes& a) {
    r.Read("Speed", a.Speed);
    r.Read("Strenght", a.Strenght);
    r.Read("Aerodynamics", a.Aerodynamics);
    r.Read("Stamina", a.Stamina);
    r.Read("maxBoostSpeed", a.maxBoostSpeed);
    r.Read("BoostStartingCapacity", a.BoostStartingCapacity);
    r.Read("BoostPickUp", a.BoostPickUp);
    r.Read("ShootingStand", a.ShootingStand);
    r.Read("ShootingProne", a.ShootingProne);
    r.Read("HearthRateSlowdown", a.HearthRateSlowdown);
    r.Read("HoldBreath", a.HoldBreath);
    r.Read("AttributePower", a.AttributePower);
}

void ReadBehaviour(JsonReader& r, PlayerBehaviour& b) {
    r.Read("boostFrequencyMin", b.boostFrequencyMin);
    r.Read("boostFrequencyMax", b.boostFrequencyMax);
    r.Read("boostDurationMin", b.boostDurationMin);
    r.Read("boostDurationMax", b.boostDurationMax);
    r.Read("shootingTimeMin", b.shootingTimeMin);
    r.Read("shootingTimeMax", b.shootingTimeMax);
    r.Read("missedTargets", b.missedTargets);
}

void ReadFakeSplits(JsonReader& r, FakeSplitTimeData& f) {
    r.Read("time", f.time);
    r.Read("missedTargets", f.missedTargets);
}

void ReadOpponent(JsonReader& r, OpponentInfo& o) {
    r.Read("isUser", o.isUser);
    r.Read("opponentID", o.opponentID);
    r.Read("trophies", o.trophies);
    r.Read("name", o.name);
    r.Read("specialName", o.specialName);
    r.Read("nationality", o.nationality);
    r.Read("avatar", o.avatar);
    r.Read("level", o.level);
    r.Read("TeamLogo", o.TeamLogo);
    r.Read("TeamName", o.TeamName);
    r.ReadObject("attributes", o.attributes, ReadAttributes);
    r.Read("result", o.result);
    r.Read("missedTargets", o.missedTargets);
    r.Read("position", o.position);
    r.Read("PersonalBest", o.PersonalBest);
    r.ReadObject("playerBehaviour", o.playerBehaviour, ReadBehaviour);
    r.ReadObject("fakeSplitTimeData", o.fakeSplitTimeData, ReadFakeSplits);
}

void ReadDiscipline(JsonReader& r, const char* key, DisciplineType& field) {
    int value = static_cast<int>(field);
    r.Read(key, value);
    field = static_cast<DisciplineType>(value);
}

void ReadTrackData(JsonReader& r, TrackData& t) {
    r.Read("arenaID", t.arenaID);
    r.Read("venueID", t.venueID);
    ReadDiscipline(r, "discipline", t.discipline);
}

}  // namespace

std::shared_ptr<MatchInfo> MatchInfo::Create() {
    auto info = std::make_shared<MatchInfo>();
    info->bilboard = engine::Random::Range(1, 8);
    return info;
}

std::shared_ptr<MatchInfo> MatchInfo::FromJson(const std::string& text, std::string* error) {
    if (error) error->clear();
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return nullptr;
    engine::JsonParse parsed = engine::ParseJson(text);
    nlohmann::json doc = std::move(parsed.value);
    if (parsed.Failed()) {
        if (error) *error = "match record is not JSON";
        return nullptr;
    }
    if (!doc.is_object()) {
        if (error) *error = "match record is not a JSON object";
        return nullptr;
    }
    auto info = Create();
    JsonReader r(doc);
    r.Read("Sport", info->Sport);
    r.Read("bilboard", info->bilboard);
    ReadDiscipline(r, "Discipline", info->Discipline);
    r.ReadObject("trackInfo", info->trackInfo, ReadTrackData);
    r.Read("Weather", info->Weather);
    r.Read("Wind", info->Wind);
    r.Read("handicap", info->handicap);
    r.Read("maxNpcPowerDifference", info->maxNpcPowerDifference);
    r.Read("maxAttributePower", info->maxAttributePower);
    r.Read("minPlayerPlainSpeed", info->minPlayerPlainSpeed);
    r.Read("maxPlayerPlainSpeed", info->maxPlayerPlainSpeed);
    r.Read("minNPCPlainSpeed", info->minNPCPlainSpeed);
    r.Read("maxNPCPlainSpeed", info->maxNPCPlainSpeed);
    r.Read("minPlayerUphillSpeed", info->minPlayerUphillSpeed);
    r.Read("maxPlayerUphillSpeed", info->maxPlayerUphillSpeed);
    r.Read("minNPCUphillSpeed", info->minNPCUphillSpeed);
    r.Read("maxNPCUphillSpeed", info->maxNPCUphillSpeed);
    r.Read("minPlayerDownHillSpeed", info->minPlayerDownHillSpeed);
    r.Read("maxPlayerDownHillSpeed", info->maxPlayerDownHillSpeed);
    r.Read("minNPCDownHillSpeed", info->minNPCDownHillSpeed);
    r.Read("maxNPCDownHillSpeed", info->maxNPCDownHillSpeed);
    r.Read("trophies_gained", info->trophies_gained);
    r.Read("coins_gained", info->coins_gained);
    r.Read("stars_gained", info->stars_gained);
    r.Read("maxAttributeDifference", info->maxAttributeDifference);
    std::vector<OpponentInfo> opponents;
    bool hasOpponents = r.Find("Opponents") != nullptr;
    r.ReadList("Opponents", opponents, ReadOpponent);
    if (hasOpponents) {
        info->Opponents.clear();
        for (auto& o : opponents) info->Opponents.push_back(std::make_shared<OpponentInfo>(std::move(o)));
    }
    r.Read("isTutorial", info->isTutorial);
    r.Read("isTournament", info->isTournament);
    r.Read("isChampionship", info->isChampionship);
    r.Read("minTournamentPosition", info->minTournamentPosition);
    r.Read("milestoneCompleted", info->milestoneCompleted);
    if (!r.Ok()) {
        if (error) *error = "match record: " + r.Error();
        return nullptr;
    }
    return info;
}

std::string MatchInfo::TrackAssetKey(int arenaID, int venueID, DisciplineType discipline) {
    return "Assets/Tracks/" + std::to_string(arenaID) + "_" + std::to_string(venueID) + "_" +
           DisciplineName(discipline) + ".json";
}

std::string MatchInfo::TrackAssetKey() const {
    DisciplineType type = Discipline;
    if (auto holder = GameDataHolder::instance()) {
        if (const DisciplineData* data = holder->GetDisciplineData(Discipline)) type = data->disciplineType;
    }
    return TrackAssetKey(trackInfo.arenaID, trackInfo.venueID, type);
}

std::shared_ptr<OpponentInfo> MatchInfo::LocalEntry() const {
    for (const auto& o : Opponents)
        if (o && o->isUser) return o;
    return nullptr;
}

}  // namespace race

namespace race {

void MatchInfo::ApplyLocalLoadout(const RaceServices& services) {
    std::shared_ptr<OpponentInfo> local = LocalEntry();
    if (!local || !services.HasLoadout()) return;
    for (int id = 1; id <= 11; ++id) local->attributes.SetById(id, services.GetLoadoutAttribute(Discipline, id));
    local->attributes.AttributePower = services.GetLoadoutPower(Sport, Discipline);
}

}  // namespace race
