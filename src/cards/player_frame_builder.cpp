/*
 * Builds three pieces of interface in code: the player bar, the XP tooltip and the level-up
 * window. Each builder creates a root, switches it off, adds the component that runs it, then
 * creates the child widgets and stores their addresses in that component's fields. Only the bar is
 * switched on again before returning; the other two are handed back inactive. The bar has to be
 * built before the tooltip and under the same parent, since the tooltip looks up the bar's level
 * panel by path to make it clickable.
 */
#include "cards/player_frame_builder.h"

#include "cards/level_up_window.h"
#include "cards/player_frame_manager.h"
#include "cards/xp_tooltip.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "presentation/localized_text.h"
#include "presentation/ui_factory.h"
#include "presentation/ui_window.h"

namespace {

using engine::GameObject;
using F = UiFactory;

// Stacks two pictures with the same position and size, the background first and the fill over it.
// Only the fill is returned, empty at 0; a later amount of 0.5 shows half of the picture.
engine::Image& Bar(GameObject* parent, const char* name, engine::Vector2 position, engine::Vector2 size) {
    F::Picture(parent, std::string(name) + "Background", "BarBackground", position, size);
    engine::Image& fill = F::Picture(parent, name, "BarFill", position, size);
    fill.type = engine::ImageType::Filled;
    fill.SetFillAmount(0.0f);
    return fill;
}

// The LocalizedText goes on the label's own object and points back at that label, so a caller can
// keep both the label and its localizer for one text.
LocalizedText& Localize(engine::Label& label, const char* key) {
    auto& localized = label.gameObject().AddComponent<LocalizedText>();
    localized.key = key;
    localized.textComponent = &label;
    return localized;
}

}  // namespace

PlayerFrameManager& PlayerFrameBuilder::Build(GameObject* parent) {
    // A top bar: along the top edge of its parent, whatever the parent's size.
    GameObject& root = F::Panel(parent, "PlayerFrame", {0.5f, 1.0f}, {0, -80}, {1080, 160});
    root.SetActive(false);
    auto& frame = root.AddComponent<PlayerFrameManager>();
    frame.AvatarImage = &F::Picture(&root, "Avatar", "", {-470, 0}, {130, 130});
    frame.NameText = &F::Text(&root, "NameText", "", {-250, 40}, {300, 50}, 36);
    frame.TeamNameText = &F::Text(&root, "TeamNameText", "", {-250, -5}, {300, 40}, 26);
    GameObject& level = F::Panel(&root, "Level", {-250, -55}, {300, 40});
    frame.XPFill = &Bar(&level, "XPFill", {20, 0}, {240, 30});
    frame.LevelText = &F::Text(&level, "LevelText", "", {-130, 0}, {40, 40}, 28);
    // Shares the position and size of the XP bar and is created after it, so that the text lies
    // over the fill.
    frame.XPText = &F::Text(&level, "XPText", "", {20, 0}, {240, 30}, 22);
    F::Picture(&root, "TrophyIcon", "TrophyIcon", {40, 0}, {60, 60});
    frame.TrophiesText = &F::Text(&root, "TrophiesText", "", {140, 0}, {160, 50}, 32);
    F::Picture(&root, "CoinIcon", "CoinIcon", {250, 0}, {60, 60});
    frame.CoinsText = &F::Text(&root, "CoinsText", "", {340, 0}, {140, 50}, 32);
    frame.AddCoinsButton = &F::Captioned(&root, "AddCoinsButton", "+", {440, 0}, {50, 50}, 40);
    // The lower row keeps clear of the news ticker or the tabs under the bar.
    F::Picture(&root, "DiamondIcon", "DiamondIcon", {250, -55}, {50, 50});
    frame.DiamondsText = &F::Text(&root, "DiamondsText", "", {340, -55}, {140, 50}, 32);
    frame.AddDiamondsButton = &F::Captioned(&root, "AddDiamondsButton", "+", {440, -55}, {50, 50}, 40);
    // Switched on last, when the fields set above already point at their widgets, so that nothing
    // run on activation finds them unset.
    root.SetActive(true);
    return frame;
}

