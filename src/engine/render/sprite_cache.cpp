#include "engine/render/sprite_cache.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "engine/log.h"
#include "engine/render/text_cache.h"

namespace engine::render {

namespace {

constexpr int kPlaceholderSize = 128;
constexpr int kCorner = 24;

bool IsPicture(const std::filesystem::path& p) {
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".bmp";
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, TextCache& text, const std::string& dataRoot)
    : renderer_(renderer), text_(text) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Symbolic links are not followed, so the index stays inside the data folder.
    for (fs::recursive_directory_iterator it(dataRoot, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || !IsPicture(it->path())) continue;
        files_.emplace(it->path().stem().string(), it->path().string());
    }
}

SpriteCache::~SpriteCache() {
    for (auto& [name, t] : textures_)
        if (t) SDL_DestroyTexture(t);
    if (plain_) SDL_DestroyTexture(plain_);
}

std::string SpriteCache::ShortLabel(const std::string& name) {
    // "card_background_small_3" -> "car bac sma 3": the start of every word.
    std::string out;
    std::string word;
    auto flush = [&]() {
        if (word.empty()) return;
        if (!out.empty()) out += ' ';
        const bool number = std::all_of(word.begin(), word.end(), [](unsigned char c) { return std::isdigit(c); });
        out += number ? word : word.substr(0, 3);
        word.clear();
    };
    for (char c : name) {
        if (c == '_' || c == '-' || c == ' ' || c == '.') flush();
        else word += c;
    }
    flush();
    if (out.size() > 16) out.resize(16);
    return out;
}

SDL_Texture* SpriteCache::Get(const std::string& name, bool labelled) {
    if (!labelled && !files_.count(name)) {
        if (!plain_) plain_ = Placeholder(name, false);
        return plain_;
    }
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    SDL_Texture* t = nullptr;
    if (auto f = files_.find(name); f != files_.end()) {
        t = IMG_LoadTexture(renderer_, f->second.c_str());
        if (!t) Log::Warning("Sprite " + name + " could not be read from " + f->second + ": " + IMG_GetError());
    }
    if (!t) t = Placeholder(name, true);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    textures_.emplace(name, t);
    return t;
}

SDL_Texture* SpriteCache::Placeholder(const std::string& name, bool labelled) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kPlaceholderSize, kPlaceholderSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    auto* px = static_cast<Uint32*>(s->pixels);
    const int pitch = s->pitch / 4;
    const Uint32 white = SDL_MapRGBA(s->format, 255, 255, 255, 255);
    const Uint32 edge = SDL_MapRGBA(s->format, 215, 215, 215, 255);
    for (int y = 0; y < kPlaceholderSize; ++y) {
        for (int x = 0; x < kPlaceholderSize; ++x) {
            // Distance outside the rounded corners' circles.
            const int cx = std::clamp(x, kCorner, kPlaceholderSize - 1 - kCorner);
            const int cy = std::clamp(y, kCorner, kPlaceholderSize - 1 - kCorner);
            const int dx = x - cx, dy = y - cy;
            const int d2 = dx * dx + dy * dy;
            Uint32 v = 0;
            if (d2 <= kCorner * kCorner) v = d2 >= (kCorner - 4) * (kCorner - 4) ? edge : white;
            if (v == white && (x < 4 || y < 4 || x >= kPlaceholderSize - 4 || y >= kPlaceholderSize - 4)) v = edge;
            px[y * pitch + x] = v;
        }
    }
    const std::string label = labelled ? ShortLabel(name) : std::string();
    if (TTF_Font* font = text_.Font(18, true); font && !label.empty()) {
        if (SDL_Surface* t = TTF_RenderUTF8_Blended_Wrapped(font, label.c_str(), SDL_Color{40, 40, 40, 150},
                                                            kPlaceholderSize - 16)) {
            SDL_Rect at{(kPlaceholderSize - t->w) / 2, (kPlaceholderSize - t->h) / 2, t->w, t->h};
            SDL_SetSurfaceBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(t, nullptr, s, &at);
            SDL_FreeSurface(t);
        }
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return tex;
}

}  // namespace engine::render
