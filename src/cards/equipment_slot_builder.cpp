/*
 * Builds the object trees of three card tiles in code and hands the component of each its handles
 * to the parts. The full tile and the tournament tile share one wiring routine, which differs only
 * in the object it hangs the parts on; the compact tile is assembled on its own. A root is
 * switched off before its component is added and switched on once the handles are set, so code
 * that runs on waking can rely on them. Card-dependent texts and pictures start empty and are
 * filled when a card is shown.
 */
#include "cards/equipment_slot_builder.h"

#include "cards/equipment_slot.h"
#include "cards/equipment_slot_small.h"
#include "cards/tournament_equipment_slot.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "presentation/localized_text.h"
#include "presentation/text_animation1.h"
#include "presentation/ui_factory.h"
#include "presentation/ui_window.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using F = UiFactory;

// Puts the translating component on the label's own object and points it back at that label, so
// the caller needs to keep only the returned reference.
LocalizedText& Localize(engine::Label& label) {
    auto& localized = label.gameObject().AddComponent<LocalizedText>();
    localized.textComponent = &label;
    return localized;
}

// The parts of the full tile under `root`; `slot` is the component that gets them.
void Wire(EquipmentSlot& slot, GameObject& root) {
    // The click area and the frame picture sit on `root` itself, which is the slot's own object in
    // Build but the CardFace child in BuildTournament.
    engine::Button& self = root.AddComponent<engine::Button>();
    root.AddComponent<engine::Image>().sprite = engine::MakeSprite("CardFrame", 200, 280);
    slot.ThisButton = &self;

    // Positions count from the centre of the parent: the level text at x 75 and 40 wide ends at
    // 95, just inside the card's half width of 100.
    GameObject& card = F::Panel(&root, "Card", {0, 0}, {200, 280});
    slot.CardCanvasGroup = &card;
    slot.CardBackground = &F::Picture(&card, "CardBackground", "", {0, 0}, {200, 280});
    slot.EquipmentIcon = &F::Picture(&card, "EquipmentIcon", "", {0, 20}, {150, 150});
    slot.SetIconImage = &F::Picture(&card, "SetIcon", "", {-75, 115}, {40, 40});
    slot.CardStars = &F::Picture(&card, "CardStars", "", {0, 115}, {100, 30});
    slot.cardLeveltext = &F::Text(&card, "LevelText", "", {75, 115}, {40, 40}, 26);
    slot.cardPowerText = &F::Text(&card, "PowerText", "", {0, -75}, {180, 36}, 28);
    F::Picture(&card, "FillBackground", "BarBackground", {0, -115}, {180, 30});
    engine::Image& fill = F::Picture(&card, "Fill", "BarFill", {0, -115}, {180, 30});
    // Only a Filled image is drawn in part according to its fill amount; starting at 0 keeps the
    // bar empty until a card is shown.
    fill.type = engine::ImageType::Filled;
    fill.SetFillAmount(0.0f);
    slot.Fill = &fill;
    engine::Label& fillLabel = F::Text(&card, "FillText", "", {0, -115}, {180, 30}, 22);
    slot.fillText = &fillLabel;
    // One animation component serves both handles, FillTextAnimation and TextAnimation, so a
    // change made through one is seen through the other.
    auto& animation = fillLabel.gameObject().AddComponent<textAnimation1>();
    animation.Text = &fillLabel;
    slot.FillTextAnimation = &animation;
    slot.TextAnimation = &animation;
    slot.UpgradeArrow = &F::Picture(&card, "UpgradeArrow", "UpgradeArrow", {-95, -115}, {30, 30});
    slot.UpgradeArrow->gameObject().SetActive(false);

    GameObject& notFound = F::Panel(&root, "NotFound", {0, 0}, {200, 280});
    F::Picture(&notFound, "NotFoundBackground", "CardNotFound", {0, 0}, {200, 280});
    notFound.SetActive(false);
    slot.NotFoundGroup = &notFound;
    // The second item icon belongs to two faces: over the card face as its second layer,
    // over the not-found face as the missing card's picture; the locked face covers it.
    slot.EquipmentIcon2 = &F::Picture(&root, "EquipmentIcon2", "", {0, 20}, {150, 150});
    // Made after the second icon because the later sibling is drawn on top; built earlier, the
    // lock would have the item picture over it.
    GameObject& locked = F::Panel(&root, "Locked", {0, 0}, {200, 280});
    F::Picture(&locked, "LockedBackground", "CardLocked", {0, 0}, {200, 280});
    F::Picture(&locked, "LockIcon", "Lock", {0, 30}, {100, 100});
    engine::Label& unlock = F::Text(&locked, "UnlockStageText", "", {0, -70}, {180, 40}, 26);
    slot.UnlockStageText = &unlock;
    slot.UnlockStageLocText = &Localize(unlock);
    locked.SetActive(false);
    slot.LockedCanvasGroup = &locked;

    // Sits above the card: centred at y 160 and 40 high, it starts at 140, the card's upper edge.
    // The slot keeps the object, not the label, so the whole name can be switched on and off.
    GameObject& name = F::Text(&root, "CardNameText", "", {0, 160}, {260, 40}, 24).gameObject();
    name.SetActive(false);
    slot.cardNameText = &name;

    // On the card's right edge, clear of its level in the corner.
    GameObject& gained = F::Panel(&root, "CardsGained", {100, 60}, {60, 40});
    gained.AddComponent<engine::Image>().sprite = engine::MakeSprite("Badge");
    slot.CardsGainedText = &F::Text(&gained, "CardsGainedText", "", {0, 0}, {60, 40}, 24);
    gained.SetActive(false);
    slot.CardsGained = &gained;

    GameObject& newTag = F::Picture(&root, "NewTag", "NewTag", {-70, 130}, {70, 36}).gameObject();
    newTag.SetActive(false);
    slot.NewTag = &newTag;

    // Hangs below the card: centred at y -190 and 100 high, it reaches up to -140, the card's
    // lower edge. The upgrade caption is left empty and gets a translating component, while the
    // use caption is fixed text.
    GameObject& buttons = F::Panel(&root, "Buttons", {0, -190}, {200, 100});
    engine::Button& upgrade = F::ButtonObject(&buttons, "UpgradeButton", {0, 25}, {190, 50});
    engine::Label& caption = F::Text(&upgrade.gameObject(), "UpgradeInfoText", "", {0, 0}, {180, 44}, 26);
    slot.UpgradeButton = &upgrade;
    slot.UpgradeInfoText = &caption;
    slot.UpgradeInfoLocText = &Localize(caption);
    engine::Button& use = F::ButtonObject(&buttons, "UseButton", {0, -30}, {190, 50});
    F::Text(&use.gameObject(), "UseText", "USE", {0, 0}, {180, 44}, 26);
    slot.UseButton = &use;
    slot.Buttons = &buttons;
}

}  // namespace

