#pragma once

#include "cards/loadout_grids.h"
#include "race/base_attributes.h"

namespace race {
struct MatchInfo;
}

// The loadout side of a match: what the match flow writes into the match record before a
// race, from the player object's loadout grids (`CurrentSportAttributes`, `LoadoutPowers`) and the nation colour table.
class MatchLoadout {
public:
    // Attribute ids 1..11 from the discipline's row of the loadout totals (set bonus
    // included) and the loadout power of that sport and discipline. A sport or discipline
    // outside the grids reads the blank row, with one log line.
    static race::BaseAttributes LoadoutAttributes(const LoadoutGrids::AttributeGrid& totals,
                                                  const LoadoutGrids::PowerGrid& powers, int sport, int discipline);

    // The preparation of the entries: the local entry (isUser) takes the attributes and
    // power of the discipline's loadout, and every entry, the local one included, takes
    // the colours of its nation (the default set for a nation the table lacks). Without a
    // player object the attributes stay as the server sent them.
    static void PrepareMatchEntries(race::MatchInfo& match, int sport, int discipline);
};
