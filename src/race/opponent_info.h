#pragma once

#include "cards/equipment_color.h"
#include "race/base_attributes.h"
#include "race/fake_split_time_data.h"
#include "race/player_behaviour.h"

#include <string>

namespace race {

// One participant of a race as the server describes it; the race writes result, missedTargets
// and position back into it.
struct OpponentInfo {
    bool isUser = false;
    int opponentID = 0;
    int trophies = 0;
    std::string name;
    int specialName = 0;
    int nationality = 0;
    int avatar = 0;
    std::string level;
    int TeamLogo = 0;
    std::string TeamName;
    BaseAttributes attributes;
    float result = 0;
    int missedTargets = 0;
    int position = 0;
    // Outfit colours of the participant's nation, filled by the client; never part of the JSON.
    EquipmentColor colors;
    float PersonalBest = 0;
    PlayerBehaviour playerBehaviour;
    FakeSplitTimeData fakeSplitTimeData;

    // A personal best of 0.001 or less means the participant has none.
    bool HasPersonalBest() const { return PersonalBest > 0.001f; }

    FIVESHOT_FIELDS(OpponentInfo, isUser, opponentID, trophies, name, specialName, nationality, avatar, level, TeamLogo,
                    TeamName, attributes, result, missedTargets, position, PersonalBest, playerBehaviour,
                    fakeSplitTimeData)
};

}  // namespace race
