#pragma once

// The one place where text from outside (server replies, data files, stored settings, match records,
// tracks, localisation files) becomes a JSON tree.
//
// Text nested deeper than kJsonMaxDepth levels is refused before the parser sees it, with an error like
// any other text that is not JSON. Every tree in the client therefore has a bounded depth, so code that
// walks, copies or writes a tree recursively (nlohmann's own copy and dump, redaction for the log) can
// never run out of stack on a hostile reply.
//
// Error texts never quote the input: a reply may carry tokens or ids, and errors end up in logs.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Objects and arrays inside each other; the top-level value is level 1. Ample for every record.
inline constexpr int kJsonMaxDepth = 64;

// The outcome of parsing text into a JSON tree. On failure (and for blank text) `value` is null.
struct JsonParse {
    nlohmann::json value;
    bool blank = false;
    std::string error;

    bool Failed() const { return !error.empty(); }
    // A tree was read (not blank, not failed).
    bool Ok() const { return !blank && error.empty(); }
};

// Parses text into a tree. Blank text (empty or white space) is not an error: the result says `blank`.
JsonParse ParseJson(std::string_view text);

// True when the text opens more than `maxDepth` objects or arrays inside each other (strings skipped).
bool NestsDeeperThan(std::string_view text, int maxDepth);

}  // namespace engine
