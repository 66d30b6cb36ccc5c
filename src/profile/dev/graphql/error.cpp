/*
 * Prints a GraphQL error as indented JSON, pruning a JSON copy so that the error itself stays
 * unchanged.
 */
#include "profile/dev/graphql/error.h"

namespace Modules::GraphQL {

namespace {

bool IsEmpty(const nlohmann::ordered_json& value) {
    if (value.is_string()) {
        return value.get_ref<const std::string&>().empty();
    }
    // Numbers and booleans are never empty, so a trace line of 0 stays in the output.
    return value.is_null() || ((value.is_array() || value.is_object()) && value.empty());
}

void LeaveOutEmpty(nlohmann::ordered_json& value) {
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end();) {
            // Children go first: {"extensions":{"category":""}} loses category, then extensions,
            // which has become empty.
            LeaveOutEmpty(it.value());
            it = IsEmpty(it.value()) ? value.erase(it) : std::next(it);
        }
    } else if (value.is_array()) {
        // Items are pruned inside but not removed, so the array keeps its length.
        for (auto& item : value) LeaveOutEmpty(item);
    }
}

}  // namespace

std::string Error::ToString() const {
    nlohmann::ordered_json value = engine::JsonFields::ToJson(*this);
    LeaveOutEmpty(value);
    return engine::JsonFields::DumpIndented(std::move(value));
}

}  // namespace Modules::GraphQL
