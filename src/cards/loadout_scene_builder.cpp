/*
 * Assembles the loadout scene as a tree of game objects and gives one LoadoutManager the handles
 * it needs to drive them afterwards. Build creates the sound object and the controller, then two
 * canvases, the screen itself at sorting order 0 and the pop-ups at 10, and has the helpers fill
 * them area by area. A helper writes its handles into the controller's fields or into the window
 * component it creates. Creation order matters: later siblings are drawn over earlier ones, and a
 * handle has to be filled before a lambda copies it. Button actions look up the live screen or a
 * window through its handle at the press, so nothing here keeps a raw pointer to them.
 */
#include "cards/loadout_scene_builder.h"

#include <functional>
#include <string>

#include "boxes_shop/not_enough_prompt_builder.h"
#include "cards/attribute_bar_builder.h"
#include "cards/attribute_loadouts.h"
#include "cards/card_detail_attribute.h"
#include "cards/card_detail_window.h"
#include "cards/card_upgrade_window.h"
#include "cards/equipment_slot.h"
#include "cards/equipment_slot_builder.h"
#include "cards/equipment_slot_small.h"
#include "cards/level_up_window.h"
#include "cards/loadout_discipline.h"
#include "cards/loadout_manager.h"
#include "cards/player_frame_builder.h"
#include "cards/player_frame_manager.h"
#include "cards/recommended_items.h"
#include "cards/set_tooltip.h"
#include "cards/xp_tooltip.h"
#include "engine/audio.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "presentation/localized_text.h"
#include "presentation/progress_bar.h"
#include "presentation/sound_manager.h"
#include "presentation/text_animation1.h"
#include "presentation/ui_factory.h"
#include "presentation/ui_window.h"
#include "profile/error_panel_builder.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using F = UiFactory;

// The list tiles are drawn at half size; the swap panel uses the same tile at 1.0 and the card
// windows at 1.2.
constexpr float kTileScale = 0.5f;
// Vertical distance between loadout rows. It is also the height of a spare row's panel, so
// neighbouring rows touch without overlapping.
constexpr float kRowHeight = 140.0f;
// Horizontal distance between the centres of two spare tiles in a row.
constexpr float kTileStep = 110.0f;

// The higher sorting order lies on top, so whatever hangs under the canvas of order 10 covers the
// whole canvas of order 0, regardless of sibling order. The root is stretched so that its
// children's positions are measured on the full canvas.
GameObject& CanvasRoot(engine::Scene& scene, const std::string& name, int sortingOrder) {
    GameObject& o = GameObject::Create(scene, name);
    F::RootCanvas(o).sortingOrder = sortingOrder;
    engine::RectTransform::Of(o).Stretch();
    return o;
}

// Builds a button and returns it, so that the caller can still place it, as Build does when it
// pins Back to a corner. The listener is registered under the owner, which throughout this scene
// is the controller.
engine::Button& Action(GameObject* parent, const std::string& name, const std::string& caption, Vector2 position,
                       Vector2 size, std::function<void()> action, engine::Component& owner) {
    engine::Button& button = F::ButtonObject(parent, name, position, size);
    // An empty caption adds no label at all, which leaves the button free for contents of its own.
    if (!caption.empty()) F::Text(&button.gameObject(), "Text", caption, {0, 0}, size, 30.0f);
    // An empty function is not registered: calling an empty std::function at the press would
    // throw.
    if (action) button.onClick.AddListener(&owner, std::move(action));
    return button;
}

// A screen-side action that reaches the live loadout screen.
std::function<void()> OnScreen(std::function<void(LoadoutManager&)> action) {
    // The screen is looked up at the press and not captured at build time, so the action does
    // nothing when no LoadoutManager is alive. Only the wrapped action is stored in the lambda.
    return [action = std::move(action)] {
        if (LoadoutManager* screen = LoadoutManager::instance()) action(*screen);
    };
}

// The scale is set on the tile's root and so applies to all its parts together: text, buttons and
// picture keep their proportions in the list, the swap panel and the card windows.
EquipmentSlot& Tile(GameObject* parent, const std::string& name, Vector2 position, float scale) {
    EquipmentSlot& tile = EquipmentSlotBuilder::Build(parent, name, position);
    tile.gameObject().transform().SetLocalScale({scale, scale, 1.0f});
    return tile;
}

