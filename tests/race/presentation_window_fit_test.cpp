// The race screen at the window shapes a phone on its side can have, 16:9, 4:3 and 21:9: every
// readout and control of the HUD lies wholly inside the window and keeps to its own place,
// the finish banner carries the place and time, and a tutorial bubble stays in the window.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/painter.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "presentation/ui_factory.h"
#include "presentation_fixture.h"
#include "race/game_events.h"
#include "race/hud_panel.h"
#include "race/local_player.h"
#include "race/race_side_view.h"
#include "support/art_check.h"
#include "support/contrast_check.h"
#include "support/log_capture.h"
#include "tutorial/tutorial_track.h"

namespace {

struct Shape {
    int width, height;
};
const Shape kShapes[] = {{1280, 720}, {1024, 768}, {2520, 1080}};

// What the race screen shows: the readouts, then the controls a finger presses.
const char* const kReadouts[] = {
    "Hud/TimeText",
    "Hud/PlaceText",
    "Hud/DistanceText",
    "Hud/HeartRate",
    "Hud/Stamina",
    "Hud/BoostGroup",
    "Hud/SpeedGroup",
    "ShootingsCounter",
    "SplitTimes",
    "Shooting/ShootingInfo/ShootingPanel/ShotsInfo",
    "Shooting/ShootingInfo/ShootingPanel/ShootingsHistory",
    "Shooting/ShootingInfo/BreathGauge",
    "PlayerPenaltyGroup",
    "NpcPenaltyGroup",
    "Hud/FinishBanner",
};
const char* const kControls[] = {
    "BoostControl/BoostButton",
    "Shooting/ShootingControls/ShootButton",
    "Shooting/ShootingControls/HoldBreathButton",
    "Shooting/ShootingControls/AimUp",
    "Shooting/ShootingControls/AimDown",
    "Shooting/ShootingControls/AimLeft",
    "Shooting/ShootingControls/AimRight",
};

bool Inside(const engine::ScreenRect& r, const Shape& s) {
    return r.x >= 0.0f && r.y >= 0.0f && r.x + r.width <= static_cast<float>(s.width) + 0.5f &&
           r.y + r.height <= static_cast<float>(s.height) + 0.5f;
}

bool Overlap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::string Describe(const engine::ScreenRect& r) {
    return std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) + " " +
           std::to_string(static_cast<int>(r.width)) + "x" + std::to_string(static_cast<int>(r.height));
}

class WindowFitTest : public race_test::PresentationTest {
protected:
    void TearDown() override {
        engine::Screen::SetSize(1920, 1080);
        engine::Canvas::ForceUpdateCanvases();
        PresentationTest::TearDown();
    }
    void Resize(const Shape& s) {
        engine::Screen::SetSize(s.width, s.height);
        engine::Canvas::ForceUpdateCanvases();
        frames.Step(1);
    }
    engine::ScreenRect RectOf(const std::string& path) { return engine::RectTransform::Of(Object(path)).GetScreenRect(); }
};

// The race picture's texts (name tags, markers, signs) as drawn, each with its box.
class TextPainter : public engine::Painter {
public:
    struct Drawn {
        std::string text;
        engine::ScreenRect box;
    };
    std::vector<Drawn> texts;
    explicit TextPainter(engine::Vector2 size) : size_(size) {}
    engine::Vector2 size() const override { return size_; }
    void FillRect(engine::Vector2, engine::Vector2, engine::Color) override {}
    void FillTriangles(const std::vector<engine::Vector2>&, engine::Color) override {}
    void Line(engine::Vector2, engine::Vector2, float, engine::Color) override {}
    void FillCircle(engine::Vector2, float, engine::Color) override {}
    void Text(const std::string& text, engine::Vector2 at, float height, engine::Color) override {
        texts.push_back({text, {at.x, at.y, TextWidth(text, height), height}});
    }

private:
    engine::Vector2 size_;
};

