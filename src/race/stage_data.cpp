/*
 * Builds stage settings from a JSON object; any other JSON value yields the defaults.
 */
#include "race/stage_data.h"

#include <nlohmann/json.hpp>

namespace race {

StageData StageData::FromJson(const nlohmann::json& json) {
    StageData data;
    if (json.is_object()) engine::JsonFields::OverwriteFromJson(data, json);
    return data;
}

}  // namespace race
