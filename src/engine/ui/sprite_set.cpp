#include "engine/ui/sprite_set.h"

#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "engine/json_parse.h"
#include "engine/log.h"
#include "engine/paths.h"

namespace engine {

namespace {

// A manifest lists names; a megabyte is far beyond any real one.
constexpr std::size_t kMaxManifestBytes = 1024 * 1024;

}  // namespace

SpriteRef SpriteSet::At(int index) const {
    if (Contains(index)) return sprites_[static_cast<size_t>(index)];
    Log::Warning("Sprite set " + name_ + " has no entry " + std::to_string(index) + " (size " +
                 std::to_string(sprites_.size()) + ")");
    return nullptr;
}

SpriteSet SpriteSet::LoadManifest(const std::string& dataRoot, const std::string& resourcePath) {
    SpriteSet set(resourcePath, {});
    const ResolvedPath file = Paths::ResolveUnder(dataRoot, resourcePath + "/manifest.json");
    if (!file.Ok()) {
        Log::Error("Sprite set path refused: " + file.error);
        return set;
    }
    const FileText text = ReadFileBounded(file.path, kMaxManifestBytes);
    if (!text.Ok()) {
        Log::Error("Sprite set manifest missing: " + text.error);
        return set;
    }
    const nlohmann::json json = ParseJson(text.text).value;
    if (!json.is_object() || !json.contains("sprites") || !json["sprites"].is_array()) {
        Log::Error("Sprite set manifest unreadable: " + file.path.string());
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
