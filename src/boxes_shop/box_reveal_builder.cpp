/*
 * Builds the widgets of the box reveal in code and wires them into the handles of a
 * BoxOpeningManager, and separately builds the fly-in that carries rewards to the top bar. Build
 * creates the manager first, because the later steps store their widgets in it, then the backdrop
 * and background button, then the panel with its pictures, currency panels, card and Continue
 * button. It ends by settling which graphics take taps and switching the window off. A fly-in from
 * BuildFlyIn can be handed to Build, which accepts null as well.
 */
#include "boxes_shop/box_reveal_builder.h"

#include <string>
#include <vector>

#include "boxes_shop/add_rewards_animation.h"
#include "boxes_shop/box_opening_manager.h"
#include "cards/equipment_slot.h"
#include "cards/equipment_slot_builder.h"
#include "cards/player_frame_manager.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "presentation/localized_text.h"
#include "presentation/move_to_anim.h"
#include "presentation/text_animation1.h"
#include "presentation/ui_factory.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using F = UiFactory;

// The component goes on the label's own object, so the two share one lifetime and the label needs
// no separate holder for its translation.
LocalizedText& Localize(engine::Label& label) {
    LocalizedText& text = label.gameObject().AddComponent<LocalizedText>();
    text.textComponent = &label;
    return text;
}

// Gives back a recipe, not a picture: each call of the prefab makes a new icon under the parent it
// is given. Sprite and size are captured by value because the prefab is used after this function
// has returned.
engine::Prefab Icon(const std::string& sprite, Vector2 size) {
    return [sprite, size](GameObject* parent) -> GameObject& {
        return F::Picture(parent, sprite + "Icon", sprite, {0, 0}, size).gameObject();
    };
}

// A coin or diamond panel pair: the icon panel and the amount panel with the amount text, the
// count-up text and the animator that flies the icons in.
void CurrencyPanels(GameObject& parent, const std::string& kind, float y, BoxOpeningManager& reveal, bool coins) {
    // For coins, y is 200: the icon panel sits at (-700, 200) and the amount panel 140 units to
    // its right at (-560, 200). Both go into the same vector below, icon first, so index 0 is the
    // icon and index 1 the amount.
    GameObject& icon = F::Panel(&parent, kind + "Panel", {-700, y}, {120, 120});
    F::Picture(&icon, kind + "Picture", kind == "Coins" ? "CoinIcon" : "DiamondIcon", {0, 0}, {100, 100});
    GameObject& amount = F::Panel(&parent, kind + "AmountPanel", {-560, y}, {200, 120});
    engine::Label& text = F::Text(&amount, kind + "Text", "0", {0, 20}, {200, 60}, 40.0f);
    engine::Label& count = F::Text(&amount, kind + "CountText", "0", {0, -35}, {200, 40}, 28.0f);
    textAnimation1& counter = count.gameObject().AddComponent<textAnimation1>();
    counter.Text = &count;
    MoveToAnim& animator = amount.AddComponent<MoveToAnim>();
    animator.UIvfx = Icon(kind == "Coins" ? "CoinIcon" : "DiamondIcon", {50, 50});
    animator.origin = &F::Panel(&parent, kind + "Origin", {0, 0}, {10, 10});
    animator.destination = &amount;
    // The counter drives the count label, not the amount text above it, so the flying icons and
    // the count-up leave the amount to be set separately.
    animator.TextAnimScript = &counter;
    animator.repeats = 10;
    animator.SpawnRate = 0.05f;
    (coins ? reveal.CoinPanels : reveal.DiamondPanels).emplace_back(&icon);
    (coins ? reveal.CoinPanels : reveal.DiamondPanels).emplace_back(&amount);
    (coins ? reveal.CoinText : reveal.DiamondText) = &text;
    (coins ? reveal.CoinCountText : reveal.DiamondCountText) = &count;
    (coins ? reveal.CoinAnimator : reveal.DiamondAnimator) = &animator;
}

}  // namespace

