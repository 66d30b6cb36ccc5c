/*
 * Assembles the whole shop screen in code: Build creates one canvas, puts the ShopManager on it,
 * hangs the panels under it and fills the manager's handles as the pieces appear. The helpers each
 * make one recurring piece, and Section must run in tab order because it appends to the manager's
 * section lists. Taps travel back through Bind, which passes the manager to a small action
 * carrying the offer's index. The canvas stays inactive until the last line, so handles have to be
 * set before that point.
 */
#include "boxes_shop/shop_scene_builder.h"

#include <array>
#include <string>

#include "boxes_shop/add_rewards_animation.h"
#include "boxes_shop/box_detail_shop_builder.h"
#include "boxes_shop/box_detail_shop_script.h"
#include "boxes_shop/box_reveal_builder.h"
#include "boxes_shop/free_item_rotation.h"
#include "boxes_shop/lock_script.h"
#include "boxes_shop/not_enough_prompt_builder.h"
#include "boxes_shop/offer_item_script.h"
#include "boxes_shop/shop_button_script.h"
#include "boxes_shop/shop_manager.h"
#include "boxes_shop/shop_tables.h"
#include "cards/equipment_slot.h"
#include "cards/equipment_slot_builder.h"
#include "cards/player_frame_builder.h"
#include "cards/player_frame_manager.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/toggle.h"
#include "presentation/coin_offer_table.h"
#include "presentation/confirmation_dialog_builder.h"
#include "presentation/localized_text.h"
#include "presentation/ui_factory.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using F = UiFactory;

// Section widths in tab order; the last one is as wide as the view so that it can reach
// the view's origin.
constexpr std::array<float, ShopTables::kSections> kSectionWidths{1920, 900, 1400, 1400, 900, 1400, 1920};
// Shared by the scroll, its content and every section, so nothing is taller than the view and
// horizontal scrolling is enough. Centred at y -120, the scroll covers -500 to 260, below the tab
// row, whose lower edge is at 296.
constexpr float kScrollHeight = 760.0f;
// Also the size of the sold-out cover, which therefore hides the whole item. Three items placed
// 430 apart leave gaps of 30 between them.
constexpr Vector2 kItemSize{400, 600};

// Connects a button to one action on the manager. The listener keeps a handle and looks the
// manager up at each tap, so a tap that finds none does nothing instead of using a dangling
// reference. The action is copied into the listener, so whatever it captures must be captured by
// value.
template <class Action>
void Bind(engine::Button& button, ShopManager& shop, Action action) {
    button.onClick.AddListener(&shop, [h = engine::Handle<ShopManager>(&shop), action] {
        if (ShopManager* m = h.Get()) action(*m);
    });
}

// One item view; a card window for the daily deals, which may sell cards.
OfferItemScript& ItemView(GameObject* parent, const std::string& name, Vector2 position, bool withCard) {
    // Builds the parts that daily deals, boxes and coin packs have in common and stores each one
    // in the view's handles. Names, amounts and prices start blank; the buy button is not made
    // here, because each caller binds its own purchase to it.
    GameObject& o = F::Panel(parent, name, position, kItemSize);
    o.AddComponent<engine::Image>().sprite = engine::MakeSprite("OfferBackground");
    OfferItemScript& view = o.AddComponent<OfferItemScript>();
    GameObject& normal = F::Panel(&o, "NormalReward", {0, 60}, {380, 380});
    view.NormalRewardWindow = &normal;
    view.ItemImage = &F::Picture(&normal, "ItemImage", "", {0, 40}, {220, 220});
    view.AmountText = &F::Text(&normal, "AmountText", "", {0, -120}, {360, 50}, 34.0f);
    // Without a card, CardWindow and EquipCard stay unset, as for the box and coin offers. With
    // one, the card window lies exactly over the normal reward window, so it starts hidden and
    // only one of the two shows.
    if (withCard) {
        GameObject& card = F::Panel(&o, "CardWindow", {0, 60}, {380, 380});
        view.CardWindow = &card;
        view.EquipCard = &EquipmentSlotBuilder::Build(&card, "EquipCard", {0, 0});
        card.SetActive(false);
    }
    engine::Label& nameText = F::Text(&o, "NameText", "", {0, 250}, {380, 60}, 32.0f);
    view.NameText = &nameText;
    F::Localized(nameText, "");
    // The LocalizedText is read back from the label's own object, so the F::Localized call above
    // has to come first.
    view.NameLocText = nameText.gameObject().GetComponent<LocalizedText>();
    view.PriceText = &F::Text(&o, "PriceText", "", {30, -210}, {240, 50}, 32.0f);
    view.CurrencyIcon = &F::Picture(&o, "CurrencyIcon", "DiamondIcon", {-120, -210}, {50, 50});
    GameObject& free = F::Panel(&o, "FreeLabel", {0, -210}, {240, 50});
    F::Text(&free, "Text", "FREE", {0, 0}, {240, 50}, 32.0f);
    // The free label occupies the same strip as the price and the currency icon (y -210), so it
    // starts hidden to keep them from overlapping.
    free.SetActive(false);
    view.FreeLabel = &free;
    view.PurchasesText = &F::Text(&o, "PurchasesText", "", {0, -150}, {240, 40}, 26.0f);
    GameObject& sold = F::Panel(&o, "SoldOut", {0, 0}, kItemSize);
    // Black at 60% opacity, so the item still shows through when it is sold out.
    sold.AddComponent<engine::Image>().color = {0.0f, 0.0f, 0.0f, 0.6f};
    F::Text(&sold, "Text", "SOLD OUT", {0, 0}, {380, 80}, 44.0f).color = {1.0f, 1.0f, 1.0f, 1.0f};
    sold.SetActive(false);
    view.SoldOutWindow = &sold;
    return view;
}

