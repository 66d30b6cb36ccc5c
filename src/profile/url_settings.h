#pragma once

#include <optional>
#include <string>

// The settings asset "URLSettings": the game server's base address (`GameURL`) and its test
// address (`TestURL`) for the tournament and news clients. Neither decides where a request
// goes (every request is sent to the player's RequestAddress plus a script name).
class URLSettings {
public:
    std::string GameURL;
    std::string TestURL;

    // The loaded asset; on first use (or after a failed one) it is loaded by name. When that
    // fails an error line is written and there is none.
    static const URLSettings* Instance();
    // Forgets the loaded asset (tests, after pointing the data root elsewhere).
    static void ResetForTests();

private:
    static std::optional<URLSettings>& instance();
};
