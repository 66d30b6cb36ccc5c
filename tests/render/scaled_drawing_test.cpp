// The window's faster ways of drawing the same picture: sprites scaled once and kept at the
// size they are drawn at, large translucent areas blended straight into the window's pixels.
// Each is checked against what SDL's own drawing gives, under its offscreen driver.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/direct_blend.h"
#include "engine/render/sprite_cache.h"
#include "engine/render/text_cache.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::render::DirectBlend;
using engine::render::SpriteCache;

// A picture with every kind of part: a clear band, an opaque one and one whose alpha and
// colours change from pixel to pixel, so that a wrong scale, mirror or blend shows.
void WritePicture(const fs::path& path, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Uint8 a = y < h / 4 ? 0 : y < h / 2 ? 255 : static_cast<Uint8>((x * 37 + y * 11) % 256);
            static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] =
                SDL_MapRGBA(s->format, static_cast<Uint8>(x * 255 / w), static_cast<Uint8>(y * 255 / h),
                            static_cast<Uint8>((x * y) % 256), a);
        }
    EXPECT_EQ(IMG_SavePNG(s, path.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

// A background with something in every pixel, so that a blend that is off shows.
void PaintBackground(SDL_Renderer* r, int w, int h) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    for (int y = 0; y < h; y += 8)
        for (int x = 0; x < w; x += 8) {
            SDL_SetRenderDrawColor(r, static_cast<Uint8>(x % 256), static_cast<Uint8>(y % 256),
                                   static_cast<Uint8>((x + y) % 256), 255);
            const SDL_Rect cell{x, y, 8, 8};
            SDL_RenderFillRect(r, &cell);
        }
}

std::vector<Uint8> Pixels(SDL_Renderer* r, int w, int h) {
    std::vector<Uint8> out(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    EXPECT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), w * 4), 0) << SDL_GetError();
    return out;
}

// The largest difference of one channel, and how many pixels differ by more than `slack`.
struct Difference {
    int largest = 0;
    int pixels = 0;
};
Difference Compare(const std::vector<Uint8>& a, const std::vector<Uint8>& b, int slack) {
    Difference d;
    for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
        int worst = 0;
        for (size_t c = 0; c < 3; ++c) worst = std::max(worst, std::abs(int(a[i + c]) - int(b[i + c])));
        d.largest = std::max(d.largest, worst);
        d.pixels += worst > slack;
    }
    return d;
}

