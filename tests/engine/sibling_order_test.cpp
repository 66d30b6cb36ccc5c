// The sibling order of the object tree: where an object stands among its parent's children
// decides what is drawn over what and which of two overlapping controls takes a click.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

class SiblingOrderTest : public testing_support::EngineTest {
protected:
    // A parent with the children A, B, C, D, E in that order.
    GameObject& Family() {
        GameObject& parent = GameObject::Create("Parent");
        for (const char* name : {"A", "B", "C", "D", "E"}) GameObject::Create(name, &parent);
        return parent;
    }
    // The live children's names, front to back.
    static std::string Order(const GameObject& parent) {
        std::string names;
        for (const auto& child : parent.children())
            if (child->IsAlive()) names += child->name();
        return names;
    }
};

TEST_F(SiblingOrderTest, AnObjectMovesToItsPlaceAndTheOthersKeepTheirOrder) {
    struct Case {
        size_t child;
        size_t index;
        const char* order;
        int destroyed = -1;  // a child destroyed before the move, still waiting for the flush
    };
    const std::vector<Case> cases = {
        {0, 3, "BCDAE"},    // forward
        {4, 1, "AEBCD"},    // back
        {2, 2, "ABCDE"},    // where it stands
        {1, 0, "BACDE"},    // to the front
        {1, 99, "ACDEB"},   // past the end: the last place
        {0, 2, "CDAE", 1},  // a destroyed sibling takes no place
        {4, 0, "EACD", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.child) + " to " + std::to_string(c.index));
        GameObject& parent = Family();
        GameObject& moved = parent.GetChild(c.child);
        if (c.destroyed >= 0) GameObject::Destroy(&parent.GetChild(static_cast<size_t>(c.destroyed)));
        moved.transform().SetSiblingIndex(c.index);
        EXPECT_EQ(Order(parent), c.order);
        EXPECT_EQ(moved.transform().GetSiblingIndex(), std::string(c.order).find(moved.name()));
        EXPECT_EQ(moved.parent(), &parent);
        GameObject::Destroy(&parent);
    }
}

TEST_F(SiblingOrderTest, TheLaterOfTwoOverlappingButtonsTakesTheClick) {
    GameObject& root = GameObject::Create("Canvas");
    root.AddComponent<Canvas>();
    RectTransform::Of(root).Stretch();
    auto button = [&](const char* name) -> GameObject& {
        GameObject& o = GameObject::Create(name, &root);
        RectTransform::Of(o).Set({0.5f, 0.5f}, {0, 0}, {200, 100});
        o.AddComponent<Image>();
        o.AddComponent<Button>();
        return o;
    };
    GameObject& under = button("Under");
    GameObject& over = button("Over");
    EXPECT_EQ(HitTest::Raycast({960, 540}), &over);
    over.transform().SetSiblingIndex(0);
    EXPECT_EQ(HitTest::Raycast({960, 540}), &under);
    GameObject::Destroy(&root);
}

}  // namespace
