/*
 * Checks which button a point on the screen reaches, and when a click on it counts. The fixture
 * puts a background button under a panel with a smaller button; listeners count the clicks on
 * each, so a test can tell a click that was swallowed from one that fell through. Points are
 * measured with y down from the top-left, while anchored positions have y up. The last test covers
 * the link between anchored and transform positions.
 */
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// A full-screen background button with a panel of one button over it.
class HitTestTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = &GameObject::Create("Canvas");
        root->AddComponent<Canvas>();
        RectTransform::Of(*root).Stretch();
        // Made before the panel and so lying under it: the tests expect the later sibling to take
        // the click.
        background = &MakeButton(*root, "Background", {0, 0}, {1920, 1080});
        background->GetComponent<Button>()->onClick.AddListener([this] { ++backgroundClicks; });
        panel = &GameObject::Create("Panel", root);
        RectTransform::Of(*panel).Set({0.5f, 0.5f}, {0, 0}, {600, 400});
        group = &panel->AddComponent<CanvasGroup>();
        yes = &MakeButton(*panel, "Yes", {0, -100}, {200, 80});
        yes->GetComponent<Button>()->onClick.AddListener([this] { ++yesClicks; });
    }
    void TearDown() override {
        GameObject::Destroy(root);
        EngineTest::TearDown();
    }
    GameObject& MakeButton(GameObject& parent, const char* name, Vector2 pos, Vector2 size) {
        GameObject& o = GameObject::Create(name, &parent);
        RectTransform::Of(o).Set({0.5f, 0.5f}, pos, size);
        o.AddComponent<Image>();
        o.AddComponent<Button>();
        return o;
    }

    GameObject* root = nullptr;
    GameObject* background = nullptr;
    GameObject* panel = nullptr;
    GameObject* yes = nullptr;
    CanvasGroup* group = nullptr;
    int yesClicks = 0;
    int backgroundClicks = 0;
};

TEST_F(HitTestTest, TheTopmostButtonTakesTheClick) {
    // The button is 100 below the panel's centre, at (960, 540 + 100), since y is turned over
    // between the two systems.
    EXPECT_EQ(HitTest::Raycast({960, 640}), yes);
    EXPECT_NE(HitTest::Click(*yes), nullptr);
    EXPECT_EQ(yesClicks, 1);
    EXPECT_EQ(backgroundClicks, 0);
    // The panel covers x 660 to 1260 and y 340 to 740, so this point meets only the background.
    HitTest::ClickAt({1760, 90});
    EXPECT_EQ(backgroundClicks, 1);
}

TEST_F(HitTestTest, PanelsThatLetThePointerThroughOrAreInertOrShrunkDoNotAct) {
    struct Case {
        const char* what;
        bool blocks;
        bool interactable;
        float scale;
        int yes;
        int background;
    };
    const Case cases[] = {
        {"pointer passes through to the background", false, true, 1.0f, 0, 1},
        {"inert panel swallows the click", true, false, 1.0f, 0, 0},
        {"panel scaled to nothing holds no point", true, true, 0.0f, 0, 1},
        {"half-popped panel is hit", true, true, 0.5f, 1, 0},
    };
    for (const Case& c : cases) {
        // The counters belong to the fixture and would add up from case to case.
        yesClicks = backgroundClicks = 0;
        group->blocksRaycasts = c.blocks;
        group->interactable = c.interactable;
        panel->transform().SetLocalScale(Vector3(c.scale));
        // Follows the button's centre as the panel shrinks: 640 at full scale, 590 at half, and
        // 540 at zero, where the panel is a mere point.
        HitTest::ClickAt({960, 540 + 100 * c.scale});
        EXPECT_EQ(yesClicks, c.yes) << c.what;
        EXPECT_EQ(backgroundClicks, c.background) << c.what;
    }
}

TEST_F(HitTestTest, InactiveAndNonInteractableButtons) {
    yes->GetComponent<Button>()->interactable = false;
    EXPECT_EQ(HitTest::Click(*yes), nullptr);
    EXPECT_EQ(yesClicks + backgroundClicks, 0);
    yes->GetComponent<Button>()->interactable = true;
    // An inactive panel lets the click through to the background, whereas the button made
    // non-interactable above leaves both counters at 0.
    panel->SetActive(false);
    HitTest::ClickAt({960, 640});
    EXPECT_EQ(yesClicks, 0);
    EXPECT_EQ(backgroundClicks, 1);
}

TEST_F(HitTestTest, AnchoredPositionFollowsTheTransformBothWays) {
    auto& r = RectTransform::Of(*yes);
    EXPECT_EQ(r.anchoredPosition(), Vector2(0, -100));
    yes->transform().SetPosition({50, 60, 0});
    EXPECT_EQ(r.anchoredPosition(), Vector2(50, 60));
    GameObject& corner = GameObject::Create("Corner", panel);
    auto& cr = RectTransform::Of(corner);
    // The panel's top-left corner is (-300, 200) from its centre; 10 right and 10 down gives
    // (-290, 190).
    cr.Set({0.0f, 1.0f}, {10, -10}, {20, 20}, {0.0f, 1.0f});
    EXPECT_EQ(corner.transform().localPosition(), Vector3(-290, 190, 0)) << "top-left of a 600x400 panel, inset 10";
    GameObject& fill = GameObject::Create("Fill", panel);
    // An inset of 50 on each side takes 100 off both the width and the height.
    RectTransform::Of(fill).Stretch(50);
    EXPECT_EQ(RectTransform::Of(fill).size(), Vector2(500, 300));
}

}  // namespace
