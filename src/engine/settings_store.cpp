/*
 * Keeps typed settings in one in-memory map and mirrors them to a JSON object with one section per
 * type. OpenAt fills the map from disk, the getters read only the map, and edits to it pass
 * through Changed, which calls Save once a file path is set. Because Save writes from the map
 * alone, entries that loading skipped disappear from the file at the next change.
 */
#include "engine/settings_store.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "engine/json_fields.h"
#include "engine/log.h"

namespace engine {

namespace {

// These names are part of the stored format: OpenAt matches them and Save writes them, so renaming
// one makes values already on disk load as skipped entries.
constexpr const char* kIntSection = "int";
constexpr const char* kFloatSection = "float";
constexpr const char* kStringSection = "string";

}  // namespace

SettingsStore& Settings() {
    static SettingsStore store;
    return store;
}

void SettingsStore::Open(const std::filesystem::path& homeDir) { Settings().OpenAt(homeDir); }

void SettingsStore::OpenAt(const std::filesystem::path& homeDir) {
    // Values set before opening are dropped, not merged with the file's.
    values_.clear();
    // Set before reading, so the store counts as open even when the file is missing or damaged,
    // and the next change writes there.
    file_ = homeDir / kFileName;

    const FileText file = ReadFileBounded(file_, kMaxFileBytes);
    if (file.missing) return;
    if (!file.Ok()) {
        Log::Warning("Stored settings in " + file_.string() + " could not be read (" + file.error +
                     "); using defaults");
        return;
    }
    const std::string& text = file.text;
    const JsonParse parsed = JsonFields::Parse(text);
    if (parsed.Failed() || parsed.blank || !parsed.value.is_object()) {
        const std::string reason = parsed.Failed() ? parsed.error : "not a settings object";
        Log::Warning("Stored settings in " + file_.string() + " are damaged (" + reason + "); using defaults");
        return;
    }

    bool skipped = false;
    const nlohmann::json& root = parsed.value;
    for (const auto& [sectionName, section] : root.items()) {
        if (!section.is_object()) {
            skipped = true;
            continue;
        }
        for (const auto& [key, value] : section.items()) {
            // An integer outside the range of int is skipped, not wrapped: 3000000000 passes the
            // integer test but exceeds 2147483647. A number written as 3.0 fails the integer test
            // itself.
            if (sectionName == kIntSection && value.is_number_integer() &&
                value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                value.get<std::int64_t>() <= std::numeric_limits<int>::max()) {
                values_[key] = static_cast<int>(value.get<std::int64_t>());
            } else if (sectionName == kFloatSection && value.is_number() &&
                       std::fabs(value.get<double>()) <= std::numeric_limits<float>::max()) {
                // The range test comes first because narrowing a double beyond float's range is
                // undefined: 1e39 is skipped. A whole number such as 2 is accepted here and loads
                // as 2.0.
                values_[key] = static_cast<float>(value.get<double>());
            } else if (sectionName == kStringSection && value.is_string()) {
                values_[key] = value.get<std::string>();
            } else {
                skipped = true;
            }
        }
    }
    if (skipped) {
        Log::Warning("Stored settings in " + file_.string() + " hold entries that cannot be read; they are ignored");
    }
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* value = std::get_if<int>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

float SettingsStore::GetFloat(const std::string& key, float defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // Types are not converted: a key holding the int 3 gives the default here, although HasKey is
    // true for it.
    const float* value = std::get_if<float>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

void SettingsStore::SetInt(const std::string& key, int value) {
    values_[key] = value;
    Changed();
}

void SettingsStore::SetFloat(const std::string& key, float value) {
    values_[key] = value;
    Changed();
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
    Changed();
}

bool SettingsStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void SettingsStore::DeleteKey(const std::string& key) {
    // Removing an absent key changes nothing, so the file is not rewritten.
    if (values_.erase(key) != 0) Changed();
}

void SettingsStore::DeleteAll() {
    values_.clear();
    Changed();
}

void SettingsStore::Changed() {
    if (!IsOpen()) {
        if (!warnedInMemory_) {
            warnedInMemory_ = true;
            Log::Warning("Stored settings have no home folder; changes are kept in memory only");
        }
        return;
    }
    Save();
}

bool SettingsStore::Save() {
    if (!IsOpen()) return true;
    // Starting as objects matters for empty sections: a default json value is null, which OpenAt
    // would count as an unreadable entry.
    nlohmann::json ints = nlohmann::json::object();
    nlohmann::json floats = nlohmann::json::object();
    nlohmann::json strings = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value)) {
            ints[key] = *i;
        } else if (const float* f = std::get_if<float>(&value)) {
            // Written as the exact double of the float, so the value reads back bit for bit.
            floats[key] = static_cast<double>(*f);
        } else {
            strings[key] = std::get<std::string>(value);
        }
    }
    const nlohmann::json root = {{kIntSection, ints}, {kFloatSection, floats}, {kStringSection, strings}};
    // With the replace handler, invalid UTF-8 in a key or string is written as the replacement
    // character; the default handler would throw out of the setter.
    const std::string text = root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    std::string error;
    if (!WriteFileAtomically(file_, text, error)) {
        Log::Warning("Stored settings could not be saved to " + file_.string() + " (" + error + ")");
        return false;
    }
    return true;
}

}  // namespace engine
