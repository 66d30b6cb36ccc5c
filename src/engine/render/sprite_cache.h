#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <SDL.h>

namespace engine::render {

class DirectBlend;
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

    // Copies the `src` part of one of this cache's pictures over `dst` (window pixels), tinted
    // by `color`, blending where the picture lets what is under it show. A picture drawn at
    // another size than its own, or mirrored, is scaled once (nearest pixel, as the software
    // renderer scales) and kept for the next frames; then it is drawn in strips, leaving out
    // the parts that are wholly transparent and copying the wholly opaque ones without
    // blending. False when `texture` is not this cache's (the caller draws it itself).
    bool Draw(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, SDL_Color color, bool mirrored = false);
    // The whole pixels the software renderer covers for a rectangle in fractional pixels.
    static SDL_Rect Pixels(const SDL_FRect& r) {
        return SDL_Rect{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
    }
    // Where large translucent parts may be blended into the window directly (null: never).
    void SetDirectBlend(DirectBlend* direct) { direct_ = direct; }
    // Drops scaled pictures not drawn for a while (called once a frame).
    void EndFrame();
    // How many scaled pictures are kept (tests).
    size_t scaledCount() const;

private:
    // A run of whole pixels of a scaled picture that is all transparent, all opaque or mixed.
    struct Strip {
        SDL_Rect rect;
        bool opaque;
    };
    struct ScaledKey {
        const SDL_Texture* texture;
        int sx, sy, sw, sh, w, h;
        bool mirrored;
        bool operator==(const ScaledKey& o) const {
            return texture == o.texture && sx == o.sx && sy == o.sy && sw == o.sw && sh == o.sh && w == o.w &&
                   h == o.h && mirrored == o.mirrored;
        }
    };
    struct ScaledKeyHash {
        size_t operator()(const ScaledKey& k) const {
            size_t h = std::hash<const void*>()(k.texture);
            for (int v : {k.sx, k.sy, k.sw, k.sh, k.w, k.h, k.mirrored ? 1 : 0}) h = h * 1000003u ^ static_cast<size_t>(v);
            return h;
        }
    };
    struct ScaledEntry {
        SDL_Texture* texture = nullptr;  // null until the size has been asked for twice
        std::vector<Strip> strips;
        // A picture with large translucent parts keeps its pixels, to blend them straight
        // into the window where the renderer allows it.
        SDL_Surface* pixels = nullptr;
        uint64_t usedFrame = 0;
        uint64_t firstFrame = 0;
    };

    void ReadSlices(const std::string& manifestPath);
    SDL_Texture* Placeholder();
    // Keeps the picture's pixels (as 32-bit RGBA with alpha) for scaling it later.
    void Keep(SDL_Texture* texture, SDL_Surface* picture);
    bool Scale(const ScaledKey& key, SDL_Surface* source, ScaledEntry& entry);
    void Drop(const ScaledKey& key, ScaledEntry& entry);

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, std::string> files_;
    std::unordered_map<std::string, Border> slices_;
    std::unordered_map<std::string, SDL_Texture*> textures_;
    std::unordered_set<const SDL_Texture*> opaque_;
    SDL_Texture* plain_ = nullptr;  // the one picture every sprite without a file shares
    std::unordered_map<const SDL_Texture*, SDL_Surface*> pixels_;
    std::unordered_map<ScaledKey, ScaledEntry, ScaledKeyHash> scaled_;
    uint64_t scaledPixels_ = 0;
    DirectBlend* direct_ = nullptr;
    uint64_t frame_ = 0;
};

}  // namespace engine::render
