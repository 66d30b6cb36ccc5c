#include "engine/json_parse.h"

namespace engine {

namespace {

bool IsBlank(std::string_view text) {
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v') return false;
    }
    return true;
}

// The parser quotes the last token it read ("; last read: '...'"). That token is a piece of the input,
// which can be a reply carrying tokens or ids, and error texts end up in logs, so it is cut off.
std::string WithoutQuotedInput(std::string message) {
    const std::size_t quoted = message.find("; last read:");
    if (quoted != std::string::npos) message.erase(quoted);
    return message;
}

}  // namespace

bool NestsDeeperThan(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return true;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Unbalanced closers are the parser's to report.
            --depth;
        }
    }
    return false;
}

JsonParse ParseJson(std::string_view text) {
    JsonParse result;
    if (IsBlank(text)) {
        result.blank = true;
        return result;
    }
    // Checked before parsing, so that no deep tree is ever built (nor copied, walked or freed).
    if (NestsDeeperThan(text, kJsonMaxDepth)) {
        result.error = "JSON parse error: the text nests deeper than " + std::to_string(kJsonMaxDepth) + " levels";
        return result;
    }
    try {
        result.value = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        result.value = nullptr;
        result.error = WithoutQuotedInput(e.what());
    }
    return result;
}

}  // namespace engine