EquipmentSlot& EquipmentSlotBuilder::Build(GameObject* parent, const std::string& name, Vector2 position) {
    GameObject& root = F::Panel(parent, name, position, kCardSize);
    // Adding the component to an active object could wake it before Wire has set the buttons it
    // listens to, so the root stays off until the wiring is done.
    root.SetActive(false);
    auto& slot = root.AddComponent<EquipmentSlot>();
    Wire(slot, root);
    root.SetActive(true);
    return slot;
}

// Keeps the component on the root and hangs the usual tile parts on a CardFace child, so the face
// can be hidden as a whole while the rarity card and the count, its siblings, stay independent of
// it.
TournamentEquipmentSlot& EquipmentSlotBuilder::BuildTournament(GameObject* parent, const std::string& name,
                                                               Vector2 position) {
    GameObject& root = F::Panel(parent, name, position, kCardSize);
    root.SetActive(false);
    auto& slot = root.AddComponent<TournamentEquipmentSlot>();
    GameObject& face = F::Panel(&root, "CardFace", {0, 0}, kCardSize);
    Wire(slot, face);
    slot.ThisButton = face.GetComponent<engine::Button>();
    slot.cardFace = &face;
    // Created after the face and of the same size, so it covers the face once it is switched on.
    engine::Image& rarity = F::Picture(&root, "RarityCard", "RarityCard", {0, 0}, kCardSize);
    rarity.gameObject().SetActive(false);
    slot.rarityCard = &rarity;
    slot.rarity1 = {0.62f, 0.62f, 0.62f, 1.0f};
    slot.rarity2 = {0.25f, 0.55f, 0.95f, 1.0f};
    slot.rarity3 = {0.60f, 0.25f, 0.85f, 1.0f};
    slot.rarity4 = {0.95f, 0.70f, 0.10f, 1.0f};
    slot.tournamentCardsCount = &F::Text(&root, "TournamentCardsCount", "", {0, -160}, {200, 40}, 28);
    root.SetActive(true);
    return slot;
}

// Uses the root for the button, the background and the component alike, unlike the full tile with
// its separate card panel.
EquipmentSlotSmall& EquipmentSlotBuilder::BuildSmall(GameObject* parent, const std::string& name, Vector2 position) {
    GameObject& root = F::Panel(parent, name, position, kSmallSize);
    root.SetActive(false);
    auto& slot = root.AddComponent<EquipmentSlotSmall>();
    slot.ThisButton = &root.AddComponent<engine::Button>();
    slot.CardBackground = &root.AddComponent<engine::Image>();
    slot.cardPowerText = &F::Text(&root, "PowerText", "", {0, 30}, {150, 36}, 26);
    UIWindow& buttons = F::Window(&root, "Buttons", {0, -30}, {160, 60}, false);
    // The two buttons fill the 160 wide window side by side: this one spans -80 to 0, the use
    // button 0 to 80.
    engine::Button& upgrade = F::ButtonObject(&buttons.gameObject(), "UpgradeButton", {-40, 0}, {80, 50});
    slot.UpgradeInfoText = &F::Text(&upgrade.gameObject(), "UpgradeInfoText", "", {0, 10}, {80, 24}, 18);
    // The price is a child of the upgrade button, so it disappears with the button, yet can be
    // hidden alone when there is nothing to buy.
    GameObject& price = F::Panel(&upgrade.gameObject(), "UpgradePrice", {0, -12}, {80, 24});
    F::Picture(&price, "CoinIcon", "CoinIcon", {-28, 0}, {20, 20});
    slot.UpgradePriceText = &F::Text(&price, "UpgradePriceText", "", {10, 0}, {60, 24}, 18);
    slot.UpgradePrice = &price;
    slot.UpgradeButton = &upgrade;
    engine::Button& use = F::ButtonObject(&buttons.gameObject(), "UseButton", {40, 0}, {80, 50});
    F::Text(&use.gameObject(), "UseText", "USE", {0, 0}, {80, 40}, 18);
    slot.UseButton = &use;
    slot.Buttons = &buttons;
    root.SetActive(true);
    return slot;
}
