#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

// The command line: fiveshot [--headless] [--server URL | --local] [--data DIR] [--home DIR]
//                            [--seconds N] [--fast] [--trace] [--screenshot FILE] [--version]
//                            [--window WIDTHxHEIGHT] [--script FILE [--script-timeout S]]
struct Options {
    bool headless = false;
    bool fast = false;
    bool trace = false;
    bool version = false;
    bool help = false;
    std::string server;  // empty: the settings asset's base address
    // Play against the local game server, started in this process on a free loopback port.
    bool local = false;
    std::string dataDir;
    std::string homeDir;
    double seconds = 0.0;         // 0: run until the game quits
    std::string script;           // a file of UI commands to carry out (empty: none)
    double scriptTimeout = 30.0;  // real seconds each script command may wait
    // The window's last picture is written here as PNG when the run ends (window mode only).
    std::string screenshot;
    // The window's size in pixels; a headless run lays its screens out for the same size.
    int windowWidth = 1280;
    int windowHeight = 720;
    // Options that belong to a game mode (for example the race runner), passed on as given.
    std::vector<std::string> extra;
};

struct ParseResult {
    std::optional<Options> options;
    std::string error;
};

ParseResult ParseOptions(const std::vector<std::string>& args);
// Reads "WIDTHxHEIGHT" (each side 200 to 8192 pixels); false, leaving both alone, otherwise.
bool ParseWindowSize(const std::string& text, int& width, int& height);
std::string UsageText();

}  // namespace app
