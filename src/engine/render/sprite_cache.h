#pragma once

#include <string>
#include <unordered_map>

#include <SDL.h>

namespace engine::render {

class TextCache;

// Pictures of sprites by name. A sprite draws from an image file of its name
// anywhere under the data folder (PNG, JPEG or BMP); a sprite with no file draws
// as a generated placeholder: a white rounded shape, tinted by the image's colour
// when drawn, with a short label of the name, so no screen shows a hole.
class SpriteCache {
public:
    SpriteCache(SDL_Renderer* renderer, TextCache& text, const std::string& dataRoot);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // `labelled` false: a placeholder without its name (for a picture that carries a
    // caption of its own, which the name would only blur).
    SDL_Texture* Get(const std::string& name, bool labelled = true);
    bool HasFile(const std::string& name) const { return files_.count(name) > 0; }
    size_t fileCount() const { return files_.size(); }

    // The short label a placeholder carries: the name's words, cut to a few letters.
    static std::string ShortLabel(const std::string& name);

private:
    SDL_Texture* Placeholder(const std::string& name, bool labelled);

    SDL_Renderer* renderer_;
    TextCache& text_;
    std::unordered_map<std::string, std::string> files_;
    std::unordered_map<std::string, SDL_Texture*> textures_;
    SDL_Texture* plain_ = nullptr;  // the placeholder without a name
};

}  // namespace engine::render
