#pragma once

#include "cards/loadout_discipline.h"

// The compact discipline tab: the same button and status, without a power label.
class LoadoutDisciplineSmall : public LoadoutDiscipline {
protected:
    bool large() const override { return false; }
};
