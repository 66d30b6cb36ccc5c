/*
 * Holds the parts of the JSON mapping that do not depend on a record's type. The header's
 * templates walk a record's fields and call in here to look up keys, turn numeric text into
 * numbers and word the errors. One ReadContext travels through a whole read: PassOver counts each
 * rejected value, and Finish, called once at the end, logs those beyond the limit. In the other
 * direction a finished tree can be stripped of named keys, then goes through Dump, which all text
 * output here shares.
 */
#include "engine/json_fields.h"

#include <charconv>
#include <cstdio>
#include <system_error>

#include "engine/log.h"

namespace engine {

namespace json_detail {

namespace {

// Shifts only A to Z, whatever the locale, so the bytes of a multi-byte UTF-8 character compare
// unchanged.
char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    }
    return true;
}

// Warnings per read; a reply with thousands of bad values must not flood the log.
constexpr int kPassOverLines = 5;

}  // namespace

bool IsBlank(std::string_view text) {
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v') return false;
    }
    return true;
}

// The result points into `object` and lives only as long as that tree. `object` must be a JSON
// object, since it.key() throws on anything else.
const nlohmann::json* FindKey(const nlohmann::json& object, std::string_view name, KeyMatch match) {
    const auto exact = object.find(name);
    if (exact != object.end()) return &*exact;
    if (match == KeyMatch::Exact) return nullptr;
    // Keys are stored sorted by byte, so among several case variants the first in that order wins:
    // "TEAMID" comes before "TeamId" when looking for "teamid".
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (EqualIgnoringCase(it.key(), name)) return &*it;
    }
    return nullptr;
}

// Gives only the kind of value, never its content, because the text ends up in errors and log
// lines.
std::string Describe(const nlohmann::json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "a boolean";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::array: return "a list";
    case nlohmann::json::value_t::object: return "an object";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float: return "a number";
    default: return "an unsupported value";
    }
}

// Builds the path from the root down by recursion; the root adds nothing. The nodes "items", index
// 2 and "key" give "items", "items[2]", then "items[2].key". In a top-level list the path starts
// with the bracket: "[2].key".
std::string JsonPath::ToString() const {
    if (IsRoot()) return std::string();
    std::string head = parent->ToString();
    if (isIndex) return head + "[" + std::to_string(index) + "]";
    return head.empty() ? std::string(name) : head + "." + std::string(name);
}

std::string MismatchError(const JsonPath& where, const char* expected, const nlohmann::json& value) {
    const std::string path = where.ToString();
    const std::string subject = where.IsRoot() ? std::string("the top level") : "field '" + path + "'";
    return subject + ": expected " + expected + ", got " + Describe(value);
}

std::string RangeError(const JsonPath& where, const nlohmann::json& value) {
    const std::string path = where.ToString();
    const std::string subject = where.IsRoot() ? std::string("the top level") : "field '" + path + "'";
    // Only numbers reach here; their text is no secret and helps to find the fault.
    return subject + ": the number " + Dump(nlohmann::ordered_json(value), -1) + " is out of range";
}

nlohmann::json NumberFromText(std::string_view text) {
    const auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    // Only what a JSON number could hold: from_chars alone would also take "inf", "nan" and hex digits.
    if (text.empty() || text.size() > 64) return nullptr;
    for (char c : text) {
        const bool allowed = (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
        if (!allowed) return nullptr;
    }
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    std::int64_t integer = 0;
    // The narrowest reading comes first, and each must use up the whole text. "2.5" stops at the
    // dot here and falls through to the double below.
    if (const auto read = std::from_chars(begin, end, integer); read.ec == std::errc() && read.ptr == end) {
        return integer;
    }
    std::uint64_t unsignedInteger = 0;
    // Takes what is too big for a signed integer but fits in 64 bits, such as
    // "9223372036854775808".
    if (const auto read = std::from_chars(begin, end, unsignedInteger); read.ec == std::errc() && read.ptr == end) {
        return unsignedInteger;
    }
    double number = 0.0;
    // Reads fractions, exponents and integers past 64 bits. A text like "1e400" overflows and
    // yields null.
    if (const auto read = std::from_chars(begin, end, number);
        read.ec == std::errc() && read.ptr == end && std::isfinite(number)) {
        return number;
    }
    return nullptr;
}

void ReadContext::PassOver(const std::string& reason) {
    ++passedOver;
    // Kept apart from the log so the caller gets the first reason in its result.
    if (passedOver == 1) firstPassedOver = reason;
    if (passedOver <= kPassOverLines) Log::Warning("JSON " + reason + "; the value is passed over");
}

void ReadContext::Finish() const {
    // With 8 values passed over, PassOver logged 5 and this line reports 3.
    if (passedOver > kPassOverLines) {
        Log::Warning("JSON: " + std::to_string(passedOver - kPassOverLines) +
                     " more values of the wrong type passed over");
    }
}

// Goes through text because widening alone shows the float's rounding: 0.1f would become
// 0.10000000149011612, while its shortest text "0.1" reads back as the double 0.1.
double ShortestDouble(float value) {
    // Infinity and NaN pass straight through; the JSON writer prints them as null.
    if (!std::isfinite(value)) return static_cast<double>(value);
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof(buffer), value);
    if (written.ec != std::errc()) return static_cast<double>(value);
    double result = 0.0;
    const auto read = std::from_chars(buffer, written.ptr, result);
    if (read.ec != std::errc()) return static_cast<double>(value);
    return result;
}

void LeaveOut(nlohmann::ordered_json& value, const std::vector<std::string>& keys) {
    if (value.is_object()) {
        // Erasing comes first so that removed subtrees are not walked. Names match by exact case,
        // and an absent key is no error.
        for (const std::string& key : keys) value.erase(key);
        for (auto& member : value) LeaveOut(member, keys);
    } else if (value.is_array()) {
        for (auto& element : value) LeaveOut(element, keys);
    }
}

std::string Dump(const nlohmann::ordered_json& value, int indent) {
    // Replacing broken UTF-8 keeps the writer from throwing on a string the server sent us.
    return value.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace json_detail

std::string JsonFields::DumpIndented(nlohmann::ordered_json value, const std::vector<std::string>& leaveOut,
                                     int indent) {
    json_detail::LeaveOut(value, leaveOut);
    // A negative indent would switch the writer to compact form, so it becomes 0, which still
    // breaks lines.
    return json_detail::Dump(value, indent < 0 ? 0 : indent);
}

std::string JsonFields::DumpForLog(const nlohmann::ordered_json& value) {
    std::string text = json_detail::Dump(value, -1);
    if (text.size() <= kLogDumpChars) return text;
    const std::size_t total = text.size();
    // Sizes here are in bytes. If a three-byte character starts at 4095, byte 4096 is a
    // continuation byte and the cut moves back to 4095.
    std::size_t cut = kLogDumpChars;
    // Never split a UTF-8 sequence: step back over continuation bytes.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.resize(cut);
    return text + "... (" + std::to_string(total) + " characters in all)";
}

}  // namespace engine