// Builds the four discipline tabs. The controller's arrays count from 0 while disciplines count
// from 1, so the tab at index 2 stands for discipline 3; mixing the two up would light or label
// the neighbouring tab.
void BuildTabs(GameObject& canvas, LoadoutManager& screen) {
    GameObject& bar = F::Panel(&canvas, "DisciplineTabs", {-400, 336}, {840, 90});
    engine::ToggleGroup& group = bar.AddComponent<engine::ToggleGroup>();
    // Tab centres lie at -315, -105, 105 and 315. With a width of 200 that leaves a gap of 10
    // between tabs and fits the bar's 840.
    for (int i = 0; i < 4; ++i) {
        const auto at = static_cast<std::size_t>(i);
        engine::Toggle& toggle =
            F::Tab(&bar, "DisciplineTab" + std::to_string(i + 1), {-315.0f + 210.0f * i, 0}, {200, 90});
        // Joining the group makes the four toggles exclude each other, so switching one on
        // switches the previous one off.
        toggle.SetGroup(&group);
        screen.DisciplineToggles[at] = &toggle;
        GameObject& o = toggle.gameObject();
        LoadoutDiscipline& tab = o.AddComponent<LoadoutDiscipline>();
        tab.discipline = i + 1;
        tab.ButtonImage = o.GetComponent<engine::Image>();
        tab.SelectedButton = engine::MakeSprite("TabSelected");
        tab.DeselectedButton = engine::MakeSprite("TabDeselected");
        tab.DisciplineIcon = &F::Picture(&o, "DisciplineIcon", "", {-60, 0}, {60, 60});
        // One label is shared by two holders: the tab component and the controller's
        // DisciplinePowerButtonText both point at it, so a text written through either shows in
        // the same place.
        engine::Label& power = F::Text(&o, "DisciplinePower", "", {40, 0}, {110, 50}, 26.0f);
        tab.LoadoutPowerText = &power;
        screen.DisciplinePowerButtonText[at] = &power;
        GameObject& selected =
            F::Picture(&o, "DisciplineSelectIcon", "SelectedDiscipline", {0, -40}, {180, 10}).gameObject();
        // No tab is marked as selected by the builder; which marker shows is left to the code that
        // chooses the discipline.
        selected.SetActive(false);
        screen.DisciplineSelectIcon[at] = &selected;
    }
    // With this off, a tap on the lit tab cannot leave the group without a selected tab.
    group.allowSwitchOff = false;
}

// The discipline name is reachable in two ways, as a plain label and through a LocalizedText on
// the same object. The latter writes to the label set as its textComponent, so that link has to be
// made here.
void BuildHeader(GameObject& canvas, LoadoutManager& screen) {
    // Between the top bar's diamonds above and the row of buttons below.
    engine::Label& name = F::Text(&canvas, "DisciplineNameText", "", {160, 346}, {300, 56}, 40.0f);
    screen.DisciplineNameText = &name;
    screen.DisciplineNameLocText = &name.gameObject().AddComponent<LocalizedText>();
    screen.DisciplineNameLocText->textComponent = &name;
    screen.LoadoutPowerText = &F::Text(&canvas, "LoadoutPowerText", "", {400, 346}, {180, 56}, 40.0f);
    screen.SetIcon = &F::Picture(&canvas, "SetIcon", "", {540, 346}, {56, 56});
    screen.SetNameText = &F::Text(&canvas, "SetNameText", "", {720, 346}, {280, 56}, 30.0f);
}

// Lays out the five loadout rows: the equipped card at the left, the spare cards of the same slot
// beside it. The two parents share the same height and centre, so a single y lines up a slot with
// its spares.
void BuildContent(GameObject& canvas, LoadoutManager& screen) {
    GameObject& content = F::Panel(&canvas, "LoadoutContent", {-250, -70}, {1400, 760});
    screen.ParentTransform = &content;
    GameObject& equipped = F::Panel(&content, "EquipmentSlotsParent", {-620, 0}, {140, 760});
    screen.EquipmentSlotsParent = &equipped;
    GameObject& spares = F::Panel(&content, "EquipmentCardsParent", {100, 0}, {1150, 760});
    screen.EquipmentCardsParent = &spares;
    // Lower rows first, so that an upper row (and the buttons of its selected card, which
    // reach below it) lies over the row beneath.
    screen.EquippedSlots.resize(LoadoutManager::kSlots);
    // The content rests at the canvas's middle height; the top row keeps clear of the
    // discipline tabs above it.
    for (int s = LoadoutManager::kSlots; s >= 1; --s) {
        // Slot 1 is at the top: s = 1 gives 210, s = 3 gives -70 and s = 5 gives -350.
        const float y = 210.0f - kRowHeight * static_cast<float>(s - 1);
        // EquippedSlots counts from 0, so slot s is stored at s - 1. The vector was resized
        // beforehand because the loop fills it from the last element down, which appending would
        // reverse.
        screen.EquippedSlots[static_cast<std::size_t>(s - 1)] =
            &Tile(&equipped, "EquippedSlot" + std::to_string(s), {0, y}, kTileScale);
        GameObject& row = F::Panel(&spares, "SpareRow" + std::to_string(s), {0, y}, {1150, kRowHeight});
        // Slots is indexed by the slot number itself, unlike EquippedSlots; it has kSlots + 1
        // elements and its element 0 stays empty.
        screen.Slots[static_cast<std::size_t>(s)] = &row;
    }
    // Spare tiles are made on demand, since their number depends on the player's cards. The lambda
    // captures nothing and can therefore outlive this build. The index sets the place, the card ID
    // only the object's name: index 0 lands at x = -520 and index 3 at -190.
    screen.CardTemplate = [](GameObject& row, int index, int cardID) -> EquipmentSlot& {
        return Tile(&row, "SpareCard" + std::to_string(cardID), {-520.0f + kTileStep * static_cast<float>(index), 0},
                    kTileScale);
    };
}

