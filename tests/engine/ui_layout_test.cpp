/*
 * Places rectangles on a canvas, changes the screen, panel or scaler, and checks where they are
 * drawn. Anchors, pivot, size delta and anchored position are the lasting input; the screen
 * rectangle is worked out from them and so moves on a resize while the anchored position stays.
 * Screen rectangles count y down from the top-left corner, anchored positions count y up. The size
 * of the screen is shared by the tests, so the fixture sets it before a test and puts it back
 * after. The later tests add scaling, masking, hit testing and the text dump on top of the same
 * placement.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <utility>

#include "engine/game_object.h"
#include "engine/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/screen_dump.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace engine {
// Lives in the namespace of ScreenRect so that GoogleTest finds it by argument-dependent lookup
// and prints failed rectangles as, say, 1710,10,200x100.
inline std::ostream& operator<<(std::ostream& os, const ScreenRect& r) {
    return os << r.x << "," << r.y << "," << r.width << "x" << r.height;
}
}  // namespace engine

namespace {

// A full-screen canvas on a 1920 x 1080 screen; every test puts the screen back.
class UiLayoutTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(1920, 1080);
        canvas = &GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        RectTransform::Of(*canvas).Stretch();
    }
    void TearDown() override {
        GameObject::Destroy(canvas);
        Screen::SetSize(1920, 1080);
        EngineTest::TearDown();
    }
    RectTransform& Make(GameObject& parent, const char* name) {
        return RectTransform::Of(GameObject::Create(name, &parent));
    }

    GameObject* canvas = nullptr;
};

// Each case lays one object out on the canvas, checks where it is drawn, then
// resizes the screen from 1920 x 1080 to 2400 x 1200 and checks again.
TEST_F(UiLayoutTest, AnchorsAndPivotsFollowAResizeOfTheScreen) {
    // An example for the expected rectangles is the right half: its anchors span 960 of 1920, the
    // size delta of -40 leaves 920, and the pivot at the left edge puts it at 960 + 40 = 1000. At
    // a width of 2400 the same input gives 1200 - 40 = 1160, starting at 1240.
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
        ScreenRect before, after;
    };
    const Case cases[] = {
        {"top-right corner, inset 10",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {200, 100},
         {1710, 10, 200, 100},
         {2190, 10, 200, 100}},
        {"centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         {860, 490, 200, 100},
         {1100, 550, 200, 100}},
        {"bottom-left, 20 in and 30 up",
         {0, 0},
         {0, 0},
         {0, 0},
         {20, 30},
         {100, 50},
         {20, 1000, 100, 50},
         {20, 1120, 100, 50}},
        {"pivot apart from the anchor: top-left corner 300 left of and 200 over the bottom-right",
         {1, 0},
         {1, 0},
         {0, 1},
         {-300, 200},
         {100, 100},
         {1620, 880, 100, 100},
         {2100, 1000, 100, 100}},
        {"stretched over the screen, inset 10",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -20},
         {10, 10, 1900, 1060},
         {10, 10, 2380, 1180}},
        {"top bar, stretched across, 120 high",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 0},
         {0, 120},
         {0, 0, 1920, 120},
         {0, 0, 2400, 120}},
        {"right half, pivot at its left edge, 40 in",
         {0.5f, 0},
         {1, 1},
         {0, 0.5f},
         {40, 0},
         {-40, 0},
         {1000, 0, 920, 1080},
         {1240, 0, 1160, 1200}},
    };
    for (const Case& c : cases) {
        // The case before left the screen at 2400 x 1200, and the object has to be laid out at the
        // smaller size first.
        Screen::SetSize(1920, 1080);
        RectTransform& r = Make(*canvas, c.what);
        r.SetAnchors(c.anchorMin, c.anchorMax);
        r.SetPivot(c.pivot);
        r.SetSizeDelta(c.sizeDelta);
        r.SetAnchoredPosition(c.position);
        EXPECT_EQ(r.GetScreenRect(), c.before) << c.what;
        Screen::SetSize(2400, 1200);
        EXPECT_EQ(r.GetScreenRect(), c.after) << c.what << ", after the resize";
        EXPECT_EQ(r.anchoredPosition(), c.position) << c.what << ": the anchored position is kept";
        GameObject::Destroy(&r.gameObject());
    }
}

TEST_F(UiLayoutTest, NestedObjectsFollowTheirPanelWhenItIsResized) {
    RectTransform& panel = Make(*canvas, "Panel");
    // Centred on the screen, the panel covers x 660 to 1260 and y 340 to 740. The button's right
    // edge is then at 1250 and its top at 350, and the footer's top at 740 - 80 = 660.
    panel.Set({0.5f, 0.5f}, {0, 0}, {600, 400});
    RectTransform& close = Make(panel.gameObject(), "Close");
    close.Set({1, 1}, {-10, -10}, {50, 50}, {1, 1});
    RectTransform& footer = Make(panel.gameObject(), "Footer");
    footer.SetAnchors({0, 0}, {1, 0});
    footer.SetPivot({0.5f, 0});
    footer.SetSizeDelta({0, 80});
    RectTransform& label = Make(footer.gameObject(), "Label");
    // Anchored to the footer and not to the panel, so a resize of the panel reaches it through two
    // levels. The footer's middle is at y 700, which puts the 40-high label at 680.
    label.Set({0, 0.5f}, {20, 0}, {100, 40}, {0, 0.5f});
    EXPECT_EQ(close.GetScreenRect(), (ScreenRect{1200, 350, 50, 50}));
    EXPECT_EQ(footer.GetScreenRect(), (ScreenRect{660, 660, 600, 80}));
    EXPECT_EQ(label.GetScreenRect(), (ScreenRect{680, 680, 100, 40}));

    panel.SetSize({800, 600});
    EXPECT_EQ(close.GetScreenRect(), (ScreenRect{1300, 250, 50, 50})) << "still in the top-right corner";
    EXPECT_EQ(footer.GetScreenRect(), (ScreenRect{560, 760, 800, 80})) << "still along the bottom";
    EXPECT_EQ(label.GetScreenRect(), (ScreenRect{580, 780, 100, 40})) << "still at the footer's left";

    // A pivot moved to the corner: the panel is drawn from its anchored position at its new pivot, and what
    // hangs on its corners and edges goes with it.
    panel.SetPivot({0, 0});
    EXPECT_EQ(panel.GetScreenRect(), (ScreenRect{960, -60, 800, 600}));
    EXPECT_EQ(close.GetScreenRect(), (ScreenRect{1700, -50, 50, 50}));
}

TEST_F(UiLayoutTest, WhatATweenOrACallerMovedIsKeptAcrossAResize) {
    RectTransform& badge = Make(*canvas, "Badge");
    badge.Set({1, 1}, {-100, -100}, {40, 40});
    Tweens::MoveAnchored(badge, {-200, -50}, 0.1f);
    frames.Step(10);
    EXPECT_EQ(badge.anchoredPosition(), Vector2(-200, -50));
    RectTransform& dot = Make(*canvas, "Dot");
    dot.Set({1, 0}, {0, 0}, {10, 10});
    // Writing the transform has to update the anchored position as well: the corner is at (960,
    // -540) from the centre, so (900, -500) reads as (-60, 40). Otherwise the resize below would
    // put the dot back where Set had left it.
    dot.transform().SetLocalPosition({900, -500, 0});  // 60 left of and 40 over the bottom-right corner
    EXPECT_EQ(dot.anchoredPosition(), Vector2(-60, 40));

    Screen::SetSize(1280, 720);
    // The default pivot is the centre: 1280 - 200 = 1080 and 50 down, less half of the 40, gives
    // (1060, 30).
    EXPECT_EQ(badge.GetScreenRect(), (ScreenRect{1060, 30, 40, 40}));
    EXPECT_EQ(dot.GetScreenRect(), (ScreenRect{1215, 675, 10, 10}));

    // Anchors written straight into the fields are placed by the next layout, keeping the anchored position.
    dot.anchorMin = dot.anchorMax = {0, 0};
    // The fields bypass the setters, so a layout has to be asked for. The kept position of (-60,
    // 40) now counts from the bottom-left corner, which places the dot off the screen.
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(dot.GetScreenRect(), (ScreenRect{-65, 675, 10, 10}));
}

TEST_F(UiLayoutTest, ACanvasScalesItsReferenceResolutionToTheScreen) {
    // The canvas stays inactive until the scaler has its reference resolution and the child its
    // place, so the first active layout finds both ready.
    canvas->SetActive(false);
    CanvasScaler& scaler = canvas->AddComponent<CanvasScaler>();
    scaler.referenceResolution = {1920, 1080};
    RectTransform& corner = Make(*canvas, "Corner");
    corner.Set({1, 1}, {-10, -10}, {200, 100}, {1, 1});
    canvas->SetActive(true);
    EXPECT_EQ(corner.GetScreenRect(), (ScreenRect{1710, 10, 200, 100})) << "at its reference size";

    struct Case {
        const char* what;
        int width, height;
        // Weighs the two ratios of screen to reference, with 0 for the width and 1 for the height.
        // In the blended case they are 2 and 0.5, and their geometric mean gives a factor of 1,
        // where a plain average would give 1.25.
        float match;
        float factor;
        ScreenRect corner;
    };
    const Case cases[] = {
        {"half the size", 960, 540, 0.0f, 0.5f, {855, 5, 100, 50}},
        {"wider, following the width", 3840, 1080, 0.0f, 2.0f, {3420, 20, 400, 200}},
        {"wider, following the height", 3840, 1080, 1.0f, 1.0f, {3630, 10, 200, 100}},
        {"twice as wide and half as high, blended", 3840, 540, 0.5f, 1.0f, {3630, 10, 200, 100}},
    };
    for (const Case& c : cases) {
        // Two cases in a row have a 3840 x 1080 screen, so there the new match value alone has to
        // turn the factor from 2 to 1.
        scaler.matchWidthOrHeight = c.match;
        Screen::SetSize(c.width, c.height);
        EXPECT_FLOAT_EQ(scaler.ScaleFactor(), c.factor) << c.what;
        // The canvas is measured in its own units, so its size times the factor is the screen
        // again.
        EXPECT_EQ(RectTransform::Of(*canvas).size(), Vector2(c.width, c.height) / c.factor) << c.what;
        EXPECT_EQ(corner.GetScreenRect(), c.corner) << c.what;
    }

    scaler.SetEnabled(false);
    EXPECT_EQ(canvas->transform().localScale(), Vector3(1.0f)) << "a switched-off scaler gives the pixels back";
    // The screen is still 3840 x 540, where the last factor was 1 as well, so the rectangle is the
    // same with and without the scaler.
    EXPECT_EQ(corner.GetScreenRect(), (ScreenRect{3630, 10, 200, 100}));
}

TEST_F(UiLayoutTest, AnExpandingCanvasFitsTheWholeReferenceAndGrowsOnTheSpareSide) {
    canvas->SetActive(false);
    CanvasScaler& scaler = canvas->AddComponent<CanvasScaler>();
    scaler.referenceResolution = {1920, 1080};
    scaler.screenMatchMode = ScreenMatchMode::Expand;
    // A corner of the reference rectangle at the centre anchor, and a button pinned to the top-left corner.
    RectTransform& inside = Make(*canvas, "ReferenceCorner");
    // With its pivot at the centre, the 100 x 100 object reaches from (-960, 540) to (-860, 440),
    // so its corner is the top-left corner of the 1920 x 1080 reference.
    inside.Set({0.5f, 0.5f}, {-910, 490}, {100, 100});
    RectTransform& pinned = Make(*canvas, "Back");
    pinned.Set({0, 1}, {100, -50}, {200, 100});
    canvas->SetActive(true);

    // Expand takes the smaller ratio, so the whole reference fits. On 1024 x 768 that is 1024 /
    // 1920 = 0.533 and not 768 / 1080 = 0.711. The canvas becomes 768 / 0.533 = 1440 high, 360
    // over the reference, and the 180 above it are 96 pixels on the screen.
    struct Case {
        const char* what;
        int width, height;
        float factor;
        Vector2 canvas;
        ScreenRect inside, pinned;
    };
    const Case cases[] = {
        {"16:9", 1280, 720, 2.0f / 3.0f, {1920, 1080}, {0, 0, 66.667f, 66.667f}, {0, 0, 133.333f, 66.667f}},
        {"4:3, taller: the band above and below", 1024, 768, 1024.0f / 1920.0f, {1920, 1440},
         {0, 96, 53.333f, 53.333f}, {0, 0, 106.667f, 53.333f}},
        {"21:9, wider: the band at the sides", 2520, 1080, 1.0f, {2520, 1080}, {300, 0, 100, 100}, {0, 0, 200, 100}},
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        EXPECT_FLOAT_EQ(scaler.ScaleFactor(), c.factor) << c.what;
        // The factors are fractions such as 2 / 3, so sizes and rectangles are compared with a
        // tolerance and not exactly.
        EXPECT_NEAR(RectTransform::Of(*canvas).size().x, c.canvas.x, 0.01f) << c.what;
        EXPECT_NEAR(RectTransform::Of(*canvas).size().y, c.canvas.y, 0.01f) << c.what;
        for (const auto& [rect, want] : {std::pair{&inside, c.inside}, std::pair{&pinned, c.pinned}}) {
            const ScreenRect got = rect->GetScreenRect();
            EXPECT_NEAR(got.x, want.x, 0.01f) << c.what << " " << rect->gameObject().name();
            EXPECT_NEAR(got.y, want.y, 0.01f) << c.what << " " << rect->gameObject().name();
            EXPECT_NEAR(got.width, want.width, 0.01f) << c.what << " " << rect->gameObject().name();
            EXPECT_NEAR(got.height, want.height, 0.01f) << c.what << " " << rect->gameObject().name();
        }
    }
}

TEST_F(UiLayoutTest, AMaskCutsAwayWhatLiesUnderItOutsideItsRectangle) {
    RectTransform& strip = Make(*canvas, "Strip");
    strip.Set({0.5f, 0.5f}, {0, 0}, {400, 100});
    strip.gameObject().AddComponent<RectMask>();
    // Two tiles on the row: one inside the strip, one slid beyond its right end.
    for (const auto& [name, x] : {std::pair{"Inside", 0.0f}, std::pair{"Beyond", 300.0f}}) {
        RectTransform& tile = Make(strip.gameObject(), name);
        tile.Set({0.5f, 0.5f}, {x, 0}, {100, 100});
        tile.gameObject().AddComponent<Image>();
        tile.gameObject().AddComponent<Button>();
    }
    const Vector2 centre{Screen::width() * 0.5f, Screen::height() * 0.5f};
    EXPECT_EQ(HitTest::Raycast(centre)->name(), "Inside");
    EXPECT_EQ(HitTest::Raycast(centre + Vector2(300, 0)), nullptr) << "cut away by the strip's end";
    strip.gameObject().GetComponent<RectMask>()->SetEnabled(false);
    // A fatal check, as the next line reads the name through the returned pointer.
    ASSERT_NE(HitTest::Raycast(centre + Vector2(300, 0)), nullptr);
    EXPECT_EQ(HitTest::Raycast(centre + Vector2(300, 0))->name(), "Beyond") << "without the mask it is reached";
}

TEST_F(UiLayoutTest, TheHitTestAndTheDumpSpeakScreenCoordinates) {
    RectTransform& close = Make(*canvas, "Close");
    close.Set({1, 1}, {-10, -10}, {100, 60}, {1, 1});
    close.gameObject().AddComponent<Image>();
    int clicks = 0;
    close.gameObject().AddComponent<Button>().onClick.AddListener([&clicks] { ++clicks; });

    Screen::SetSize(1280, 720);
    EXPECT_EQ(HitTest::Raycast({1180, 20}), &close.gameObject()) << "near the top-right corner, y down";
    // The button covers x 1170 to 1270 and y 10 to 70. This point has the same x near the other
    // edge, so it would hit if y were counted from the bottom.
    EXPECT_EQ(HitTest::Raycast({1180, 700}), nullptr) << "the bottom-right corner is empty";
    EXPECT_NE(HitTest::Click(close.gameObject()), nullptr);
    EXPECT_EQ(clicks, 1);
    // The dump has one line per object, a child indented by two spaces under its parent, with its
    // rectangle in the same screen coordinates as above: 1280 - 10 - 100 = 1170.
    EXPECT_EQ(ScreenDump::Dump(*canvas),
              "Canvas rect=0,0,1280x720\n"
              "  Close sprite=none rect=1170,10,100x60\n");
}

}  // namespace
