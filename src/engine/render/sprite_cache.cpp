/*
 * Finds sprite pictures by name, loads them on first use and keeps scaled copies of those drawn at
 * another size. The constructor indexes the data folder; Get makes a texture and also keeps its
 * pixels in memory, because Draw scales from those. Draw builds a scaled copy once a size comes
 * back in a later frame and splits it into strips, so that transparent parts are skipped and
 * opaque ones are copied without blending. EndFrame advances the frame count that both this
 * waiting and the dropping of old copies depend on.
 */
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
#include "engine/render/direct_blend.h"

namespace engine::render {

namespace {

// Side and corner radius, in pixels, of the shape drawn for a sprite without a file.
constexpr int kPlaceholderSize = 128;
constexpr int kCorner = 24;
// A manifest lists names; anything much larger is no manifest.
constexpr std::uintmax_t kManifestLimit = 1 << 20;
// Scaled pictures: none larger than a few windows, and all of them together within this many
// pixels (4 bytes each); past that a picture is scaled as it is drawn, as before.
constexpr uint64_t kScaledLimit = 4096ull * 4096ull;
// Three scaled pictures of the largest size, 4096 by 4096, fill this when none of them keeps its
// pixels.
constexpr uint64_t kScaledBudget = 48ull * 1024ull * 1024ull;
// A scaled picture not drawn for this many frames is dropped.
constexpr uint64_t kScaledFrames = 120;
// The cells in which a scaled picture is sorted into transparent, opaque and mixed parts.
constexpr int kCell = 32;
// A picture with at least this many pixels that blend keeps them for blending them directly.
constexpr uint64_t kFadedArea = 64ull * 64ull;

bool IsPicture(const std::filesystem::path& p) {
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".bmp";
}

// Whether no pixel of the picture lets anything under it show.
bool FullyOpaque(SDL_Surface* picture) {
    // With no alpha channel, palette or colour key there is nothing to make a pixel transparent,
    // so the scan is skipped.
    if (!picture->format->Amask && !picture->format->palette && !SDL_HasColorKey(picture)) return true;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    // "Not opaque" is the cautious answer: the picture is then blended, which draws it correctly
    // but more slowly.
    if (!rgba) return false;
    bool opaque = SDL_LockSurface(rgba) == 0;
    for (int y = 0; opaque && y < rgba->h; ++y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
        // RGBA32 puts the bytes in the order R, G, B, A on every platform, so alpha is the fourth.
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
            // emplace does not overwrite, so of two files with the same stem the first one visited
            // answers to it; a longer tail of the path can still tell them apart.
            files_.emplace(key, path.string());
            // The test stands at the end because the first part of the path has to be added too.
            if (part == rel.begin()) break;
        }
    }
}

// Textures belong to the renderer, so the cache has to go before the renderer does. The
// placeholder is freed by itself, since textures_ holds null for a picture that failed, not the
// placeholder.
SpriteCache::~SpriteCache() {
    for (auto& [key, e] : scaled_) Drop(key, e);
    for (auto& [t, s] : pixels_) SDL_FreeSurface(s);
    for (auto& [name, t] : textures_)
        if (t) SDL_DestroyTexture(t);
    if (plain_) SDL_DestroyTexture(plain_);
}

// The copy belongs to the cache and outlives the caller's surface. If it cannot be made, the
// texture has no entry in pixels_ and Draw leaves it to the caller.
void SpriteCache::Keep(SDL_Texture* texture, SDL_Surface* picture) {
    if (!texture || !picture) return;
    if (SDL_Surface* copy = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0)) pixels_[texture] = copy;
}

size_t SpriteCache::scaledCount() const {
    size_t n = 0;
    // An entry without a texture is a size still waiting to be asked for again.
    for (const auto& [key, e] : scaled_) n += e.texture ? 1 : 0;
    return n;
}

