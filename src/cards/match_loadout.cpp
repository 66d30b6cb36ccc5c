/*
 * Fills in a match record's entries before a race: loadout attributes for the local user and
 * nation colours for each non-null entry. PrepareMatchEntries walks the opponents and hands
 * LoadoutAttributes the grids held by the player singleton, which are only read here.
 */
#include "cards/match_loadout.h"

#include <string>

#include "cards/equipment_colors.h"
#include "engine/log.h"
#include "profile/player_manager.h"
#include "race/match_info.h"

race::BaseAttributes MatchLoadout::LoadoutAttributes(const LoadoutGrids::AttributeGrid& totals,
                                                     const LoadoutGrids::PowerGrid& powers, int sport, int discipline) {
    race::BaseAttributes attributes;
    // Both indexes are checked before either grid is read, because the casts below would turn -1
    // into a huge index; a rejected pair returns the default-constructed attributes.
    if (!LoadoutGrids::ValidDiscipline(discipline) || sport < 0 || sport >= LoadoutGrids::SportRows) {
        engine::Log::Error("No loadout for sport " + std::to_string(sport) + " and discipline " +
                           std::to_string(discipline));
        return attributes;
    }
    const auto& row = totals[static_cast<std::size_t>(discipline)];
    // The id is also the column, so id 3 takes row[3] and column 0 is never read.
    for (int id = 1; id <= 11; ++id) {
        attributes.SetById(id, row[static_cast<std::size_t>(id)]);
    }
    attributes.AttributePower = powers[static_cast<std::size_t>(sport)][static_cast<std::size_t>(discipline)];
    return attributes;
}

void MatchLoadout::PrepareMatchEntries(race::MatchInfo& match, int sport, int discipline) {
    const PlayerManager* player = PlayerManager::Instance();
    EquipmentColors* colors = EquipmentColors::instance.Get();
    for (const auto& entry : match.Opponents) {
        if (!entry) {
            continue;
        }
        if (entry->isUser && player != nullptr) {
            entry->attributes =
                LoadoutAttributes(player->CurrentSportAttributes, player->LoadoutPowers, sport, discipline);
        }
        entry->colors = colors != nullptr ? colors->GetEquipmentColors(entry->nationality) : EquipmentColor{};
    }
}
