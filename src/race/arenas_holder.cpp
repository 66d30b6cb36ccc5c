/*
 * Loads the arena catalogue once and shares it through a single held pointer. The first instance()
 * reads and parses the asset unless SetInstance has already supplied a holder. A failed load
 * leaves the pointer null, so callers must check the result, and the next call tries again.
 */
#include "race/arenas_holder.h"

#include "engine/assets.h"
#include "engine/log.h"

#include <nlohmann/json.hpp>

namespace race {

namespace {

// Numbers beyond a field's range saturate, so that the record's own checks see (and report) them.
constexpr engine::OutOfRange kRange = engine::OutOfRange::Saturate;
std::shared_ptr<ArenasHolder>& Held() {
    static std::shared_ptr<ArenasHolder> held;
    return held;
}

}  // namespace

const Venue* Arena::GetVenue(int index) const {
    // The negative test comes before the cast to size_t, which would turn -1 into a huge index.
    if (index < 0 || index >= static_cast<int>(venues.size())) return nullptr;
    return &venues[static_cast<size_t>(index)];
}

// Null means the arenas could not be read, and only then is `error` written, if given. The empty
// holder for a non-object is not null, so instance() keeps it.
std::shared_ptr<ArenasHolder> ArenasHolder::FromJson(const nlohmann::json& json, std::string* error) {
    auto holder = std::make_shared<ArenasHolder>();
    // Only the arena list is read; a catalogue that is no object has no arenas.
    if (!json.is_object()) return holder;
    struct Catalogue {
        std::vector<Arena> arenas;
        FIVESHOT_FIELDS(Catalogue, arenas)
    };
    engine::JsonResult<Catalogue> read = engine::JsonFields::FromJson<Catalogue>(json, engine::KeyMatch::Exact, kRange);
    if (read.Failed() || !read.HasValue()) {
        if (error) *error = "ArenaHolder: " + read.error;
        return nullptr;
    }
    holder->arenas = std::move(read.value->arenas);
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

// Passing null makes the next instance() load the asset again.
void ArenasHolder::SetInstance(std::shared_ptr<ArenasHolder> holder) { Held() = std::move(holder); }

// The pointer refers into `arenas`, so it holds only while this holder lives and the list is
// unchanged.
const Arena* ArenasHolder::GetArena(int arenaId) const {
    for (const auto& a : arenas)
        if (a.data.id == arenaId) return &a;
    return nullptr;
}

}  // namespace race
