/*
 * Collects the entries of a request in a vector and renders them as a URL query or as a JSON
 * object, both in the order added. The Add overloads ask Contains first, so the first value of a
 * key wins and a second one is refused.
 */
#include "profile/request_payload.h"

#include <algorithm>

#include "engine/url.h"

bool RequestPayload::Add(std::string key, std::string value) {
    if (Contains(key)) {
        return false;
    }
    // The key is moved from here, so the Contains test has to come before this line.
    entries_.emplace_back(std::move(key), Value(std::move(value)));
    return true;
}

bool RequestPayload::Add(std::string key, int value) {
    if (Contains(key)) {
        return false;
    }
    entries_.emplace_back(std::move(key), Value(value));
    return true;
}

bool RequestPayload::Contains(const std::string& key) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
}

std::string RequestPayload::ValueText(const Value& value) {
    if (const int* number = std::get_if<int>(&value)) {
        return std::to_string(*number);
    }
    return std::get<std::string>(value);
}

std::string RequestPayload::Query() const {
    std::string query;
    for (const Entry& entry : entries_) {
        // An empty text marks the first entry: country=USA, then platform=1 gives
        // ?country=USA&platform=1.
        query += query.empty() ? "?" : "&";
        // Encoded so that a value can never add keys of its own; letters and digits pass unchanged.
        query += engine::PercentEncode(entry.first);
        query += '=';
        query += engine::PercentEncode(ValueText(entry.second));
    }
    return query;
}

nlohmann::ordered_json RequestPayload::ToJson() const {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const Entry& entry : entries_) {
        // Integers stay JSON numbers here, while Query writes both kinds as text.
        if (const int* number = std::get_if<int>(&entry.second)) {
            object[entry.first] = *number;
        } else {
            object[entry.first] = std::get<std::string>(entry.second);
        }
    }
    return object;
}