XPTooltip& PlayerFrameBuilder::BuildXPTooltip(GameObject* parent) {
    GameObject& root = F::Panel(parent, "XPTooltip", {-250, -235}, {520, 260});
    root.SetActive(false);
    root.AddComponent<engine::Image>().sprite = engine::MakeSprite("TooltipPanel");
    auto& tooltip = root.AddComponent<XPTooltip>();
    tooltip.TooltipTransform = &root;
    engine::Label& bonus = F::Text(&root, "NextLevelBonusText", "", {0, 90}, {480, 50}, 32);
    tooltip.NextLevelBonusText = &bonus;
    tooltip.NextLevelBonusLocText = &Localize(bonus, "level_x_bonus");
    tooltip.CurrentCapText = &F::Text(&root, "CurrentCapText", "", {-120, 20}, {160, 50}, 32);
    F::Picture(&root, "CapArrow", "Arrow", {0, 20}, {50, 40});
    tooltip.NextCapText = &F::Text(&root, "NextCapText", "", {120, 20}, {160, 50}, 32);
    tooltip.Fill = &Bar(&root, "Fill", {0, -60}, {440, 40});
    tooltip.FillText = &F::Text(&root, "FillText", "", {0, -60}, {440, 40}, 26);
    // The level of the frame beside it opens the tooltip; a second tap, or a tap on the tooltip, closes it.
    const engine::Handle<XPTooltip> target(&tooltip);
    // One toggle serves both buttons and reads the tooltip's state at the moment of the tap:
    // inactive shows it, active hides it. It captures a handle instead of the reference and does
    // nothing when the handle yields null.
    auto toggle = [target] {
        XPTooltip* t = target.Get();
        if (t == nullptr) return;
        if (t->gameObject().activeSelf()) t->HideXpTooltip();
        else t->ShowXPTooltip();
    };
    root.AddComponent<engine::Button>().onClick.AddListener(&root, toggle);
    // The path depends on the object names given in Build, so renaming either one breaks this
    // lookup. When it finds nothing the tooltip is still built, but its only button then sits on
    // the inactive tooltip itself and cannot open it.
    if (GameObject* level = parent->FindChild("PlayerFrame/Level")) {
        engine::Image& area = level->AddComponent<engine::Image>();
        // Alpha 0 keeps the image invisible while it gives the button an area over the level
        // panel.
        area.color = {1.0f, 1.0f, 1.0f, 0.0f};
        level->AddComponent<engine::Button>().onClick.AddListener(&root, toggle);
    }
    return tooltip;
}

LevelUpWindow& PlayerFrameBuilder::BuildLevelUpWindow(GameObject* parent) {
    UIWindow& window = F::Window(parent, "LevelUpWindow", {0, 0}, {900, 700}, false);
    GameObject& root = window.gameObject();
    root.SetActive(false);
    // Over the whole canvas, so that its backdrop shows and hides with it; the panel lies under its texts.
    engine::RectTransform::Of(root).Stretch();
    // Created before the panel and the texts, because later children are drawn over earlier ones.
    F::ModalBackdrop(root);
    // Stretching the root replaced the 900 by 700 it was created with, so this child carries that
    // size for the visible dialog.
    F::Panel(&root, "LevelUpPanel", {0, 0}, {900, 700}).AddComponent<engine::Image>().sprite =
        engine::MakeSprite("DialogPanel");
    auto& levelUp = root.AddComponent<LevelUpWindow>();
    levelUp.Window = &window;
    engine::Label& reached = F::Text(&root, "LevelReachedText", "", {0, 250}, {800, 80}, 48);
    levelUp.LevelReachedText = &reached;
    levelUp.LevelReachedLocText = &Localize(reached, "level_reached");
    GameObject& coins = F::Panel(&root, "CoinRow", {0, 60}, {800, 120});
    F::Picture(&coins, "CoinIcon", "CoinIcon", {-320, 0}, {80, 80});
    levelUp.CoinCapBeforeText = &F::Text(&coins, "CoinCapBeforeText", "", {-120, 0}, {200, 60}, 40);
    F::Picture(&coins, "Arrow", "Arrow", {40, 0}, {60, 50});
    levelUp.CoinCapAfterText = &F::Text(&coins, "CoinCapAfterText", "", {200, 0}, {200, 60}, 40);
    // The row object is kept besides its two texts, so icon, arrow and texts can be handled as
    // one.
    levelUp.CoinRow = &coins;
    GameObject& box = F::Panel(&root, "BoxRow", {0, -90}, {800, 120});
    F::Picture(&box, "BoxIcon", "FreeBox", {-320, 0}, {80, 80});
    levelUp.BoxTimeBeforeText = &F::Text(&box, "BoxTimeBeforeText", "", {-120, 0}, {200, 60}, 40);
    F::Picture(&box, "Arrow", "Arrow", {40, 0}, {60, 50});
    levelUp.BoxTimeAfterText = &F::Text(&box, "BoxTimeAfterText", "", {200, 0}, {200, 60}, 40);
    levelUp.BoxRow = &box;
    engine::Button& close = F::ButtonObject(&root, "CloseButton", {0, -280}, {320, 100});
    F::Text(&close.gameObject(), "CloseText", "OK", {0, 0}, {300, 90}, 40);
    const engine::Handle<UIWindow> target(&window);
    // Closing goes through the UIWindow and its animation instead of switching the root off
    // directly; a null handle makes the tap do nothing.
    close.onClick.AddListener(&root, [target] {
        if (UIWindow* w = target.Get()) w->HideWithAnim(true);
    });
    return levelUp;
}
