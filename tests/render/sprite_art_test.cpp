// Sprites in the window: the shipped pictures, the nine slices of a stretched one, and
// what a sprite without a picture draws. Under SDL's offscreen driver.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/game_object.h"
#include "engine/painter.h"
#include "engine/paths.h"
#include "engine/render/sprite_cache.h"
#include "engine/render/text_cache.h"
#include "engine/render/window.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/sprite.h"
#include "render/picture_checks.h"
#include "home/loadout_server.h"
#include "shop/shop_replies.h"
#include "support/client_fixture.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::render::Picture;
using engine::render::Window;
using render_test::PixelRect;

namespace fs = std::filesystem;

std::unique_ptr<Window> OpenWindow(const std::string& dataRoot) {
    // The last argument 0 keeps a driver already set in the environment. Both variables must be
    // set before the window opens, since SDL reads them when it starts its video and audio.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::render::WindowOptions options;
    options.software = true;
    options.audio = false;
    options.dataRoot = dataRoot;
    options.fontDir = FIVESHOT_FONT_DIR;
    std::string error;
    // A failed open is recorded but does not stop here: the null pointer goes back to the caller,
    // which has to check it before use.
    std::unique_ptr<Window> window = Window::Open(options, error);
    EXPECT_TRUE(window) << error;
    return window;
}