class ScaledDrawing : public ::testing::Test {
protected:
    static constexpr int kW = 320, kH = 200;
    testing_support::TempDir data;
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        fs::create_directories(data / "images");
        WritePicture(data / "images" / "Mixed.png", 48, 40);
        target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
        renderer = SDL_CreateSoftwareRenderer(target);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (target) SDL_FreeSurface(target);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // What SDL draws for the picture over the background, scaled and tinted as asked.
    std::vector<Uint8> BySdl(SDL_Texture* t, const SDL_Rect& dst, SDL_Color c, bool mirrored) {
        PaintBackground(renderer, kW, kH);
        SDL_SetTextureColorMod(t, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(t, c.a);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_RenderCopyEx(renderer, t, nullptr, &dst, 0.0, nullptr, mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        return Pixels(renderer, kW, kH);
    }
    std::vector<Uint8> ByCache(SpriteCache& sprites, SDL_Texture* t, const SDL_Rect& dst, SDL_Color c, bool mirrored,
                               bool& drawn) {
        PaintBackground(renderer, kW, kH);
        drawn = sprites.Draw(t, SDL_Rect{0, 0, 48, 40}, dst, c, mirrored);
        return Pixels(renderer, kW, kH);
    }
};

TEST_F(ScaledDrawing, AKeptScaledPictureDrawsWhatSdlDrawsAtEverySizeTintAndFade) {
    engine::render::TextCache text(renderer, FIVESHOT_FONT_DIR);
    SpriteCache sprites(renderer, text, data.Path().string());
    SDL_Texture* t = sprites.Get("Mixed");
    ASSERT_NE(t, nullptr);
    struct Case {
        const char* what;
        SDL_Rect dst;
        SDL_Color color;
        bool mirrored;
    };
    const Case cases[] = {
        {"larger", {10, 12, 250, 170}, {255, 255, 255, 255}, false},
        {"smaller", {30, 20, 31, 27}, {255, 255, 255, 255}, false},
        {"tinted", {0, 0, 200, 160}, {200, 120, 40, 255}, false},
        {"faded", {5, 5, 300, 190}, {255, 255, 255, 128}, false},
        {"mirrored", {40, 30, 150, 90}, {255, 255, 255, 255}, true},
        {"half off the window", {-100, 80, 300, 200}, {255, 255, 255, 255}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Uint8> want = BySdl(t, c.dst, c.color, c.mirrored);
        bool drawn = true;
        // A size seen for the first time is drawn by SDL as before (it may be a step of an animation).
        ByCache(sprites, t, c.dst, c.color, c.mirrored, drawn);
        EXPECT_FALSE(drawn);
        sprites.EndFrame();
        const size_t kept = sprites.scaledCount();
        const std::vector<Uint8> got = ByCache(sprites, t, c.dst, c.color, c.mirrored, drawn);
        ASSERT_TRUE(drawn) << "the same size in a later frame draws from the kept picture";
        EXPECT_EQ(sprites.scaledCount(), kept + 1);
        // Nearest-pixel sampling and blending may round a shade apart; a misplaced or unblended
        // pixel is far more than that.
        const Difference d = Compare(want, got, 2);
        EXPECT_EQ(d.pixels, 0) << "largest difference " << d.largest;
        sprites.EndFrame();
    }
}

TEST_F(ScaledDrawing, ANewSizeScalesAnewAndSizesNoLongerDrawnAreDropped) {
    engine::render::TextCache text(renderer, FIVESHOT_FONT_DIR);
    SpriteCache sprites(renderer, text, data.Path().string());
    SDL_Texture* t = sprites.Get("Mixed");
    bool drawn = false;
    // The window at one size, then resized: the same sprite fills a rectangle of another size.
    for (const SDL_Rect dst : {SDL_Rect{0, 0, 200, 150}, SDL_Rect{0, 0, 280, 190}}) {
        const std::vector<Uint8> want = BySdl(t, dst, SDL_Color{255, 255, 255, 255}, false);
        ByCache(sprites, t, dst, SDL_Color{255, 255, 255, 255}, false, drawn);
        sprites.EndFrame();
        const std::vector<Uint8> got = ByCache(sprites, t, dst, SDL_Color{255, 255, 255, 255}, false, drawn);
        ASSERT_TRUE(drawn);
        EXPECT_EQ(Compare(want, got, 2).pixels, 0) << "drawn at " << dst.w << " x " << dst.h;
        sprites.EndFrame();
    }
    EXPECT_EQ(sprites.scaledCount(), 2u);
    // Only the second size goes on being drawn: the first is let go after a while.
    for (int frame = 0; frame < 400; ++frame) {
        sprites.Draw(t, SDL_Rect{0, 0, 48, 40}, SDL_Rect{0, 0, 280, 190}, SDL_Color{255, 255, 255, 255});
        sprites.EndFrame();
    }
    EXPECT_EQ(sprites.scaledCount(), 1u);
    // A picture that is not the cache's own (a text, say) is left to the caller.
    SDL_Texture* other = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 4, 4);
    EXPECT_FALSE(sprites.Draw(other, SDL_Rect{0, 0, 4, 4}, SDL_Rect{0, 0, 40, 40}, SDL_Color{255, 255, 255, 255}));
    SDL_DestroyTexture(other);
}

// The window's own pixels, under a software renderer of the window, as the game's window has.
class DirectBlending : public ::testing::Test {
protected:
    static constexpr int kW = 256, kH = 160;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        window = SDL_CreateWindow("blend", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

TEST_F(DirectBlending, FillsAndPicturesBlendAsSdlBlendsThemAndKeepToTheClip) {
    DirectBlend direct(renderer, window);
    const SDL_Rect area{-20, 10, 230, 200};  // past the window's edges, which cut it
    const SDL_Color shade{10, 40, 200, 115};
    PaintBackground(renderer, kW, kH);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, shade.r, shade.g, shade.b, shade.a);
    SDL_RenderFillRect(renderer, &area);
    const std::vector<Uint8> want = Pixels(renderer, kW, kH);
    PaintBackground(renderer, kW, kH);
    ASSERT_TRUE(direct.FillRect(area, shade));
    const Difference fill = Compare(want, Pixels(renderer, kW, kH), 0);
    EXPECT_EQ(fill.pixels, 0) << "largest difference " << fill.largest;

    // A picture with every alpha, faded and tinted, against SDL's copy of it.
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 100, 90, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(picture, nullptr);
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 100; ++x)
            static_cast<Uint32*>(picture->pixels)[y * (picture->pitch / 4) + x] =
                SDL_MapRGBA(picture->format, static_cast<Uint8>(x * 2), static_cast<Uint8>(y * 2),
                            static_cast<Uint8>(255 - x), static_cast<Uint8>((x * 7 + y * 3) % 256));
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
    ASSERT_NE(texture, nullptr);
    for (const SDL_Color tint : {SDL_Color{255, 255, 255, 255}, SDL_Color{255, 255, 255, 90}, SDL_Color{200, 60, 120, 255},
                                 SDL_Color{30, 250, 90, 140}}) {
        SCOPED_TRACE(int(tint.r) * 1000000 + int(tint.g) * 1000 + int(tint.b));
        SCOPED_TRACE(int(tint.a));
        const SDL_Rect part{10, 5, 83, 77};
        const SDL_Rect to{200, 100, part.w, part.h};
        PaintBackground(renderer, kW, kH);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(texture, tint.a);
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_RenderCopy(renderer, texture, &part, &to);
        const std::vector<Uint8> sdl = Pixels(renderer, kW, kH);
        PaintBackground(renderer, kW, kH);
        ASSERT_TRUE(direct.Copy(picture, part, SDL_Point{to.x, to.y}, tint));
        const Difference copy = Compare(sdl, Pixels(renderer, kW, kH), 2);
        EXPECT_EQ(copy.pixels, 0) << "largest difference " << copy.largest;
    }
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(picture);

    // Inside a clip only the clip changes, as with SDL's own drawing.
    PaintBackground(renderer, kW, kH);
    const std::vector<Uint8> before = Pixels(renderer, kW, kH);
    const SDL_Rect clip{50, 40, 60, 30};
    SDL_RenderSetClipRect(renderer, &clip);
    ASSERT_TRUE(direct.FillRect(SDL_Rect{0, 0, kW, kH}, shade));
    SDL_RenderSetClipRect(renderer, nullptr);
    const std::vector<Uint8> after = Pixels(renderer, kW, kH);
    int changedOutside = 0, changedInside = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const size_t i = (static_cast<size_t>(y) * kW + static_cast<size_t>(x)) * 4;
            const bool changed = before[i] != after[i] || before[i + 1] != after[i + 1] || before[i + 2] != after[i + 2];
            const bool inside = x >= clip.x && x < clip.x + clip.w && y >= clip.y && y < clip.y + clip.h;
            (inside ? changedInside : changedOutside) += changed;
        }
    EXPECT_EQ(changedOutside, 0);
    EXPECT_GT(changedInside, clip.w * clip.h / 2);
}

TEST_F(DirectBlending, ARendererThatDrawsElsewhereIsLeftToSdl) {
    // Drawing into a texture: the window's pixels are not where it lands.
    SDL_Texture* layer = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 32, 32);
    ASSERT_NE(layer, nullptr) << SDL_GetError();
    ASSERT_EQ(SDL_SetRenderTarget(renderer, layer), 0);
    DirectBlend direct(renderer, window);
    EXPECT_FALSE(direct.FillRect(SDL_Rect{0, 0, 32, 32}, SDL_Color{0, 0, 0, 100}));
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_DestroyTexture(layer);
    // No window at all (a renderer of a plain surface).
    DirectBlend none(renderer, nullptr);
    EXPECT_FALSE(none.FillRect(SDL_Rect{0, 0, 32, 32}, SDL_Color{0, 0, 0, 100}));
}

}  // namespace
