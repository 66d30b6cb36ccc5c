#pragma once

#include <optional>
#include <string>

#include "boxes_shop/boxes_gained.h"

// The reply of endPMduel.php, split at every ";": "{box stars};trophies;coins;stars" or
// "trophies;coins;stars". The box-star record is the first field with a "}" added (a record that
// arrives closed already is taken as it is).
struct MatchEndReply {
    std::optional<BoxesGained> boxes;  // the reply began with "{" and its record read
    bool boxRecordDamaged = false;     // it began with "{" but the record did not read
    std::string trophies, coins, stars;

    // None for an empty reply or one with fewer fields than the gains need.
    static std::optional<MatchEndReply> Read(const std::string& text);
};

// A gain as the post-match screen counts it: the text as an integer, 0 when it is none.
int GainAmount(const std::string& text);

// A result for the server: the general number format with up to seven significant digits and a
// decimal point, whatever the machine's locale.
std::string GeneralNumber(float value);
