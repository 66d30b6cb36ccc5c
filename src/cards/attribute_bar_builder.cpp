/*
 * Assembles the objects of an attribute bar and hands their handles to an AttributeLoadouts
 * component. The root is kept inactive while this happens and is switched on last, so the
 * component wakes with its wiring complete.
 */
#include "cards/attribute_bar_builder.h"

#include "engine/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/toggle.h"
#include "presentation/ui_factory.h"

namespace {

using engine::GameObject;
using F = UiFactory;

// The groups made here share one position and size, so they lie on top of each other and must be
// shown in turn.
engine::CanvasGroup& FadingGroup(GameObject* parent, const char* name) {
    GameObject& o = F::Panel(parent, name, {210, 0}, {160, 60});
    auto& group = o.AddComponent<engine::CanvasGroup>();
    group.alpha = 0.0f;
    return group;
}

}  // namespace

AttributeLoadouts& AttributeBarBuilder::Build(GameObject* parent, const std::string& name,
                                              AttributeLoadouts::Attribute attribute, engine::Vector2 position,
                                              bool withToggle) {
    GameObject& root = F::Panel(parent, name, position, kSize);
    // The component's Awake reads `attribute` and `toggle`; waking earlier would look up the
    // default attribute and miss the toggle's listener.
    root.SetActive(false);
    auto& bar = root.AddComponent<AttributeLoadouts>();
    bar.attribute = attribute;
    if (withToggle) {
        bar.toggle = &F::Switch(&root, "Toggle", {0, 0}, kSize);
    }
    bar.AttributeIcon = &F::Picture(&root, "Icon", "", {-260, 0}, {60, 60});
    F::Picture(&root, "FillBackground", "BarBackground", {-20, 0}, {380, 30});
    engine::Image& fill = F::Picture(&root, "Fill", "BarFill", {-20, 0}, {380, 30});
    fill.type = engine::ImageType::Filled;
    fill.SetFillAmount(0.0f);
    bar.Fill = &fill;
    engine::CanvasGroup& percentage = FadingGroup(&root, "PercentageGroup");
    bar.PercentageGroup = &percentage;
    bar.AttributePercentage = &F::Text(&percentage.gameObject(), "AttributePercentage", "", {0, 0}, {160, 60}, 28);
    engine::CanvasGroup& inGame = FadingGroup(&root, "InGameGroup");
    bar.InGameGroup = &inGame;
    bar.AttributeInGameEffect = &F::Text(&inGame.gameObject(), "AttributeInGameEffect", "", {0, 0}, {160, 60}, 28);
    engine::CanvasGroup& stars = FadingGroup(&root, "StarsCanvas");
    bar.StarsCanvas = &stars;
    bar.StarsGO = &stars.gameObject();
    for (int i = 0; i < 3; ++i) {
        // The centres lie at -45, 0 and 45, which leaves a gap of 5 between stars 40 wide.
        bar.Stars[static_cast<std::size_t>(i)] =
            &F::Picture(&stars.gameObject(), "Star" + std::to_string(i + 1), "", {-45.0f + 45.0f * i, 0}, {40, 40});
    }
    root.SetActive(true);
    return bar;
}