void BuildAttributes(GameObject& canvas, LoadoutManager& screen) {
    // Below the row of buttons over it (Upgrade, Recommended, Set bonus).
    GameObject& bars = F::Panel(&canvas, "AttributesParent", {640, -112}, {480, 720});
    // The bars' parent is handed over before the bars exist; the loop below adds them as its
    // children.
    screen.AttributesParent = &bars;
    // Attribute ids run from 1 to 11, but the Attribute enum and AttributeChangeText count from 0.
    // Id 1 is thus built with enum value 0 at y = 320, and id 11 with enum value 10 at y = -320.
    for (int id = 1; id <= LoadoutManager::kAttributes; ++id) {
        AttributeLoadouts& bar = AttributeBarBuilder::Build(&bars, "Attribute" + std::to_string(id),
                                                            static_cast<AttributeLoadouts::Attribute>(id - 1),
                                                            {0, 320.0f - 64.0f * static_cast<float>(id - 1)}, true);
        bar.gameObject().transform().SetLocalScale({0.8f, 0.8f, 1.0f});
        engine::Label& change = F::Text(&bar.gameObject(), "AttributeChangeText", "", {220, 0}, {160, 60}, 28.0f);
        // The change label starts hidden, so a bar shows no gain until there is a comparison to
        // show.
        change.gameObject().SetActive(false);
        screen.AttributeChangeText[static_cast<std::size_t>(id - 1)] = &change;
        // The anchor is a child of the bar, so the bar's scale of 0.8 applies to its offset too:
        // -640 comes out as 512 canvas units left of the bar's centre. Changing the bar's scale
        // moves the anchor with it.
        GameObject& anchor = F::Panel(&bar.gameObject(), "DetailAnchor", {-640, 0}, {10, 10});
        // Stored under the id itself, so element 0 of Attributes stays empty; subtracting 1 here,
        // as for the change labels, would give each attribute its neighbour's anchor.
        screen.Attributes[static_cast<std::size_t>(id)] = &engine::RectTransform::Of(anchor);
    }

    GameObject& detail = F::Panel(&canvas, "AttributeDetailGO", {0, 0}, {860, 600});
    detail.AddComponent<engine::Image>().sprite = engine::MakeSprite("PanelBackground");
    screen.AttributeDetailGO = &detail;
    // The same panel is kept twice, as an object to switch on and off and as a rect through which
    // it can be placed.
    screen.AttributeDetailRect = &engine::RectTransform::Of(detail);
    engine::Label& name = F::Text(&detail, "AttributeName", "", {0, 170}, {480, 50}, 32.0f);
    screen.AttributeName = &name;
    screen.AttributeNameLoc = &name.gameObject().AddComponent<LocalizedText>();
    screen.AttributeNameLoc->textComponent = &name;
    engine::Label& info = F::Text(&detail, "AttributeDetailInfo", "", {0, 90}, {480, 100}, 24.0f);
    screen.AttributeDetailInfo = &info;
    screen.AttributeDetailInfoLoc = &info.gameObject().AddComponent<LocalizedText>();
    screen.AttributeDetailInfoLoc->textComponent = &info;
    screen.AttributeProgress = &F::Text(&detail, "AttributeProgress", "", {0, 20}, {480, 40}, 26.0f);
    GameObject& progress = F::Panel(&detail, "ProgressBar", {0, -20}, {440, 24});
    ProgressBar& bar = progress.AddComponent<ProgressBar>();
    // The bar component works on the panel's own rect, while the picture inside it, of the same
    // 440 by 24, is the part that fills.
    bar.barRect = &engine::RectTransform::Of(progress);
    engine::Image& fill = F::Picture(&progress, "ProgressFill", "BarFill", {0, 0}, {440, 24});
    // A filled image shows only a fraction of its picture, so the bar grows by uncovering the
    // sprite and does not stretch it.
    fill.type = engine::ImageType::Filled;
    bar.bar = &fill;
    screen.AttributeProgressBar = &bar;
    screen.AttributeInGameValueText = &F::Text(&detail, "AttributeInGameValueText", "", {0, -60}, {480, 40}, 28.0f);
    // The stars are centred on the same spot as the in-game value text, so the two are
    // alternatives: with both visible they would overlap.
    GameObject& stars = F::Panel(&detail, "AttributeStarsGO", {0, -60}, {200, 50});
    screen.AttributeStarsGO = &stars;
    for (int i = 0; i < 3; ++i) {
        screen.AttributeStars[static_cast<std::size_t>(i)] =
            &F::Picture(&stars, "Star" + std::to_string(i + 1), "", {-60.0f + 60.0f * i, 0}, {50, 50});
    }
    // One small card per slot, indexed by slot number with element 0 left empty. Centres run from
    // -320 to 320 in steps of 160, so cards 150 wide keep a gap of 10.
    for (int s = 1; s <= LoadoutManager::kSlots; ++s) {
        const auto at = static_cast<std::size_t>(s);
        GameObject& card = F::Panel(&detail, "AttributeDetailCard" + std::to_string(s),
                                    {-320.0f + 160.0f * static_cast<float>(s - 1), -190}, {150, 190});
        // Card, bonus text and arrow hang under one panel per slot, so switching off
        // AttributeDetailCardGO for a slot hides all three together.
        EquipmentSlotSmall& small =
            EquipmentSlotBuilder::BuildSmall(&card, "AttributeDetailSmallCard" + std::to_string(s), {0, 20});
        small.gameObject().transform().SetLocalScale({0.9f, 0.9f, 1.0f});
        screen.AttributeDetailSmallCard[at] = &small;
        screen.AttributeBonus[at] = &F::Text(&card, "AttributeBonus", "", {0, -70}, {150, 30}, 22.0f);
        GameObject& arrow = F::Picture(&card, "UpgradeArrow", "UpgradeArrow", {62, 72}, {24, 24}).gameObject();
        screen.AttributeDetailArrowGO[at] = &arrow;
        screen.AttributeDetailCardGO[at] = &card;
    }
    // Hidden only after the handles are taken; they stay valid for an inactive object, so the
    // screen can fill the panel before it shows it.
    detail.SetActive(false);
}

