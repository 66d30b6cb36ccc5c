// The loadout scene's windows on a catalogue set by the test: the card detail window's
// last level and not-enough cases, the set tooltip's rows, the recommended set with a card
// missing, the upgrade window's coins prompt, the equip digits and the single-card reveal.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "boxes_shop/box_reveal.h"
#include "boxes_shop/not_enough_pop_up_script.h"
#include "cards/card_detail_attribute.h"
#include "cards/card_detail_window.h"
#include "cards/card_reveal_builder.h"
#include "cards/card_reveal_manager.h"
#include "cards/card_upgrade_window.h"
#include "cards/equipment_slot.h"
#include "cards/loadout_manager.h"
#include "cards/loadout_scene_builder.h"
#include "cards/recommended_items.h"
#include "cards/set_tooltip.h"
#include "engine/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "presentation/digit_pattern.h"
#include "presentation/test_scriptable_attribute.h"
#include "presentation/text_animation1.h"
#include "presentation/ui_window.h"
#include "profile/tutorial_step_hooks.h"
#include "widgets_fixture.h"

namespace {

// Puts a small hand-made catalogue in place of the global one, drives the loadout windows through
// their singletons and reads back labels, button states and sent requests. Cards built here flow
// through GetLoadoutAttributes into the player's totals, which the windows then show. The scene
// tests rely on an order: catalogue and totals first, then the scene, the discipline, the selected
// card and last the window. The digit and set power tests need no scene. A card's value follows
// from 1000 Speed and its level, 160 at level 1, 300 at level 3 and 1000 at level 13, and its
// power is that value over 11, rounded down.
EquipmentInfo Card(int id, int slot, int set, int level, int cards, const std::string& loadout, bool owns = true) {
    EquipmentInfo card;
    card.ID = id;
    card.sport = 1;
    card.slot = slot;
    card.set = set;
    card.rarity = 1;
    card.level = level;
    card.cards = cards;
    card.loadout = loadout;
    card.owns = owns;
    card.name = "Card " + std::to_string(id);
    card.max_attributes[1] = 1000;
    card.current_attributes[1] = AllEquipmentData::GetAttributeValue(1000, level);
    card.powerLevel = card.current_attributes[1] / 11;
    return card;
}

// Only builds the catalogue: the caller decides whether it becomes the global instance, and no
// totals are computed until GetLoadoutAttributes is called. The list is taken by value, so a
// caller that passes a named vector keeps its own copy.
std::shared_ptr<AllEquipmentData> Catalogue(std::vector<EquipmentInfo> cards) {
    auto catalogue = std::make_shared<AllEquipmentData>();
    catalogue->equipList = std::move(cards);
    return catalogue;
}

TEST(EquipDigits, TheEmptyDisciplinesOfTheSlotThenTheShownOne) {
    // The digits are the disciplines the card would be equipped in; unequip is the ID of the card
    // now in the slot for the shown discipline, 0 when there is none.
    struct Case {
        const char* name;
        std::vector<EquipmentInfo> cards;
        int discipline;
        const char* digits;
        int unequip;
    };
    // In slot 2, card 1 fills the disciplines named by its loadout digits and card 9 fills none.
    // With "3" the empty ones are 1, 2 and 4: showing 2 adds nothing new, giving 124, while
    // showing 3 appends it, giving 1243. With "1234" nothing is empty and the shown 4 stands
    // alone.
    const std::vector<Case> cases = {
        {"empty but in Pursuit", {Card(1, 2, 0, 1, 0, "3"), Card(9, 2, 0, 1, 0, "")}, 2, "124", 0},
        {"filled only in Pursuit", {Card(1, 2, 0, 1, 0, "3"), Card(9, 2, 0, 1, 0, "")}, 3, "1243", 1},
        {"filled everywhere", {Card(1, 2, 0, 1, 0, "1234"), Card(9, 2, 0, 1, 0, "")}, 4, "4", 1},
    };
    for (const Case& c : cases) {
        const auto catalogue = Catalogue(c.cards);
        EXPECT_EQ(LoadoutManager::EquipLoadoutDigits(catalogue->GetUnequippedDisciplines(2), c.discipline), c.digits)
            << c.name;
        EXPECT_EQ(catalogue->GetEquippedItemID(1, c.discipline, 2), c.unequip) << c.name;
    }
    // Differences are in hundredths of a percent, so 150 reads +1.50 %. A gain carries its plus
    // sign, and no difference is a bare dash, not 0.00 %.
    const std::vector<std::pair<int, std::string>> differences = {{150, "+1.50 %"}, {-75, "-0.75 %"}, {0, "-"}};
    for (const auto& [d, text] : differences) EXPECT_EQ(LoadoutManager::DifferenceText(d), text) << d;
}

// Loads the real loadout scene over the fixture's canvas, so the windows under test are wired by
// LoadoutSceneBuilder and found through their singletons.
class LoadoutWindowsTest : public cards_test::WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        player->max_stage = 5;
        player->coins = 1000;
        auto& scenes = runtime().scenes();
        // The check keeps the scene from being registered twice with the same runtime.
        if (!scenes.IsRegistered("Loadouts")) scenes.RegisterScene("Loadouts", 2, LoadoutSceneBuilder::Build);
    }
    // The unload is asynchronous, so it gets two frames to finish before the base fixture is torn
    // down.
    void TearDown() override {
        runtime().scenes().UnloadSceneAsync("Loadouts");
        frames.Step(2);
        WidgetsTest::TearDown();
    }
    // Installs the catalogue and computes the totals of sport 1 before the scene loads, so that
    // the windows start from this data. Discipline 1 is shown at the end, and a test that needs
    // another one changes it afterwards. The return type must stay void, because the ASSERT macros
    // return from the function they stand in.
    void Load(std::vector<EquipmentInfo> cards) {
        AllEquipmentData::instance = Catalogue(std::move(cards));
        AllEquipmentData::instance->GetLoadoutAttributes(1);
        auto load = runtime().scenes().LoadSceneAsync("Loadouts", engine::LoadSceneMode::Additive);
        ASSERT_TRUE(frames.StepUntil([&] { return load->IsDone(); }, 10));
        frames.Step(2);
        ASSERT_NE(LoadoutManager::instance(), nullptr);
        LoadoutManager::instance()->ChangeDiscipline(1);
    }
    // Selects a card the way a tile would and opens the detail window. The card and its ID are
    // separate fields and ShowCardDetail takes neither as an argument, so both are set first. The
    // window is a singleton: each call returns the same object, and an earlier reference then
    // shows the newest card.
    CardDetailWindow& Detail(int id) {
        LoadoutManager& screen = *LoadoutManager::instance();
        screen.SelectedCard = AllEquipmentData::SharedByID(id);
        screen.selectedCardID = id;
        screen.ShowCardDetail();
        return *CardDetailWindow::instance();
    }
};

