/*
 * Reads, writes and names a participant's attributes by a number from 1 to 11 instead of by
 * member. Two parallel tables, one of member pointers and one of names, share the same order, and
 * an id is always its table index plus one.
 */
#include "race/base_attributes.h"

namespace race {

namespace {
// Must stay in step with kNames and with the limit of 11 in the methods below. AttributePower has
// no entry, so no id reaches it.
int BaseAttributes::*const kById[] = {
    &BaseAttributes::Speed,         &BaseAttributes::Strenght,
    &BaseAttributes::Aerodynamics,  &BaseAttributes::Stamina,
    &BaseAttributes::maxBoostSpeed, &BaseAttributes::BoostStartingCapacity,
    &BaseAttributes::BoostPickUp,   &BaseAttributes::ShootingStand,
    &BaseAttributes::ShootingProne, &BaseAttributes::HearthRateSlowdown,
    &BaseAttributes::HoldBreath,
};
const char* const kNames[] = {"Speed",         "Strenght",
                              "Aerodynamics",  "Stamina",
                              "maxBoostSpeed", "BoostStartingCapacity",
                              "BoostPickUp",   "ShootingStand",
                              "ShootingProne", "HearthRateSlowdown",
                              "HoldBreath"};
}  // namespace

const char* BaseAttributes::NameById(int attributeId) {
    if (attributeId < 1 || attributeId > 11) return "";
    return kNames[attributeId - 1];
}

// Id 3 reads index 2, Aerodynamics. The check comes first because an id of 0 would index before
// the table.
int BaseAttributes::ById(int attributeId) const {
    if (attributeId < 1 || attributeId > 11) return 0;
    return this->*kById[attributeId - 1];
}

void BaseAttributes::SetById(int attributeId, int value) {
    if (attributeId < 1 || attributeId > 11) return;
    this->*kById[attributeId - 1] = value;
}

}  // namespace race
