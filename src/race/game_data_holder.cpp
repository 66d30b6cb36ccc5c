/*
 * Serves the race catalogue from one process-wide pointer. The first request reads the settings
 * asset, parses it and stores the result; later requests return the stored one until another is
 * set. Lookups by discipline or index return pointers into the catalogue's own lists, so a caller
 * must keep the holder alive, and its lists unchanged, while it uses them.
 */
#include "race/game_data_holder.h"

#include "engine/assets.h"
#include "engine/log.h"
#include "engine/random.h"
#include "race/race_services.h"

#include <nlohmann/json.hpp>

namespace race {

namespace {

// Numbers beyond a field's range saturate, so that the record's own checks see (and report) them.
constexpr engine::OutOfRange kRange = engine::OutOfRange::Saturate;
// Built on the first call, so it does not depend on the start-up order of other static objects;
// the reference lets loading and SetInstance change the same pointer.
std::shared_ptr<GameDataHolder>& Held() {
    static std::shared_ptr<GameDataHolder> held;
    return held;
}

}  // namespace

std::shared_ptr<GameDataHolder> GameDataHolder::FromJson(const nlohmann::json& json, std::string* error) {
    auto holder = std::make_shared<GameDataHolder>();
    // A catalogue that is no object reads as an empty one.
    if (!json.is_object()) return holder;
    engine::JsonStatus read = engine::JsonFields::OverwriteFromJson(*holder, json, engine::KeyMatch::Exact, kRange);
    if (read.Failed()) {
        if (error) *error = "GameData: " + read.error;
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
    // A failed parse leaves this null, so the next call reads the asset and logs again.
    held = FromJson(asset.value, &error);
    if (!held) engine::Log::Error("GameData could not be read: " + error);
    return held;
}

// Null makes the next instance() load the asset again; earlier callers keep the old holder through
// their own pointers.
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
    // With four templates this draws 0, 1 or 2; template 3 is returned only when asked for by its
    // index.
    if (index == -1) {
        const int count = static_cast<int>(startingSequences.size());
        // All but the last template: Range's upper end is excluded.
        index = count == 1 ? 0 : engine::Random::Range(0, count - 1);
    }
    if (index < 0 || index >= static_cast<int>(startingSequences.size())) return nullptr;
    return &startingSequences[static_cast<size_t>(index)];
}

}  // namespace race