// Makes one section with its heading and registers it with the manager. Section numbers start at
// 1. Each section is created at {0, 0}: this helper settles its width and its order in the lists,
// not its place along the scroll.
GameObject& Section(GameObject& content, ShopManager& shop, int number) {
    // The widths count from 0, while the title tables keep a blank entry 0. Section 3 takes
    // kSectionWidths[2] = 1400 and ShopSections[3], "Daily deals".
    const float width = kSectionWidths[static_cast<size_t>(number - 1)];
    GameObject& section = F::Panel(&content, "ShopSection" + std::to_string(number), {0, 0}, {width, kScrollHeight});
    // The heading's centre is 760 / 2 - 40 = 340 above the middle; being 60 high, it ends 10 below
    // the section's upper edge. Its width leaves 20 free on either side.
    F::Localized(F::Text(&section, "SectionTitle", ShopTables::ShopSections[static_cast<size_t>(number)],
                         {0, kScrollHeight / 2 - 40}, {width - 40, 60}, 40.0f),
                 ShopTables::ShopSectionKeys[static_cast<size_t>(number)]);
    // Both lists receive the same rectangle, and section n lands at index n - 1 only when the
    // calls run from 1 to 7 without a gap. That is why Build also calls this for the diamonds
    // section, which gets no further content here.
    shop.ShopSectionTransform.emplace_back(&engine::RectTransform::Of(section));
    shop.ShopSectionMidpoints.emplace_back(&engine::RectTransform::Of(section));
    return section;
}

void BuildRotation(GameObject& section) {
    GameObject& calendar = F::Panel(&section, "FreeItemRotation", {0, -40}, {1800, 560});
    // Switched off before the component is added and on again after the loop, so the rotation
    // cannot wake with half of its slot arrays filled, even if its parent were already active.
    calendar.SetActive(false);
    FreeItemRotation& rotation = calendar.AddComponent<FreeItemRotation>();
    for (int i = 0; i < FreeItemRotation::kSlots; ++i) {
        const size_t s = static_cast<size_t>(i);
        // Slots are 150 apart and 140 wide, leaving gaps of 10: slot 0 is centred at -825, slot 1
        // at -675. The 1800 wide calendar has room for twelve at this spacing, the last at 825.
        const Vector2 at{-825.0f + 150.0f * static_cast<float>(i), 0};
        GameObject& slot = F::Panel(&calendar, "FreeItem" + std::to_string(i), at, {140, 300});
        GameObject& nonBox = F::Panel(&slot, "NonBox", {0, 0}, {140, 200});
        rotation.NonBox[s] = &nonBox;
        rotation.NonBoxImage[s] = &F::Picture(&nonBox, "NonBoxImage", "", {0, 20}, {120, 120});
        GameObject& box = F::Panel(&slot, "Box", {0, 0}, {140, 200});
        rotation.Box[s] = &box;
        rotation.BoxImage[s] = &F::Picture(&box, "BoxImage", "", {0, 20}, {120, 120});
        GameObject& cards = F::Panel(&slot, "CardAmount", {0, -70}, {140, 40});
        rotation.CardAmountGO[s] = &cards;
        rotation.CardAmountText[s] = &F::Text(&cards, "CardAmountText", "", {0, 0}, {140, 40}, 26.0f);
        // Only slots from kDays onward get a days label. The earlier DaysUntilBoxes entries are
        // left as they were, so code that reads the array has to allow for unset handles.
        if (i >= FreeItemRotation::kDays)
            rotation.DaysUntilBoxes[s] = &F::Text(&slot, "DaysUntilBox", "", {0, 120}, {140, 40}, 26.0f);
    }
    calendar.SetActive(true);
}

