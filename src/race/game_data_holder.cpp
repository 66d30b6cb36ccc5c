#include "race/game_data_holder.h"

#include "engine/assets.h"
#include "engine/log.h"
#include "engine/random.h"
#include "race/json_reader.h"
#include "race/race_services.h"

#include <nlohmann/json.hpp>

namespace race {

namespace {
std::shared_ptr<GameDataHolder>& Held() {
    static std::shared_ptr<GameDataHolder> held;
    return held;
}

void ReadOpacity(JsonReader& r, OpacityData& o) {
    r.Read("maxDistance", o.maxDistance);
    r.Read("minDistance", o.minDistance);
    r.Read("minAlpha", o.minAlpha);
    r.Read("maxAlpha", o.maxAlpha);
}

void ReadDiscipline(JsonReader& r, DisciplineData& d) {
    r.Read("disciplineName", d.disciplineName);
    int type = static_cast<int>(d.disciplineType);
    r.Read("disciplineType", type);
    d.disciplineType = static_cast<DisciplineType>(type);
    r.Read("playersCount", d.playersCount);
    r.Read("splitTimesToShow", d.splitTimesToShow);
    int penalty = static_cast<int>(d.penaltyType);
    r.Read("penaltyType", penalty);
    d.penaltyType = static_cast<PenaltyType>(penalty);
    r.Read("maxPositionWinAnimation", d.maxPositionWinAnimation);
    r.Read("trackLneght", d.trackLneght);
    r.ReadObject("opacityData", d.opacityData, ReadOpacity);
    r.Read("simultaneousStart", d.simultaneousStart);
    r.Read("distanceModifier", d.distanceModifier);
    r.Read("shootingDistanceModifier", d.shootingDistanceModifier);
    r.Read("timePenaltyValue", d.timePenaltyValue);
    r.Read("remainingDistanceFactor", d.remainingDistanceFactor);
}

void ReadSequence(JsonReader& r, StartingSequenceData& s) {
    r.Read("value1", s.value1);
    r.Read("value2", s.value2);
    r.Read("rollBackTime", s.rollBackTime);
    r.Read("betweenSequencesTime", s.betweenSequencesTime);
    r.Read("firstNumber", s.firstNumber);
}
}  // namespace

std::shared_ptr<GameDataHolder> GameDataHolder::FromJson(const nlohmann::json& json, std::string* error) {
    auto holder = std::make_shared<GameDataHolder>();
    JsonReader r(json, "GameData");
    r.ReadList("disciplineData", holder->disciplineData, ReadDiscipline);
    r.ReadList("startingSequences", holder->startingSequences, ReadSequence);
    r.Read("standTargetIcon", holder->standTargetIcon);
    r.Read("proneTargetIcon", holder->proneTargetIcon);
    r.Read("standingStageTexture", holder->standingStageTexture);
    r.Read("proneStageTexture", holder->proneStageTexture);
    if (!r.Ok()) {
        if (error) *error = r.Error();
        return nullptr;
    }
    return holder;
}

std::shared_ptr<GameDataHolder> GameDataHolder::instance() {
    auto& held = Held();
    if (held) return held;
    engine::AssetJson asset = engine::Assets::LoadSettings("GameData");
    if (!asset.Ok()) {
        engine::Log::Error("GameData could not be loaded: " + asset.error);
        return nullptr;
    }
    std::string error;
    held = FromJson(asset.value, &error);
    if (!held) engine::Log::Error("GameData could not be read: " + error);
    return held;
}

void GameDataHolder::SetInstance(std::shared_ptr<GameDataHolder> holder) { Held() = std::move(holder); }

const DisciplineData* GameDataHolder::GetDisciplineData(DisciplineType type) const {
    for (const auto& d : disciplineData)
        if (d.disciplineType == type) return &d;
    engine::Log::Error("Discipline type not found. Returning Individual!!");
    RaceServices::Current().LogEngineError("Discipline type not found. " + DisciplineName(type));
    for (const auto& d : disciplineData)
        if (d.disciplineType == DisciplineType::Individual) return &d;
    return nullptr;
}

const StartingSequenceData* GameDataHolder::GetSequence(int index) const {
    if (startingSequences.empty()) return nullptr;
    if (index == -1) {
        const int count = static_cast<int>(startingSequences.size());
        // All but the last template: Range's upper end is excluded.
        index = count == 1 ? 0 : engine::Random::Range(0, count - 1);
    }
    if (index < 0 || index >= static_cast<int>(startingSequences.size())) return nullptr;
    return &startingSequences[static_cast<size_t>(index)];
}

}  // namespace race
