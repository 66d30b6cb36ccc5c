#include "race/arenas_holder.h"

#include "engine/assets.h"
#include "engine/log.h"
#include "race/json_reader.h"

#include <nlohmann/json.hpp>

namespace race {

namespace {
std::shared_ptr<ArenasHolder>& Held() {
    static std::shared_ptr<ArenasHolder> held;
    return held;
}

void ReadArenaData(JsonReader& r, ArenaData& d) {
    r.Read("arenaName", d.arenaName);
    r.Read("id", d.id);
    r.Read("arenaIcon", d.arenaIcon);
}

void ReadVenue(JsonReader& r, Venue& v) {
    r.Read("venueName", v.venueName);
    r.Read("id", v.id);
    r.Read("arenaCountryFlag", v.arenaCountryFlag);
}

void ReadArena(JsonReader& r, Arena& a) {
    r.ReadObject("data", a.data, ReadArenaData);
    r.ReadList("venues", a.venues, ReadVenue);
}
}  // namespace

const Venue* Arena::GetVenue(int index) const {
    if (index < 0 || index >= static_cast<int>(venues.size())) return nullptr;
    return &venues[static_cast<size_t>(index)];
}

std::shared_ptr<ArenasHolder> ArenasHolder::FromJson(const nlohmann::json& json, std::string* error) {
    auto holder = std::make_shared<ArenasHolder>();
    JsonReader r(json, "ArenaHolder");
    r.ReadList("arenas", holder->arenas, ReadArena);
    if (!r.Ok()) {
        if (error) *error = r.Error();
        return nullptr;
    }
    return holder;
}

std::shared_ptr<ArenasHolder> ArenasHolder::instance() {
    auto& held = Held();
    if (held) return held;
    engine::AssetJson asset = engine::Assets::LoadSettings(std::string(tracksPath) + "ArenaHolder");
    if (!asset.Ok()) {
        engine::Log::Error("Tracks/ArenaHolder could not be loaded: " + asset.error);
        return nullptr;
    }
    std::string error;
    held = FromJson(asset.value, &error);
    if (!held) engine::Log::Error("Tracks/ArenaHolder could not be read: " + error);
    return held;
}

void ArenasHolder::SetInstance(std::shared_ptr<ArenasHolder> holder) { Held() = std::move(holder); }

const Arena* ArenasHolder::GetArena(int arenaId) const {
    for (const auto& a : arenas)
        if (a.data.id == arenaId) return &a;
    return nullptr;
}

}  // namespace race
