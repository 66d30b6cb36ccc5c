/*
 * Turns the command-line arguments into either an Options value or an error message. ParseOptions
 * walks the arguments once from left to right, stops at the first bad one, and checks combinations
 * of options only after the walk. A repeated flag replaces its earlier value, except for the race
 * options, which are collected in order. Nothing is printed and no file is opened here: paths are
 * passed on as plain text.
 */
#include "app/options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace app {

namespace {

// Sizes from a small phone on its side to a large desktop screen.
constexpr int kMinWindowSide = 200;
// These bounds also appear in the --window error message, which is built from the constants.
constexpr int kMaxWindowSide = 8192;

// One side of WIDTHxHEIGHT: decimal digits only, within the bounds.
bool ParseSide(const std::string& text, int& out) {
    // Five characters hold at most 99999, so the sum below cannot overflow an int whatever the
    // digits are.
    if (text.empty() || text.size() > 5) return false;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    // The range is checked on the value, not on the digit count, so leading zeros pass: "00200" is
    // read as 200.
    if (value < kMinWindowSide || value > kMaxWindowSide) return false;
    out = value;
    return true;
}

}  // namespace

bool ParseWindowSize(const std::string& text, int& width, int& height) {
    // Splits at the first x only. In "1280x720x2" the second side becomes "720x2", which ParseSide
    // refuses because of the letter.
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    // Both sides are parsed into locals first, so a good width with a bad height changes neither
    // output.
    if (!ParseSide(text.substr(0, x), w) || !ParseSide(text.substr(x + 1), h)) return false;
    width = w;
    height = h;
    return true;
}

// The text is written by hand: the defaults it quotes (1280x720, 30 seconds) repeat the initial
// values in Options, so a change there has to be made here as well.
std::string UsageText() {
    return "usage: fiveshot [--headless] [--server URL | --local] [--data DIR] [--home DIR] [--seconds N] [--fast]\n"
           "                [--trace] [--screenshot FILE] [--version] [--window WIDTHxHEIGHT]\n"
           "                [--script FILE [--script-timeout S]]\n"
           "       fiveshot [--headless] [--fast] [--window WIDTHxHEIGHT] --race FILE [--seed N] [--input POLICY]\n"
           "                [--seconds N]\n"
           "  --headless    run without a window (without it, a window opens where a display exists)\n"
           "  --server URL  base address of the game server (ends in \"/\")\n"
           "  --local       play against the local game server (its database in the home folder)\n"
           "  --data DIR    folder of the shipped read-only data\n"
           "  --home DIR    folder for stored settings and device files\n"
           "  --seconds N   quit after N seconds of game time\n"
           "  --fast        run frames back to back, each 1/60 s of game time\n"
           "  --trace       print \"scene: NAME\" and \"request: NAME\" lines\n"
           "  --screenshot FILE  write the window's last picture as PNG when the run ends\n"
           "  --version     print the app's version\n"
           "  --window WIDTHxHEIGHT\n"
           "                the window's size in pixels (default 1280x720); headless, the screen's size\n"
           "  --script FILE carry out the UI commands of FILE (wait scene, tap, wait text, race, sleep, dump, quit)\n"
           "  --script-timeout S\n"
           "                real seconds a script command may wait (default 30); exit status 3 when one runs out\n"
           "  --race FILE   run one race from the match record in FILE and print the results as JSON\n"
           "  --seed N      the race's random seed (default 0)\n"
           "  --input P     how the local skier is driven: idle, boost, clean, best or miss:K\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
    Options o;
    // Takes the next argument as the flag's value and moves the caller's index past it, so the
    // loop does not read it as a flag. The value is taken whatever it looks like: "--data --fast"
    // sets the folder to "--fast". It fails only when the flag is the last argument.
    auto needValue = [&](size_t& i, const std::string& flag, std::string& out) -> bool {
        if (i + 1 >= args.size()) return false;
        out = args[++i];
        (void)flag;
        return true;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string value;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fast") {
            o.fast = true;
        } else if (a == "--trace") {
            o.trace = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--local") {
            o.local = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after a help flag, so a bad argument later on the line still gives
            // an error instead of options.
            o.help = true;
        } else if (a == "--script") {
            if (!needValue(i, a, value)) return {std::nullopt, a + " needs a value"};
            o.script = value;
        } else if (a == "--script-timeout") {
            if (!needValue(i, a, value)) return {std::nullopt, a + " needs a value"};
            char* end = nullptr;
            // strtod sets errno on a number out of range but does not clear it on success, so an
            // old value would look like a failure.
            errno = 0;
            const double s = std::strtod(value.c_str(), &end);
            // Refuses text with no number (`end` has not moved), trailing characters as in "5s",
            // overflow as in "1e999", and "inf" or "nan", which strtod itself accepts. Zero is
            // refused too.
            if (errno != 0 || end == value.c_str() || *end != '\0' || !std::isfinite(s) || s <= 0)
                return {std::nullopt, "--script-timeout needs a number of seconds above 0, not \"" + value + "\""};
            o.scriptTimeout = s;
        } else if (a == "--window") {
            if (!needValue(i, a, value)) return {std::nullopt, a + " needs a size, WIDTHxHEIGHT"};
            if (!ParseWindowSize(value, o.windowWidth, o.windowHeight))
                return {std::nullopt, "--window needs a size WIDTHxHEIGHT, each side " + std::to_string(kMinWindowSide) +
                                          " to " + std::to_string(kMaxWindowSide) + " pixels, not \"" + value + "\""};
        } else if (a == "--screenshot") {
            // An empty name is refused because an empty `screenshot` means that none was asked
            // for.
            if (!needValue(i, a, value) || value.empty()) return {std::nullopt, a + " needs a file name"};
            o.screenshot = value;
        } else if (a == "--server" || a == "--data" || a == "--home" || a == "--seconds") {
            if (!needValue(i, a, value)) return {std::nullopt, a + " needs a value"};
            if (a == "--server") {
                if (value.rfind("http://", 0) != 0 && value.rfind("https://", 0) != 0)
                    return {std::nullopt, "--server needs an http:// or https:// address"};
                // The prefix check has ruled out an empty value, which back() requires.
                if (value.back() != '/') value += '/';
                o.server = value;
            } else if (a == "--data") {
                o.dataDir = value;
            } else if (a == "--home") {
                o.homeDir = value;
            } else {
                char* end = nullptr;
                errno = 0;
                const double s = std::strtod(value.c_str(), &end);
                // Unlike the script timeout, zero is accepted: it stands for no time limit.
                if (errno != 0 || end == value.c_str() || *end != '\0' || !std::isfinite(s) || s < 0)
                    return {std::nullopt, "--seconds needs a number of seconds, not \"" + value + "\""};
                o.seconds = s;
            }
        } else if (a == "--race" || a == "--seed" || a == "--input") {
            // Options of the race runner travel on with their values.
            if (!needValue(i, a, value)) return {std::nullopt, a + " needs a value"};
            // Flag and value go in as neighbours, so `extra` has an even length and can be read in
            // pairs. The values are not checked here.
            o.extra.push_back(a);
            o.extra.push_back(value);
        } else {
            return {std::nullopt, "unknown option \"" + a + "\""};
        }
    }
    // Checked after the loop, so the result does not depend on the order in which the two flags
    // were given.
    if (o.headless && !o.screenshot.empty())
        return {std::nullopt, "--screenshot needs the window: leave out --headless"};
    if (o.local && !o.server.empty()) return {std::nullopt, "--local and --server name two servers: give one"};
    return {o, {}};
}

}  // namespace app
