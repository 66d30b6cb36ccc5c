#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

// An ordered set of key-value entries for a JSON request: texts or integers, kept in the
// order added. A key appears at most once.
class RequestPayload {
public:
    using Value = std::variant<std::string, int>;
    using Entry = std::pair<std::string, Value>;

    // False (and nothing added) when the key is already there.
    bool Add(std::string key, std::string value);
    bool Add(std::string key, const char* value) { return Add(std::move(key), std::string(value)); }
    bool Add(std::string key, int value);
    bool Contains(const std::string& key) const;

    const std::vector<Entry>& Entries() const { return entries_; }
    bool Empty() const { return entries_.empty(); }

    // "?key=value&key2=value2", keys and values percent-encoded; empty without entries.
    std::string Query() const;
    // The entries as one JSON object, integers as numbers, in their order.
    nlohmann::ordered_json ToJson() const;

    // An integer in decimal, a text as it is.
    static std::string ValueText(const Value& value);

private:
    std::vector<Entry> entries_;
};
