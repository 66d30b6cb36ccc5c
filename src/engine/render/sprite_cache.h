#pragma once

#include <array>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include <SDL.h>

namespace engine::render {

class TextCache;

// Pictures of sprites by name. A sprite draws from an image file of its name anywhere
// under the data folder (PNG, JPEG or BMP): the file's stem names it, and so does
// every tail of its path ("images/buttons/btn-next" for data/resources/images/buttons/
// btn-next.png). A sprite with no file draws as a plain white rounded shape, tinted by
// the image's colour, so no screen shows a hole and none shows a debugging label.
//
// A sprite that stretches carries its nine-slice borders in a sprite manifest
// (manifest.json anywhere under the data folder): {"sprites": [{"name": "DialogPanel",
// "border": [left, top, right, bottom]}, ...]}, in pixels of its picture.
class SpriteCache {
public:
    // Left, top, right, bottom, in pixels of the sprite's picture.
    using Border = std::array<int, 4>;

    SpriteCache(SDL_Renderer* renderer, TextCache& text, const std::string& dataRoot);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    SDL_Texture* Get(const std::string& name);
    // For callers that still say whether they wanted the placeholder's name on it: no
    // placeholder carries one now, so both draw the same.
    SDL_Texture* Get(const std::string& name, bool /*labelled*/) { return Get(name); }
    bool HasFile(const std::string& name) const { return files_.count(name) > 0; }
    size_t fileCount() const { return files_.size(); }
    // The nine-slice borders of a sprite that has them and a picture to cut them from.
    const Border* Slices(const std::string& name) const;
    // Whether every pixel of a picture this cache made is fully opaque, so that drawing it
    // untinted in alpha needs no blending (the software renderer copies it instead).
    bool Opaque(const SDL_Texture* texture) const { return opaque_.count(texture) > 0; }

private:
    void ReadSlices(const std::string& manifestPath);
    SDL_Texture* Placeholder();

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, std::string> files_;
    std::unordered_map<std::string, Border> slices_;
    std::unordered_map<std::string, SDL_Texture*> textures_;
    std::unordered_set<const SDL_Texture*> opaque_;
    SDL_Texture* plain_ = nullptr;  // the one picture every sprite without a file shares
};

}  // namespace engine::render