// Shows two cards side by side at full size for comparison. The panel's right edge is at -300 +
// 650 = 350 and the attribute bars' parent begins at 640 - 240 = 400, so the bars stay visible
// beside it; widening the panel by more than 100 would cover them.
void BuildSwapPanel(GameObject& canvas, LoadoutManager& screen) {
    // Over the cards, short of the attribute bars beside them (which show the swap's gains).
    GameObject& swap = F::Panel(&canvas, "CardSwapGO", {-300, -140}, {1300, 760});
    // The dark fill lets a little of the cards beneath show through, which is why the arrow's text
    // is set to white.
    swap.AddComponent<engine::Image>().color = {0.0f, 0.0f, 0.0f, 0.85f};
    screen.CardSwapGO = &swap;
    screen.ChangeCardLeft = &Tile(&swap, "ChangeCardLeft", {-260, 60}, 1.0f);
    EquipmentSlot& right = Tile(&swap, "ChangeCardRight", {260, 60}, 1.0f);
    // The candidate's use button equips it; its name tells it from the tiles' own.
    if (right.UseButton) right.UseButton->gameObject().SetName("SwapUseButton");
    screen.ChangeCardRight = &right;
    // Light on the panel's dark.
    F::Text(&swap, "SwapArrow", "<", {0, 60}, {80, 80}, 60.0f).color = {1.0f, 1.0f, 1.0f, 1.0f};
    // Close goes through the screen's DeselectAll and does not hide the panel directly, so that
    // the selection is dropped as well and does not outlast the comparison.
    Action(&swap, "SwapCloseButton", "Close", {520, 320}, {200, 80},
           OnScreen([](LoadoutManager& s) { s.DeselectAll(); }), screen);
    swap.SetActive(false);
}

// One attribute row of a card window, its value and gain labels animated.
CardDetailAttribute& DetailRow(GameObject* parent, int index, Vector2 position) {
    // The index counts from 0 and the object's name from 1. The card detail and the upgrade window
    // both build their rows here, so a change to the layout shows in both.
    GameObject& row = F::Panel(parent, "AttributeRow" + std::to_string(index + 1), position, {640, 56});
    CardDetailAttribute& attribute = row.AddComponent<CardDetailAttribute>();
    attribute.attributeGO = &row;
    attribute.AttributeIcon = &F::Picture(&row, "AttributeIcon", "", {-290, 0}, {48, 48});
    engine::Label& name = F::Text(&row, "AttributeText", "", {-110, 0}, {300, 50}, 26.0f);
    attribute.AttributeText = &name;
    attribute.localizedNameText = &name.gameObject().AddComponent<LocalizedText>();
    attribute.localizedNameText->textComponent = &name;
    attribute.AttributeValue = &F::Text(&row, "AttributeValue", "", {120, 0}, {140, 50}, 26.0f);
    attribute.AttributeAddedValue = &F::Text(&row, "AttributeAddedValue", "", {250, 0}, {120, 50}, 26.0f);
    // Both windows later fetch this animation from the two labels with GetComponent and keep it in
    // their lists. A label left out here would put an empty handle in those lists.
    for (engine::Label* label : {attribute.AttributeValue.Get(), attribute.AttributeAddedValue.Get()}) {
        label->gameObject().AddComponent<textAnimation1>().Text = label;
    }
    return attribute;
}

// A card window over the whole canvas: the backdrop hides the loadout beneath (and takes every
// stray tap), and the window's panel lies under all of its texts.
void WindowBackground(GameObject& root) {
    // Has to run before the window's contents are added: backdrop and panel are then the first
    // children and lie beneath everything created later.
    engine::RectTransform::Of(root).Stretch();
    F::ModalBackdrop(root, F::kHidden);
    F::Panel(&root, root.name() + "Panel", {0, 0}, {1880, 1060}).AddComponent<engine::Image>().sprite =
        engine::MakeSprite("PanelBackground", 1880, 1060);
}