TEST_F(LoadoutWindowsTest, DetailWindowAtTheLastLevelAndAtLevelZeroWithAndWithoutTheCoins) {
    // One card for each case: 1 is at the last level and equipped everywhere, 2 is owned at level
    // 0 without cards, 3 is equipped only in discipline 2, and 4 was never owned.
    Load({Card(1, 1, 1, 13, 5000, "1234"), Card(2, 2, 1, 0, 0, ""), Card(3, 3, 1, 3, 10, "2"),
          Card(4, 4, 1, 0, 0, "", false)});
    CardDetailWindow& top = Detail(1);
    EXPECT_EQ(top.UpgradeButtonText->text(), "MAX LEVEL");
    EXPECT_EQ(top.UpgradePriceText->text(), "");
    EXPECT_EQ(top.XPText->text(), "Max level reached");
    EXPECT_FALSE(top.UpgradeButton->interactable);
    // The label is hidden by its alpha, so its object and text are not what tells whether a gain
    // is shown.
    EXPECT_EQ(top.CardAttributes[0]->AttributeAddedValue->color.a, 0.0f) << "no gain past the last level";
    EXPECT_FALSE(top.UseButton->interactable) << "equipped in the shown discipline";

    // A level-0 card takes its starting level from the tile, and with it the price of level 1.
    CardDetailWindow& fresh = Detail(2);
    // Read back through the catalogue, which shows that the starting level was written to the
    // shared record and not to a copy in the window.
    EXPECT_EQ(AllEquipmentData::instance->GetByID(2).level, 1);
    EXPECT_FALSE(fresh.UpgradeButton->interactable) << "no cards for the next level";
    // The card count stays at 0 while the coins go, so the button turning on shows that the lack
    // of coins is judged before the lack of cards.
    player->coins = 0;
    // The open window is asked to draw again after the coins were changed behind its back.
    fresh.UpdateCardDetail();
    ASSERT_TRUE(fresh.UpgradeButton->interactable) << "too few coins: the button offers the coins prompt";
    fresh.UpgradeButton->Press();
    ASSERT_TRUE(LoadoutManager::instance()->NotEnoughGO->activeSelf());
    EXPECT_EQ(NotEnoughPopUpScript::instance()->PopUpText->text(), "You don't have enough coins for this purchase.");
    // The press led to the prompt alone; no upgrade was begun.
    EXPECT_FALSE(fresh.countingUp());

    EXPECT_FALSE(Detail(4).UseButton->interactable) << "a card never had: no cards and level 0";
    CardDetailWindow& spare = Detail(3);
    EXPECT_TRUE(spare.UseButton->interactable) << "a spare card of the shown discipline goes to the swap panel";
}

