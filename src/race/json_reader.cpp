/*
 * Copies typed values out of one JSON object, tolerating missing keys and recording wrong kinds.
 * Each Read looks its key up with Find, passes int and float values through ToInt or ToFloat, and
 * calls Fail on a mismatch, leaving the field as it was. Ok and Error give the outcome afterwards.
 */
#include "race/json_reader.h"

namespace race {

// Only a reference to the object is kept, so the JSON must outlive the reader.
JsonReader::JsonReader(const nlohmann::json& object, std::string where)
    : object_(object), where_(std::move(where)) {}

const nlohmann::json* JsonReader::Find(const char* key) const {
    // A value that is not an object has no keys to search: every key reads as absent and no error
    // is set.
    if (!object_.is_object()) return nullptr;
    auto it = object_.find(key);
    if (it == object_.end() || it->is_null()) return nullptr;
    return &*it;
}

// Gives the place for messages: key "b" under "a" becomes "a.b", at the root just "b".
std::string JsonReader::Path(const char* key) const {
    return where_.empty() ? std::string(key) : where_ + "." + key;
}

void JsonReader::Fail(const char* key, const char* wanted) {
    // The first failure is kept; later ones do not overwrite it.
    if (error_.empty()) error_ = "field \"" + Path(key) + "\" is not " + wanted;
}

int JsonReader::ToInt(double value) {
    if (std::isnan(value)) return 0;
    // Clamped before the cast, as converting an out-of-range double to int is undefined: 3e9 gives
    // 2147483647, while -2.9 is cut to -2.
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

float JsonReader::ToFloat(double value) {
    constexpr double top = static_cast<double>(std::numeric_limits<float>::max());
    // NaN fails both comparisons and is passed on as NaN.
    if (value > top) return std::numeric_limits<float>::infinity();
    if (value < -top) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

void JsonReader::Read(const char* key, bool& field) {
    const nlohmann::json* v = Find(key);
    if (!v) return;
    if (v->is_boolean()) field = v->get<bool>();
    else if (v->is_number()) field = v->get<double>() != 0.0;
    else Fail(key, "a boolean");
}

void JsonReader::Read(const char* key, int& field) {
    const nlohmann::json* v = Find(key);
    if (!v) return;
    if (v->is_number_integer()) {
        const auto wide = v->get<long long>();
        field = ToInt(static_cast<double>(wide));
    } else if (v->is_number()) {
        field = ToInt(v->get<double>());
    } else {
        Fail(key, "a number");
    }
}

void JsonReader::Read(const char* key, float& field) {
    const nlohmann::json* v = Find(key);
    if (!v) return;
    if (v->is_number()) field = ToFloat(v->get<double>());
    else Fail(key, "a number");
}

void JsonReader::Read(const char* key, std::string& field) {
    const nlohmann::json* v = Find(key);
    if (!v) return;
    if (v->is_string()) field = v->get<std::string>();
    else Fail(key, "a string");
}

void JsonReader::Read(const char* key, std::vector<int>& field) {
    const nlohmann::json* v = Find(key);
    if (!v) return;
    if (!v->is_array()) return Fail(key, "an array of numbers");
    // Filled aside and moved in at the end, so one bad item, null included, leaves the field's old
    // list whole.
    std::vector<int> out;
    for (const auto& item : *v) {
        if (!item.is_number()) return Fail(key, "an array of numbers");
        out.push_back(ToInt(item.get<double>()));
    }
    field = std::move(out);
}

void JsonReader::Read(const char* key, std::vector<float>& field) {
    const nlohmann::json* v = Find(key);
    if (!v) return;
    if (!v->is_array()) return Fail(key, "an array of numbers");
    std::vector<float> out;
    for (const auto& item : *v) {
        if (!item.is_number()) return Fail(key, "an array of numbers");
        out.push_back(ToFloat(item.get<double>()));
    }
    field = std::move(out);
}

}  // namespace race