// Builds the window that shows one card with its attributes, upgrade price and use button. Its
// component is told about the parts one by one; nothing is looked up by object name.
void BuildCardDetail(GameObject& canvas, LoadoutManager& screen) {
    UIWindow& window = F::Window(&canvas, "CardDetailWindow", {0, 0}, {1920, 1080}, false);
    GameObject& root = window.gameObject();
    // Inactive from the start, so that the window is complete before its object is first switched
    // on. The upgrade window differs in this and stays active.
    root.SetActive(false);
    WindowBackground(root);
    CardDetailWindow& detail = root.AddComponent<CardDetailWindow>();
    detail.window = &window;
    screen.CardDetailWindow = &root;
    EquipmentSlot& card = Tile(&root, "DetailCard", {-560, 120}, 1.2f);
    detail.Card = &card;
    // The level label belongs to the tile, so the tile builder must have set cardLeveltext; it is
    // dereferenced without a check. The animation is added to that same label, so the level
    // changes on the card itself.
    engine::Label& level = *card.cardLeveltext;
    auto& levelAnimation = level.gameObject().AddComponent<textAnimation1>();
    levelAnimation.Text = &level;
    detail.cardLevelAnimation = &levelAnimation;
    detail.CardNameText = &F::Localized(F::Text(&root, "CardNameText", "", {-560, 440}, {600, 60}, 40.0f), "");
    detail.RarityText = &F::Localized(F::Text(&root, "RarityText", "", {-200, 360}, {300, 50}, 30.0f), "");
    detail.TypeText = &F::Localized(F::Text(&root, "TypeText", "", {-200, 300}, {300, 50}, 30.0f), "");
    detail.SetIcon = &F::Picture(&root, "SetIcon", "", {-320, 240}, {50, 50});
    detail.SetNameText = &F::Text(&root, "SetNameText", "", {-170, 240}, {260, 50}, 28.0f);
    detail.CardPowerText = &F::Text(&root, "CardPowerText", "", {-200, 180}, {300, 50}, 30.0f);
    detail.ItemInfoText = &F::Localized(F::Text(&root, "ItemInfoText", "", {-560, -260}, {600, 120}, 24.0f), "");
    // Eleven rows from y = 330 down to -270. The four lists are filled in the same pass, so index
    // i means the same row in all of them; a row added to one list only would shift the texts
    // against their rows. The rows get no AttributeNumber here, unlike those of the upgrade
    // window.
    for (int i = 0; i < 11; ++i) {
        CardDetailAttribute& row = DetailRow(&root, i, {460, 330.0f - 60.0f * static_cast<float>(i)});
        detail.CardAttributes.emplace_back(&row);
        detail.AttributeGO.emplace_back(&row.gameObject());
        detail.AttributeAnimText.emplace_back(row.AttributeValue->gameObject().GetComponent<textAnimation1>());
        detail.AttributeChangeAnimText.emplace_back(
            row.AttributeAddedValue->gameObject().GetComponent<textAnimation1>());
    }
    engine::Button& upgrade = F::ButtonObject(&root, "CardDetailUpgradeButton", {-640, -420}, {300, 110});
    detail.UpgradeButtonText =
        &F::Localized(F::Text(&upgrade.gameObject(), "UpgradeButtonText", "", {0, 20}, {280, 50}, 30.0f), "");
    // Icon and price sit in a panel of their own below the caption, so the price line can be
    // treated as one part of the button.
    GameObject& price = F::Panel(&upgrade.gameObject(), "UpgradePrice", {0, -30}, {280, 40});
    F::Picture(&price, "CoinIcon", "CoinIcon", {-90, 0}, {34, 34});
    detail.UpgradePriceText = &F::Text(&price, "UpgradePriceText", "", {20, 0}, {200, 40}, 28.0f);
    detail.UpgradeButton = &upgrade;
    detail.XPText = &F::Localized(F::Text(&root, "XPText", "", {-640, -340}, {300, 40}, 26.0f), "");
    engine::Button& use = F::ButtonObject(&root, "CardDetailUseButton", {-300, -420}, {300, 110});
    F::Localized(F::Text(&use.gameObject(), "Text", "Use", {0, 0}, {280, 60}, 32.0f), "use");
    detail.UseButton = &use;
    detail.UpgradeEffect = UpgradeEffectTemplate{"UpgradeEffect", 1.0f, 0.5f};
    detail.BackUpgradeEffect = UpgradeEffectTemplate{"BackUpgradeEffect", 1.0f, 0.5f};
    detail.ArrowsUpgradeEffect = UpgradeEffectTemplate{"ArrowsUpgradeEffect", 0.8f, 0.4f};
    // The three effect origins share the card's position of (-560, 120), so the effects are
    // centred on the card. If the card moves, they have to move with it.
    detail.UpgradeEffectOrigin = &F::Panel(&root, "UpgradeEffectOrigin", {-560, 120}, {10, 10});
    detail.BackEffectOriginPoint = &F::Panel(&root, "BackEffectOriginPoint", {-560, 120}, {10, 10});
    detail.ArrowsUpgradeEffectOrigin = &F::Panel(&root, "ArrowsUpgradeEffectOrigin", {-560, 120}, {10, 10});
    // The action holds a handle and not a reference: Get gives null once the window is destroyed,
    // and the press then does nothing.
    Action(
        &root, "CardDetailCloseButton", "Close", {820, 480}, {200, 80},
        [w = engine::Handle<UIWindow>(&window)] {
            if (UIWindow* shown = w.Get()) shown->Hide(true);
        },
        screen);
}