TEST_F(LoadoutWindowsTest, SetTooltipListsTheSetsRowsWithTheLoadoutsGains) {
    Load({Card(1, 1, 2, 3, 0, "2")});
    // Indexed by discipline, then attribute ID, and written before the tooltip is shown. It makes
    // the Speed row read +6; the two rows given no gain here fall back to the words Bonus Stats.
    player->SetAttributeBonus[2][1] = 6;
    LoadoutManager::instance()->ChangeDiscipline(2);
    SetTooltip& tooltip = *engine::GameObject::Find("SetTooltip")->GetComponent<SetTooltip>();
    tooltip.ShowSetTooltip();
    // Texts are compared exactly, including the space after the last percentage.
    const std::vector<std::tuple<std::string, std::string, std::string>> rows = {
        {"Speed", "60 %", "+6"},
        {"Aerodynamics", "40 %", "Bonus Stats"},
        {"Boost Effectivity", "30 % ", "Bonus Stats"}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(tooltip.AttributeName[i]->text(), std::get<0>(rows[i])) << i;
        EXPECT_EQ(tooltip.PercentageText[i]->text(), std::get<1>(rows[i])) << i;
        EXPECT_EQ(tooltip.StatIncrease[i]->text(), std::get<2>(rows[i])) << i;
        EXPECT_TRUE(tooltip.AttributeWindow[i]->isShown) << i;
    }
    // The set fills three of the five rows. The spare ones must be hidden and emptied, so that
    // nothing remains from a longer set.
    for (std::size_t i = 3; i < 5; ++i) {
        EXPECT_FALSE(tooltip.AttributeWindow[i]->isShown) << i;
        EXPECT_EQ(tooltip.StatIncrease[i]->text(), "") << i;
    }
    EXPECT_EQ(tooltip.DisciplineText->text(), "Sprint");
}

TEST_F(LoadoutWindowsTest, ARecommendedSetWithACardNotOwnedCountsOnlyWhatIsOwned) {
    // The Mass start set has four cards; the one for slot 3 is not owned.
    Load({Card(1, 1, 4, 3, 0, "4"), Card(2, 2, 4, 3, 0, "4"), Card(3, 3, 4, 0, 0, "", false), Card(4, 4, 4, 3, 0, "4"),
          Card(5, 3, 0, 5, 0, "4"), Card(6, 5, 0, 2, 0, "4")});
    LoadoutManager::instance()->ChangeDiscipline(4);
    engine::GameObject& window = *LoadoutManager::instance()->RecommendedItemsWindow;
    // The window is switched on before its component is asked to draw.
    window.SetActive(true);
    RecommendedItems& items = *window.GetComponent<RecommendedItems>();
    items.ShowRecommendedItems();
    EXPECT_TRUE(items.Grey[3]->isShown) << "the missing set card is covered";
    EXPECT_FALSE(items.Grey[1]->isShown);
    EXPECT_FALSE(items.EquipSetButton->interactable);
    EXPECT_FALSE(items.EquipBestButton->interactable) << "the best owned cards are equipped already";
    EXPECT_EQ(items.SetNameText->text(), "Swiss Cheese (3/4)");
    // At level 3 this is 300 / 11 = 27. The division is made per card, so the three owned set
    // cards add 3 * 27 = 81.
    const int power3 = AllEquipmentData::GetAttributeValue(1000, 3) / 11;
    // Owned set cards of slots 1, 2, 4, the missing one adds nothing, slot 5 its best card.
    EXPECT_EQ(items.setTotal, 3 * power3 + AllEquipmentData::GetAttributeValue(1000, 2) / 11);
    // IDs stand in slot order, each closed by a semicolon. The set list names card 3 although it
    // is not owned and adds no power, and takes card 6 for slot 5, where the set has no card. The
    // best list puts the owned card 5 in slot 3 instead.
    EXPECT_EQ(items.setIDs, "1;2;3;4;6;");
    EXPECT_EQ(items.bestIDs, "1;2;5;4;6;");
}

