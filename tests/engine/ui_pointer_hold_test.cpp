/*
 * Presses a hold control through the hit tester and checks what it reports and in which order. The
 * fixture builds a canvas, a panel with a group, and a button that has both a click and a hold
 * listener. Both listeners append to one event list, so a test reads order and count from that
 * vector. A press hands back the hold that took it, or null, and the caller keeps that pointer to
 * let go later.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_hold.h"
#include "engine/ui/rect_transform.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// A hold button in a panel, with what its hold reports ("down", "up") in order.
class PointerHoldTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = &GameObject::Create("Canvas");
        root->AddComponent<Canvas>();
        RectTransform::Of(*root).Stretch();
        panel = &GameObject::Create("Panel", root);
        RectTransform::Of(*panel).Set({0.5f, 0.5f}, {0, 0}, {600, 400});
        group = &panel->AddComponent<CanvasGroup>();
        button = &GameObject::Create("Hold", panel);
        // The button is centred in a centred panel, so with the canvas centre at (960, 540) it
        // reaches 100 units each way. A press at (100, 100) misses both the button and the panel.
        RectTransform::Of(*button).Set({0.5f, 0.5f}, {0, 0}, {200, 200});
        button->AddComponent<Image>();
        button->AddComponent<Button>().onClick.AddListener([this] { events.push_back("click"); });
        hold = &button->AddComponent<PointerHold>();
        hold->onHold.AddListener([this](bool down) { events.push_back(down ? "down" : "up"); });
    }
    void TearDown() override {
        // The tree goes before the base fixture is torn down. Panel and button hang below root and
        // are not destroyed one by one; the raw pointers own nothing.
        GameObject::Destroy(root);
        EngineTest::TearDown();
    }

    GameObject* root = nullptr;
    GameObject* panel = nullptr;
    GameObject* button = nullptr;
    CanvasGroup* group = nullptr;
    PointerHold* hold = nullptr;
    std::vector<std::string> events;
};

TEST_F(PointerHoldTest, ActsWhenTheFingerGoesDownAndLetsGoWhenItComesUp) {
    EXPECT_EQ(HitTest::PointerDownAt({960, 540}), hold);
    EXPECT_EQ(events, (std::vector<std::string>{"down"}));
    EXPECT_TRUE(hold->held());
    // A second finger on a held control takes nothing; the release comes once.
    EXPECT_EQ(HitTest::PointerDown(*button), nullptr);
    hold->Up();
    hold->Up();
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
    // Beside the control nothing is pressed; a plain click does not hold.
    EXPECT_EQ(HitTest::PointerDownAt({100, 100}), nullptr);
    HitTest::Click(*button);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(PointerHoldTest, AnInertControlTakesNoPressButAHeldOneIsAlwaysLetGo) {
    struct Case {
        const char* what;
        std::function<void()> before;  // before the press
        std::function<void()> during;  // while held
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"inert button", [this] { button->GetComponent<Button>()->interactable = false; }, [] {}, {}},
        {"inert panel", [this] { group->interactable = false; }, [] {}, {}},
        {"turned inert while held",
         [] {},
         [this] { button->GetComponent<Button>()->interactable = false; },
         {"down", "up"}},
        {"switched off while held", [] {}, [this] { panel->SetActive(false); }, {"down", "up"}},
    };
    for (const Case& c : cases) {
        events.clear();
        // The cases share one fixture, so each starts from a usable control. Without this reset,
        // the first case would leave the button inert and the second would pass whatever the group
        // did.
        button->GetComponent<Button>()->interactable = true;
        group->interactable = true;
        panel->SetActive(true);
        c.before();
        PointerHold* taken = HitTest::PointerDown(*button);
        c.during();
        // A refused press gave null and has nothing to release. In the held cases the control is
        // already inert or inactive by now, and exactly one "up" is expected, whether it came from
        // the change itself or from this call.
        if (taken) taken->Up();
        EXPECT_EQ(events, c.expected) << c.what;
        EXPECT_FALSE(hold->held()) << c.what;
    }
}

}  // namespace
