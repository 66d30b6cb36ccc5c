/*
 * Builds small control trees and checks their values, the events they send and the layout they
 * produce. Most settings are plain fields written before the call that uses them, so the tests set
 * up a control first and then act on it. Events are gathered through listeners, which shows their
 * order and also that no event came. The scroll list is tried twice, with item objects of its own
 * and with rows built on demand, where an index gives a row its place and one object serves many
 * indices.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

class UiControlsTest : public testing_support::EngineTest {
protected:
    void TearDown() override {
        // Destroying a root takes its children along, which is why Make records only objects
        // without a parent; a recorded child would be destroyed a second time here.
        for (GameObject* o : made) GameObject::Destroy(o);
        EngineTest::TearDown();
    }
    GameObject& Make(const char* name, GameObject* parent = nullptr) {
        GameObject& o = GameObject::Create(name, parent);
        if (!parent) made.push_back(&o);
        return o;
    }
    std::vector<GameObject*> made;
};

TEST_F(UiControlsTest, ToggleGroupKeepsOneOnAndReportsChanges) {
    GameObject& root = Make("Group");
    auto& group = root.AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::pair<int, bool>> changes;
    for (int i = 0; i < 3; ++i) {
        auto& t = Make("T", &root).AddComponent<Toggle>();
        t.SetGroup(&group);
        t.onValueChanged.AddListener([&changes, i](bool on) { changes.push_back({i, on}); });
        toggles.push_back(&t);
    }
    toggles[0]->Press();
    // Pressing toggle 2 switches toggle 0 off first, so the listeners hear {0, false} before {2,
    // true}. The second press on toggle 2 changes nothing and sends nothing, which leaves three
    // entries.
    toggles[2]->Press();
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[2]->isOn());
    toggles[2]->Press();  // the group allows no switching off
    EXPECT_TRUE(toggles[2]->isOn());
    const std::vector<std::pair<int, bool>> expected{{0, true}, {0, false}, {2, true}};
    EXPECT_EQ(changes, expected);
    toggles[1]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(changes.size(), 3u);
    // The canvas group sits on the parent, so the toggles become inert through their ancestor,
    // with no setting of their own touched.
    root.AddComponent<CanvasGroup>().interactable = false;
    toggles[0]->Press();
    EXPECT_FALSE(toggles[0]->isOn()) << "an inert panel's toggles do not respond";
}

TEST_F(UiControlsTest, SliderClampsRoundsAndFillsItsImage) {
    GameObject& o = Make("Slider");
    auto& fill = Make("Fill", &o).AddComponent<Image>();
    auto& s = o.AddComponent<Slider>();
    s.fillImage = &fill;
    s.minValue = 0;
    s.maxValue = 10;
    int events = 0;
    s.onValueChanged.AddListener([&](float) { ++events; });
    // 15 is cut to the maximum of 10, the first event, and the image fills to 10 / 10 = 1. With
    // whole numbers on, 2.6 becomes 3, the second event, and reads 3 / 10 = 0.3.
    s.SetValue(15);
    EXPECT_FLOAT_EQ(s.value(), 10);
    EXPECT_FLOAT_EQ(fill.fillAmount(), 1.0f);
    s.wholeNumbers = true;
    s.SetValue(2.6f);
    EXPECT_FLOAT_EQ(s.value(), 3);
    EXPECT_FLOAT_EQ(s.normalizedValue(), 0.3f);
    s.SetValue(3);
    EXPECT_EQ(events, 2) << "no event without a change";
    // Minimum and maximum are now both 0, so dividing by the range has to be avoided.
    s.maxValue = 0;
    EXPECT_FLOAT_EQ(s.normalizedValue(), 0.0f) << "an empty range reads 0";
}

TEST_F(UiControlsTest, InputFieldCutsWholeCharactersAndShowsTextWithoutMarkup) {
    GameObject& o = Make("Input");
    auto& label = Make("Text", &o).AddComponent<Label>();
    auto& in = o.AddComponent<InputField>();
    in.textComponent = &label;
    in.characterLimit = 3;
    std::string ended;
    in.onEndEdit.AddListener([&](const std::string& t) { ended = t; });
    // Each of these Cyrillic letters takes two bytes in UTF-8. A limit of 3 keeps three letters,
    // or six bytes; a limit counted in bytes would cut the second letter in half.
    in.SubmitText("Юрий");
    EXPECT_EQ(in.text(), "Юри");
    EXPECT_EQ(ended, "Юри");
    // 0 means no limit: the 8 characters below are kept whole.
    in.characterLimit = 0;
    in.SetText("<b>x</b>");
    EXPECT_FALSE(label.richText);
    EXPECT_EQ(label.PlainText(), "<b>x</b>");
}

TEST_F(UiControlsTest, DropdownKeepsItsValueInsideTheOptions) {
    GameObject& o = Make("Dropdown");
    auto& caption = Make("Caption", &o).AddComponent<Label>();
    auto& d = o.AddComponent<Dropdown>();
    d.captionText = &caption;
    // The value is 0 from the start, so adding options fills the caption without any call to
    // SetValue.
    d.AddOptions(std::vector<std::string>{"Open", "Closed", "Invite"});
    EXPECT_EQ(caption.text(), "Open");
    // Values are drawn to the nearest option: with three options 7 becomes 2, and -1 becomes 0.
    d.SetValue(7);
    EXPECT_EQ(d.value(), 2);
    EXPECT_EQ(caption.text(), "Invite");
    d.SetValue(-1);
    EXPECT_EQ(d.value(), 0);
}

TEST_F(UiControlsTest, ScrollListLaysOutItsItemsAndScrollsWithinRange) {
    GameObject& o = Make("List");
    RectTransform::Of(o).Set({0.5f, 0.5f}, {0, 0}, {300, 200});
    auto& list = o.AddComponent<ScrollList>();
    GameObject& content = Make("Content", &o);
    list.content = &RectTransform::Of(content);
    list.viewport = &RectTransform::Of(o);
    list.spacing = 10;
    for (int i = 0; i < 5; ++i) RectTransform::Of(Make("Item", &content)).Set({0, 1}, {0, 0}, {300, 100});
    // Five items of 100 and four gaps of 10 make 540, which is 340 more than the viewport's 200.
    // An item's anchored position is its top edge after Layout, so item 2 stands at -(2 * 110) =
    // -220.
    list.Layout();
    EXPECT_FLOAT_EQ(RectTransform::Of(content).height(), 540.0f);
    EXPECT_FLOAT_EQ(list.ScrollRange().y, 340.0f);
    EXPECT_EQ(RectTransform::Of(content.GetChild(2)).anchoredPosition(), Vector2(0, -220));
    // Normalized y runs from 1 at the top to 0 at the bottom, where the content has moved up by
    // the whole range of 340.
    list.SetNormalizedPosition({0, 0});
    EXPECT_FLOAT_EQ(RectTransform::Of(content).anchoredPosition().y, 340.0f);
    list.ScrollBy({0, -1000});
    EXPECT_FLOAT_EQ(list.normalizedPosition().y, 1.0f) << "clamped at the top";
    // The item's top goes to the viewport's top; 220 lies within the range of 340, so no clamping
    // alters it.
    list.ScrollTo(content.GetChild(2));
    EXPECT_FLOAT_EQ(RectTransform::Of(content).anchoredPosition().y, 220.0f);
}

// A virtual list of 10,000 rows: only the rows in sight and its margin exist, each placed where its
// index stands and showing that index, reused as the list scrolls, and the whole list's range.
TEST_F(UiControlsTest, VirtualScrollListBuildsTheRowsInSightAndReusesThemAsItScrolls) {
    GameObject& o = Make("List");
    RectTransform::Of(o).Set({0.5f, 0.5f}, {0, 0}, {300, 200});
    auto& list = o.AddComponent<ScrollList>();
    GameObject& content = Make("Content", &o);
    list.content = &RectTransform::Of(content);
    list.viewport = &RectTransform::Of(o);
    list.spacing = 10;
    list.margin = 1;
    // Counts the rows the factory creates and hides the fixture's list of that name in this test;
    // Make still records its roots in the list.
    int made = 0;
    std::vector<int> shown;
    // A row size of 0 leaves the list to measure a row that the factory built, here 40 high.
    list.SetVirtualRows(
        10'000, 0.0f,
        [&](GameObject* parent) -> GameObject& {
            ++made;
            GameObject& row = GameObject::Create("Row", parent);
            RectTransform::Of(row).Set({0, 1}, {0, 0}, {300, 40});
            return row;
        },
        [&](GameObject& row, int index) {
            row.SetName("Row" + std::to_string(index));
            shown.push_back(index);
        });
    auto alive = [&] {
        int n = 0;
        for (const auto& child : content.children()) n += child->IsAlive();
        return n;
    };
    // Rows of 40 with 10 between: the 200 of the viewport see rows 0 to 3, and one more for the margin.
    EXPECT_FLOAT_EQ(RectTransform::Of(content).height(), 10'000 * 40.0f + 9'999 * 10.0f);
    // The range is half open: (0, 5) stands for rows 0 to 4, so BuiltRow(5) gives null.
    EXPECT_EQ(list.BuiltRange(), std::make_pair(0, 5));
    EXPECT_EQ(alive(), 5);
    EXPECT_EQ(made, 5) << "the row measured for the size is the first row shown";
    ASSERT_NE(list.BuiltRow(3), nullptr);
    EXPECT_EQ(list.BuiltRow(3)->name(), "Row3");
    EXPECT_EQ(RectTransform::Of(*list.BuiltRow(3)).anchoredPosition(), Vector2(0, -150));
    EXPECT_EQ(list.BuiltRow(5), nullptr);

    // Far down: the rows there, made from the same objects (one more where a row straddles an edge).
    list.ScrollToIndex(7'000);
    ASSERT_NE(list.BuiltRow(7'000), nullptr);
    EXPECT_EQ(list.BuiltRow(7'000)->name(), "Row7000");
    EXPECT_EQ(RectTransform::Of(*list.BuiltRow(7'000)).anchoredPosition(), Vector2(0, -350'000));
    EXPECT_NEAR(RectTransform::Of(content).anchoredPosition().y, 350'000.0f, 0.1f) << "the row at the top edge";
    EXPECT_LE(list.BuiltRange().first, 6'999);
    EXPECT_GE(list.BuiltRange().second, 7'005);
    EXPECT_LE(alive(), 7);
    EXPECT_EQ(made, alive());
    EXPECT_EQ(list.BuiltRow(0), nullptr);
    // A drag by one row, from between two rows' edges: one row leaves, one comes, nothing else is
    // shown again.
    list.ScrollBy({0, 20});
    list.Layout();
    const std::pair<int, int> before = list.BuiltRange();
    EXPECT_EQ(before, std::make_pair(6'999, 7'006));
    shown.clear();
    list.ScrollBy({0, 50});
    list.Layout();
    EXPECT_EQ(list.BuiltRange(), std::make_pair(before.first + 1, before.second + 1));
    EXPECT_EQ(shown, std::vector<int>{before.second});
    EXPECT_EQ(made, alive()) << "the row that left is the row that came";

    // The end of the list: its last row built, in sight at the viewport's bottom.
    list.SetNormalizedPosition({0, 0});
    list.Layout();
    ASSERT_NE(list.BuiltRow(9'999), nullptr);
    const float scrolled = RectTransform::Of(content).anchoredPosition().y;
    // Row 9999 has its top at 499950 and its bottom at 499990. The content is scrolled by 499990 -
    // 200 = 499790, so the bottom lies 200 below the viewport's top.
    const float lastBottom = -RectTransform::Of(*list.BuiltRow(9'999)).anchoredPosition().y + 40.0f;
    EXPECT_NEAR(lastBottom - scrolled, 200.0f, 0.1f);

    // A shorter list keeps its rows for the new entries and lets the others go.
    shown.clear();
    // Two rows of 40 and a gap of 10 fill 90 of the 200, so the scroll range is 0 and not
    // negative. Both indices are shown again although their objects are reused, as the new
    // callback has to fill them.
    list.SetVirtualRows(
        2, 0.0f, [&](GameObject* parent) -> GameObject& { return GameObject::Create("Extra", parent); },
        [&](GameObject& row, int index) {
            row.SetName("Short" + std::to_string(index));
            shown.push_back(index);
        });
    EXPECT_EQ(list.BuiltRange(), std::make_pair(0, 2));
    EXPECT_EQ(alive(), 2);
    EXPECT_EQ(shown, (std::vector<int>{0, 1}));
    EXPECT_FLOAT_EQ(list.ScrollRange().y, 0.0f);
    EXPECT_EQ(list.BuiltRow(1)->name(), "Short1");
    // With no rows there is nothing to create or show, so both callbacks may be null; the rows
    // left over are let go.
    list.SetVirtualRows(0, 0.0f, nullptr, nullptr);
    EXPECT_EQ(alive(), 0);
}

}  // namespace
