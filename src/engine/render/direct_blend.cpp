/*
 * Blends filled rectangles and pictures straight into the pixels of the window surface. FillRect
 * and Copy first get the surface and clip from Target(), then cut their rectangle to the clip,
 * lock what needs locking and pass each row to FillRow or CopyRow. False means the call blended
 * nothing, so the caller can draw another way; true also covers a rectangle that is clipped away.
 * Rows go four pixels at a time with SSE2, and the scalar loops give the same colour values for
 * the rest.
 */
#include "engine/render/direct_blend.h"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::render {

namespace {

// x * y / 255 for x, y up to 255, as SDL's blending computes it.
inline uint32_t Mul(uint32_t x, uint32_t y) { return x * y / 255u; }

#if defined(__SSE2__)
// x / 255 in each 16-bit lane (x * 0x8081 >> 23, exact for every 16-bit x).
inline __m128i Div255(__m128i x) { return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7); }
#endif

// Darkens or tints `n` xRGB pixels: each channel becomes channel * keep / 255 + add.
void FillRow(uint8_t* to, int n, uint32_t keep, const uint32_t add[3]) {
    // Shared by both loops, so the scalar one carries on where the vector one stops.
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i k = _mm_set1_epi16(static_cast<short>(keep));
    const __m128i a = _mm_setr_epi16(static_cast<short>(add[0]), static_cast<short>(add[1]),
                                     static_cast<short>(add[2]), 0, static_cast<short>(add[0]),
                                     static_cast<short>(add[1]), static_cast<short>(add[2]), 0);
    for (; x + 4 <= n; x += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + x * 4));
        // Bytes are widened to 16-bit lanes because channel * keep can reach 255 * 255 = 65025,
        // which still fits an unsigned lane.
        const __m128i lo = _mm_add_epi16(Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), k)), a);
        const __m128i hi = _mm_add_epi16(Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), k)), a);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x * 4), _mm_packus_epi16(lo, hi));
    }
#endif
    // Does the last n % 4 pixels, or the whole row without SSE2. The cast cannot wrap, since
    // FillRect passes keep as 255 - alpha and add is at most alpha: with alpha 55 the sum is at
    // most 200 + 55.
    for (; x < n; ++x)
        for (int c = 0; c < 3; ++c) to[x * 4 + c] = static_cast<uint8_t>(Mul(keep, to[x * 4 + c]) + add[c]);
}

// Blends `n` ARGB pixels, their colours times `tint` (blue, green, red) and their alpha times
// `m`, over `n` xRGB pixels.
void CopyRow(uint8_t* to, const uint8_t* from, int n, uint32_t m, const uint32_t tint[3]) {
    // A factor of 255 leaves a channel unchanged, so a white tint can skip the multiply without
    // altering the result.
    const bool tinted = tint[0] != 255 || tint[1] != 255 || tint[2] != 255;
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    const __m128i fade = _mm_set1_epi16(static_cast<short>(m));
    const __m128i mod = _mm_setr_epi16(static_cast<short>(tint[0]), static_cast<short>(tint[1]),
                                       static_cast<short>(tint[2]), 255, static_cast<short>(tint[0]),
                                       static_cast<short>(tint[1]), static_cast<short>(tint[2]), 255);
    // Blends two pixels held as eight 16-bit lanes; the loop calls it for the low and the high
    // half of each four.
    auto half = [&](__m128i s, __m128i d) {
        // 0xFF picks lane 3, the alpha, for all four lanes of a pixel. The colours can then be
        // multiplied by it lane by lane.
        __m128i sa = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
        if (m != 255) sa = Div255(_mm_mullo_epi16(sa, fade));
        if (tinted) s = Div255(_mm_mullo_epi16(s, mod));
        const __m128i keep = _mm_sub_epi16(full, sa);
        // Each product is divided on its own, as in the scalar loop. Source 200 at alpha 128 over
        // 100 gives 100 + 49 = 149; dividing the sum once would give 150.
        return _mm_add_epi16(Div255(_mm_mullo_epi16(s, sa)), Div255(_mm_mullo_epi16(d, keep)));
    };
    for (; x + 4 <= n; x += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x * 4));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + x * 4));
        const __m128i lo = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i hi = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x * 4), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; x < n; ++x) {
        const uint32_t sa = m == 255 ? from[x * 4 + 3] : Mul(from[x * 4 + 3], m);
        for (int c = 0; c < 3; ++c) {
            const uint32_t sc = tinted ? Mul(from[x * 4 + c], tint[c]) : from[x * 4 + c];
            to[x * 4 + c] = static_cast<uint8_t>(Mul(sc, sa) + Mul(255u - sa, to[x * 4 + c]));
        }
    }
}

}  // namespace

