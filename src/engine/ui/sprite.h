#pragma once

#include <memory>
#include <string>

#include "engine/math.h"

namespace engine {

// A picture known by name and size. Headless runs need nothing more; a window
// backend looks the pixels up by name when it draws, or decodes `encoded`, the bytes
// of a picture that came from the server rather than from the shipped data.
struct Sprite {
    std::string name;
    float width = 0.0f;
    float height = 0.0f;
    Vector2 pivot{0.5f, 0.5f};
    std::shared_ptr<const std::string> encoded{};
};

using SpriteRef = std::shared_ptr<const Sprite>;

inline SpriteRef MakeSprite(std::string name, float width = 0.0f, float height = 0.0f) {
    return std::make_shared<const Sprite>(Sprite{std::move(name), width, height, {0.5f, 0.5f}});
}

}  // namespace engine
