#include "race/attribute_parser.h"

#include <nlohmann/json.hpp>

namespace race {

// Numbers beyond a field's range saturate, so that the record's own checks see (and report) them.
constexpr engine::OutOfRange kRange = engine::OutOfRange::Saturate;

AttributeParser AttributeParser::FromJson(const nlohmann::json& json) {
    AttributeParser p;
    // Keys the asset leaves out, or carries with a value of the wrong kind, keep the initial values.
    if (json.is_object()) engine::JsonFields::OverwriteFromJson(p, json, engine::KeyMatch::Exact, kRange);
    return p;
}

}  // namespace race