TEST_F(WindowFitTest, EveryReadoutAndControlLiesInsideTheWindowAtEveryShape) {
    testing_support::LogCapture log(true);
    StartRaceWithScreen(race_test::MatchRecord(2, 3), ShippedTrack(1, 0, race::DisciplineType::Sprint));
    frames.Step(5);
    // Every control says what it does: a caption on it (the aim nudges an arrow each).
    for (const char* path : kControls) {
        std::vector<engine::Label*> labels;
        Object(path).GetComponentsInChildren(labels, true);
        bool says = false;
        for (const engine::Label* label : labels) says = says || !label->PlainText().empty();
        EXPECT_TRUE(says) << path << " shows no caption";
    }
    for (const Shape& s : kShapes) {
        Resize(s);
        const std::string shape = " at " + std::to_string(s.width) + "x" + std::to_string(s.height);
        for (const char* path : kReadouts)
            EXPECT_TRUE(Inside(RectOf(path), s)) << path << " " << Describe(RectOf(path)) << shape;
        for (const char* path : kControls)
            EXPECT_TRUE(Inside(RectOf(path), s)) << path << " " << Describe(RectOf(path)) << shape;
        // No control lies over a readout or another control that shows with it (the shooting
        // controls take the boost control's corner only while it is hidden).
        for (size_t i = 0; i < std::size(kControls); ++i) {
            for (const char* readout : kReadouts)
                EXPECT_FALSE(Overlap(RectOf(kControls[i]), RectOf(readout))) << kControls[i] << " over " << readout
                                                                             << shape;
            for (size_t j = i + 1; j < std::size(kControls); ++j) {
                if (i == 0 && j == 1) continue;
                EXPECT_FALSE(Overlap(RectOf(kControls[i]), RectOf(kControls[j])))
                    << kControls[i] << " and " << kControls[j] << shape;
            }
        }
        // The readouts a skier reads at a glance each keep a place of their own.
        const char* const glance[] = {"Hud/TimeText",  "Hud/PlaceText",  "Hud/DistanceText", "Hud/HeartRate",
                                      "Hud/Stamina",   "Hud/BoostGroup", "Hud/SpeedGroup",   "ShootingsCounter"};
        for (size_t i = 0; i < std::size(glance); ++i)
            for (size_t j = i + 1; j < std::size(glance); ++j)
                EXPECT_FALSE(Overlap(RectOf(glance[i]), RectOf(glance[j]))) << glance[i] << " and " << glance[j]
                                                                              << shape;
        // Every text reads against what is drawn under it (the boost energy on its light button).
        const auto unreadable = testing_support::LowContrastLabels(4.5f);
        EXPECT_TRUE(unreadable.empty()) << testing_support::Describe(unreadable) << shape;
        // The edges are the window's: the bars reach its corners, not a middle band of it.
        EXPECT_LT(RectOf("Hud/PlaceText").x, s.width * 0.1f) << shape;
        const engine::ScreenRect boost = RectOf("BoostControl/BoostButton");
        EXPECT_GT(boost.x + boost.width, s.width * 0.9f) << shape;
        EXPECT_GT(boost.y + boost.height, s.height * 0.85f) << shape;
    }
}

TEST_F(WindowFitTest, ThePlaceShowsWhileSkiingAndTheFinishBannerCarriesPlaceAndTime) {
    testing_support::LogCapture log(true);
    race::GameplayManager& manager =
        StartRaceWithScreen(race_test::MatchRecord(2, 3), ShippedTrack(1, 0, race::DisciplineType::Sprint));
    race::LocalPlayer* local = manager.localPlayer.Get();
    ASSERT_NE(local, nullptr);
    ASSERT_TRUE(frames.StepUntil([&] { return local->playerState == race::GameState::SLIDING; }, 60 * 60));
    frames.StepSeconds(2);
    EXPECT_EQ(Text("Hud/PlaceText"), race::HudPanel::PlaceText(local->currentPosition, 4));
    EXPECT_NE(Text("Hud/PlaceText"), "");
    EXPECT_FALSE(Object("Hud/FinishBanner").activeSelf()) << "no banner before the finish";

    // The rivals' name tags show while skiing.
    Resize({1280, 720});
    TextPainter skiing({1280.0f, 720.0f});
    race::RaceSideView::Draw(skiing);
    EXPECT_FALSE(skiing.texts.empty()) << "the race picture draws its tags";

    local->currentPosition = 2;
    local->playerState = race::GameState::FINISHED;
    local->data->opponentInfo->result = 251.5f;
    frames.Step(2);
    EXPECT_TRUE(Object("Hud/FinishBanner").activeInHierarchy());
    EXPECT_EQ(Text("Hud/FinishBanner/Result"), "2nd / 4   04:11.50");
    // The banner hides no name tag half: none is drawn where it stands.
    const engine::ScreenRect banner = RectOf("Hud/FinishBanner");
    TextPainter finished({1280.0f, 720.0f});
    race::RaceSideView::Draw(finished);
    for (const TextPainter::Drawn& t : finished.texts)
        EXPECT_FALSE(Overlap(t.box, banner)) << "\"" << t.text << "\" at " << Describe(t.box) << " under the banner "
                                             << Describe(banner);

    const std::pair<int, const char*> ordinals[] = {{1, "1st"}, {3, "3rd"}, {4, "4th"}, {11, "11th"},
                                                    {12, "12th"}, {13, "13th"}, {21, "21st"}, {22, "22nd"}};
    for (const auto& [place, text] : ordinals) EXPECT_EQ(race::HudPanel::PlaceText(place, 0), text);
    EXPECT_EQ(race::HudPanel::PlaceText(0, 10), "") << "no place known yet";
}

