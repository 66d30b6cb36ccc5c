#pragma once

#include <optional>
#include <string>

#include "engine/json_fields.h"

// The settings asset "TournamentSettings". `ResultTokenWord` is the fixed word that the
// game server also holds and mixes into the race-end result token; it must equal the
// server's, and it is never logged.
class TournamentSettings {
public:
    std::string ResultTokenWord;
    FIVESHOT_FIELDS(TournamentSettings, ResultTokenWord)

    // The loaded asset, or none (with an error line) when it is missing or holds no word.
    static const TournamentSettings* Instance();
    static void ResetForTests();

private:
    static std::optional<TournamentSettings>& instance();
};
