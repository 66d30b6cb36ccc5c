#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "cards/all_equipment_data.h"
#include "profile/server_profile.h"
#include "store.h"

namespace server {

struct Content;

// The profile reply of a player, from the store.
ServerProfile LoadProfile(Transaction& tx, std::int64_t playerId);

// The whole catalogue with this player's levels, counts and loadouts.
AllEquipmentData LoadCards(Transaction& tx, const Content& content, std::int64_t playerId);

// The player's loadout in a discipline as the client works it out: its attributes by attribute id
// (1..11; entry 0 unused), summed for its own skier, and its loadout power.
struct Loadout {
    std::array<int, 12> attributes{};
    int power = 0;
};
Loadout LoadoutOf(AllEquipmentData& cards, int discipline);

// Seeds the computer-run players (one for each rival name of the content) that fill the rankings;
// a player already seeded, or a name a person took first, is left as it is, so every start may
// call it.
void SeedComputerPlayers(Transaction& tx, const Content& content, std::int64_t now);

// A moment as the client reads the server's dates: "YYYY-MM-DD HH:MM:SS" in UTC.
std::string UtcText(std::int64_t unix);

// Changes a balance by `delta`; false, with nothing changed, when it would fall below zero.
bool ChangeBalance(Transaction& tx, std::int64_t playerId, const std::string& column, std::int64_t delta);

}  // namespace server