// Builds the window in which a card is levelled up. It resembles the card detail, but its rows are
// bound to fixed attribute ids and it has a place for a refusal notice.
void BuildUpgradeWindow(GameObject& canvas, LoadoutManager& screen) {
    // Built hidden but active: it is found through its instance and hears card downloads only while shown.
    UIWindow& window = F::Window(&canvas, "CardUpgradeWindow", {0, 0}, {1920, 1080}, false);
    GameObject& root = window.gameObject();
    WindowBackground(root);
    CardUpgradeWindow& upgrade = root.AddComponent<CardUpgradeWindow>();
    upgrade.thisWindow = &window;
    upgrade.EffectColors = CardUpgradeWindow::DefaultEffectColors();
    EquipmentSlot& card = Tile(&root, "UpgradeCard", {-500, 60}, 1.2f);
    upgrade.Card = &card;
    // As in the card detail, the level label is the tile's own and must already exist when the
    // animation is attached to it.
    engine::Label& level = *card.cardLeveltext;
    auto& levelAnimation = level.gameObject().AddComponent<textAnimation1>();
    levelAnimation.Text = &level;
    upgrade.cardLevelAnimation = &levelAnimation;
    upgrade.CardNameText = &F::Text(&root, "UpgradeCardNameText", "", {-500, 440}, {600, 60}, 40.0f);
    upgrade.SetNameText = &F::Text(&root, "UpgradeSetNameText", "", {-500, 380}, {600, 50}, 30.0f);
    for (int i = 0; i < CardUpgradeWindow::kAttributes; ++i) {
        // One row per attribute id; a row whose value is 0 switches itself off.
        CardDetailAttribute& row = DetailRow(&root, i, {420, 330.0f - 60.0f * static_cast<float>(i)});
        // Ties the row to its attribute: row 0 shows id 1 and the last row id kAttributes. Since a
        // row's place follows from its id, a switched-off row leaves a gap and the others do not
        // move up.
        row.AttributeNumber = i + 1;
        upgrade.AttributeGO.emplace_back(&row.gameObject());
        upgrade.AttributeAnimText.emplace_back(row.AttributeValue->gameObject().GetComponent<textAnimation1>());
        upgrade.AttributeChangeAnimText.emplace_back(
            row.AttributeAddedValue->gameObject().GetComponent<textAnimation1>());
    }
    engine::Button& again = F::ButtonObject(&root, "CardUpgradeAgainButton", {-500, -400}, {320, 110});
    F::Text(&again.gameObject(), "Text", "Upgrade", {0, 20}, {300, 50}, 30.0f);
    upgrade.UpgradePriceText = &F::Text(&again.gameObject(), "UpgradePriceText", "", {0, -30}, {300, 40}, 28.0f);
    upgrade.UpgradeButton = &again;
    upgrade.UpgradeEffect = UpgradeEffectTemplate{"UpgradeEffect", 1.0f, 0.5f};
    upgrade.UpgradeEffect2 = UpgradeEffectTemplate{"UpgradeEffect2", 1.0f, 0.5f};
    upgrade.UpgradeEffect3 = UpgradeEffectTemplate{"UpgradeEffect3", 1.0f, 0.5f};
    upgrade.ArrowsUpgradeEffect = UpgradeEffectTemplate{"ArrowsUpgradeEffect", 0.8f, 0.4f};
    // These origins repeat the position of this window's card, (-500, 60), which differs from the
    // one in the card detail.
    upgrade.UpgradeEffectOrigin = &F::Panel(&root, "UpgradeEffectOrigin", {-500, 60}, {10, 10});
    upgrade.BackEffectOriginPoint = &F::Panel(&root, "BackEffectOriginPoint", {-500, 60}, {10, 10});
    upgrade.ArrowsUpgradeEffectOrigin = &F::Panel(&root, "ArrowsUpgradeEffectOrigin", {-500, 60}, {10, 10});
    GameObject& refused = F::Panel(&root, "UpgradeRefusedNotice", {-500, -300}, {640, 70});
    refused.AddComponent<engine::Image>().color = {0.55f, 0.05f, 0.1f, 0.9f};
    F::Text(&refused, "UpgradeRefusedText", "The card could not be upgraded.", {0, 0}, {620, 60}, 30.0f);
    // The notice is fully built but hidden; the component gets its handle and can show it when an
    // upgrade is refused.
    refused.SetActive(false);
    upgrade.RefusedNotice = &refused;
    Action(
        &root, "CardUpgradeCloseButton", "Close", {820, 480}, {200, 80},
        [w = engine::Handle<UIWindow>(&window)] {
            if (UIWindow* shown = w.Get()) shown->Hide(true);
            // A level reached by the upgrade is celebrated once the window is gone, if not already.
            if (LoadoutManager* s = LoadoutManager::instance()) s->CheckForLevelUp();
        },
        screen);
}