BoxOpeningManager& BoxRevealBuilder::Build(GameObject& window, AddRewardsAnimation* flyIn) {
    GameObject* parent = window.parent();
    // The manager has to stay active while the window is off, so it is placed beside the window
    // under the same parent. Only a window without a parent gets it as a child.
    GameObject& managerObject = parent ? F::Panel(parent, "BoxOpeningManager", {0, 0}, {1, 1})
                                       : F::Panel(&window, "BoxOpeningManager", {0, 0}, {1, 1});
    BoxOpeningManager& reveal = managerObject.AddComponent<BoxOpeningManager>();
    reveal.Window = &window;
    reveal.AddRewards = flyIn;

    F::ModalBackdrop(window, F::kHidden);
    // A tap beside Continue moves the reveal on: a clear button over the backdrop takes it.
    engine::Button& background = F::ButtonObject(&window, "BoxOpeningBackground", {0, 0}, F::kReferenceResolution);
    // Stretching ties the button to the window's size, so the reference resolution given above is
    // only its starting size.
    engine::RectTransform::Of(background.gameObject()).Stretch();
    // Alpha 0 hides the picture but keeps the image itself, which is the graphic a tap has to hit.
    if (engine::Image* image = background.gameObject().GetComponent<engine::Image>())
        image->color = {0.0f, 0.0f, 0.0f, 0.0f};
    reveal.BackgroundButton = &background;

    GameObject& panel = F::FullScreen(&window, "BoxOpeningWindow");
    reveal.WindowPanel = &panel;
    reveal.BackShine = &F::Picture(&panel, "BackShine", "ShineBack", {0, 60}, {700, 700}).gameObject();
    reveal.BoxImage = &F::Picture(&panel, "BoxImage", "", {0, 0}, {400, 400});
    reveal.FrontShine = &F::Picture(&panel, "FrontShine", "ShineFront", {0, 60}, {600, 600}).gameObject();
    // Four pictures for waiting boxes, 110 units apart: x is 650, 760, 870 and 980.
    for (int i = 0; i < 4; ++i)
        reveal.QueueObjects.emplace_back(&F::Picture(&panel, "QueueBox" + std::to_string(i), "",
                                                     {650.0f + 110.0f * static_cast<float>(i), -380}, {100, 100}));
    CurrencyPanels(panel, "Coins", 200, reveal, true);
    CurrencyPanels(panel, "Diamonds", 50, reveal, false);

    reveal.OriginPoint = &F::Panel(&panel, "CardOrigin", {0, -100}, {10, 10});
    reveal.TargetPoint = &F::Panel(&panel, "CardTarget", {0, 120}, {10, 10});
    // The mover starts where CardOrigin is, at (0, -100), and the card is its child at (0, 0), so
    // moving the mover carries the whole card. The target lies 220 units higher.
    GameObject& mover = F::Panel(&panel, "CurrentCardMover", {0, -100}, EquipmentSlotBuilder::kCardSize);
    reveal.CurrentCardMover = &mover;
    EquipmentSlot& card = EquipmentSlotBuilder::Build(&mover, "CurrentCard", {0, 0});
    reveal.CurrentCard = &card;
    // This animator belongs to the card slot, so the card must be built before it can be taken
    // over here.
    reveal.CardCountAnimator = card.FillTextAnimation;
    // Above the card at its target and the badge of the cards it gained.
    reveal.CardNameText = &F::Text(&panel, "CardNameText", "", {0, 370}, {800, 60}, 44.0f);
    reveal.CardNameLoc = &Localize(*reveal.CardNameText.Get());
    reveal.SetNameText = &F::Text(&panel, "SetNameText", "", {0, 305}, {800, 50}, 32.0f);

    reveal.GainedCardsRow = &F::Panel(&panel, "GainedCardsRow", {0, -330}, {1600, 300});
    GameObject& layout = F::Panel(&panel, "CardLayoutPanel", {0, 0}, {1600, 400});
    reveal.CardLayoutPanel = &layout;
    // Hidden on its own, unlike the row, so that switching the window on does not bring it up as
    // well.
    layout.SetActive(false);

    // In the window's bottom-right corner.
    engine::Button& next = F::ButtonObject(&panel, "ContinueButton", {700, -460}, {300, 100});
    F::Pin(next.gameObject(), {1.0f, 0.0f});
    reveal.ContinueButton = &next;
    reveal.ContinueText = &F::Text(&next.gameObject(), "ContinueText", "Open", {0, 0}, {300, 100}, 36.0f);
    reveal.ContinueLoc = &Localize(*reveal.ContinueText.Get());
    // A tap anywhere but on Continue reaches the background: nothing else in the window catches it.
    std::vector<engine::Graphic*> graphics;
    // Runs after all the panel's widgets exist: a graphic added later would keep its own
    // raycastTarget and could swallow taps meant for the background. The background button hangs
    // on the window, not on this panel, so the sweep leaves it alone.
    panel.GetComponentsInChildren(graphics, true);
    for (engine::Graphic* graphic : graphics) graphic->raycastTarget = false;
    // The sweep has also cleared Continue's own image, so it is turned back on. The caption stays
    // off, and a tap on the words lands on the button behind them.
    if (engine::Image* image = next.gameObject().GetComponent<engine::Image>()) image->raycastTarget = true;
    // Switched off last, once everything is wired; the manager's StartReveal turns it on again.
    window.SetActive(false);
    return reveal;
}

// The three origins stand side by side, 200 units apart, and serve as starting points for the
// icons. Without a top bar the fly-in is still built, but its destinations stay unset.
AddRewardsAnimation& BoxRevealBuilder::BuildFlyIn(GameObject& canvas, const PlayerFrameManager* topBar) {
    GameObject& root = F::FullScreen(&canvas, "AddRewardsAnimation");
    // The fly-in itself catches no pointer: only its blocker, while a screen sets it, does.
    AddRewardsAnimation& flyIn = root.AddComponent<AddRewardsAnimation>();
    flyIn.CoinOrigin = &F::Panel(&root, "CoinOrigin", {-200, -100}, {10, 10});
    flyIn.DiamondsOrigin = &F::Panel(&root, "DiamondsOrigin", {0, -100}, {10, 10});
    flyIn.TrophiesOrigin = &F::Panel(&root, "TrophiesOrigin", {200, -100}, {10, 10});
    flyIn.coinPrefab = Icon("CoinIcon", {60, 60});
    flyIn.diamondsPrefab = Icon("DiamondIcon", {60, 60});
    flyIn.trophiesPrefab = Icon("TrophyIcon", {60, 60});
    if (topBar) {
        // Each destination is the object of the matching top bar label, so the icons head for the
        // number they add to. The labels are checked one by one, and a bar lacking one still
        // supplies the others.
        if (engine::Label* coins = topBar->CoinsText.Get()) flyIn.coinDestination = &coins->gameObject();
        if (engine::Label* diamonds = topBar->DiamondsText.Get()) flyIn.diamondsDestination = &diamonds->gameObject();
        if (engine::Label* trophies = topBar->TrophiesText.Get()) flyIn.trophiesDestination = &trophies->gameObject();
    }
    return flyIn;
}