// A picture of three colours: the corners red, the edges green and the middle blue,
// each border `b` pixels wide, so that where each slice lands can be seen.
void WriteSlicedPicture(const fs::path& path, int size, int b) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    // An ASSERT returns from this helper only. The calling test runs on, with the failure
    // recorded.
    ASSERT_NE(s, nullptr);
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Counts in how many directions the pixel lies in a border. For size 30 and b 10, (5,
            // 5) gives 2 and is red, (15, 5) gives 1 and is green, (15, 15) gives 0 and is blue.
            const int edges = (x < b || x >= size - b) + (y < b || y >= size - b);
            const Uint32 c = edges == 2   ? SDL_MapRGBA(s->format, 255, 0, 0, 255)
                             : edges == 1 ? SDL_MapRGBA(s->format, 0, 255, 0, 255)
                                          : SDL_MapRGBA(s->format, 0, 0, 255, 255);
            // pitch is the row length in bytes, padding included, so a quarter of it is the step
            // between rows in 32-bit pixels.
            px[y * (s->pitch / 4) + x] = c;
        }
    }
    EXPECT_EQ(IMG_SavePNG(s, path.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

// Fixture for drawing single sprites in a real window. A test first writes its pictures into data,
// then calls Open, adds images with Sprite and reads the result with Draw. The window is not
// opened in SetUp because the files have to be there first and differ from test to test.
class SpriteArt : public testing_support::EngineTest {
protected:
    testing_support::TempDir data;
    std::unique_ptr<Window> window;
    // Not owned here; it stays null if Open fails before creating it, which TearDown allows for.
    GameObject* canvas = nullptr;

    void Open(const std::string& dataRoot) {
        window = OpenWindow(dataRoot);
        ASSERT_TRUE(window);
        canvas = &GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        RectTransform::Of(*canvas).Stretch();
    }
    void TearDown() override {
        // The order matters: the canvas is destroyed and a frame stepped while the window still
        // exists, and only then is the window closed.
        if (canvas) GameObject::Destroy(canvas);
        frames.Step();
        window.reset();
        // The screen size is shared by the whole process, so it is put back for the tests that
        // follow.
        engine::Screen::SetSize(1920, 1080);
        EngineTest::TearDown();
    }
    // Puts an image at the centre of the canvas, its size in canvas units. The name serves both
    // the object and the sprite; tests that want a plain fill set the sprite to null afterwards.
    engine::Image& Sprite(const std::string& sprite, engine::Vector2 size, Color color) {
        GameObject& o = GameObject::Create(sprite, canvas);
        RectTransform::Of(o).Set({0.5f, 0.5f}, {0, 0}, size);
        auto& image = o.AddComponent<engine::Image>();
        image.sprite = engine::MakeSprite(sprite, size.x, size.y);
        image.color = color;
        return image;
    }
    // Runs two whole frames and reads the pixels of the second, so changes made just before the
    // call have been through a full step and present. Anything counted per frame is therefore
    // counted over two frames.
    Picture Draw() {
        for (int i = 0; i < 2; ++i) {
            window->PollEvents();
            frames.Step();
            window->Present();
        }
        return window->ReadPixels();
    }
};

TEST_F(SpriteArt, ASpriteWithoutAPictureDrawsAPlainShapeInItsTintWithoutItsName) {
    // The data folder is left empty, so no name can find a picture.
    Open(data.Path().string());
    const Color tint{0.25f, 0.55f, 0.85f, 1.0f};
    // A square picture, large and alone: where the old placeholder wrote its name.
    engine::Image& image = Sprite("HomeBackgroundMissing", {300, 300}, tint);
    const Picture p = Draw();
    const PixelRect at = render_test::RectOf(image.gameObject());
    ASSERT_GT(at.w, 100);
    int off = 0;
    // A sixth of the width on each side keeps the scan clear of the rounded corners: a shape 300
    // pixels wide is checked over its inner 200 by 200.
    const int inset = at.w / 6;
    for (int y = at.y + inset; y < at.bottom() - inset; ++y)
        for (int x = at.x + inset; x < at.right() - inset; ++x) off += render_test::Distance(p.At(x, y), tint) > 0.04f;
    EXPECT_EQ(off, 0) << "nothing but the tint inside the shape: no label";
    // The corners are round: the window's background shows at the very corner.
    EXPECT_GT(render_test::Distance(p.At(at.x + 1, at.y + 1), tint), 0.1f);
}

TEST_F(SpriteArt, AStretchedSpriteKeepsItsCornersAndEdgesByTheBordersOfItsManifest) {
    const int size = 30, border = 10;
    fs::create_directories(data / "images");
    WriteSlicedPicture(data / "images" / "Sliced.png", size, border);
    WriteSlicedPicture(data / "images" / "Stretched.png", size, border);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Open. "Sliced" gets borders that match the 10 pixels painted above; "Stretched" is
    // listed by name alone and has none.
    std::ofstream(data / "images" / "manifest.json")
        << R"({"sprites": [{"name": "Sliced", "border": [10, 10, 10, 10]}, "Stretched"]})";
    Open(data.Path().string());

    engine::Image& sliced = Sprite("Sliced", {400, 150}, Color{1.0f});
    Picture p = Draw();
    const PixelRect at = render_test::RectOf(sliced.gameObject());
    // Window pixels per canvas unit, measured from the laid-out rectangle so that the test holds
    // at any window size. If 400 units come out as 200 pixels, the scale is 0.5 and a corner is 5
    // pixels.
    const float scale = static_cast<float>(at.w) / 400.0f;
    const int corner = static_cast<int>(border * scale);  // picture pixels as canvas units
    // With at least 4 pixels to a corner, the samples at half a corner lie 2 or more pixels inside
    // it.
    ASSERT_GT(corner, 3);
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    struct Case {
        const char* where;
        int x, y;
        Color sliced, stretched;
    };
    // A fifth of the way in is where the two ways of drawing differ. Of 400 units that is 80: past
    // a sliced corner of 10 units, but still inside a stretched one, which takes a third of the
    // width, about 133 units.
    const int midX = at.x + at.w / 2, midY = at.y + at.h / 2, quarter = at.x + at.w / 5;
    const Case cases[] = {
        {"top-left corner", at.x + corner / 2, at.y + corner / 2, red, red},
        {"top edge, a fifth in", quarter, at.y + corner / 2, green, red},
        {"left edge, half way down", at.x + corner / 2, midY, green, green},
        {"a fifth in, half way down", quarter, midY, blue, green},
        {"the middle", midX, midY, blue, blue},
        {"bottom-right corner", at.right() - corner / 2, at.bottom() - corner / 2, red, red},
    };
    // All points are read from one picture, so a failure names the place where a slice went wrong.
    for (const Case& c : cases)
        EXPECT_LT(render_test::Distance(p.At(c.x, c.y), c.sliced), 0.1f) << "sliced, " << c.where;

    // The same picture without borders stretches whole, its corner slices with it.
    sliced.sprite = engine::MakeSprite("Stretched");
    p = Draw();
    for (const Case& c : cases)
        EXPECT_LT(render_test::Distance(p.At(c.x, c.y), c.stretched), 0.1f) << "stretched, " << c.where;

    // A rectangle smaller than two corners shrinks them alike rather than overlapping them.
    RectTransform::Of(sliced.gameObject()).SetSize({12, 12});
    sliced.sprite = engine::MakeSprite("Sliced");
    p = Draw();
    const PixelRect small = render_test::RectOf(sliced.gameObject());
    // One pixel in from the first corner, and the same from the opposite one, as right() and
    // bottom() are exclusive.
    EXPECT_LT(render_test::Distance(p.At(small.x + 1, small.y + 1), red), 0.1f);
    EXPECT_LT(render_test::Distance(p.At(small.right() - 2, small.bottom() - 2), red), 0.1f);
}

// A picture of one colour whose left `clearColumns` columns are fully transparent.
void WritePlainPicture(const fs::path& path, int size, SDL_Color c, int clearColumns) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    auto* px = static_cast<Uint32*>(s->pixels);
    // Clear pixels keep their colour and lose only their alpha, so drawing that ignored alpha
    // would show them in full colour.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            px[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, c.r, c.g, c.b, x < clearColumns ? 0 : c.a);
    EXPECT_EQ(IMG_SavePNG(s, path.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

// Opaque pictures and fills at full alpha are copied rather than blended, and fully
// transparent ones are left out: what shows must be the same as blending would give, and
// whatever can let the backdrop through (a clear pixel, a tint below full alpha) still does.
TEST_F(SpriteArt, OpaqueAndTransparentDrawingShowWhatBlendingWould) {
    fs::create_directories(data / "images");
    WritePlainPicture(data / "images" / "Solid.png", 32, SDL_Color{0, 0, 255, 255}, 0);
    WritePlainPicture(data / "images" / "HalfClear.png", 32, SDL_Color{0, 0, 255, 255}, 16);
    WritePlainPicture(data / "images" / "Faint.png", 32, SDL_Color{0, 0, 255, 128}, 0);
    Open(data.Path().string());
    // Half blue over red is (0.5, 0, 0.5). The faint picture's alpha of 128 out of 255 is about
    // 0.502, which lands within the 0.02 allowed below.
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1}, half{0.5f, 0, 0.5f, 1}, faint{0.5f, 0, 0.5f, 1};

    // Created before the images of the cases, so that they are drawn over it.
    engine::Image& backdrop = Sprite("Backdrop", {1920, 1080}, red);
    backdrop.sprite = nullptr;  // a plain fill under everything
    RectTransform::Of(backdrop.gameObject()).Stretch();
    struct Case {
        const char* what;
        const char* sprite;  // nullptr: a plain fill
        Color tint;
        Color left, right;  // what the left and the right quarter of it show
    };
    const Case cases[] = {
        {"an opaque picture at full alpha", "Solid", Color{1, 1, 1, 1}, blue, blue},
        {"an opaque picture, half alpha", "Solid", Color{1, 1, 1, 0.5f}, half, half},
        {"a picture with a clear half", "HalfClear", Color{1, 1, 1, 1}, red, blue},
        {"a translucent picture", "Faint", Color{1, 1, 1, 1}, faint, faint},
        {"an opaque picture at zero alpha", "Solid", Color{1, 1, 1, 0}, red, red},
        {"an opaque fill", nullptr, blue, blue, blue},
        {"a fill at half alpha", nullptr, Color{0, 0, 1, 0.5f}, half, half},
        {"a fill at zero alpha", nullptr, Color{0, 0, 1, 0}, red, red},
    };
    // Each image is destroyed at the end of its turn, so the next one blends with the red backdrop
    // alone and not with the case before.
    for (const Case& c : cases) {
        engine::Image& image = Sprite(c.sprite ? c.sprite : "Fill", {400, 200}, c.tint);
        if (!c.sprite) image.sprite = nullptr;
        const Picture p = Draw();
        const PixelRect at = render_test::RectOf(image.gameObject());
        ASSERT_GT(at.w, 40) << c.what;
        const int y = at.y + at.h / 2;
        // The quarter points fall in the middle of each half. For the 32-pixel picture they are
        // near columns 8 and 24, one in the clear half and one in the blue.
        EXPECT_LT(render_test::Distance(p.At(at.x + at.w / 4, y), c.left), 0.02f) << c.what << ", left";
        EXPECT_LT(render_test::Distance(p.At(at.right() - at.w / 4, y), c.right), 0.02f) << c.what << ", right";
        // Four pixels to the left of the image the backdrop must be untouched, which catches a
        // copy that spills over its rectangle.
        EXPECT_LT(render_test::Distance(p.At(at.x - 4, y), red), 0.02f) << c.what << ", beside it";
        GameObject::Destroy(&image.gameObject());
    }
}

TEST_F(SpriteArt, AnOpaquePictureOverTheWholeWindowHidesTheWorldViewsWhichAreThenNotDrawn) {
    fs::create_directories(data / "images");
    WritePlainPicture(data / "images" / "Solid.png", 32, SDL_Color{0, 0, 255, 255}, 0);
    WritePlainPicture(data / "images" / "HalfClear.png", 32, SDL_Color{0, 0, 255, 255}, 16);
    Open(data.Path().string());
    int views = 0;
    engine::WorldViews::Clear();
    // The view paints the whole window green and counts its calls, so the test sees both whether
    // it ran and whether it shows through.
    engine::WorldViews::Add([&views](engine::Painter& p) {
        ++views;
        p.FillRect({0.0f, 0.0f}, p.size(), Color{0.0f, 1.0f, 0.0f, 1.0f});
    });
    const Color blue{0, 0, 1, 1}, green{0, 1, 0, 1};
    struct Case {
        const char* what;
        const char* sprite;
        float alpha;
        float inset;  // canvas units left free at each side
        bool covers;
    };
    // Only the first case may skip the views. Each of the others breaks one condition: full alpha,
    // full cover or a picture without clear pixels.
    const Case cases[] = {
        {"an opaque picture over the whole window", "Solid", 1.0f, 0.0f, true},
        {"the same, faded", "Solid", 0.6f, 0.0f, false},
        {"the same, a little smaller than the window", "Solid", 1.0f, 8.0f, false},
        {"a picture with a clear half", "HalfClear", 1.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Image& image = Sprite(c.sprite, {1920, 1080}, Color{1, 1, 1, c.alpha});
        RectTransform::Of(image.gameObject()).Stretch(c.inset);
        views = 0;
        const Picture p = Draw();
        // Draw presents two frames, so a covering picture must keep the count at zero through
        // both.
        EXPECT_EQ(views == 0, c.covers) << views << " world view frames drawn";
        // The two points in the else branch serve different cases: x = 2 lies in the free margin
        // of the smaller picture, and the quarter point in the clear half of the other. The faded
        // picture lets 0.4 of the green through at both.
        if (c.covers) {
            EXPECT_LT(render_test::Distance(p.At(p.width / 2, p.height / 2), blue), 0.02f);
        } else {
            // Where the picture lets the world show, it shows.
            EXPECT_GT(p.At(2, p.height / 2).g + p.At(p.width / 4, p.height / 2).g, 0.2f);
        }
        if (std::string(c.sprite) == "HalfClear") {
            // An eighth of the way in is well inside the clear half, so the green must arrive
            // unmixed.
            EXPECT_LT(render_test::Distance(p.At(p.width / 8, p.height / 2), green), 0.02f);
        }
        GameObject::Destroy(&image.gameObject());
    }
    // The registered view holds a reference to the local counter, so it must be gone before the
    // test returns.
    engine::WorldViews::Clear();
}

TEST(SpriteOpacity, OnlyPicturesWithoutAClearPixelCountAsOpaque) {
    testing_support::TempDir data;
    fs::create_directories(data / "images");
    WritePlainPicture(data / "images" / "Solid.png", 8, SDL_Color{10, 20, 30, 255}, 0);
    WritePlainPicture(data / "images" / "OneClearColumn.png", 8, SDL_Color{10, 20, 30, 255}, 1);
    // One step below full alpha is already enough to make a picture count as not opaque.
    WritePlainPicture(data / "images" / "Faint.png", 8, SDL_Color{10, 20, 30, 254}, 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        // The inner scope ends the caches' lives before the renderer they were given is destroyed.
        engine::render::TextCache text(renderer, FIVESHOT_FONT_DIR);
        engine::render::SpriteCache sprites(renderer, text, data.Path().string());
        EXPECT_TRUE(sprites.Opaque(sprites.Get("Solid")));
        EXPECT_FALSE(sprites.Opaque(sprites.Get("OneClearColumn")));
        EXPECT_FALSE(sprites.Opaque(sprites.Get("Faint")));
        EXPECT_FALSE(sprites.Opaque(sprites.Get("NoPicture"))) << "the placeholder has round, clear corners";
    }
    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

// The sprite names that the shipped data names: every sprite manifest, the scene's
// sprite sets and the attribute, track and arena tables.
std::set<std::string> NamesInData(const fs::path& data) {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        // With exceptions turned off, malformed JSON comes back as a discarded value, and the file
        // is skipped.
        const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
        if (json.is_discarded()) continue;
        // A std::function, because the lambda calls itself by name. key is the nearest object key
        // above the value.
        std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& j,
                                                                                   const std::string& key) {
            if (j.is_object()) {
                for (auto it = j.begin(); it != j.end(); ++it) walk(it.value(), it.key());
            } else if (j.is_array()) {
                // Elements inherit the key of their array, so in "sprites": ["A"] the string "A"
                // is seen under "sprites". An entry written as an object gives its name under
                // "name" instead.
                for (const auto& e : j) walk(e, key);
            } else if (j.is_string()) {
                static const std::set<std::string> kSpriteKeys{"Icon", "arenaIcon", "arenaCountryFlag",
                                                               "proneTargetIcon", "standTargetIcon"};
                // What counts as a sprite name depends on the file: two keys in a manifest, every
                // string but those under three keys in the scene's sets, and the listed keys
                // anywhere.
                const bool manifestEntry = entry.path().filename() == "manifest.json" && (key == "sprites" || key == "name");
                const bool sceneSet = entry.path().filename() == "scene_sprites.json" && key != "name" &&
                                      key != "top" && key != "bottom";
                if (manifestEntry || sceneSet || kSpriteKeys.count(key)) names.insert(j.get<std::string>());
            }
        };
        walk(json, "");
    }
    return names;
}

TEST(ShippedArt, EverySpriteTheDataAndTheRaceNameHasAPicture) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // Nothing is drawn into this small surface; it is there because the caches need a renderer.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    const fs::path data = engine::Paths::DataRoot();
    {
        engine::render::TextCache text(renderer, FIVESHOT_FONT_DIR);
        engine::render::SpriteCache sprites(renderer, text, data.string());
        std::set<std::string> names = NamesInData(data);
        // Without a floor on the count, a data folder that was not found would pass with nothing
        // to check.
        ASSERT_GT(names.size(), 500u) << "the manifests were read";
        // The race's world draws these by name.
        for (const char* n : {"race_skier_suit", "race_skier_gear", "race_skier_suit_shoot", "race_skier_gear_shoot",
                              "race_tree", "race_tree_small", "race_range_mat", "race_target_stand", "race_target_hit",
                              "race_penalty_loop", "race_start_arch", "race_finish_arch", "race_flag_marker",
                              "race_background_sky", "race_background_hills", "race_snow_tile"})
            names.insert(n);
        std::vector<std::string> missing;
        for (const std::string& n : names)
            if (!sprites.HasFile(n)) missing.push_back(n);
        // The message is evaluated only on failure, so front() is never called on an empty list.
        EXPECT_TRUE(missing.empty()) << missing.size() << " without a picture, the first: " << missing.front();
        // A name with folders finds its picture by the tail of the path.
        EXPECT_TRUE(sprites.HasFile("images/buttons/btn-next"));
        EXPECT_TRUE(sprites.HasFile("btn-next"));
        // This must be an ASSERT, as the next line dereferences the result.
        ASSERT_NE(sprites.Slices("DialogPanel"), nullptr) << "a panel stretches by its slices";
        EXPECT_GT((*sprites.Slices("DialogPanel"))[0], 0);
        EXPECT_EQ(sprites.Slices("CoinIcon"), nullptr) << "an icon stretches whole";
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

// The sprites of every active image in the loaded scenes, as a player would see them.
void CollectShownSprites(std::set<std::string>& names) {
    // An explicit stack replaces recursion; the order of the visit does not matter, since the
    // names go into a set.
    std::vector<const GameObject*> todo;
    for (GameObject* root : engine::Canvas::LoadedRoots()) todo.push_back(root);
    while (!todo.empty()) {
        const GameObject* o = todo.back();
        todo.pop_back();
        // Skipping here, before the children are pushed, leaves out the whole subtree of an
        // inactive object.
        if (!o->IsAlive() || !o->activeSelf()) continue;
        // Encoded sprites and those without a name are left out of the lookup by file name. Tint
        // and group alpha are not looked at, so a fully faded image still counts.
        if (const auto* image = o->GetComponent<engine::Image>();
            image && image->enabled() && image->sprite && !image->sprite->encoded && !image->sprite->name.empty())
            names.insert(image->sprite->name);
        for (const auto& child : o->children()) todo.push_back(child.get());
    }
}

class ShippedArtOnScreens : public testing_support::ClientFixture {};

TEST_F(ShippedArtOnScreens, EverySpriteTheHomeLoadoutAndShopScreensShowHasAPicture) {
    // The replies are routed before the client is created, so that its first requests already find
    // them.
    testing_support::canned::RouteKnownPlayer(server, testing_support::canned::Profile(2000));
    home_test::LoadoutServer cards;
    cards.Route(server);
    server.Route("getShopData.php", testing_support::FakeServer::Reply::Ok(home_test::Shop()));
    app::Client client(Options(), trace);
    StartAtHome(client);
    // Gathers the names over all the screens: CollectShownSprites adds to the set and never clears
    // it.
    std::set<std::string> shown;
    CollectShownSprites(shown);
    ASSERT_TRUE(Tap(client, "LoadoutsButton"));
    ASSERT_TRUE(RunUntil(client, [&] { return client.ActiveSceneName() == "Loadouts"; })) << trace.str();
    // The scene's name changes before its contents need be complete, so the client runs on for a
    // second before the images are collected.
    RunFor(client, 1.0);
    CollectShownSprites(shown);
    // The shop is opened from the home screen, so the client goes back there first.
    ASSERT_TRUE(Tap(client, "HomeButton"));
    ASSERT_TRUE(RunUntil(client, [&] { return client.ActiveSceneName() == "Homescreen"; })) << trace.str();
    ASSERT_TRUE(Tap(client, "ShopButton"));
    ASSERT_TRUE(RunUntil(client, [&] { return client.ActiveSceneName() == "Shop"; })) << trace.str();
    RunFor(client, 1.0);
    for (int tab = 1; tab <= 4; ++tab) {
        // A tab that cannot be tapped is no failure: the current screen is collected once more,
        // which adds nothing new to the set.
        if (Tap(client, "ShopTab" + std::to_string(tab), 2.0)) RunFor(client, 0.5);
        CollectShownSprites(shown);
    }
    // Guards against a pass on nearly empty screens, where no name would be left to check.
    ASSERT_GT(shown.size(), 40u) << "the screens were reached and drawn";

    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        engine::render::TextCache text(renderer, FIVESHOT_FONT_DIR);
        const engine::render::SpriteCache sprites(renderer, text, engine::Paths::DataRoot().string());
        // The names are joined into one string, so a failure lists every missing picture at once.
        std::string missing;
        for (const std::string& n : shown)
            if (!sprites.HasFile(n)) missing += " " + n;
        EXPECT_EQ(missing, "") << "sprites shown without a picture";
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

}  // namespace
