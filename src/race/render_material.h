#pragma once

#include "engine/math.h"

#include <map>
#include <string>

namespace race {

// One material of a model: its colour properties by name ("_BaseColor"), the texture offset
// of its main map ("_BaseMap") and its texture. Headless nothing draws it; a window backend
// reads the same values.
struct RenderMaterial {
    std::string name;
    std::map<std::string, engine::Color> colors;
    engine::Vector2 textureOffset{0.0f, 0.0f};
    std::string texture;
    // Kept out of scene saves and unloads (colours written at run time on a copy).
    bool keepOutOfScene = false;

    engine::Color GetColor(const std::string& property) const {
        auto it = colors.find(property);
        return it == colors.end() ? engine::Color(1.0f) : it->second;
    }
    void SetColor(const std::string& property, const engine::Color& value) { colors[property] = value; }
};

}  // namespace race
