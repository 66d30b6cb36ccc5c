/*
 * Draws the world views' shapes, text and sprites with SDL's renderer. Colours are first turned
 * into bytes, and the shape calls return early when nothing would show. Lines become triangles and
 * circles become rows of rectangles, gathered in buffers that are reused between calls. Large
 * translucent rectangles and sprites are first offered to a faster path, and SDL's ordinary call
 * follows when that path declines.
 */
#include "engine/render/sdl_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/direct_blend.h"
#include "engine/render/sprite_cache.h"
#include "engine/render/text_cache.h"

namespace engine::render {

namespace {

// Channels outside 0 to 1 are clamped before scaling, so the cast to a byte cannot wrap: 0.5 gives
// 127.5, rounded to 128, and 1.4 gives 255.
SDL_Color ToSdl(Color c) {
    auto b = [](float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
    return SDL_Color{b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Full alpha needs no blending: the software renderer then writes the colour straight in
// (the same pixels, without blending them or, for triangles, a scratch surface per call).
SDL_BlendMode FillBlend(SDL_Color c) { return c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND; }

}  // namespace

// The zeros remain if SDL cannot tell the size.
Vector2 SdlPainter::size() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlPainter::FillRect(Vector2 min, Vector2 max, Color color) {
    const SDL_Color c = ToSdl(color);
    if (c.a == 0) return;
    const SDL_FRect r{min.x, min.y, max.x - min.x, max.y - min.y};
    // A large translucent area (the scope's darkened surroundings) blends faster directly.
    if (c.a < 255 && direct_ && r.w * r.h >= static_cast<float>(DirectBlend::kMinArea) &&
        direct_->FillRect(SpriteCache::Pixels(r), c))
        return;
    // Reached for opaque or small areas, without a direct blender, or when it returned false.
    // Blend mode and colour are state of the renderer, so both are set before each fill.
    SDL_SetRenderDrawBlendMode(renderer_, FillBlend(c));
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &r);
}

void SdlPainter::FillTriangles(const std::vector<Vector2>& vertices, Color color) {
    const SDL_Color c = ToSdl(color);
    if (c.a == 0) return;
    SDL_SetRenderDrawBlendMode(renderer_, FillBlend(c));
    scratch_.clear();
    for (const Vector2& p : vertices) scratch_.push_back(SDL_Vertex{{p.x, p.y}, c, {0, 0}});
    // Vertices left over after the last whole triangle are dropped: 8 vertices draw 6.
    const int n = static_cast<int>(scratch_.size() / 3 * 3);
    if (n > 0) SDL_RenderGeometry(renderer_, nullptr, scratch_.data(), n, nullptr, 0);
}

void SdlPainter::Line(Vector2 from, Vector2 to, float width, Color color) {
    const Vector2 d = to - from;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    // A line without length has no direction, and the division below would be by zero.
    if (len <= 0.0f) return;
    // Half the width, at right angles to the line. From (0,0) to (10,0) with width 4, n is (0,2),
    // and the two triangles cover y from -2 to 2.
    const Vector2 n = Vector2{-d.y, d.x} / len * (width * 0.5f);
    FillTriangles({from + n, to + n, to - n, from + n, to - n, from - n}, color);
}

void SdlPainter::FillCircle(Vector2 center, float radius, Color color) {
    if (radius <= 0.0f) return;
    const SDL_Color c = ToSdl(color);
    if (c.a == 0) return;
    // Row by row: one rectangle a pixel row, all in one call. The software renderer fills
    // rectangles at memory speed, where it tests every pixel of a triangle's bounding box.
    const int top = static_cast<int>(std::floor(center.y - radius));
    const int bottom = static_cast<int>(std::ceil(center.y + radius));
    rows_.clear();
    for (int y = top; y < bottom; ++y) {
        // The span is measured at the middle of the pixel row. With centre (10,10) and radius 2,
        // row 8 has dy -1.5 and covers x 9 to 11; rows 9 and 10 both cover 8 to 12 and merge, so
        // three rectangles are sent. They do not overlap, so a translucent circle blends each
        // pixel once.
        const float dy = static_cast<float>(y) + 0.5f - center.y;
        const float d2 = radius * radius - dy * dy;
        if (d2 <= 0.0f) continue;
        const float dx = std::sqrt(d2);
        const int x0 = static_cast<int>(std::lround(center.x - dx)), x1 = static_cast<int>(std::lround(center.x + dx));
        if (x1 <= x0) continue;
        if (!rows_.empty() && rows_.back().x == x0 && rows_.back().w == x1 - x0 && rows_.back().y + rows_.back().h == y)
            ++rows_.back().h;  // the same span as the row above: one taller rectangle
        else
            rows_.push_back(SDL_Rect{x0, y, x1 - x0, 1});
    }
    if (rows_.empty()) return;
    SDL_SetRenderDrawBlendMode(renderer_, FillBlend(c));
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRects(renderer_, rows_.data(), static_cast<int>(rows_.size()));
}

void SdlPainter::Text(const std::string& text, Vector2 at, float height, Color color) {
    int w = 0, h = 0;
    SDL_Texture* t = text_.Word(text, std::max(4, static_cast<int>(std::lround(height))), false, w, h);
    if (!t) return;
    const SDL_Color c = ToSdl(color);
    // The tint stays on the texture after the call, so each draw sets its own.
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    const SDL_FRect dst{at.x, at.y, static_cast<float>(w), static_cast<float>(h)};
    SDL_RenderCopyF(renderer_, t, nullptr, &dst);
}

// Rounds the height as Text does, so the width measured is the width drawn.
float SdlPainter::TextWidth(const std::string& text, float height) {
    int w = 0, h = 0;
    if (!text_.Word(text, std::max(4, static_cast<int>(std::lround(height))), false, w, h)) return 0.0f;
    return static_cast<float>(w);
}

bool SdlPainter::HasSprite(const std::string& name) const { return sprites_ && sprites_->HasFile(name); }

bool SdlPainter::Sprite(const std::string& name, Vector2 min, Vector2 max, Color tint, bool mirrored) {
    // Get would answer an unknown name with the placeholder; returning false here tells the caller
    // that no picture exists. It also covers a null sprite cache.
    if (!HasSprite(name)) return false;
    SDL_Texture* t = sprites_->Get(name, false);
    if (!t) return false;
    const SDL_Color c = ToSdl(tint);
    const SDL_FRect dst{min.x, min.y, max.x - min.x, max.y - min.y};
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    // Draw declines, for one, a picture at its own size; the copy below then draws it.
    if (sprites_->Draw(t, SDL_Rect{0, 0, tw, th}, SpriteCache::Pixels(dst), c, mirrored)) return true;
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    // Even an opaque picture has to blend once the tint's alpha is below 255.
    SDL_SetTextureBlendMode(t, c.a == 255 && sprites_->Opaque(t) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopyExF(renderer_, t, nullptr, &dst, 0.0, nullptr, mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    return true;
}

}  // namespace engine::render
