// How the window lays a label's text into its rectangle: it wraps at blanks, shrinks to fit,
// never below the smallest size that reads (12 pixels on a 1280 x 720 window), and a word
// too wide even then breaks at the rectangle's edge instead of running out of it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/game_object.h"
#include "engine/render/text_cache.h"
#include "engine/ui/label.h"
#include "support/engine_fixture.h"

namespace {

using engine::render::TextCache;

// 1280 x 720 shows the 1920 x 1080 reference at two thirds.
constexpr float kScale = 1280.0f / 1920.0f;
constexpr int kMinPixels = 12;

class TextLayout : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA8888);
        ASSERT_NE(surface_, nullptr) << SDL_GetError();
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        cache_ = std::make_unique<TextCache>(renderer_, FIVESHOT_FONT_DIR);
        ASSERT_TRUE(cache_->ok()) << cache_->error();
    }
    void TearDown() override {
        cache_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
        TTF_Quit();
        EngineTest::TearDown();
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<TextCache> cache_;
};

struct Case {
    const char* what;
    std::string text;
    float fontSize;
    float boxW, boxH;  // canvas units
    bool fitsHeight;   // the box is tall enough for the text at the smallest size
    int lines;         // at least this many lines
};

TEST_F(TextLayout, LongTextsStayInsideTheirRectangleAtNoLessThanTheSmallestSize) {
    const Case cases[] = {
        {"a sentence in a narrow box wraps", "The connection to the game server was lost while loading", 36, 300, 400,
         true, 3},
        {"an address with no blank breaks at the edge",
         "Couldn't connect to server http://127.0.0.1:1/getProfileInformation.php?deviceID=abcdef", 36, 800, 400, true,
         2},
        {"a text too large for a short box shrinks, but only to the smallest size", "Season Pass rewards", 48, 200, 40,
         false, 1},
        {"a small font is drawn at the smallest size", "x 9", 10, 200, 60, true, 1},
        {"a text that fits keeps its size", "Play", 36, 300, 100, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject& object = engine::GameObject::Create("Text");
        engine::Label& label = object.AddComponent<engine::Label>();
        label.SetText(c.text);
        label.fontSize = c.fontSize;
        const float w = c.boxW * kScale, h = c.boxH * kScale;
        const TextCache::Layout& layout = cache_->LayOut(label, w, h, kScale);
        ASSERT_FALSE(layout.pieces.empty());
        float lastY = layout.pieces.front().y;
        int lines = 1;
        for (const TextCache::Piece& p : layout.pieces) {
            EXPECT_GE(p.size, kMinPixels) << "a piece drawn below 12 px";
            EXPECT_GE(p.x, -0.5f);
            EXPECT_LE(p.x + p.w, w + 0.5f) << "a piece runs out of the box's width";
            if (c.fitsHeight) {
                EXPECT_GE(p.y, -0.5f);
                EXPECT_LE(p.y + p.h, h + 0.5f) << "a piece runs out of the box's height";
            }
            if (p.y > lastY + 0.5f) ++lines;
            lastY = p.y;
        }
        EXPECT_GE(lines, c.lines);
        engine::GameObject::Destroy(&object);
    }
    // A text that fits is drawn at its own size: 36 units are 24 px.
    engine::GameObject& object = engine::GameObject::Create("Play");
    engine::Label& play = object.AddComponent<engine::Label>();
    play.SetText("Play");
    play.fontSize = 36;
    EXPECT_EQ(cache_->LayOut(play, 300 * kScale, 100 * kScale, kScale).pieces.front().size, 24);
    engine::GameObject::Destroy(&object);
}

}  // namespace
