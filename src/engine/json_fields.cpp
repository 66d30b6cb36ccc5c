#include "engine/json_fields.h"

#include <charconv>
#include <cstdio>
#include <system_error>

namespace engine {

namespace json_detail {

namespace {

char FoldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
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

bool IsBlank(std::string_view text) {
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v') return false;
    }
    return true;
}

const nlohmann::json* FindKey(const nlohmann::json& object, std::string_view name, KeyMatch match) {
    const auto exact = object.find(name);
    if (exact != object.end()) return &*exact;
    if (match == KeyMatch::Exact) return nullptr;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (EqualIgnoringCase(it.key(), name)) return &*it;
    }
    return nullptr;
}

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


double ShortestDouble(float value) {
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

JsonParse JsonFields::Parse(std::string_view text) {
    JsonParse result;
    if (json_detail::IsBlank(text)) {
        result.blank = true;
        return result;
    }
    try {
        result.value = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        result.error = json_detail::WithoutQuotedInput(e.what());
    }
    return result;
}

std::string JsonFields::DumpIndented(nlohmann::ordered_json value, const std::vector<std::string>& leaveOut,
                                     int indent) {
    json_detail::LeaveOut(value, leaveOut);
    return json_detail::Dump(value, indent < 0 ? 0 : indent);
}

}  // namespace engine
