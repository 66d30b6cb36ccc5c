/*
 * Drives the UI components the way a player would, through presses, progress changes and screen
 * sizes, then steps frames by hand and reads back scale, fill, text, position and log entries. A
 * frame lasts 1/60 s, so the frame counts below are times. Test objects are made through a shared
 * fixture, which destroys them afterwards and resets the screen size and audio log, both
 * process-wide. A derived fixture adds a wired icon flight for the count-up tests. The last test
 * resizes one built screen and compares its rectangles with worked-out values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/game_object.h"
#include "engine/ui/aspect_ratio_fitter.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/slider.h"
#include "presentation/button_click.h"
#include "presentation/dynamic_canvas.h"
#include "presentation/fill.h"
#include "presentation/move_to_anim.h"
#include "presentation/preloaded_assets.h"
#include "presentation/progress_bar.h"
#include "presentation/scrolling_text.h"
#include "presentation/simple_tooltip.h"
#include "presentation/slider_gradient_collor.h"
#include "presentation/sound_manager.h"
#include "presentation/test_script.h"
#include "presentation/text_animation1.h"
#include "presentation/text_button.h"
#include "presentation/ui_factory.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"

using engine::GameObject;
using engine::RectTransform;

namespace {

// Base fixture for the widget tests. Root objects go through Make so that TearDown can find them;
// children created directly with GameObject::Create are not in the list.
class WidgetsTest : public testing_support::EngineTest {
protected:
    void TearDown() override {
        // A test may already have destroyed one of its objects, hence the IsAlive check. One frame
        // runs between the Destroy calls and the resets, while the engine fixture is still up; the
        // base TearDown has to come last.
        for (GameObject* o : made)
            if (o->IsAlive()) GameObject::Destroy(o);
        frames.Step(1);
        engine::Screen::SetSize(1920, 1080);
        engine::Audio::Reset();
        EngineTest::TearDown();
    }
    // Returns a reference to the engine's object, not to the vector element, so a later Make that
    // grows the vector does not invalidate it.
    GameObject& Make(const char* name) {
        made.push_back(&GameObject::Create(name));
        return *made.back();
    }
    std::vector<GameObject*> made;
};

// The second press arrives while the first squash is still running. It must not start another
// squash, or completions would reach 2 and the pivot saved for restoring would be the centre
// instead of the original; its sound is still played.
TEST_F(WidgetsTest, TwoQuickPressesPlayOneSquashButTwoSounds) {
    engine::Audio::Reset();
    // The asset holder and the sound manager are created before the button, so the click sound has
    // both in place by the first press.
    Make("PreloadedAssets").AddComponent<PreloadedAssets>();
    Make("SoundManager").AddComponent<SoundManager>();
    GameObject& o = Make("Button");
    // An off-centre pivot, so that the centring during the squash and the restoring afterwards can
    // be told apart.
    RectTransform::Of(o).pivot = {0.0f, 1.0f};
    auto& button = o.AddComponent<engine::Button>();
    auto& press = o.AddComponent<ButtonClick>();
    int completions = 0;
    press.OnAnimationComplete.AddListener([&] { ++completions; });
    button.Press();
    EXPECT_EQ(RectTransform::Of(o).pivot, engine::Vector2(0.5f, 0.5f)) << "squashes around the centre";
    frames.Step(3);  // 0.05 s
    button.Press();
    // 33 frames in all, 0.55 s after the first press, which leaves the squash time to end and put
    // scale and pivot back.
    frames.Step(30);
    EXPECT_EQ(completions, 1);
    size_t clicks = 0;
    // The audio log can hold other kinds of events, so both the kind and the clip name are matched
    // before counting.
    for (const auto& e : engine::Audio::Events())
        if (e.kind == engine::Audio::EventKind::OneShot && e.clip == "ClickSound") ++clicks;
    EXPECT_EQ(clicks, 2u);
    EXPECT_NEAR(o.transform().localScale().x, 1.0f, 1e-5f);
    EXPECT_NEAR(o.transform().localScale().y, 1.0f, 1e-5f);
    EXPECT_EQ(RectTransform::Of(o).pivot, engine::Vector2(0.0f, 1.0f)) << "pivot put back";
}

// Neither PreloadedAssets nor SoundManager exists here, so the component has to work without them.
// Frame 7 (about 0.12 s) falls in the squash, wider than 1.05 and lower than 0.95; by frame 17
// (about 0.28 s) the width is back at 1.
TEST_F(WidgetsTest, PressWithoutSoundSquashesWiderAndLower) {
    GameObject& o = Make("Button");
    auto& button = o.AddComponent<engine::Button>();
    o.AddComponent<testScript>();
    button.Press();
    frames.Step(7);
    EXPECT_GT(o.transform().localScale().x, 1.05f);
    EXPECT_LT(o.transform().localScale().y, 0.95f);
    frames.Step(10);
    EXPECT_NEAR(o.transform().localScale().x, 1.0f, 1e-5f);
}

// Checks that a new target replaces a running fill instead of competing with it, first with an
// animated target and then with an immediate one.
TEST_F(WidgetsTest, ProgressBarStopsARunningFillWhereItStands) {
    GameObject& o = Make("Bar");
    auto& image = o.AddComponent<engine::Image>();
    image.type = engine::ImageType::Filled;
    image.SetFillAmount(0.0f);
    auto& bar = o.AddComponent<ProgressBar>();
    bar.bar = &image;
    bar.barRect = &RectTransform::Of(o);
    bar.SetProgress(1.0f, true);
    // 16 frames are about 0.27 s, which should bring a fill from 0 to 1 near its middle; the
    // tolerance of 0.05 allows for the exact frame.
    frames.Step(16);
    const float mid = image.fillAmount();
    EXPECT_NEAR(mid, 0.5f, 0.05f);
    bar.SetProgress(0.0f, true);  // from where it stands
    // One frame into the way down, the amount may not rise above mid, which rules out a restart
    // from 1, and must stay above 0.3, which rules out a jump to the target 0.
    frames.Step(1);
    EXPECT_LE(image.fillAmount(), mid);
    EXPECT_GT(image.fillAmount(), 0.3f);
    bar.SetProgress(0.8f, false);
    // 40 frames are about 0.67 s. A fill left running towards 0 would overwrite the 0.8 in that
    // time.
    frames.Step(40);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.8f) << "set at once; the running fill is stopped";

    // With a marker, the amount is its x over the bar's width: 100 / 400 = 0.25. It is not
    // measured from the bar's left edge, which would give 300 / 400 = 0.75 for this centred bar.
    RectTransform::Of(o).Set({0.5f, 0.5f}, {0, 0}, {400, 40});
    GameObject& marker = Make("Marker");
    RectTransform::Of(marker).Set({0.5f, 0.5f}, {100, 0}, {10, 10});
    bar.SetProgress(&RectTransform::Of(marker), false);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.25f);
    // With a width of 0 the division has no result, so the amount must come out as 0 and not as
    // infinity or NaN.
    RectTransform::Of(o).sizeDelta = {0, 40};
    bar.SetProgress(&RectTransform::Of(marker), false);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.0f) << "a bar of no width";
}

// Fill is polled: the test only writes its public fields, and the next frame carries them to the
// image and the label. Neither is assigned by hand, so Fill finds the image on its own object and
// the label on the child.
TEST_F(WidgetsTest, FillShowsCurrentOfMaximum) {
    GameObject& o = Make("Fill");
    auto& image = o.AddComponent<engine::Image>();
    GameObject& text = GameObject::Create("Text", &o);
    auto& label = text.AddComponent<engine::Label>();
    auto& fill = o.AddComponent<Fill>();
    // A negative value is raised to 0, and the corrected value is written back to the field as
    // well as shown.
    fill.CurrentValue = -3;
    fill.MaxValue = 10;
    frames.Step(1);
    EXPECT_EQ(label.text(), "0/10");
    EXPECT_FLOAT_EQ(fill.CurrentValue, 0.0f);
    fill.CurrentValue = 2.5f;
    frames.Step(1);
    EXPECT_EQ(label.text(), "2.5/10");
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.25f);
    // A maximum of 0 gives an amount of 0 instead of a division by zero.
    fill.MaxValue = 0;
    frames.Step(1);
    EXPECT_FLOAT_EQ(fill.FillAmount, 0.0f);
    // CurrentValue is still 2.5 after the frame with a maximum of 0, so 2.5 / 2 = 1.25 is cut to
    // 1. Had that frame lowered the value to its maximum, the image would now be empty.
    fill.MaxValue = 2;
    frames.Step(1);
    EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f) << "clamped";
    // Hiding the text empties the label; the label object itself stays.
    fill.ShowText = false;
    frames.Step(1);
    EXPECT_EQ(label.text(), "");
}

// The gradient runs from red at 0 to blue at 1, so a slider value of 0.25 mixes to red 0.75 and
// blue 0.25.
TEST_F(WidgetsTest, SliderFillFollowsTheGradient) {
    GameObject& o = Make("Slider");
    auto& fillImage = GameObject::Create("Fill", &o).AddComponent<engine::Image>();
    auto& slider = o.AddComponent<engine::Slider>();
    slider.fillImage = &fillImage;
    auto& colour = o.AddComponent<SliderGradientCollor>();
    colour.collors.keys = {{0.0f, {1, 0, 0, 1}}, {1.0f, {0, 0, 1, 1}}};
    slider.SetValue(0.25f);
    frames.Step(3);
    EXPECT_NEAR(fillImage.color.r, 0.75f, 1e-5f);
    EXPECT_NEAR(fillImage.color.b, 0.25f, 1e-5f);
}

// The fitter is switched on only where the screen is wider than the canvas's resolution: 2400 /
// 1080 is about 2.22 against 16 / 9, about 1.78, while 1600 / 1200 is about 1.33 and leaves it
// off.
TEST_F(WidgetsTest, DynamicCanvasOnWideAndNarrowScreens) {
    struct Case {
        int w, h;
        bool enabled;
    };
    for (const Case c : {Case{2400, 1080, true}, Case{1600, 1200, false}}) {
        engine::Screen::SetSize(c.w, c.h);
        GameObject& o = Make("Canvas");
        // The object stays inactive until its fields are filled in, so that activation works with
        // the 16:9 resolution set here. No frame is stepped before the checks: the decision has to
        // be made during activation.
        o.SetActive(false);
        auto& fitter = o.AddComponent<engine::AspectRatioFitter>();
        auto& canvas = o.AddComponent<DynamicCanvas>();
        canvas.resolution = {16, 9};
        o.SetActive(true);
        EXPECT_EQ(fitter.enabled(), c.enabled) << c.w;
        if (c.enabled) {
            EXPECT_FLOAT_EQ(fitter.aspectRatio, 16.0f / 9.0f);
        }
    }
}

TEST_F(WidgetsTest, TooltipAndTextButton) {
    GameObject& o = Make("Tooltip");
    auto& tooltip = o.AddComponent<SimpleTooltip>();
    tooltip.TopicText = &GameObject::Create("Topic", &o).AddComponent<engine::Label>();
    tooltip.tooltipTransform = &o;
    // The refresh counter is static and carries over from earlier use, so only the difference is
    // compared.
    const int refreshes = engine::Canvas::refreshCount();
    tooltip.SetTooltipContent("Speed", "a", "b");
    EXPECT_EQ(tooltip.TopicText->text(), "Speed");
    EXPECT_EQ(engine::Canvas::refreshCount(), refreshes + 1);
    tooltip.HideTooltip();
    // 15 frames are 0.25 s, by which time the hiding animation must have shrunk the tooltip to
    // nothing.
    frames.Step(15);
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 0.0f);

    testing_support::LogCapture log(true);
    GameObject& b = Make("TextButton");
    b.AddComponent<engine::Button>();
    auto& tb = b.AddComponent<TextButton>();
    // The Button was added first, and the component has to have found it already, with no frame in
    // between.
    EXPECT_NE(tb.button(), nullptr);
    // No text fields are set yet, so there is nothing to write to and the call reports an error.
    // The log is cleared afterwards so that the counts below start from zero.
    tb.SetText("x");
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Cant set text on TextButton"));
    log.Clear();
    tb.textFields = {&GameObject::Create("T1", &b).AddComponent<engine::Label>(),
                     &GameObject::Create("T2", &b).AddComponent<engine::Label>()};
    // Fewer texts than fields is allowed: the first field is set and no error is logged.
    tb.SetMultipleTexts({"one"});
    EXPECT_EQ(tb.textFields[0]->text(), "one");
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
    // Three texts for two fields: the first two are used, the third is dropped, and one error
    // covers the call.
    tb.SetMultipleTexts({"a", "b", "c"});
    EXPECT_EQ(tb.textFields[1]->text(), "b");
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
    tb.images = {&GameObject::Create("I1", &b).AddComponent<engine::Image>()};
    tb.SetMultipleImages({engine::MakeSprite("a"), engine::MakeSprite("b")});
    EXPECT_TRUE(
        log.Contains(engine::LogType::Error,
                     "Text button received more sprites than has Image references. Setting only 1 of 2 sprites"));
}

// At 600 units per second and 60 frames per second the text moves 10 units a frame. The 300 wide
// text should therefore wrap about 30 frames after its first step, well inside the loop's limit of
// 60.
TEST_F(WidgetsTest, ScrollingTextRestartsOnceItHasLeftOnTheLeft) {
    GameObject& root = Make("Ticker");
    RectTransform::Of(root).Set({0.5f, 0.5f}, {0, 0}, {1000, 100});
    GameObject& start = GameObject::Create("Start", &root);
    RectTransform::Of(start).Set({0.5f, 0.5f}, {0, 0}, {10, 10});
    GameObject& text = GameObject::Create("News", &root);
    // Kept inactive until the starting point and speed are set, so the scroll begins with both in
    // place.
    text.SetActive(false);
    RectTransform::Of(text).Set({0.5f, 0.5f}, {0, 0}, {300, 50});
    auto& scroll = text.AddComponent<ScrollingText>();
    scroll.startingPoint = &RectTransform::Of(start);
    scroll.scrollSpeed = 600;
    text.SetActive(true);
    frames.Step(2);
    EXPECT_FLOAT_EQ(RectTransform::Of(text).anchoredPosition().x, 0.0f) << "waits three frames";
    frames.Step(1);
    EXPECT_FLOAT_EQ(RectTransform::Of(text).anchoredPosition().x, -10.0f) << "then moves every frame";
    float lowest = 0.0f;
    bool wrapped = false;
    for (int i = 0; i < 60 && !wrapped; ++i) {
        const float before = RectTransform::Of(text).anchoredPosition().x;
        frames.Step(1);
        const float now = RectTransform::Of(text).anchoredPosition().x;
        // Takes the position before the step. On the wrapping frame the new position is already
        // back at the start, so the last one on the left is only in before.
        lowest = std::min(lowest, before);
        wrapped = now > before;
    }
    EXPECT_TRUE(wrapped);
    EXPECT_GE(lowest, -300.0f) << "back at the start on the first frame below -300";
    // Stopping also puts the text back at the start, and the ten further frames show that it stays
    // there.
    scroll.StopScrolling();
    frames.Step(2);
    EXPECT_FALSE(scroll.isActive);
    EXPECT_FLOAT_EQ(RectTransform::Of(text).anchoredPosition().x, 0.0f);
    frames.Step(10);
    EXPECT_FLOAT_EQ(RectTransform::Of(text).anchoredPosition().x, 0.0f);
    scroll.StarScrolling();
    // Only the direction is checked, which leaves room for a new waiting period after the restart.
    frames.Step(8);
    EXPECT_LT(RectTransform::Of(text).anchoredPosition().x, 0.0f);
}

// Builds an origin, a destination at (500, 300), a counter label starting at 0 and the animation
// joining them. Everything hangs under one root from Make, so the inherited TearDown covers it.
class MoveToAnimTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        GameObject& root = Make("Reveal");
        GameObject& from = GameObject::Create("From", &root);
        GameObject& to = GameObject::Create("To", &root);
        to.transform().SetPosition({500, 300, 0});
        GameObject& counter = GameObject::Create("Counter", &root);
        label = &counter.AddComponent<engine::Label>();
        label->SetText("0");
        text = &counter.AddComponent<textAnimation1>();
        anim = &root.AddComponent<MoveToAnim>();
        anim->origin = &from;
        anim->destination = &to;
        anim->TextAnimScript = text;
        // Stands in for an icon prefab and counts the icons made. It captures the fixture, which
        // stays alive until TearDown has destroyed the animation.
        anim->UIvfx = [this](GameObject* parent) -> GameObject& {
            ++spawned;
            return GameObject::Create("Coin", parent);
        };
    }
    // Icons in flight are children of the origin, so this is the number alive now, while spawned
    // is the total ever made.
    int Icons() const { return static_cast<int>(anim->origin->childCount()); }

    engine::Label* label = nullptr;
    textAnimation1* text = nullptr;
    MoveToAnim* anim = nullptr;
    int spawned = 0;
};

// An amount smaller than the number of repeats would give each icon a share below 1, so repeats is
// lowered to the amount: 5 icons of 1 each. The lowered value is kept for later runs too.
TEST_F(MoveToAnimTest, CountUpOfFiveWithTenRepeatsSendsFiveIcons) {
    anim->totalAmountAdded = 5;
    anim->FromToWithText();
    // Read before any frame is stepped, so the first icon starts, and is counted, inside the call
    // itself.
    EXPECT_EQ(label->text(), "1") << "counts at each icon's start";
    frames.StepSeconds(1.5);
    EXPECT_EQ(spawned, 5);
    EXPECT_EQ(anim->repeats, 5) << "the clamp stays on the component";
    EXPECT_EQ(label->text(), "5");
    EXPECT_EQ(Icons(), 0) << "every icon removed";
}

// Shares are whole numbers: with ten repeats, 205 / 10 = 20, and 10 x 20 = 200, so the last 5
// never reach the label.
TEST_F(MoveToAnimTest, RemainderIsNotCountedAndZeroSendsNothing) {
    anim->totalAmountAdded = 205;
    anim->FromToWithText();
    frames.StepSeconds(3.0);
    EXPECT_EQ(label->text(), "200");
    anim->totalAmountAdded = 0;
    spawned = 0;
    anim->FromToWithText();
    frames.StepSeconds(1.0);
    EXPECT_EQ(spawned, 0);
}

// The text pulse may not outlast the gap between two icons, so 0.2 s is cut to the spawn rate of
// 0.1 s, and the shorter time is written to the public field.
TEST_F(MoveToAnimTest, ShortSpawnRateShortensThePulseForGood) {
    anim->SpawnRate = 0.1f;
    anim->TextAnimationDuration = 0.2f;
    anim->totalAmountAdded = 2;
    anim->FromToWithText();
    EXPECT_FLOAT_EQ(anim->TextAnimationDuration, 0.1f);
    frames.StepSeconds(1.0);
    anim->TextAnimationDuration = 0.1f;
    anim->FromTo();  // the plain flight: icons fly, no count
    frames.Step(1);
    // The 2 is left from the count-up above; it would have changed if the plain flight counted.
    EXPECT_EQ(label->text(), "2");
    ASSERT_GT(Icons(), 0);
    // The position one frame into the flight is kept, so that the last check proves the icon
    // travelled and was not created at its destination. The first child must still exist 20 frames
    // later for the second reading.
    const engine::Vector3 start = anim->origin->GetChild(0).transform().position();
    frames.Step(20);
    const engine::Vector3 end = anim->origin->GetChild(0).transform().position();
    EXPECT_NEAR(end.x, 500.0f, 1e-3f);
    EXPECT_NEAR(end.y, 300.0f, 1e-3f);
    EXPECT_NE(start, end);
}

}  // namespace

namespace {

// Edge anchors of the screen builders: on the reference shape a pinned object stays where the
// layout put it; on a wider or taller window it keeps its distance to its edge or corner, and a
// bar along an edge spans the window's width.
TEST_F(WidgetsTest, PinnedObjectsAndEdgeBarsFollowTheWindowsEdges) {
    // The layout is built at the reference size of 1920 x 1080, where one layout unit is one
    // pixel.
    engine::Screen::SetSize(1920, 1080);
    GameObject& root = Make("Canvas");
    root.SetActive(false);
    UiFactory::RootCanvas(root);
    RectTransform::Of(root).Stretch();
    GameObject& screen = UiFactory::FullScreen(&root, "Screen");
    // Centred at (-860, 480) with size 160 x 80, its left edge is at -940 and its top at 520, each
    // 20 from the screen's edges at -960 and 540. Pinning to the top left corner must keep those
    // 20.
    GameObject& back = UiFactory::Pin(UiFactory::Panel(&screen, "Back", {-860, 480}, {160, 80}), {0.0f, 1.0f});
    // The lower edge is at -480 - 60 = -540, the bottom of the screen, and a width of 1800 leaves
    // 60 at each end. Those margins must survive a change of width.
    GameObject& bar = UiFactory::EdgeBar(UiFactory::Panel(&screen, "Menu", {0, -480}, {1800, 120}), false);
    GameObject& centre = UiFactory::Panel(&screen, "Play", {0, -250}, {400, 120});
    engine::Image& background = UiFactory::Background(&screen, "Background", "HomeBackground");
    root.SetActive(true);

    struct Case {
        int width, height;
        engine::ScreenRect back, bar, centre, background;
    };
    // Expected rectangles are in pixels with y counted down from the top, while the layout's y
    // goes up from the middle. The scale is the smaller of width / 1920 and height / 1080. For
    // 1280 x 720 it is 2/3: Play's top is 360 + 250 x 2/3 - 40 = 486.667.
    const Case cases[] = {
        // The reference shape at 2/3: everything where the layout put it.
        {1280, 720, {13.333f, 13.333f, 106.667f, 53.333f}, {40, 640, 1200, 80}, {506.667f, 486.667f, 266.667f, 80}, {0, 0, 1280, 720}},
        // 21:9 at scale 1: Back 20 from the corner, the bar 60 from each end, Play in the middle.
        {2520, 1080, {20, 20, 160, 80}, {60, 960, 2400, 120}, {1060, 730, 400, 120}, {0, 0, 2520, 1080}},
        // 4:3: the spare band above and below; Back at the top, the bar at the bottom.
        {1024, 768, {10.667f, 10.667f, 85.333f, 42.667f}, {32, 704, 960, 64}, {405.333f, 485.333f, 213.333f, 64}, {0, 0, 1024, 768}},
    };
    // One object tree is resized through all the sizes without being rebuilt or a frame being
    // stepped, so each rectangle must depend on the current window alone and not on the size
    // before it.
    for (const Case& c : cases) {
        engine::Screen::SetSize(c.width, c.height);
        const auto near = [&](const GameObject& o, const engine::ScreenRect& want) {
            // RectTransform::Of needs a non-const object; the cast only serves to read the
            // rectangle. The tolerance of 0.01 covers the three decimals in the table.
            const engine::ScreenRect got = RectTransform::Of(const_cast<GameObject&>(o)).GetScreenRect();
            EXPECT_NEAR(got.x, want.x, 0.01f) << o.name() << " at " << c.width;
            EXPECT_NEAR(got.y, want.y, 0.01f) << o.name() << " at " << c.width;
            EXPECT_NEAR(got.width, want.width, 0.01f) << o.name() << " at " << c.width;
            EXPECT_NEAR(got.height, want.height, 0.01f) << o.name() << " at " << c.width;
        };
        near(back, c.back);
        near(bar, c.bar);
        near(centre, c.centre);
        near(background.gameObject(), c.background);
    }
    EXPECT_FALSE(background.raycastTarget) << "a background lets the pointer through";
}

}  // namespace
