/*
 * Checks how rich text markup is stripped to plain text and split into styled runs, and how a tree
 * of UI objects is written out as indented lines. The markup tests call static functions and need
 * no engine, while the dump test builds a small tree in the engine fixture and compares the whole
 * string.
 */
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/screen_dump.h"
#include "engine/ui/toggle.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

TEST(RichTextStrip, KnownTagsGoUnknownOnesStay) {
    struct Case {
        const char* markup;
        const char* plain;
    };
    // A tag is removed only if it is well formed. "#GGGGGG" is not hexadecimal, so that opening
    // tag stays and its closing tag with it. A sprite tag leaves nothing behind, hence the two
    // spaces in "coin  gained".
    const Case cases[] = {
        {"a<color #5575CC> Reload button </color>b", "a Reload button b"},
        {"<color=#FF0000>x</color>", "x"},
        {"PlayerID: <####>12", "PlayerID: <####>12"},
        {"Reach <x> and <X>", "Reach <x> and <X>"},
        {"<b>bold</b> <i>it</i> <size=40>big</size>", "bold it big"},
        {"coin <sprite=3> gained", "coin  gained"},
        {"</color> stray close", "</color> stray close"},
        {"<color #GGGGGG>bad</color>", "<color #GGGGGG>bad</color>"},
        {"1 < 2 > 0", "1 < 2 > 0"},
        {"unclosed <b", "unclosed <b"},
    };
    for (const Case& c : cases) EXPECT_EQ(RichText::Strip(c.markup), c.plain) << c.markup;
}

TEST(RichTextParse, RunsCarryTheirStyleAndSprites) {
    // This gives four runs: plain "a", red "b", "c" inside the bold tag, and a sprite with index
    // 2.
    const auto runs = RichText::Parse("a<color #FF0000>b<b>c</b></color><sprite=2>");
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_FALSE(runs[0].color.has_value());
    ASSERT_TRUE(runs[1].color.has_value());
    EXPECT_FLOAT_EQ(runs[1].color->r, 1.0f);
    EXPECT_TRUE(runs[2].bold);
    EXPECT_EQ(runs[3].sprite, 2);
}

class ScreenDumpTest : public testing_support::EngineTest {};

TEST_F(ScreenDumpTest, ListsActiveObjectsWithWhatTheyShow) {
    GameObject& root = GameObject::Create("Dialog");
    root.AddComponent<CanvasGroup>().alpha = 0.5f;
    GameObject& title = GameObject::Create("Title", &root);
    title.AddComponent<Label>().SetText("Get \"1200\" diamonds ?\nnow");
    GameObject& icon = GameObject::Create("Icon", &root);
    auto& image = icon.AddComponent<Image>();
    image.sprite = MakeSprite("CoinIcon");
    image.SetFillAmount(0.25f);
    icon.transform().SetLocalScale(Vector3(0.333333f));
    GameObject& hidden = GameObject::Create("Hidden", &root);
    // This child is not switched off itself, but its parent is, so the dump must skip the whole
    // branch.
    GameObject::Create("UnderHidden", &hidden);
    hidden.SetActive(false);
    GameObject::Create("Switch", &root).AddComponent<Toggle>().SetIsOnWithoutNotify(true);
    // Each level indents by two spaces. Quotes and line breaks in a text are escaped so that an
    // object keeps to one line, and 0.333333 is shortened to 0.333.
    EXPECT_EQ(ScreenDump::Dump(root),
              "Dialog alpha=0.5\n"
              "  Title text=\"Get \\\"1200\\\" diamonds ?\\nnow\"\n"
              "  Icon scale=0.333 sprite=CoinIcon fill=0.25\n"
              "  Switch on\n");
    GameObject::Destroy(&root);
}

}  // namespace