// Builds two columns of five slots, the best cards at the left and a set at the right, in one pass
// per column. The flag `best` picks the matching field of RecommendedItems for each part, so both
// columns share one layout.
void BuildRecommended(GameObject& canvas, LoadoutManager& screen) {
    GameObject& root = F::Panel(&canvas, "RecommendedItemsWindow", {0, -40}, {1300, 760});
    root.SetActive(false);
    root.AddComponent<engine::CanvasGroup>();
    UIWindow& window = root.AddComponent<UIWindow>();
    root.AddComponent<engine::Image>().sprite = engine::MakeSprite("DialogPanel");
    RecommendedItems& items = root.AddComponent<RecommendedItems>();
    items.thisUIWindow = &window;
    items.thisTransform = &root;
    for (int column = 0; column < 2; ++column) {
        const bool best = column == 0;
        const float x = best ? -320.0f : 320.0f;
        F::Text(&root, best ? "BestTitle" : "SetTitle", best ? "Best cards" : "Set", {x, 330}, {500, 50}, 34.0f);
        // Cells are 120 apart around the column's centre: the left column runs from -560 to -80
        // and the right one from 80 to 560. The arrays are indexed by slot number, so element 0
        // stays empty.
        for (int s = 1; s <= LoadoutManager::kSlots; ++s) {
            const auto at = static_cast<std::size_t>(s);
            const std::string n = std::to_string(s);
            GameObject& cell = F::Panel(&root, (best ? "BestSlot" : "SetSlot") + n,
                                        {x - 240.0f + 120.0f * static_cast<float>(s - 1), 180}, {110, 150});
            (best ? items.BestBackground : items.SetBackground)[at] =
                &F::Picture(&cell, "Background", "", {0, 0}, {110, 150});
            (best ? items.BestIcons : items.SetIcons)[at] = &F::Picture(&cell, "Icon", "", {0, 10}, {90, 90});
            // Only the set column gets a badge and a grey cover. Both are windows of their own, so
            // they can be shown and hidden per slot. The cover is created last and therefore lies
            // over the background, the icon and the badge.
            if (!best) {
                UIWindow& badge = F::Window(&cell, "SetIconWindow", {-35, 55}, {34, 34}, false);
                items.SetSetIcons[at] = &F::Picture(&badge.gameObject(), "SetSetIcon", "", {0, 0}, {34, 34});
                items.SetIconWindows[at] = &badge;
                UIWindow& grey = F::Window(&cell, "Grey", {0, 0}, {110, 150}, false);
                grey.gameObject().AddComponent<engine::Image>().color = {0.3f, 0.3f, 0.3f, 0.8f};
                items.Grey[at] = &grey;
            }
        }
        engine::Slider& slider =
            F::Panel(&root, best ? "BestSlider" : "SetSlider", {x, 40}, {500, 30}).AddComponent<engine::Slider>();
        (best ? items.BestSlider : items.SetSlider) = &slider;
        (best ? items.BestPowerText : items.SetPowerText) =
            &F::Text(&root, best ? "BestPowerText" : "SetPowerText", "", {x, -20}, {500, 50}, 32.0f);
        engine::Button& equip =
            F::ButtonObject(&root, best ? "EquipBestButton" : "EquipSetButton", {x, -260}, {320, 100});
        F::Text(&equip.gameObject(), "Text", "Equip", {0, 0}, {300, 80}, 32.0f);
        (best ? items.EquipBestButton : items.EquipSetButton) = &equip;
    }
    items.SetIcon = &F::Picture(&root, "RecommendedSetIcon", "", {120, -100}, {50, 50});
    engine::Label& setName = F::Text(&root, "RecommendedSetNameText", "", {320, -100}, {360, 50}, 30.0f);
    items.SetNameText = &setName;
    items.SetNameLocText = &setName.gameObject().AddComponent<LocalizedText>();
    items.SetNameLocText->textComponent = &setName;
    // Close switches the whole object off and does not go through the UIWindow. The Recommended
    // button reverses exactly this with SetActive(true), so the two must be changed together.
    Action(
        &root, "RecommendedCloseButton", "Close", {560, 330}, {160, 70},
        [o = engine::Handle<GameObject>(&root)] {
            if (GameObject* w = o.Get()) w->SetActive(false);
        },
        screen);
    screen.RecommendedItemsWindow = &root;
}

// The controller has no field for the tooltip, so the handle is returned through `into` for the
// button that opens it. The owner is needed only to register the close button's listener.
void BuildSetTooltip(GameObject& canvas, engine::Component& owner, engine::Handle<SetTooltip>& into) {
    UIWindow& window = F::Window(&canvas, "SetTooltip", {300, 80}, {700, 460}, false);
    GameObject& root = window.gameObject();
    root.AddComponent<engine::Image>().sprite = engine::MakeSprite("PanelBackground");
    SetTooltip& tooltip = root.AddComponent<SetTooltip>();
    tooltip.thisWindow = &window;
    tooltip.DisciplineText = &F::Text(&root, "SetTooltipDiscipline", "", {0, 190}, {600, 50}, 34.0f);
    // The rows are windows that start shown inside a window that starts hidden: opening the
    // tooltip reveals them all, and a single row can still be hidden. They lie 70 apart, starting
    // at y = 110.
    for (int i = 0; i < SetTooltip::kRows; ++i) {
        const auto at = static_cast<std::size_t>(i);
        UIWindow& row = F::Window(&root, "SetTooltipRow" + std::to_string(i + 1),
                                  {0, 110.0f - 70.0f * static_cast<float>(i)}, {660, 60}, true);
        GameObject& o = row.gameObject();
        tooltip.AttributeWindow[at] = &row;
        tooltip.AttributeIcon[at] = &F::Picture(&o, "AttributeIcon", "", {-290, 0}, {50, 50});
        engine::Label& name = F::Text(&o, "AttributeName", "", {-110, 0}, {280, 50}, 26.0f);
        tooltip.AttributeName[at] = &name;
        tooltip.AttributeNameLoc[at] = &name.gameObject().AddComponent<LocalizedText>();
        tooltip.AttributeNameLoc[at]->textComponent = &name;
        tooltip.PercentageText[at] = &F::Text(&o, "PercentageText", "", {110, 0}, {120, 50}, 26.0f);
        engine::Label& increase = F::Text(&o, "StatIncrease", "", {250, 0}, {160, 50}, 26.0f);
        tooltip.StatIncrease[at] = &increase;
    }
    Action(
        &root, "SetTooltipCloseButton", "x", {310, 190}, {60, 60},
        [w = engine::Handle<UIWindow>(&window)] {
            if (UIWindow* shown = w.Get()) shown->Hide(false);
        },
        owner);
    // Filled at the very end, when all the rows are linked; the caller may copy the handle only
    // after this call.
    into = &tooltip;
}

// The shared factory builds the inactivity window; only its three handles are passed on, so that
// the controller can show it, set its text and react to the reload button.
void BuildReloadWindow(GameObject& canvas, LoadoutManager& screen) {
    const F::ReloadWindow built = F::InactivityWindow(canvas);
    screen.InactivityWindow = built.window;
    screen.InactivityText = built.text;
    screen.ReloadButton = built.reload;
}

}  // namespace

