#pragma once

#include "engine/json_fields.h"

#include <string>

// One box of the catalogue: what a box of a stage and size contains and how long it takes to open.
struct BoxPreview {
    int ID = 0;
    int Stage = 0;
    int Size = 0;
    std::string Name;
    int Coins = 0;
    int Cards = 0;
    int Amateur = 0;
    int Professional = 0;
    int Champion = 0;
    int Legendary = 0;
    std::string TimeToOpen;
    int TimeToOpenSec = 0;

    FIVESHOT_FIELDS(BoxPreview, ID, Stage, Size, Name, Coins, Cards, Amateur, Professional, Champion, Legendary,
                    TimeToOpen, TimeToOpenSec)
};
