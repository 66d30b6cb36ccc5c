#pragma once

#include <optional>
#include <string>

// The reply of what.php: the country's name, ";" and the country's index in decimal. The player
// object keeps the whole text as `countryName`; the tutorial shows the name and takes the index.
struct LocationReply {
    std::string country;             // the text before the first ";" (all of it when there is none)
    bool hasIndex = false;           // a second part follows the first ";"
    std::optional<int> nationality;  // that part read as an integer, when it begins with one

    static LocationReply Read(const std::string& text);
};
