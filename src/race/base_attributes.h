#pragma once

#include "engine/json_fields.h"

namespace race {

// The twelve integer attributes of a participant: card attribute ids 1 to 11, then the loadout power.
struct BaseAttributes {
    int Speed = 0;
    int Strenght = 0;
    int Aerodynamics = 0;
    int Stamina = 0;
    int maxBoostSpeed = 0;
    int BoostStartingCapacity = 0;
    int BoostPickUp = 0;
    int ShootingStand = 0;
    int ShootingProne = 0;
    int HearthRateSlowdown = 0;
    int HoldBreath = 0;
    int AttributePower = 0;

    // Attribute id 1..11 in the order above; 0 for any other id.
    int ById(int attributeId) const;
    void SetById(int attributeId, int value);
    // The field name (the JSON key) of attribute id 1..11; empty for any other id.
    static const char* NameById(int attributeId);

    FIVESHOT_FIELDS(BaseAttributes, Speed, Strenght, Aerodynamics, Stamina, maxBoostSpeed, BoostStartingCapacity,
                    BoostPickUp, ShootingStand, ShootingProne, HearthRateSlowdown, HoldBreath, AttributePower)
};

}  // namespace race