TEST_F(WindowFitTest, ATutorialBubbleStandsOverItsControlInsideTheWindow) {
    for (const Shape& s : kShapes) {
        engine::Screen::SetSize(s.width, s.height);
        engine::GameObject& canvas = engine::GameObject::Create("BubbleCanvas");
        UiFactory::RootCanvas(canvas);
        engine::RectTransform::Of(canvas).Stretch();
        engine::Image& bubble = UiFactory::Picture(&canvas, "Bubble", "", {0, 0}, {520, 200});
        engine::Canvas::ForceUpdateCanvases();
        frames.Step(1);
        // Over a control in the bottom right corner, as the boost control is.
        const engine::Vector2 target{static_cast<float>(s.width) - 60.0f, static_cast<float>(s.height) - 150.0f};
        const engine::Vector2 world = engine::Screen::ToWorld(target);
        bubble.transform().SetPosition({world.x, world.y, 0.0f});
        TutorialUi::KeepInWindow(bubble, target);
        const engine::ScreenRect r = engine::RectTransform::Of(bubble.gameObject()).GetScreenRect();
        const std::string shape = " at " + std::to_string(s.width) + "x" + std::to_string(s.height);
        EXPECT_TRUE(Inside(r, s)) << Describe(r) << shape;
        EXPECT_LE(r.y + r.height, target.y) << "over the control, not on it" << shape;
        engine::GameObject::Destroy(&canvas);
        frames.Step(1);
    }
}

TEST_F(WindowFitTest, SpeedAndBoostComeBackForThePenaltyLoopAndEveryPictureHasArt) {
    testing_support::LogCapture log(true);
    race::GameplayManager& manager =
        StartRaceWithScreen(race_test::MatchRecord(2, 3), ShippedTrack(1, 0, race::DisciplineType::Sprint));
    race::LocalPlayer* local = manager.localPlayer.Get();
    ASSERT_NE(local, nullptr);
    ASSERT_TRUE(frames.StepUntil([&] { return local->playerState == race::GameState::SLIDING; }, 60 * 60));
    frames.StepSeconds(1);
    const auto missing = testing_support::SpritesWithoutArt();
    EXPECT_TRUE(missing.empty()) << testing_support::Describe(missing);

    // The breath gauge under the clock shows in its state's colour, not as a bare white bar.
    const engine::Color gauge = Object("Shooting/ShootingInfo/BreathGauge").GetComponent<engine::Image>()->color;
    EXPECT_FALSE(gauge.r > 0.95f && gauge.g > 0.95f && gauge.b > 0.95f) << "the breath gauge is plain white";

    const auto alpha = [&](const char* path) { return Object(path).GetComponent<engine::CanvasGroup>()->alpha; };
    // At the mat the speed and boost readouts make way for the shooting ...
    race::GameEvents::OnStopPoint.Invoke();
    frames.StepSeconds(1.5);
    EXPECT_LT(alpha("Hud/SpeedGroup"), 0.05f);
    // ... and come back once the shooting is over, while the skier is still near the range and
    // may ski a penalty loop there.
    race::GameEvents::OnShootingEnded.Invoke();
    frames.StepSeconds(1.5);
    EXPECT_GT(alpha("Hud/SpeedGroup"), 0.95f);
    EXPECT_GT(alpha("Hud/BoostGroup"), 0.95f);
}

}  // namespace
