/*
 * Builds the race record from the server's JSON and answers questions about it. FromJson starts
 * from a fresh record, lays the JSON's fields over it and then adds the participants in a second
 * pass. The entries are shared pointers, so what ApplyLocalLoadout writes is seen by everyone who
 * holds the same entry.
 */
#include "race/match_info.h"

#include "engine/json_parse.h"
#include "engine/random.h"
#include "race/game_data_holder.h"
#include "race/race_services.h"

#include <nlohmann/json.hpp>

namespace race {

// Null until a record is assigned, so readers have to check it.
std::shared_ptr<MatchInfo> MatchInfo::instance;

namespace {

// Numbers beyond a field's range saturate, so that the record's own checks see (and report) them.
constexpr engine::OutOfRange kRange = engine::OutOfRange::Saturate;
// The participants as the server lists them; shared once read.
struct OpponentList {
    std::vector<OpponentInfo> Opponents;
    FIVESHOT_FIELDS(OpponentList, Opponents)
};
}  // namespace

std::shared_ptr<MatchInfo> MatchInfo::Create() {
    auto info = std::make_shared<MatchInfo>();
    // The upper bound is exclusive: 8 is never drawn.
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
    // The billboard drawn for a fresh record stays when the record leaves the tile out or sends null.
    const int drawnBilboard = info->bilboard;
    engine::JsonFields::OverwriteFromJson(*info, doc, engine::KeyMatch::Exact, kRange);
    if (const auto it = doc.find("bilboard"); it != doc.end() && it->is_null()) info->bilboard = drawnBilboard;
    // The same document is read again for the participants, because the record's own field list
    // leaves them out. If this pass gives no value, the record is still returned, with no
    // opponents.
    engine::JsonResult<OpponentList> list =
        engine::JsonFields::FromJson<OpponentList>(doc, engine::KeyMatch::Exact, kRange);
    if (list.HasValue()) {
        for (auto& o : list.value->Opponents) info->Opponents.push_back(std::make_shared<OpponentInfo>(std::move(o)));
    }
    return info;
}

std::string MatchInfo::TrackAssetKey(int arenaID, int venueID, DisciplineType discipline) {
    // Arena 2 and venue 5 give "Assets/Tracks/2_5_", followed by the discipline's name and
    // ".json".
    return "Assets/Tracks/" + std::to_string(arenaID) + "_" + std::to_string(venueID) + "_" +
           DisciplineName(discipline) + ".json";
}

std::string MatchInfo::TrackAssetKey() const {
    // The record's own discipline is the fallback when there is no holder or it has no data for
    // it.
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
    // Both checks come before the first write, so the entry is either left as it was or given the
    // attributes and the power together.
    if (!local || !services.HasLoadout()) return;
    for (int id = 1; id <= 11; ++id) local->attributes.SetById(id, services.GetLoadoutAttribute(Discipline, id));
    local->attributes.AttributePower = services.GetLoadoutPower(Sport, Discipline);
}

}  // namespace race