// The window is not opened here: the card is handed to it and its button switched on by hand, so
// the click handler meets a shortage of coins that arose after the button was enabled. It must
// show the prompt, switch the button off and send nothing.
TEST_F(LoadoutWindowsTest, UpgradeWindowOffersTheCoinsPromptAndStaysOffUntilOpenedAgain) {
    Load({Card(1, 1, 1, 3, 25, "1234")});
    LoadoutManager& screen = *LoadoutManager::instance();
    screen.SelectedCard = AllEquipmentData::SharedByID(1);
    screen.selectedCardID = 1;
    CardUpgradeWindow& window = *CardUpgradeWindow::instance();
    window.upgradedCardInfo = screen.SelectedCard;
    window.UpgradeButton->interactable = true;
    // Set after the button is enabled, and less than the price from level 3.
    player->coins = 10;
    window.UpgradeButton->onClick.Invoke();
    EXPECT_TRUE(screen.NotEnoughGO->activeSelf());
    EXPECT_FALSE(window.UpgradeButton->interactable);
    EXPECT_TRUE(transport.RequestsTo("card_levelup.php").empty());

    // A copy, so the levels tried below leave the catalogue's card alone.
    EquipmentInfo top = *screen.SelectedCard;
    top.level = 13;
    EXPECT_EQ(CardUpgradeWindow::PriceText(top), "") << "no price past the cost tables";
    EXPECT_FALSE(top.CanBeUpgraded());
    // Level 12 is the last with a price, that of the step to 13.
    top.level = 12;
    EXPECT_EQ(CardUpgradeWindow::PriceText(top), "100000 c");
}

TEST_F(LoadoutWindowsTest, AttributeDetailShowsTheTotalTheStarsAndWhatEachEquippedSlotAdds) {
    EquipmentInfo upgradable = Card(1, 1, 1, 3, 10, "1234");
    // Card leaves this flag alone. It is what puts the arrow on slot 1 and not on slot 2.
    upgradable.isUpgradable = true;
    Load({upgradable, Card(2, 2, 1, 1, 0, "1234"), Card(3, 3, 1, 1, 0, "1234")});
    TestScriptableAttribute speed;
    speed.ID = 1;
    speed.Name = "Speed";
    speed.maximumValue = 1000;
    // The list picks which slots show a card in the window; it does not limit the total, which
    // still counts the 160 from slot 3.
    speed.slotInfluence = {1, 2};
    speed.MinInGamevalue = 0.0f;
    // The range of 0 to 9 gives the stars: 620 / 1000 * 9 = 5.58.
    speed.MaxInGamevalue = 9.0f;
    LoadoutManager& screen = *LoadoutManager::instance();
    screen.ShowAttributeDetail(speed);
    const int total = PlayerManager::Instance()->CurrentSportAttributes[1][1];
    // One card at level 3 and two at level 1. Three cards of set 1 are not a full set, so no bonus
    // is added.
    EXPECT_EQ(total, 300 + 160 + 160);
    EXPECT_TRUE(screen.AttributeDetailGO->activeSelf());
    EXPECT_EQ(screen.AttributeProgress->text(), std::to_string(total) + " / 1000");
    EXPECT_TRUE(screen.AttributeStarsGO->activeSelf()) << "an attribute without a unit shows stars";
    // 620 of 1000 is 5.58 stars: 5 dealt over the three images.
    EXPECT_EQ(screen.AttributeStars[0]->sprite, PreloadedAssets::instance->SortedStars.At(2));
    // Five stars over three images are dealt 2, 2 and 1, so the last one gets the single star.
    EXPECT_EQ(screen.AttributeStars[2]->sprite, PreloadedAssets::instance->SortedStars.At(1));
    EXPECT_TRUE(screen.AttributeDetailCardGO[1]->activeSelf());
    EXPECT_TRUE(screen.AttributeDetailCardGO[2]->activeSelf());
    EXPECT_FALSE(screen.AttributeDetailCardGO[3]->activeSelf()) << "slot 3 carries no Speed";
    EXPECT_TRUE(screen.AttributeDetailArrowGO[1]->activeSelf());
    EXPECT_FALSE(screen.AttributeDetailArrowGO[2]->activeSelf());
    EXPECT_EQ(screen.AttributeBonus[1]->text(), "+" + DigitPattern::CardCount(300));
    screen.HideAttributeDetail();
    EXPECT_FALSE(screen.AttributeDetailGO->activeSelf());
}