// Fills the entry with the scaled texture and its strips. On failure the texture stays null, which
// is what Draw tests, so a later frame can try again.
bool SpriteCache::Scale(const ScaledKey& key, SDL_Surface* source, ScaledEntry& entry) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, key.w, key.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return false;
    // Blending is off so that the source's alpha is copied as it is, not mixed into the empty
    // surface.
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_Rect from{key.sx, key.sy, key.sw, key.sh};
    SDL_Rect to{0, 0, key.w, key.h};
    const bool ok = SDL_BlitScaled(source, &from, out, &to) == 0 && SDL_LockSurface(out) == 0;
    if (!ok) {
        SDL_FreeSurface(out);
        return false;
    }
    auto row = [out](int y) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + static_cast<ptrdiff_t>(y) * out->pitch);
    };
    // Mirroring comes before the sorting into cells, so the strips already describe the mirrored
    // picture and Draw needs no flip.
    if (key.mirrored)
        for (int y = 0; y < key.h; ++y) std::reverse(row(y), row(y) + key.w);
    // Each band of cells: neighbouring cells of the same kind make one strip; transparent ones none.
    const Uint32 amask = out->format->Amask;
    entry.strips.clear();
    for (int y0 = 0; y0 < key.h; y0 += kCell) {
        const int y1 = std::min(key.h, y0 + kCell);
        int runStart = 0, runKind = 0;  // 0 transparent, 1 opaque, 2 mixed
        // At width 100 the cells start at 0, 32, 64 and 96, and a last step at 100 closes the open
        // run. If they are opaque, opaque, transparent and mixed, the band gives an opaque strip
        // from 0 to 64 and a mixed one from 96 to 100.
        for (int x0 = 0;; x0 = std::min(key.w, x0 + kCell)) {
            int kind = 0;
            if (x0 < key.w) {
                const int x1 = std::min(key.w, x0 + kCell);
                bool any = false, all = true;
                for (int y = y0; y < y1; ++y) {
                    const Uint32* r = row(y);
                    for (int x = x0; x < x1; ++x) {
                        const Uint32 a = r[x] & amask;
                        any = any || a != 0;
                        all = all && a == amask;
                    }
                }
                // One pixel of partial alpha, or a mix of clear and solid ones, makes the whole
                // cell mixed.
                kind = !any ? 0 : all ? 1 : 2;
            } else {
                kind = -1;  // past the right edge: ends the last run
            }
            if (kind != runKind) {
                if (runKind != 0 && x0 > runStart)
                    entry.strips.push_back({SDL_Rect{runStart, y0, x0 - runStart, y1 - y0}, runKind == 1});
                runStart = x0;
                runKind = kind;
            }
            if (x0 >= key.w) break;
        }
    }
    SDL_UnlockSurface(out);
    // A picture opaque all over is kept without alpha: copying it is then a plain copy of memory
    // where the window has the same format, not a conversion pixel by pixel.
    bool opaque = !entry.strips.empty();
    // Transparent cells have no strip, so a picture of just opaque and transparent cells passes
    // too. Losing its alpha does not show, because Draw copies nothing outside the strips.
    for (const Strip& s : entry.strips) opaque = opaque && s.opaque;
    if (opaque)
        if (SDL_Surface* plain = SDL_ConvertSurfaceFormat(out, SDL_PIXELFORMAT_RGB888, 0)) {
            SDL_FreeSurface(out);
            out = plain;
        }
    entry.texture = SDL_CreateTextureFromSurface(renderer_, out);
    uint64_t blended = 0;
    // Adds up the area of the mixed strips: four full cells of 32 by 32 make 4096 pixels, just
    // enough to keep the surface. Such a picture has a strip that is not opaque, so it was not
    // converted above and still has its alpha.
    for (const Strip& s : entry.strips)
        if (!s.opaque) blended += static_cast<uint64_t>(s.rect.w) * static_cast<uint64_t>(s.rect.h);
    // Either the entry takes over the surface, to be freed by Drop, or it is freed here.
    if (entry.texture && blended >= kFadedArea) entry.pixels = out;
    else SDL_FreeSurface(out);
    if (!entry.texture) return false;
    // An entry that keeps its surface counts three times its area. Drop subtracts by the same
    // rule, so key and pixels must stay unchanged in between or the total drifts.
    scaledPixels_ += static_cast<uint64_t>(key.w) * static_cast<uint64_t>(key.h) * (entry.pixels ? 3 : 1);
    return true;
}