SDL_Surface* DirectBlend::Target(SDL_Rect& clip) {
    // A set render target means drawing goes to a texture, not to the window.
    if (!renderer_ || !window_ || SDL_GetRenderTarget(renderer_)) return nullptr;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return nullptr;
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    SDL_Rect view;
    SDL_RenderGetViewport(renderer_, &view);
    // Callers' rectangles are used as surface pixels without conversion, so any scale or viewport
    // offset would put them in the wrong place.
    if (sx != 1.0f || sy != 1.0f || view.x != 0 || view.y != 0) return nullptr;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    // xRGB only: there the fourth byte of a pixel is unused, as the vector loops leave it.
    if (!surface || surface->format->format != SDL_PIXELFORMAT_RGB888) return nullptr;
    // What is queued draws first, so that this lands over it.
    if (SDL_RenderFlush(renderer_) != 0) return nullptr;
    clip = SDL_Rect{0, 0, surface->w, surface->h};
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect set;
        SDL_RenderGetClipRect(renderer_, &set);
        // With no overlap the clip becomes empty; the caller's own intersection then fails and it
        // returns true with nothing drawn.
        if (!SDL_IntersectRect(&clip, &set, &clip)) clip = SDL_Rect{0, 0, 0, 0};
    }
    return surface;
}

bool DirectBlend::FillRect(const SDL_Rect& rect, SDL_Color color) {
    SDL_Rect clip;
    SDL_Surface* target = Target(clip);
    if (!target) return false;
    SDL_Rect r;
    if (!SDL_IntersectRect(&rect, &clip, &r)) return true;
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return false;
    // The colour's share is the same for each pixel, so it is worked out once. White at alpha 128
    // gives add 128 and keep 127; a channel of 100 becomes 49 + 128 = 177.
    const uint32_t a = color.a;
    // Bytes of a little-endian xRGB pixel: blue, green, red, unused.
    const uint32_t add[3] = {Mul(color.b, a), Mul(color.g, a), Mul(color.r, a)};
    // Rows are stepped by pitch, not by width * 4, because a surface may pad its rows.
    for (int y = r.y; y < r.y + r.h; ++y)
        FillRow(static_cast<uint8_t*>(target->pixels) + static_cast<ptrdiff_t>(y) * target->pitch +
                    static_cast<ptrdiff_t>(r.x) * 4,
                r.w, 255u - a, add);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    return true;
}

bool DirectBlend::Copy(SDL_Surface* picture, const SDL_Rect& src, SDL_Point at, SDL_Color color) {
    // CopyRow reads the alpha from the fourth byte of each pixel, so other layouts are refused
    // before the renderer is flushed.
    if (!picture || picture->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    SDL_Rect clip;
    SDL_Surface* target = Target(clip);
    if (!target) return false;
    // Only the target side is clipped, so src must lie inside the picture.
    const SDL_Rect want{at.x, at.y, src.w, src.h};
    SDL_Rect r;
    if (!SDL_IntersectRect(&want, &clip, &r)) return true;
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return false;
    if (SDL_MUSTLOCK(picture) && SDL_LockSurface(picture) != 0) {
        // The target is already locked here and has to be released before giving up.
        if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
        return false;
    }
    const uint32_t tint[3] = {color.b, color.g, color.r};
    for (int y = r.y; y < r.y + r.h; ++y) {
        auto* to = static_cast<uint8_t*>(target->pixels) + static_cast<ptrdiff_t>(y) * target->pitch +
                   static_cast<ptrdiff_t>(r.x) * 4;
        // Maps the clipped target position back into the picture. With src.x 4, at.x 10 and a clip
        // starting at 15, r.x is 15 and reading starts at column 9.
        const auto* from = static_cast<const uint8_t*>(picture->pixels) +
                           static_cast<ptrdiff_t>(src.y + y - at.y) * picture->pitch +
                           static_cast<ptrdiff_t>(src.x + r.x - at.x) * 4;
        CopyRow(to, from, r.w, color.a, tint);
    }
    if (SDL_MUSTLOCK(picture)) SDL_UnlockSurface(picture);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    return true;
}

}  // namespace engine::render