// The tutorial as the upgrade window asks it: its step, and what it was told.
class FakeTutorial : public TutorialStepHooks {
public:
    // Read anew at each TutorialStep call, so a test can move the tutorial on while it stays
    // registered.
    int step = 0;
    // Every hook leaves its word here in call order. Comparing the whole list therefore also
    // catches a call that should not have come.
    std::vector<std::string> calls;
    int TutorialStep() const override { return step; }
    void AdvanceTutorial() override { calls.push_back("advance"); }
    void GrantTutorialBox() override { calls.push_back("grant"); }
    void HideBoxOpening() override { calls.push_back("hide"); }
    void UpdateLoadoutsUI() override { calls.push_back("redraw"); }
    void EnableLoadoutHome() override { calls.push_back("home"); }
};

TEST_F(LoadoutWindowsTest, UpToTutorialStepSevenTheUpgradeIsLocalFromStepEightItIsAsked) {
    // Two cards at level 1, of which the upgrade to level 2 spends one.
    Load({Card(1, 1, 1, 1, 2, "1234")});
    LoadoutManager& screen = *LoadoutManager::instance();
    screen.SelectedCard = AllEquipmentData::SharedByID(1);
    screen.selectedCardID = 1;
    CardUpgradeWindow& window = *CardUpgradeWindow::instance();
    FakeTutorial tutorial;
    TutorialStepLink::Register(screen, tutorial);

    tutorial.step = 7;
    window.ShowCardUpgradeWindow();
    EXPECT_TRUE(window.countingUp()) << "the count-up starts at once";
    EXPECT_EQ(AllEquipmentData::instance->GetByID(1).level, 2) << "the tutorial's record itself goes up";
    EXPECT_EQ(AllEquipmentData::instance->GetByID(1).cards, 1);
    EXPECT_EQ(tutorial.calls, (std::vector<std::string>{"home", "redraw"}));
    // Enough frames for the count-up to run out.
    frames.Step(130);
    EXPECT_FALSE(window.countingUp());
    EXPECT_TRUE(transport.RequestsTo("card_levelup.php").empty()) << "nothing is sent";

    // Emptied so that the next list holds only the calls made at step 8.
    tutorial.calls.clear();
    tutorial.step = 8;
    window.ShowCardUpgradeWindow();
    // The request gets two frames to go out. Its answer would bring the new cards, so the count-up
    // has not begun.
    frames.Step(2);
    EXPECT_EQ(transport.RequestsTo("card_levelup.php").size(), 1u);
    EXPECT_EQ(tutorial.calls, (std::vector<std::string>{"redraw"}));
    EXPECT_FALSE(window.countingUp()) << "the count-up waits for the card download";
    // The link refers to a local object, so it is undone before that object goes. The checks above
    // are EXPECTs, which do not leave the test early.
    TutorialStepLink::Unregister(tutorial);
}