void SpriteCache::Drop(const ScaledKey& key, ScaledEntry& entry) {
    if (entry.texture) {
        scaledPixels_ -= static_cast<uint64_t>(key.w) * static_cast<uint64_t>(key.h) * (entry.pixels ? 3 : 1);
        SDL_DestroyTexture(entry.texture);
    }
    if (entry.pixels) SDL_FreeSurface(entry.pixels);
    // Clearing the entry makes a second Drop do nothing. The entry itself stays in the map until
    // the caller erases it.
    entry = ScaledEntry{};
}

// Every return of false comes before anything is drawn, so the caller can then draw the whole
// picture itself. That covers an empty rectangle, a size too large, a full budget and a size seen
// for the first time, as well as an unknown texture.
bool SpriteCache::Draw(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, SDL_Color color,
                       bool mirrored) {
    const auto kept = pixels_.find(texture);
    if (kept == pixels_.end() || dst.w <= 0 || dst.h <= 0 || src.w <= 0 || src.h <= 0) return false;
    if (!mirrored && src.w == dst.w && src.h == dst.h) return false;  // no scaling to save
    const uint64_t area = static_cast<uint64_t>(dst.w) * static_cast<uint64_t>(dst.h);
    if (area > kScaledLimit) return false;
    const ScaledKey key{texture, src.x, src.y, src.w, src.h, dst.w, dst.h, mirrored};
    // The first request for a size creates its entry here, with usedFrame at 0.
    ScaledEntry& entry = scaled_[key];
    if (!entry.texture) {
        // A size seen once may be one step of an animation: it is scaled as it is drawn
        // until it comes back in a later frame.
        if (entry.usedFrame == 0 || entry.firstFrame == frame_) {
            // A size first asked for in frame 10 is refused for all of frame 10, however often it
            // is drawn, and scaled when asked for in frame 11. usedFrame holds the frame plus one,
            // so that 0 can mean "new" even in frame 0.
            entry.firstFrame = frame_;
            entry.usedFrame = frame_ + 1;
            return false;
        }
        if (scaledPixels_ + area > kScaledBudget) return false;
        if (!Scale(key, kept->second, entry)) return false;
    }
    entry.usedFrame = frame_ + 1;
    // Translucent parts blend straight into the window where they can.
    const bool direct = direct_ && entry.pixels;
    // One scaled texture serves every tint, so the tint is set again for each draw.
    SDL_SetTextureColorMod(entry.texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(entry.texture, color.a);
    // Matches neither mode used below, so the first strip copied through SDL sets its own.
    SDL_BlendMode current = SDL_BLENDMODE_INVALID;
    for (const Strip& s : entry.strips) {
        // An opaque strip still has to blend when the tint itself is translucent.
        const SDL_BlendMode mode = s.opaque && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        if (mode == SDL_BLENDMODE_BLEND && direct &&
            direct_->Copy(entry.pixels, s.rect, SDL_Point{dst.x + s.rect.x, dst.y + s.rect.y}, color))
            continue;
        if (mode != current) SDL_SetTextureBlendMode(entry.texture, current = mode);
        const SDL_Rect to{dst.x + s.rect.x, dst.y + s.rect.y, s.rect.w, s.rect.h};
        SDL_RenderCopy(renderer_, entry.texture, &s.rect, &to);
    }
    return true;
}

void SpriteCache::EndFrame() {
    ++frame_;
    // Old entries are looked for every 30 frames. One last drawn in frame 10 has usedFrame 11, is
    // overdue from frame 132 and goes at frame 150. Sizes that were asked for once and never
    // scaled leave the same way.
    if (frame_ % 30 != 0) return;
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (it->second.usedFrame + kScaledFrames < frame_) {
            // Drop comes first, because erasing an entry does not free its texture or surface.
            Drop(it->first, it->second);
            it = scaled_.erase(it);
        } else {
            ++it;
        }
    }
}

