#pragma once

// Properties every record reader must keep, whatever the reply held.

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json_fields.h"
#include "fuzz/fuzz_support.h"

namespace fuzz {

// What the client writes of a record it has read reads back as the same record: the dumps in the logs
// and the records the client sends on say what the client holds.
template <class R>
void CheckRoundTrip(const R& record, engine::KeyMatch match = engine::KeyMatch::Exact) {
    const std::string written = engine::JsonFields::Write(record);
    const engine::JsonResult<R> again = engine::JsonFields::Read<R>(written, match);
    Check(!again.Failed() && again.HasValue(), "a written record reads back");
    if (again.HasValue())
        Check(engine::JsonFields::Write(*again.value) == written, "a written record reads back the same");
}

// Every log of a reply keeps out the members whose name holds "token" (in any letter case).
inline bool NamesASecret(const std::string& key) {
    std::string lower(key);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("token") != std::string::npos;
}

// No member named like a secret carries a value other than `masked` (with `masked` null: no such member
// at all). Walks with its own stack, so a deep text cannot overflow the checker.
template <class Json>
bool KeepsNoSecret(const Json& root, const char* masked) {
    std::vector<const Json*> pending{&root};
    while (!pending.empty()) {
        const Json* node = pending.back();
        pending.pop_back();
        if (node->is_object()) {
            for (auto it = node->begin(); it != node->end(); ++it) {
                if (NamesASecret(it.key()) && (masked == nullptr || *it != masked)) return false;
                pending.push_back(&*it);
            }
        } else if (node->is_array()) {
            for (const auto& item : *node) pending.push_back(&item);
        }
    }
    return true;
}

}  // namespace fuzz
