#pragma once

#include "engine/json_fields.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

namespace race {

struct ArenaData {
    std::string arenaName;
    int id = 0;
    std::string arenaIcon;
    FIVESHOT_FIELDS(ArenaData, arenaName, id, arenaIcon)
};

struct Venue {
    std::string venueName;
    int id = 0;
    std::string arenaCountryFlag;
    FIVESHOT_FIELDS(Venue, venueName, id, arenaCountryFlag)
};

struct Arena {
    ArenaData data;
    std::vector<Venue> venues;  // by venue index: 0 is the arena's first venue

    // The venue at `index`, or none when the index is not in the list.
    const Venue* GetVenue(int index) const;
    FIVESHOT_FIELDS(Arena, data, venues)
};

// The arena catalogue, settings asset "Tracks/ArenaHolder".
class ArenasHolder {
public:
    static constexpr const char* tracksPath = "Tracks/";
    std::vector<Arena> arenas;

    static std::shared_ptr<ArenasHolder> instance();
    static void SetInstance(std::shared_ptr<ArenasHolder> holder);
    static std::shared_ptr<ArenasHolder> FromJson(const nlohmann::json& json, std::string* error = nullptr);

    // The first arena whose id is `arenaId`, or none.
    const Arena* GetArena(int arenaId) const;
};

}  // namespace race