void BuildTabs(GameObject& canvas, ShopManager& shop) {
    // Under the top bar's lower row (the diamonds), over the sections' own headings.
    GameObject& tabs = F::Panel(&canvas, "ShopTabs", {0, 334}, {1920, 76});
    shop.TabContainer = &tabs;
    for (int n = 1; n <= ShopTables::kSections; ++n) {
        // Tabs are 270 apart and 250 wide, centred on the row: tab 1 at -810, tab 4 at 0, tab 7 at
        // 810. A change to kSections needs a new start and step to stay inside 1920.
        engine::Toggle& toggle = F::Tab(&tabs, "ShopTab" + std::to_string(n),
                                           {-810.0f + 270.0f * static_cast<float>(n - 1), 0}, {250, 76});
        GameObject& tab = toggle.gameObject();
        ShopButtonScript& button = tab.AddComponent<ShopButtonScript>();
        // ButtonNr counts from 1 like the sections, but the tab's place in ShopButtonsGO counts
        // from 0: tab n is entry n - 1.
        button.ButtonNr = n;
        button.toggle = &toggle;
        // Every tab shows its section's name; the selected one's label opens to its text's width.
        engine::Label& label = F::Localized(F::Text(&tab, "Label", "", {0, 0}, {220, 60}, 30.0f), "");
        button.label = &label;
        button.labelText = label.gameObject().GetComponent<LocalizedText>();
        // An 8 high strip whose lower edge meets the tab's own: -34 - 4 = -38, half of 76.
        GameObject& mark = F::Panel(&tab, "CheckMark", {0, -34}, {250, 8});
        mark.AddComponent<engine::Image>().sprite = engine::MakeSprite("TabMark");
        mark.SetActive(false);
        button.CheckMark = &mark;
        shop.ShopButtonsGO.emplace_back(&tab);
    }
}

void BuildReloadWindow(GameObject& canvas, ShopManager& shop) {
    const F::ReloadWindow built = F::InactivityWindow(canvas);
    shop.InactivityWindow = built.window;
    shop.InactivityText = built.text;
    shop.ReloadButton = built.reload;
}

// The stage lock over a section: the whole section is covered while it is locked.
void BuildStageLock(GameObject& section) {
    // Taken from the section itself, so the cover keeps fitting if the section's entry in
    // kSectionWidths changes.
    const engine::Vector2 size = engine::RectTransform::Of(section).size();
    GameObject& holder = F::Panel(&section, "StageLock", {0, 0}, size);
    // The script sits on the holder and the cover is a child of it. Hiding the cover thus leaves
    // the script's own object active, and it can show the cover again.
    LockScript& lock = holder.AddComponent<LockScript>();
    GameObject& window = F::Panel(&holder, "StageLockWindow", {0, 0}, size);
    window.AddComponent<engine::Image>().color = {0.0f, 0.0f, 0.0f, 0.75f};
    F::Picture(&window, "StageLockIcon", "LockIcon", {0, 90}, {120, 120});
    engine::Label& text = F::Text(&window, "StageLockText", "Unlocks at stage 2", {0, -40}, {700, 60}, 34.0f);
    // The key and its target label are set by hand, and the same component is handed to the lock
    // below. The stage number has a separate label.
    LocalizedText& localized = text.gameObject().AddComponent<LocalizedText>();
    localized.key = "unlocked_stage_x";
    localized.textComponent = &text;
    lock.Window = &window;
    lock.UnlockLocText = &localized;
    lock.UnlockStageText = &F::Text(&window, "StageLockNumber", "", {0, -110}, {200, 60}, 40.0f);
}

}  // namespace