// Builds the whole scene in one pass. The order of the calls is part of the layout, since siblings
// created later lie on top.
void LoadoutSceneBuilder::Build(engine::Scene& scene) {
    GameObject& sound = GameObject::Create(scene, "SoundManager");
    // Clip and looping are set before SoundManager joins the object, so it meets a music source
    // that is ready to play.
    engine::AudioSource& music = sound.AddComponent<engine::AudioSource>();
    music.clip = engine::Audio::Clip("MenuMusic");
    music.loop = true;
    sound.AddComponent<SoundManager>();

    // The controller first: it wakes before the widgets that reach it.
    GameObject& managerObject = GameObject::Create(scene, "LoadoutManager");
    LoadoutManager& screen = managerObject.AddComponent<LoadoutManager>();

    GameObject& canvas = CanvasRoot(scene, "LoadoutCanvas", 0);
    F::Background(&canvas, "LoadoutBackground", "LoadoutBackground");
    // A canvas of its own keeps the windows above the screen, even above the top bar, which is
    // later moved to the front of its own canvas only.
    GameObject& popUps = CanvasRoot(scene, "PopUpCanvas", 10);

    // The bars along the window's top edge, Back in its top-left corner.
    GameObject& topBars = F::Pin(F::Panel(&canvas, "TopBars", {0, 480}, {1080, 120}), {0.5f, 1.0f});
    screen.TopBars.emplace_back(&PlayerFrameBuilder::Build(&topBars));
    PlayerFrameBuilder::BuildXPTooltip(&topBars);
    // Pinning to (0, 1) ties Back to the upper left corner, while the top bar is tied to the
    // middle of the upper edge, so each keeps to its place when the window's shape changes.
    F::Pin(Action(&canvas, "HomeButton", "Back", {-860, 480}, {180, 80},
                  OnScreen([](LoadoutManager& s) { s.ChangeScene("Homescreen"); }), screen)
               .gameObject(),
           {0.0f, 1.0f});

    BuildTabs(canvas, screen);
    BuildHeader(canvas, screen);
    BuildContent(canvas, screen);
    BuildAttributes(canvas, screen);
    // Built after the cards so that it covers them. Its top edge is at -140 + 380 = 240, just
    // below the button row, whose lower edge is at 280 - 35 = 245, so Upgrade, Recommended and Set
    // bonus stay uncovered during a comparison.
    BuildSwapPanel(canvas, screen);

    BuildRecommended(canvas, screen);
    // Must be filled before the Set bonus button is made: its lambda copies the handle by value,
    // and a copy taken earlier would stay empty for good.
    engine::Handle<SetTooltip> tooltip;
    BuildSetTooltip(canvas, screen, tooltip);
    Action(&canvas, "RecommendedButton", "Recommended", {560, 280}, {220, 70}, OnScreen([](LoadoutManager& s) {
        engine::GameObject* window = s.RecommendedItemsWindow.Get();
        if (window == nullptr) return;
        // The object was left inactive by the builder or by its close button, so it is switched on
        // before its component is asked to show the recommendations.
        window->SetActive(true);
        if (RecommendedItems* items = window->GetComponent<RecommendedItems>()) items->ShowRecommendedItems();
    }),
           screen);
    Action(
        &canvas, "SetTooltipButton", "Set bonus", {800, 280}, {220, 70},
        [tooltip] {
            if (SetTooltip* t = tooltip.Get()) t->ShowSetTooltip();
        },
        screen);
    // Opens the upgrade window for the selected card, when that card has the cards for its next
    // level and the player its coins (else the coins prompt).
    Action(
        &canvas, "UpgradeCardButton", "Upgrade", {320, 280}, {220, 70},
        [] {
            // Screen, window and selected card are checked before the card is dereferenced, so a
            // press with no card selected does nothing. MayUpgrade decides before the window
            // opens; when it says no, the window stays closed.
            LoadoutManager* s = LoadoutManager::instance();
            CardUpgradeWindow* upgrade = CardUpgradeWindow::instance();
            if (s == nullptr || upgrade == nullptr || !s->SelectedCard) return;
            if (!CardUpgradeWindow::MayUpgrade(*s->SelectedCard)) return;
            upgrade->ShowCardUpgradeWindow();
        },
        screen);

    // The top bar over the screen's content, so that the level's tooltip opens above the cards.
    topBars.transform().SetSiblingIndex(canvas.children().size() - 1);

    // From here on everything goes under the pop-up canvas, in rising order: a level-up covers the
    // card windows, and the coins prompt, the inactivity window and the error panel follow above
    // it.
    BuildCardDetail(popUps, screen);
    BuildUpgradeWindow(popUps, screen);
    GameObject& levelUp = F::FullScreen(&popUps, "LevelUpGO");
    screen.LevelUpScript = &PlayerFrameBuilder::BuildLevelUpWindow(&levelUp);
    screen.LevelUpGO = &levelUp;
    // Switched off only after its contents are built and both handles are stored, so the
    // controller can reach the level-up window while it is still hidden.
    levelUp.SetActive(false);
    screen.NotEnoughGO = &NotEnoughPromptBuilder::Build(popUps);
    BuildReloadWindow(popUps, screen);
    // Built last, so that an error shows over any other pop-up that happens to be open.
    ErrorPanelBuilder::Build(popUps);
}