void SpriteCache::ReadSlices(const std::string& manifestPath) {
    std::error_code ec;
    // An unreadable size counts as too large, and the manifest is skipped.
    if (std::filesystem::file_size(manifestPath, ec) > kManifestLimit || ec) return;
    std::ifstream in(manifestPath, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, broken JSON gives a discarded value, which fails the object test
    // below.
    const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    if (!json.is_object() || !json.contains("sprites") || !json["sprites"].is_array()) return;
    for (const auto& entry : json["sprites"]) {
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) continue;
        const auto border = entry.find("border");
        // A sprite listed without a border is normal and passes without a warning.
        if (border == entry.end()) continue;
        Border b{};
        // The loop stops at the first bad number: [8, 8, -1, 8] fails at the third, and [8, 8, 8]
        // fails here by its length. A value written as 4.0 is refused as well, as it is not an
        // integer.
        bool ok = border->is_array() && border->size() == 4;
        for (size_t i = 0; ok && i < 4; ++i) {
            ok = (*border)[i].is_number_integer() && (*border)[i].get<int>() >= 0 && (*border)[i].get<int>() <= 4096;
            if (ok) b[i] = (*border)[i].get<int>();
        }
        // A name listed twice keeps the border read last, unlike files_, where the first entry
        // stays.
        if (ok) slices_[entry["name"].get<std::string>()] = b;
        else Log::Warning("Sprite " + entry["name"].get<std::string>() + " in " + manifestPath +
                          ": its border is not four whole pixel counts");
    }
}

// The name must be spelled as in the manifest: a border listed for "DialogPanel" is not found
// under a longer tail of its path.
const SpriteCache::Border* SpriteCache::Slices(const std::string& name) const {
    if (!files_.count(name)) return nullptr;
    const auto it = slices_.find(name);
    return it != slices_.end() ? &it->second : nullptr;
}

// Textures are kept by the name asked for, so two spellings of the same file load it twice. The
// result is null when even the placeholder cannot be made.
SDL_Texture* SpriteCache::Get(const std::string& name) {
    if (!files_.count(name)) {
        if (!plain_) plain_ = Placeholder();
        return plain_;
    }
    // A null entry records a picture that failed, so it is neither read nor warned about again. No
    // file is indexed under an empty name, so Get("") ends at the placeholder.
    if (auto it = textures_.find(name); it != textures_.end()) return it->second ? it->second : Get("");
    SDL_Surface* picture = IMG_Load(files_[name].c_str());
    SDL_Texture* t = picture ? SDL_CreateTextureFromSurface(renderer_, picture) : nullptr;
    if (!t) Log::Warning("Sprite " + name + " could not be read from " + files_[name] + ": " + IMG_GetError());
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        if (FullyOpaque(picture)) opaque_.insert(t);
        Keep(t, picture);
    }
    // The surface is freed last, since both the opacity check and Keep read from it.
    if (picture) SDL_FreeSurface(picture);
    textures_.emplace(name, t);
    return t ? t : Get("");
}

SDL_Texture* SpriteCache::Placeholder() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kPlaceholderSize, kPlaceholderSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    auto* px = static_cast<Uint32*>(s->pixels);
    const int pitch = s->pitch / 4;
    // A tint multiplies the pixels, so white ones take on exactly the tint's colour.
    const Uint32 white = SDL_MapRGBA(s->format, 255, 255, 255, 255);
    const Uint32 edge = SDL_MapRGBA(s->format, 215, 215, 215, 255);
    for (int y = 0; y < kPlaceholderSize; ++y) {
        for (int x = 0; x < kPlaceholderSize; ++x) {
            // Distance outside the rounded corners' circles.
            const int cx = std::clamp(x, kCorner, kPlaceholderSize - 1 - kCorner);
            const int cy = std::clamp(y, kCorner, kPlaceholderSize - 1 - kCorner);
            // Both are zero in the inner square, so d2 is the squared distance to it. Pixel (0,0)
            // has dx and dy of -24, d2 1152, above 576, and stays transparent; (64,0) has d2 576
            // and gets the edge colour; (64,10) has 196, below 400, and is white.
            const int dx = x - cx, dy = y - cy;
            const int d2 = dx * dx + dy * dy;
            Uint32 v = 0;
            if (d2 <= kCorner * kCorner) v = d2 >= (kCorner - 4) * (kCorner - 4) ? edge : white;
            if (v == white && (x < 4 || y < 4 || x >= kPlaceholderSize - 4 || y >= kPlaceholderSize - 4)) v = edge;
            px[y * pitch + x] = v;
        }
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, s);
    // With its pixels kept, the placeholder can be scaled by Draw like a loaded picture.
    Keep(tex, s);
    SDL_FreeSurface(s);
    if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return tex;
}

}  // namespace engine::render