void ShopSceneBuilder::Build(engine::Scene& scene) {
    GameObject& canvas = GameObject::Create(scene, "ShopCanvas");
    F::RootCanvas(canvas);
    engine::RectTransform::Of(canvas).Stretch();
    // Built inactive, so that every component wakes with its references set.
    canvas.SetActive(false);
    F::Background(&canvas, "ShopBackground", "ShopBackground");
    ShopManager& shop = canvas.AddComponent<ShopManager>();

    // The bars along the window's top edge, Home in its top-left corner.
    GameObject& topBars = F::Pin(F::Panel(&canvas, "TopBars", {0, 460}, {1080, 160}), {0.5f, 1.0f});
    // This first bar is needed again further down, where the fly-in is built from TopBars.front();
    // on an empty list that call would be undefined.
    shop.TopBars.emplace_back(&PlayerFrameBuilder::Build(&topBars));
    engine::Button& home = F::Captioned(&canvas, "HomeButton", "Home", {-860, 480}, {160, 80}, 30.0f);
    F::Pin(home.gameObject(), {0.0f, 1.0f});
    Bind(home, shop, [](ShopManager& m) { m.GoHome(); });
    BuildTabs(canvas, shop);

    GameObject& timer = F::Panel(&canvas, "TimeRemWindow", {0, 280}, {600, 50});
    F::Text(&timer, "ResetCaption", "New deals in", {-150, 0}, {280, 50}, 28.0f);
    shop.ResetTimeText = &F::Text(&timer, "ResetTimeText", "", {150, 0}, {280, 50}, 28.0f);
    shop.TimeRemWindow = &timer;
    timer.SetActive(false);

    GameObject& scrollObject = F::Panel(&canvas, "ShopScroll", {0, -120}, {1920, kScrollHeight});
    engine::ScrollList& scroll = scrollObject.AddComponent<engine::ScrollList>();
    scroll.horizontal = true;
    scroll.vertical = false;
    GameObject& content = F::Panel(&scrollObject, "ShopContent", {0, 0}, {1920, kScrollHeight});
    scroll.content = &engine::RectTransform::Of(content);
    // The scroll object is its own viewport, so its 1920 width is the width of the view.
    scroll.viewport = &engine::RectTransform::Of(scrollObject);
    shop.ScrollView = &scroll;
    shop.Content = &engine::RectTransform::Of(content);

    // 1: offers (the combo box and the free-reward calendar).
    GameObject& offers = Section(content, shop, 1);
    // The picture name is written out, while the price comes from ShopTables. If ComboBoxes[0]
    // changes from 13, the picture has to be changed here as well; the 0 given to BuyCombo is the
    // index of the price shown.
    GameObject& combo = F::Panel(&offers, "ComboOffer", {0, 230}, {700, 160});
    F::Picture(&combo, "ComboImage", "BoxClosed13", {-250, 0}, {140, 140});
    F::Text(&combo, "ComboName", "Combo box", {0, 30}, {300, 50}, 32.0f);
    F::Text(&combo, "ComboPrice", std::to_string(ShopTables::ComboPrices[0]), {0, -30}, {300, 50}, 32.0f);
    Bind(F::Captioned(&combo, "BuyCombo", "Buy", {250, 0}, {160, 90}, 30.0f), shop,
         [](ShopManager& m) { m.BuyCombo(0); });
    BuildRotation(offers);
    // 2: the stage offer, behind a lock until the player has climbed out of the first stage.
    BuildStageLock(Section(content, shop, 2));
    // 3: the daily deals.
    GameObject& daily = Section(content, shop, 3);
    GameObject& deals = F::Panel(&daily, "DailyDeals", {0, -40}, {1300, 620});
    // The manager gets the container only; the three views made below are not added to its
    // dailyDeals list here.
    shop.DailyDealContainer = &deals;
    for (int j = 0; j < 3; ++j) {
        OfferItemScript& view = ItemView(&deals, "DailyDeal" + std::to_string(j), {-430.0f + 430.0f * j, 0}, true);
        // The deal's index is both the suffix of the button's name and the argument of the
        // purchase, counted from 0. It is captured by value because the loop variable is gone by
        // the time of a tap.
        Bind(F::Captioned(&view.gameObject(), "BuyDailyDeal" + std::to_string(j), "Buy", {0, -270}, {200, 70}, 30.0f),
             shop, [j](ShopManager& m) { m.BuyDailyDeal(j); });
    }
    // 4: the box offers, each with its contents button.
    GameObject& boxes = Section(content, shop, 4);
    for (int j = 0; j < 3; ++j) {
        OfferItemScript& view = ItemView(&boxes, "BoxOffer" + std::to_string(j), {-430.0f + 430.0f * j, -40}, false);
        // Order matters: view j stands at index j, the same number that BuyBox and ShopBoxesI
        // receive and that ShopTables::BoxesOffers gives as the offer's ID.
        shop.BoxOfferScripts.emplace_back(&view);
        Bind(F::Captioned(&view.gameObject(), "BuyBox" + std::to_string(j), "Buy", {0, -270}, {200, 70}, 30.0f), shop,
             [j](ShopManager& m) { m.BuyBox(j); });
        Bind(F::Captioned(&view.gameObject(), "BoxDetail" + std::to_string(j), "i", {160, 260}, {60, 60}, 30.0f), shop,
             [j](ShopManager& m) { m.ShopBoxesI(j); });
    }
    // 5: diamonds.
    Section(content, shop, 5);
    // 6: the coin packs.
    GameObject& coins = Section(content, shop, 6);
    // The number of packs is fixed here, while ShopTables::CoinOffers runs to
    // CoinOfferTable::Count, so adding a pack touches both places and the positions.
    for (int k = 0; k < 3; ++k) {
        OfferItemScript& view = ItemView(&coins, "CoinOffer" + std::to_string(k), {-430.0f + 430.0f * k, -40}, false);
        // The packs' names are the scene's captions; the view's own name stays blank.
        F::Text(&view.gameObject(), "CoinOfferName", CoinOfferTable::CoinOfferName(k), {0, 200}, {380, 50}, 30.0f);
        shop.CoinOffersScript.emplace_back(&view);
        // The packs keep the scene's picture: a bigger heap of coins for a bigger pack.
        if (engine::Image* picture = view.ItemImage.Get())
            picture->sprite = engine::MakeSprite("shop_coins_" + std::to_string(k), 220, 220);
        Bind(F::Captioned(&view.gameObject(), "BuyCoins" + std::to_string(k), "Buy", {0, -270}, {200, 70}, 30.0f), shop,
             [k](ShopManager& m) { m.BuyCoins(k); });
    }
    // 7: the pass upgrade.
    GameObject& pass = Section(content, shop, 7);
    GameObject& upgrade = F::Panel(&pass, "PassUpgrade", {0, -40}, {800, 500});
    F::Text(&upgrade, "PassUpgradeText", "Premium Pass", {0, 150}, {700, 70}, 44.0f);
    // The label uses the shared constant, so a new price in ShopTables shows here without an edit.
    F::Text(&upgrade, "PassUpgradePrice", std::to_string(ShopTables::kPassUpgradePrice), {0, 40}, {300, 60}, 36.0f);
    Bind(F::Captioned(&upgrade, "BuyPassUpgrade", "Upgrade", {0, -150}, {260, 90}, 30.0f), shop,
         [](ShopManager& m) { m.BuyPassUpgrade(); });
    shop.PassUpgrade = &upgrade;

    // Overlays, above the scroll.
    GameObject& processing = F::FullScreen(&canvas, "ProcessingGO");
    // The backdrop is added before the panel, so the panel comes after it among the overlay's
    // children.
    F::ModalBackdrop(processing);
    GameObject& processingPanel = F::Panel(&processing, "ProcessingPanel", {0, 0}, {700, 200});
    processingPanel.AddComponent<engine::Image>().sprite = engine::MakeSprite("DialogPanel");
    shop.ProcessingText = &F::Text(&processingPanel, "ProcessingText", "Processing", {0, 0}, {600, 80}, 44.0f);
    shop.ProcessingGO = &processing;
    processing.SetActive(false);
    GameObject& detail = F::FullScreen(&canvas, "BoxDetailGO");
    shop.BoxDetailScript = &BoxDetailShopBuilder::Build(&detail);
    shop.BoxDetailGO = &detail;
    GameObject& confirm = F::FullScreen(&canvas, "BuyConfirmPopUpGO");
    ConfirmationDialogBuilder::Build(&confirm);
    shop.BuyConfirmPopUpGO = &confirm;
    shop.NotEnoughGO = &NotEnoughPromptBuilder::Build(canvas);
    // The reveal wakes with the first purchase that brings boxes: one reveal lives per scene, and
    // while the shop loads over the home screen, the home screen's reveal is still there.
    GameObject& revealHost = F::FullScreen(&canvas, "BoxRevealHost");
    GameObject& reveal = F::FullScreen(&revealHost, "BoxOpeningGO");
    reveal.SetActive(false);
    // The reveal has its own switch inside a host that is also off, so it becomes visible only
    // when both are active. Activating the canvas below leaves it asleep.
    shop.BoxOpeningGO = &reveal;
    // The fly-in hangs on the canvas, not on the reveal's host, so the host being off does not
    // switch it off. It is built first because the reveal takes a pointer to it.
    AddRewardsAnimation& flyIn = BoxRevealBuilder::BuildFlyIn(canvas, shop.TopBars.front().Get());
    BoxRevealBuilder::Build(reveal, &flyIn);
    revealHost.SetActive(false);
    BuildReloadWindow(canvas, shop);
    // Must stay last: handles assigned after this line would still be empty when the components
    // wake.
    canvas.SetActive(true);
}
