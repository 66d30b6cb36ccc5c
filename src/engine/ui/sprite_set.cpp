#include "engine/ui/sprite_set.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace engine {

SpriteRef SpriteSet::At(int index) const
{
    if (Contains(index)) return sprites_[static_cast<size_t>(index)];
    Log::Warning("Sprite set " + name_ + " has no entry " + std::to_string(index) + " (size " +
                 std::to_string(sprites_.size()) + ")");
    return nullptr;
}

SpriteSet SpriteSet::LoadManifest(const std::string& dataRoot, const std::string& resourcePath)
{
    SpriteSet set(resourcePath, {});
    namespace fs = std::filesystem;
    // Resource paths are fixed names of the app; still, keep the read inside the data root.
    if (resourcePath.empty() || resourcePath.front() == '/' || resourcePath.find("..") != std::string::npos) {
        Log::Error("Sprite set path refused: " + resourcePath);
        return set;
    }
    const fs::path file = fs::path(dataRoot) / resourcePath / "manifest.json";
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Sprite set manifest missing: " + file.string());
        return set;
    }
    std::stringstream text;
    text << in.rdbuf();
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("sprites") || !json["sprites"].is_array()) {
        Log::Error("Sprite set manifest unreadable: " + file.string());
        return set;
    }
    auto number = [](const nlohmann::json& object, const char* key, float fallback) {
        const auto it = object.find(key);
        return it != object.end() && it->is_number() ? it->get<float>() : fallback;
    };
    const float width = number(json, "width", 0.0f);
    const float height = number(json, "height", 0.0f);
    for (const auto& entry : json["sprites"]) {
        if (entry.is_string()) {
            set.Add(MakeSprite(entry.get<std::string>(), width, height));
        } else if (entry.is_object() && entry.contains("name") && entry["name"].is_string()) {
            set.Add(MakeSprite(entry["name"].get<std::string>(), number(entry, "width", width),
                               number(entry, "height", height)));
        } else {
            // Keep the index order intact: a broken row becomes an empty slot.
            Log::Error("Sprite set " + resourcePath + ": entry " + std::to_string(set.size()) + " is not a sprite");
            set.Add(nullptr);
        }
    }
    return set;
}

}  // namespace engine
