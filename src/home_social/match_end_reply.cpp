/*
 * Splits a match-end reply into an optional box record and three gain texts, which stay text until
 * GainAmount turns them into numbers.
 */
#include "home_social/match_end_reply.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "boxes_shop/reward_code.h"
#include "engine/json_fields.h"

namespace {

// Empty pieces are kept, so "5;;2" gives "5", "" and "2", and a text without ";" comes back as a
// single field.
std::vector<std::string> Fields(const std::string& text) {
    std::vector<std::string> fields;
    size_t from = 0;
    while (true) {
        const size_t at = text.find(';', from);
        fields.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return fields;
        from = at + 1;
    }
}

std::optional<BoxesGained> ReadBoxes(const std::string& text) {
    auto read = engine::JsonFields::Read<BoxesGained>(text);
    if (read.Failed() || !read.value) return std::nullopt;
    return *read.value;
}

}  // namespace

std::optional<MatchEndReply> MatchEndReply::Read(const std::string& text) {
    if (text.empty()) return std::nullopt;
    const std::vector<std::string> fields = Fields(text);
    const bool withBoxes = text.front() == '{';
    const size_t first = withBoxes ? 1 : 0;
    if (fields.size() < first + 3) return std::nullopt;
    MatchEndReply reply;
    if (withBoxes) {
        reply.boxes = ReadBoxes(fields[0] + "}");
        if (!reply.boxes) reply.boxes = ReadBoxes(fields[0]);
        // A record that fails both readings only sets this flag; the three gains after it are
        // still returned.
        reply.boxRecordDamaged = !reply.boxes;
    }
    reply.trophies = fields[first];
    reply.coins = fields[first + 1];
    reply.stars = fields[first + 2];
    return reply;
}

// Line ends and spaces are cut from the end only, so "12\r\n" is read as "12".
int GainAmount(const std::string& text) {
    std::string trimmed = text;
    while (!trimmed.empty() && (trimmed.back() == '\r' || trimmed.back() == '\n' || trimmed.back() == ' '))
        trimmed.pop_back();
    return ReadCodeNumber(trimmed).value_or(0);
}

std::string GeneralNumber(float value) {
    if (!std::isfinite(value)) return "0";
    char buffer[32];
    // Large values switch to an exponent: 12345678 becomes "1.234568e+07", well within the buffer.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    return std::string(buffer, r.ptr);
}