TEST_F(LoadoutWindowsTest, TheSingleCardRevealGrowsTheCardAndShowsTagCoinsAndRefreshes) {
    AllEquipmentData::instance = Catalogue({Card(7, 2, 3, 2, 1, "", false)});
    engine::GameObject& holder = Keep(engine::GameObject::Create("CardRevealGO", canvas));
    // The holder is off while the builder fills it, then switched on and given a frame before the
    // first card is shown.
    holder.SetActive(false);
    CardRevealManager& reveal = CardRevealBuilder::Build(holder);
    holder.SetActive(true);
    frames.Step(1);
    // The arguments are the card's ID, the cards gained, the coins and whether the card is new. No
    // coins keeps the coins part hidden, and 1 + 5 cards against the 4 needed give 6/4.
    reveal.ShowCard(7, 5, 0, 1);
    EXPECT_FALSE(reveal.HideButton->interactable) << "not during the first half second";
    // The catalogue's own card becomes owned at once, without waiting for the two refresh requests
    // checked below.
    EXPECT_TRUE(AllEquipmentData::instance->equipList[0].owns);
    EXPECT_TRUE(reveal.CurrentCard->NewTag->activeSelf());
    EXPECT_FALSE(reveal.CoinsTransform->activeSelf());
    EXPECT_EQ(reveal.CurrentCard->fillText->text(), "6/4") << "the count rises by the cards gained";
    EXPECT_EQ(reveal.CardNameText->text(), "Card 7");
    EXPECT_EQ(reveal.CardSetNameText->text(), "Salty Pretzel");
    EXPECT_EQ(reveal.CurrentCard->CardsGainedText->text(), "5");
    EXPECT_EQ(transport.RequestsTo("getPlayerProfile.php").size(), 1u);
    EXPECT_EQ(transport.RequestsTo("getEquipment.php").size(), 1u);
    frames.Step(40);
    EXPECT_TRUE(reveal.HideButton->interactable);

    // The same card again, now with coins and not new: the tag from the first showing must go and
    // the coins part must appear.
    reveal.ShowCard(7, 1, 30, 0);
    EXPECT_FALSE(reveal.CurrentCard->NewTag->activeSelf());
    EXPECT_TRUE(reveal.CoinsTransform->activeSelf());
    EXPECT_EQ(reveal.CoinsText->text(), "30");
    frames.Step(40);
    reveal.HideButton->Press();
    // Hiding takes time, and the holder is switched off only at its end.
    frames.Step(30);
    EXPECT_FALSE(holder.activeSelf()) << "hidden and switched off";

    // A "Card;..." reward reply reaches it through its link.
    BoxReveal::ShowReply("Card;7;2;0;1", false);
    EXPECT_TRUE(holder.activeSelf());
    EXPECT_TRUE(reveal.thisWindow->isShown);
    // The reply carries its fields in the order of ShowCard: card 7, 2 gained, 0 coins, new. It
    // arrives while the holder is off and switches it on again.
    EXPECT_EQ(reveal.CurrentCard->CardsGainedText->text(), "2");
    EXPECT_TRUE(reveal.CurrentCard->NewTag->activeSelf());
}

}  // namespace

namespace {

// Needs no scene, since GetLoadoutAttributes writes its results straight to the player.
class SetPowerBonusTest : public cards_test::WidgetsTest {};

// The power a full set adds is kept per discipline beside the loadout powers, from the same
// computation that raises the totals, and falls back to 0 when the set is broken.
TEST_F(SetPowerBonusTest, AFullSetsPowerGainIsWrittenWithTheTotals) {
    std::vector<EquipmentInfo> cards;
    // One card for each of the five slots, all of set 1 at level 13, so each gives its full 1000.
    for (int slot = 1; slot <= 5; ++slot) cards.push_back(Card(slot, slot, 1, 13, 0, "1"));
    player->SetPowerBonus[1][3] = 99;  // a stale value from an earlier catalogue
    AllEquipmentData::instance = Catalogue(cards);
    AllEquipmentData::instance->GetLoadoutAttributes(1);
    ASSERT_EQ(player->CurrentSportAttributes[1][1], 6500) << "five cards of 1000 Speed raised by the Individual set";
    // The gain is the difference of two powers, each rounded down: 590 - 454 = 136.
    EXPECT_EQ(player->SetPowerBonus[1][1], 6500 / 11 - 5000 / 11);
    EXPECT_EQ(player->SetPowerBonus[1][3], 0) << "every download replaces the grid";
    EXPECT_EQ(player->SetPowerBonus[0][1], 0) << "only the sport's row";

    // The card of slot 5 moves to another set, leaving four. The vector can be changed and used
    // again because the first catalogue took a copy.
    cards[4].set = 2;
    AllEquipmentData::instance = Catalogue(cards);
    // The grids belong to the player, so a new catalogue shows in them only after this
    // computation.
    AllEquipmentData::instance->GetLoadoutAttributes(1);
    EXPECT_EQ(player->CurrentSportAttributes[1][1], 5000);
    EXPECT_EQ(player->SetPowerBonus[1][1], 0) << "four cards of the set add nothing";
}

}  // namespace
