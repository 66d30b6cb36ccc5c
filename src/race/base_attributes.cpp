#include "race/base_attributes.h"

namespace race {

namespace {
int BaseAttributes::* const kById[] = {
    &BaseAttributes::Speed,        &BaseAttributes::Strenght,      &BaseAttributes::Aerodynamics,
    &BaseAttributes::Stamina,      &BaseAttributes::maxBoostSpeed, &BaseAttributes::BoostStartingCapacity,
    &BaseAttributes::BoostPickUp,  &BaseAttributes::ShootingStand, &BaseAttributes::ShootingProne,
    &BaseAttributes::HearthRateSlowdown, &BaseAttributes::HoldBreath,
};
}  // namespace

int BaseAttributes::ById(int attributeId) const {
    if (attributeId < 1 || attributeId > 11) return 0;
    return this->*kById[attributeId - 1];
}

void BaseAttributes::SetById(int attributeId, int value) {
    if (attributeId < 1 || attributeId > 11) return;
    this->*kById[attributeId - 1] = value;
}

}  // namespace race
