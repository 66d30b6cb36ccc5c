#include "engine/render/sprite_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace engine::render {

namespace {

constexpr int kPlaceholderSize = 128;
constexpr int kCorner = 24;
// A manifest lists names; anything much larger is no manifest.
constexpr std::uintmax_t kManifestLimit = 1 << 20;

bool IsPicture(const std::filesystem::path& p) {
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".bmp";
}

// Whether no pixel of the picture lets anything under it show.
bool FullyOpaque(SDL_Surface* picture) {
    if (!picture->format->Amask && !picture->format->palette && !SDL_HasColorKey(picture)) return true;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    bool opaque = SDL_LockSurface(rgba) == 0;
    for (int y = 0; opaque && y < rgba->h; ++y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
            if (row[x * 4 + 3] != 255) {
                opaque = false;
                break;
            }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return opaque;
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, TextCache&, const std::string& dataRoot) : renderer_(renderer) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path root(dataRoot);
    // Symbolic links are not followed, so the index stays inside the data folder.
    for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const fs::path& path = it->path();
        if (path.filename() == "manifest.json") {
            ReadSlices(path.string());
            continue;
        }
        if (!IsPicture(path)) continue;
        // The stem, then each longer tail of the path: "btn-next", "buttons/btn-next", ...
        fs::path rel = path.lexically_relative(root);
        rel.replace_extension();
        std::string key;
        for (auto part = std::prev(rel.end());; --part) {
            key = key.empty() ? part->string() : part->string() + "/" + key;
            files_.emplace(key, path.string());
            if (part == rel.begin()) break;
        }
    }
}

SpriteCache::~SpriteCache() {
    for (auto& [name, t] : textures_)
        if (t) SDL_DestroyTexture(t);
    if (plain_) SDL_DestroyTexture(plain_);
}

void SpriteCache::ReadSlices(const std::string& manifestPath) {
    std::error_code ec;
    if (std::filesystem::file_size(manifestPath, ec) > kManifestLimit || ec) return;
    std::ifstream in(manifestPath, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    if (!json.is_object() || !json.contains("sprites") || !json["sprites"].is_array()) return;
    for (const auto& entry : json["sprites"]) {
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) continue;
        const auto border = entry.find("border");
        if (border == entry.end()) continue;
        Border b{};
        bool ok = border->is_array() && border->size() == 4;
        for (size_t i = 0; ok && i < 4; ++i) {
            ok = (*border)[i].is_number_integer() && (*border)[i].get<int>() >= 0 && (*border)[i].get<int>() <= 4096;
            if (ok) b[i] = (*border)[i].get<int>();
        }
        if (ok) slices_[entry["name"].get<std::string>()] = b;
        else Log::Warning("Sprite " + entry["name"].get<std::string>() + " in " + manifestPath +
                          ": its border is not four whole pixel counts");
    }
}

const SpriteCache::Border* SpriteCache::Slices(const std::string& name) const {
    if (!files_.count(name)) return nullptr;
    const auto it = slices_.find(name);
    return it != slices_.end() ? &it->second : nullptr;
}

SDL_Texture* SpriteCache::Get(const std::string& name) {
    if (!files_.count(name)) {
        if (!plain_) plain_ = Placeholder();
        return plain_;
    }
    if (auto it = textures_.find(name); it != textures_.end()) return it->second ? it->second : Get("");
    SDL_Surface* picture = IMG_Load(files_[name].c_str());
    SDL_Texture* t = picture ? SDL_CreateTextureFromSurface(renderer_, picture) : nullptr;
    if (!t) Log::Warning("Sprite " + name + " could not be read from " + files_[name] + ": " + IMG_GetError());
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        if (FullyOpaque(picture)) opaque_.insert(t);
    }
    if (picture) SDL_FreeSurface(picture);
    textures_.emplace(name, t);
    return t ? t : Get("");
}

SDL_Texture* SpriteCache::Placeholder() {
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
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return tex;
}

}  // namespace engine::render
