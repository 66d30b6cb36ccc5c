// The loadout screen end to end: the client headless against the fake server, from the
// home screen through the loadout screen's buttons: compare and equip a spare card, the
// card detail window's count-up and level-up, the upgrade window's nine rounds, and the
// recommended loadout in one request; each back on the home screen.

#include "home/loadout_server.h"

#include <atomic>
#include <memory>

#include "app/script_driver.h"
#include "cards/card_detail_attribute.h"
#include "cards/card_detail_window.h"
#include "cards/card_upgrade_window.h"
#include "cards/equipment_slot.h"
#include "cards/equipment_slot_small.h"
#include "cards/level_up_window.h"
#include "cards/loadout_manager.h"
#include "cards/recommended_items.h"
#include "engine/ui/button.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "presentation/digit_pattern.h"
#include "presentation/text_animation1.h"
#include "presentation/ui_window.h"
#include "profile/player_manager.h"
#include "support/contrast_check.h"

namespace home_test {
namespace {

// The card state lives in cards and changes with the equip and level-up requests it answers, so a
// later download shows the effect of the earlier steps. The helpers look tiles and labels up in
// the live scene at each call, which lets a RunUntil condition follow a redraw.
class LoadoutFlow : public HomeFlow {
protected:
    LoadoutServer cards;

    // A later Route for the same script replaces the earlier one, so a test adds its own replies
    // after this call. The same rule sets the order inside it: the card server's profile and
    // catalogue handlers go on top of whatever RouteKnownPlayer registered. A failed ASSERT here
    // ends only this helper, not the calling test.
    void StartAtLoadouts(app::Client& client) {
        RouteKnownPlayer(server, Profile(50));
        cards.Route(server);
        StartAtHome(client);
        ASSERT_TRUE(Tap(client, "LoadoutsButton"));
        ASSERT_TRUE(RunUntil(client, [&] { return client.ActiveSceneName() == "Loadouts"; })) << trace.str();
        // The scene's name can be there before the screen is ready, so the wait goes on until the
        // manager exists and shows discipline 1. The null test comes first because instance() may
        // still be empty.
        ASSERT_TRUE(RunUntil(
            client, [] { return LoadoutManager::instance() && LoadoutManager::instance()->discipline() == 1; }));
        RunFor(client, 0.5);
    }
    static LoadoutManager& Screen() { return *LoadoutManager::instance(); }
    // Returns the ID of the card a tile shows, or -1 when the object, its EquipmentSlot or its
    // card is missing. The IDs of the fake collection start at 1, so -1 never equals a real card.
    static int Shown(const std::string& tile) {
        engine::GameObject* o = engine::GameObject::Find(tile);
        const EquipmentSlot* slot = o != nullptr ? o->GetComponent<EquipmentSlot>() : nullptr;
        return slot != nullptr && slot->equipmentInfo ? slot->equipmentInfo->ID : -1;
    }
    static std::string Text(const std::string& object) {
        engine::GameObject* o = engine::GameObject::Find(object);
        const engine::Label* label = o != nullptr ? o->GetComponent<engine::Label>() : nullptr;
        return label != nullptr ? label->text() : "<none>";
    }
    void BackHome(app::Client& client) {
        ASSERT_TRUE(Tap(client, "HomeButton"));
        ASSERT_TRUE(RunUntil(client, [&] { return client.ActiveSceneName() == "Homescreen"; }));
    }
};

// Takes card 2 through compare, equip and redraw in discipline 1, then repeats the equip in
// discipline 2. The second half depends on the first, since by then card 2 fills the skis slot in
// discipline 1 and card 1 in the other three.
TEST_F(LoadoutFlow, ASpareCardIsComparedEquippedWithTheComputedLoadoutAndTheScreenRedrawsFromTheDownload) {
    app::Client client(Options(), trace);
    StartAtLoadouts(client);
    EXPECT_EQ(Shown("EquippedSlot1"), 1);
    EXPECT_EQ(Shown("SpareCard2"), 2);
    EXPECT_EQ(engine::GameObject::Find("SpareCard1"), nullptr) << "a card of the shown loadout is no spare";
    // Copied as a string, because the label itself is rewritten later in the test.
    const std::string powerBefore = Screen().DisciplinePowerButtonText[0]->text();

    ASSERT_TRUE(Tap(client, "SpareCard2"));
    RunFor(client, 0.1);
    // Card 2 against card 1 in hundredths of a percent: Speed 1200 - 300, Stamina 0 - 150,
    // Shooting Prone 300 - 600, nothing else.
    const std::vector<std::pair<std::string, engine::Color>> expected = {
        {"+9.00 %", {22.0f / 255, 120.0f / 255, 50.0f / 255, 1}},
        {"-", {20.0f / 255, 90.0f / 255, 180.0f / 255, 1}},
        {"-", {20.0f / 255, 90.0f / 255, 180.0f / 255, 1}},
        {"-1.50 %", {180.0f / 255, 0, 30.0f / 255, 1}},
    };
    // The change labels sit at the attribute's index minus one: attribute 1 (Speed) is label 0 and
    // attribute 4 (Stamina) is label 3. Speed gives 1200 - 300 = 900 hundredths, shown as +9.00 %.
    // Labels 1 and 2 belong to attributes that are 0 on both cards and show a dash.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const engine::Label& label = *Screen().AttributeChangeText[i];
        EXPECT_TRUE(label.gameObject().activeSelf()) << i;
        EXPECT_EQ(label.text(), expected[i].first) << i;
        EXPECT_EQ(label.color, expected[i].second) << i;
    }
    // Attribute 9 by the same rule: 300 - 600 = -300 hundredths.
    EXPECT_EQ(Screen().AttributeChangeText[8]->text(), "-3.00 %");

    // The equip takes two taps: the first leads to the swap prompt, and the second confirms it and
    // sends the request.
    ASSERT_TRUE(Tap(client, "UseButton"));
    ASSERT_TRUE(Tap(client, "SwapUseButton"));
    ASSERT_TRUE(RunUntil(client, [&] { return Shown("EquippedSlot1") == 2; })) << "the download redraws the loadout";
    // The list is a copy taken after the redraw, so the size check also proves that the two taps
    // sent no second request.
    const auto equip = server.RequestsTo("equipCard.php");
    ASSERT_EQ(equip.size(), 1u);
    EXPECT_EQ(equip[0].FieldNames(), (std::vector<std::string>{"userID", "unequipID", "equipID", "sport", "loadout",
                                                               "deviceID", "gloabalFirebaseID"}));
    EXPECT_EQ(equip[0].Field("unequipID"), "1");
    EXPECT_EQ(equip[0].Field("equipID"), "2");
    // Card 1's loadout is "1234", so no discipline has an empty skis slot that the new card could
    // fill as well. The field therefore holds the single digit of the shown discipline.
    EXPECT_EQ(equip[0].Field("loadout"), "1") << "the skis slot is filled everywhere: only the shown discipline";
    EXPECT_EQ(Shown("SpareCard1"), 1) << "the card taken off is a spare now";
    EXPECT_FALSE(Screen().CardSwapGO->activeSelf());

    // The shown discipline's power follows the download; the tab keeps the old one until a switch.
    EXPECT_EQ(Screen().LoadoutPowerText->text(), std::to_string(PlayerManager::Instance()->LoadoutPowers[1][1]));
    EXPECT_EQ(Screen().DisciplinePowerButtonText[0]->text(), powerBefore);
    // Guards the two checks above: with equal powers they could not tell old from new. The powers
    // do differ, as card 2 has powerLevel 1500 / 11 = 136 and card 1 has 1050 / 11 = 95.
    EXPECT_NE(Screen().LoadoutPowerText->text(), powerBefore);
    ASSERT_TRUE(Tap(client, "DisciplineTab2"));
    RunFor(client, 0.1);
    EXPECT_EQ(Screen().discipline(), 2);
    // The tab texts count from 0 and the powers from 1, so tab text 0 belongs to
    // LoadoutPowers[1][1]. Leaving discipline 1 is what brings its tab up to date.
    EXPECT_EQ(Screen().DisciplinePowerButtonText[0]->text(),
              std::to_string(PlayerManager::Instance()->LoadoutPowers[1][1]));
    EXPECT_EQ(Shown("SpareCard2"), 2) << "card 2 is equipped only in Individual";

    // In Sprint the slot is filled elsewhere only by card 1: the digits of the empty disciplines are none.
    ASSERT_TRUE(Tap(client, "SpareCard2"));
    ASSERT_TRUE(Tap(client, "UseButton"));
    ASSERT_TRUE(Tap(client, "SwapUseButton"));
    // The count must reach 2, because the request from discipline 1 is still in the server's list.
    ASSERT_TRUE(RunUntil(client, [&] { return server.RequestsTo("equipCard.php").size() == 2; }));
    EXPECT_EQ(server.RequestsTo("equipCard.php")[1].Field("loadout"), "2");
    BackHome(client);
}

// Two failures in a row: the equip gets an error status, and the download after it gets a good
// status with JSON that breaks off. Neither may replace what the client already holds.
TEST_F(LoadoutFlow, AFailedEquipAndAFailedCardDownloadKeepTheScreenAndTheCatalogueAsTheyWere) {
    app::Client client(Options(), trace);
    StartAtLoadouts(client);
    // Holding the shared_ptr keeps the old catalogue alive, so a new one cannot reuse its address
    // and pass the equality check below by chance.
    const std::shared_ptr<AllEquipmentData> before = AllEquipmentData::instance;
    server.Route("equipCard.php", Reply::Status(500, "down"));
    server.Route("getEquipment.php", Reply::Ok("{\"equipList\": [trunc"));
    ASSERT_TRUE(Tap(client, "SpareCard2"));
    ASSERT_TRUE(Tap(client, "UseButton"));
    ASSERT_TRUE(Tap(client, "SwapUseButton"));
    // The catalogue was already downloaded once on the way to this screen, so the second request
    // is the one that follows the equip.
    ASSERT_TRUE(RunUntil(client, [&] { return server.RequestsTo("getEquipment.php").size() >= 2; }))
        << "the card download follows a failed equip";
    // The wait above ends when the request reaches the server. The client needs a little longer to
    // receive the reply and act on it.
    RunFor(client, 0.3);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(AllEquipmentData::instance, before) << "an unreadable catalogue is no catalogue";
    EXPECT_EQ(Shown("EquippedSlot1"), 1);
    EXPECT_EQ(Shown("SpareCard2"), 2);
}

// In this window the numbers run up first and the request follows, the reverse of the upgrade
// window. The gains come from the step from level 3 to 4, 30 % to 37 % of the maximum: Speed 1000
// gives 300 and +70, Stamina 500 gives 150 and +35, Shooting Prone 2000 gives 600 and +140.
TEST_F(LoadoutFlow, TheDetailWindowShowsTheNonZeroAttributesCountsUpTenTicksAndLevelsTheCardUp) {
    app::Client client(Options(), trace);
    StartAtLoadouts(client);
    ASSERT_TRUE(Tap(client, "EquippedSlot1"));
    ASSERT_TRUE(Tap(client, "UpgradeButton"));
    ASSERT_TRUE(
        RunUntil(client, [] { return CardDetailWindow::instance() && CardDetailWindow::instance()->window->isShown; }));
    CardDetailWindow& detail = *CardDetailWindow::instance();
    {
        // The window's texts stand on its own panel, not on the loadout dimmed beneath.
        RunFor(client, 0.5);
        const auto unreadable = testing_support::LowContrastLabels(4.5f, &detail.gameObject());
        EXPECT_TRUE(unreadable.empty()) << testing_support::Describe(unreadable);
    }
    // Card 1 at level 3 (30 % of its maximum) carries Speed, Stamina and Shooting Prone.
    const std::vector<std::tuple<std::string, std::string, std::string>> rows = {
        {"Speed", "300", " +70"}, {"Stamina", "150", " +35"}, {"Shooting Prone", "600", " +140"}};
    // The rows are packed: attributes 1, 4 and 9 take rows 0, 1 and 2, whatever their own numbers
    // are.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CardDetailAttribute& row = *detail.CardAttributes[i];
        EXPECT_EQ(row.AttributeText->text(), std::get<0>(rows[i])) << i;
        EXPECT_EQ(row.AttributeValue->text(), std::get<1>(rows[i])) << i;
        EXPECT_EQ(row.AttributeAddedValue->text(), std::get<2>(rows[i])) << i;
        EXPECT_EQ(row.AttributeAddedValue->color.a, 1.0f) << i;
    }
    // Row 3 is the first one left over after the three attributes; it stays in place with number
    // 0, empty text and a transparent icon.
    EXPECT_EQ(detail.CardAttributes[3]->AttributeNumber, 0) << "attributes of 0 get no row";
    EXPECT_EQ(detail.CardAttributes[3]->AttributeText->text(), "");
    EXPECT_EQ(detail.CardAttributes[3]->AttributeIcon->color.a, 0.0f);
    EXPECT_EQ(detail.UpgradeButtonText->text(), "UPGRADE");
    EXPECT_EQ(detail.UpgradePriceText->text(), DigitPattern::CardCount(50));
    EXPECT_EQ(detail.XPText->text(), "6 XP");
    EXPECT_TRUE(detail.UpgradeButton->interactable);
    EXPECT_FALSE(detail.UseButton->interactable) << "already equipped in the shown discipline";

    ASSERT_TRUE(Tap(client, "CardDetailUpgradeButton"));
    // One second falls inside the count-up, so the two checks below see the window between the tap
    // and the request.
    RunFor(client, 1.0);
    EXPECT_FALSE(detail.UpgradeButton->interactable) << "both buttons are off during the count-up";
    EXPECT_TRUE(server.RequestsTo("card_levelup.php").empty()) << "the level-up follows the count-up";
    ASSERT_TRUE(RunUntil(
        client, [&] { return !server.RequestsTo("card_levelup.php").empty(); }, 3.0));
    // Ten ticks of the gain / 10: 7, 3 and 14; the gain labels only pulse.
    EXPECT_EQ(detail.CardAttributes[0]->AttributeValue->text(), "370");
    // Stamina's tick is 35 / 10 = 3 in whole numbers, so ten ticks end at 150 + 30 = 180, five
    // short of the true 185. Speed has no remainder and ends exactly at 300 + 70 = 370.
    EXPECT_EQ(detail.CardAttributes[1]->AttributeValue->text(), "180");
    EXPECT_EQ(detail.CardAttributes[0]->AttributeAddedValue->text(), " +70");
    const auto levelUp = server.RequestsTo("card_levelup.php");
    ASSERT_EQ(levelUp.size(), 1u);
    EXPECT_EQ(levelUp[0].FieldNames(), (std::vector<std::string>{"userID", "cardID", "deviceID", "gloabalFirebaseID"}));
    EXPECT_EQ(levelUp[0].Field("cardID"), "1");

    // The card download redraws the window from the server's new record: level 4, 37 %.
    ASSERT_TRUE(RunUntil(client, [&] { return detail.CardAttributes[1]->AttributeValue->text() == "185"; }));
    EXPECT_EQ(detail.Card->cardLeveltext->text(), "4");
    EXPECT_EQ(detail.CardAttributes[2]->AttributeValue->text(), "740");
    EXPECT_FALSE(detail.UpgradeButton->interactable) << "no cards left for level 5";
    // The 250 coins of the start less the price of 50. The balance arrives with its own download,
    // so it needs its own wait.
    ASSERT_TRUE(RunUntil(client, [] { return PlayerManager::Instance()->coins == 200; })) << "the profile refresh";
    ASSERT_TRUE(Tap(client, "CardDetailCloseButton"));
    BackHome(client);
}

// The header button both opens the window and starts the upgrade: no further tap follows, and
// still one level-up request reaches the server. The numbers move only after the new card record
// has come in.
TEST_F(LoadoutFlow, TheUpgradeWindowAsksFirstAndCountsUpInNineRoundsWhenTheCardsArrive) {
    app::Client client(Options(), trace);
    StartAtLoadouts(client);
    ASSERT_TRUE(Tap(client, "EquippedSlot1"));
    ASSERT_TRUE(Tap(client, "UpgradeCardButton"));
    CardUpgradeWindow& window = *CardUpgradeWindow::instance();
    {
        const auto unreadable = testing_support::LowContrastLabels(4.5f, &window.gameObject());
        EXPECT_TRUE(unreadable.empty()) << testing_support::Describe(unreadable);
    }
    const engine::Label& speed = *window.AttributeAnimText[0]->Text;
    EXPECT_EQ(speed.text(), "300");
    // The step per round is the gain divided by ten in whole numbers: 70 gives 7, 35 gives 3 and
    // 140 gives 14. Unlike the detail window's packed rows, these entries sit at the attribute's
    // index minus one, so Stamina is 3 and Shooting Prone is 8.
    EXPECT_EQ(window.RemainingvalueChange[0], 7);
    EXPECT_EQ(window.RemainingvalueChange[3], 3) << "Stamina's gain of 35";
    EXPECT_EQ(window.RemainingvalueChange[8], 14);
    EXPECT_FALSE(window.AttributeGO[1]->activeSelf()) << "a row of an attribute of 0 is off";
    EXPECT_EQ(window.UpgradePriceText->text(), "50 c");
    // Starts with the value before the upgrade. The wait condition below adds an entry whenever
    // the text differs from the last one, so the list holds the sequence of texts without repeats.
    std::vector<std::string> seen{speed.text()};
    ASSERT_TRUE(RunUntil(
        client,
        [&] {
            if (seen.back() != speed.text()) seen.push_back(speed.text());
            // Both parts are needed: countingUp() is also false before the count starts, and
            // upgradedCardInfo tells that the new record has arrived.
            return !window.countingUp() && window.upgradedCardInfo != nullptr;
        },
        10.0));
    EXPECT_EQ(server.RequestsTo("card_levelup.php").size(), 1u);
    // Nine rounds of 7, then the final redraw with the server's value.
    const std::vector<std::string> rounds = {"300", "307", "314", "321", "328", "335",
                                             "342", "349", "356", "363", "370"};
    // Nine rounds end at 300 + 9 * 7 = 363, and the redraw sets 370. With the starting value that
    // makes eleven entries.
    EXPECT_EQ(seen, rounds);
    EXPECT_EQ(window.Card->cardLeveltext->text(), "4");
    EXPECT_EQ(window.UpgradePriceText->text(), "150 c");
    EXPECT_FALSE(window.UpgradeButton->interactable) << "card 1 has no cards for the next level";
    ASSERT_TRUE(Tap(client, "CardUpgradeCloseButton"));
    BackHome(client);
}

// Pressing again has an effect only while the first request is unanswered, so the reply is held
// back for 0.3 seconds. The buttons are checked 0.05 seconds after the tap, well inside that time.
TEST_F(LoadoutFlow, TheRecommendedBestLoadoutIsEquippedWithOneRequestWhateverThePresses) {
    cards.equipDelay = 0.3;
    app::Client client(Options(), trace);
    StartAtLoadouts(client);
    ASSERT_TRUE(Tap(client, "RecommendedButton"));
    RunFor(client, 0.5);
    RecommendedItems& items = *Screen().RecommendedItemsWindow->GetComponent<RecommendedItems>();
    // Best: card 2 (136), 3 (14), 8 (27), 5 (14), 6 (14). The Individual set is all owned,
    // so the set column shows its preview: card 1 raised to 103 and four cards of 14.
    EXPECT_EQ(items.bestIDs, "2;3;8;5;6;");
    EXPECT_EQ(items.setIDs, "1;3;4;5;6;");
    EXPECT_EQ(items.BestPowerText->text(), DigitPattern::CardCount(205) + " / 11 000");
    EXPECT_EQ(items.SetPowerText->text(), DigitPattern::CardCount(159) + " / 11 000");
    EXPECT_TRUE(items.EquipBestButton->interactable);
    EXPECT_TRUE(items.EquipSetButton->interactable);
    EXPECT_EQ(items.SetNameText->text(), "Viking Spirit (5/5)");

    ASSERT_TRUE(Tap(client, "EquipBestButton"));
    RunFor(client, 0.05);
    EXPECT_FALSE(items.EquipBestButton->interactable) << "off while the request is in flight";
    // Two ways round the disabled button: a press on it, and a direct call of the method behind
    // it. Neither may send a second request.
    items.EquipBestButton->Press();
    items.EquipBest();
    ASSERT_TRUE(RunUntil(client, [&] { return Shown("EquippedSlot3") == 8; }));
    const auto equip = server.RequestsTo("equipCards.php");
    ASSERT_EQ(equip.size(), 1u) << "one request however often it was pressed";
    EXPECT_EQ(equip[0].FieldNames(), (std::vector<std::string>{"userID", "sport", "loadout", "toUnequip", "toEquip",
                                                               "deviceID", "gloabalFirebaseID"}));
    EXPECT_EQ(equip[0].Field("loadout"), "1");
    // Both lists name the whole loadout, so cards 3, 5 and 6 are taken off and put on again in the
    // same request.
    EXPECT_EQ(equip[0].Field("toUnequip"), "1;3;4;5;6;");
    EXPECT_EQ(equip[0].Field("toEquip"), "2;3;8;5;6;");
    EXPECT_FALSE(Screen().RecommendedItemsWindow->activeSelf());
    BackHome(client);
}

// Three ways an upgrade does not happen: too few cards, a refusal by the server and too few coins.
// In the first and last the client sends nothing; in the second it sends the request and must
// leave the shown values alone.
TEST_F(LoadoutFlow, TheHeaderUpgradeStartsOnlyForACardWithItsCardsAndCoinsAndARefusalChangesNothing) {
    app::Client client(Options(), trace);
    StartAtLoadouts(client);
    CardUpgradeWindow& window = *CardUpgradeWindow::instance();
    // Card 2 holds 1 of the 10 cards its next level needs: nothing starts.
    ASSERT_TRUE(Tap(client, "SpareCard2"));
    ASSERT_TRUE(Tap(client, "UpgradeCardButton"));
    RunFor(client, 0.5);
    EXPECT_FALSE(window.thisWindow->isShown);
    EXPECT_TRUE(server.RequestsTo("card_levelup.php").empty());

    // The server refuses card 1's level-up: the window says so and counts nothing up.
    server.Route("card_levelup.php", Reply::Ok("Error: the card cannot be upgraded"));
    ASSERT_TRUE(Tap(client, "EquippedSlot1"));
    ASSERT_TRUE(Tap(client, "UpgradeCardButton"));
    ASSERT_TRUE(RunUntil(client, [&] { return !server.RequestsTo("card_levelup.php").empty(); }));
    ASSERT_TRUE(RunUntil(
        client, [&] { return window.RefusedNotice->activeSelf(); }, 5.0))
        << app::ScriptDriver::DumpAll(client.runtime());
    // Extra time, so that a count-up starting late would still show in the checks below.
    RunFor(client, 2.5);
    EXPECT_EQ(window.AttributeAnimText[0]->Text->text(), "300") << "no gain is counted up";
    EXPECT_EQ(window.Card->cardLeveltext->text(), "3");
    EXPECT_FALSE(window.countingUp());
    EXPECT_FALSE(window.UpgradeButton->interactable);
    ASSERT_TRUE(Tap(client, "CardUpgradeCloseButton"));

    // Too few coins for card 1's next level: the coins prompt, and nothing is sent.
    const std::size_t sent = server.RequestsTo("card_levelup.php").size();
    // Set only in the client's copy and below the price of 50. Card 1 still has its ten cards, so
    // the coins alone stop the upgrade.
    PlayerManager::Instance()->coins = 10;
    ASSERT_TRUE(Tap(client, "EquippedSlot1"));
    ASSERT_TRUE(Tap(client, "UpgradeCardButton"));
    ASSERT_TRUE(RunUntil(
        client, [] { return app::ScriptDriver::TextShown("You don't have enough coins for this purchase."); }, 3.0));
    EXPECT_EQ(server.RequestsTo("card_levelup.php").size(), sent);
}

// The screen compares the player's level with the one it last knew. Here the level-up reply
// changes no card: it only switches the profile that later downloads return.
TEST_F(LoadoutFlow, AnUpgradeThatRaisesThePlayersLevelOpensTheLevelUpWindow) {
    app::Client client(Options(), trace);
    StartAtLoadouts(client);
    // From the level-up on, the server's profile is at level 4.
    std::string level4 = ProfileWithCoins(200);
    // The replaced text, from the opening quote to the digit 3, is 10 characters long. It must
    // occur in the profile, since std::string::replace throws when find returns npos.
    level4.replace(level4.find(R"("level": 3)"), 10, R"("level": 4)");
    // Both handlers hold the flag by shared_ptr, so it stays valid for as long as the server keeps
    // them, even after the test body has returned.
    auto levelledUp = std::make_shared<std::atomic<bool>>(false);
    server.Route("card_levelup.php", [levelledUp](const FakeServer::Request&) {
        *levelledUp = true;
        return Reply::Ok("");
    });
    server.Route("getPlayerProfile.php", [levelledUp, level4](const FakeServer::Request&) {
        return Reply::Ok(*levelledUp ? level4 : ProfileWithCoins(250));
    });
    EXPECT_FALSE(Screen().LevelUpGO->activeSelf());
    ASSERT_TRUE(Tap(client, "EquippedSlot1"));
    ASSERT_TRUE(Tap(client, "UpgradeCardButton"));
    ASSERT_TRUE(RunUntil(client, [] { return PlayerManager::Instance()->level == 4; })) << trace.str();
    // The new level is stored before the window opens, hence a second wait.
    ASSERT_TRUE(RunUntil(client, [] { return LoadoutManager::instance()->LevelUpGO->activeSelf(); }, 2.0))
        << Screen().CompareLevel << " " << PlayerManager::Instance()->level;
    RunFor(client, 0.5);
    EXPECT_TRUE(Screen().LevelUpScript->Window->isShown);
    EXPECT_EQ(Screen().CompareLevel, 4);
    // Looked up below the level-up window, so a close button of the same name in another window
    // cannot be hit.
    ASSERT_TRUE(engine::HitTest::Click(*Screen().LevelUpScript->gameObject().FindChild("CloseButton")));
    RunFor(client, 1.0);
    EXPECT_FALSE(Screen().LevelUpScript->Window->isShown);
}

TEST_F(LoadoutFlow, TheLevelOpensAndClosesTheExperienceTooltip) {
    app::Client client(Options(), trace);
    StartAtLoadouts(client);
    engine::GameObject* tooltip = engine::GameObject::Find("TopBars")->FindChild("XPTooltip");
    ASSERT_NE(tooltip, nullptr);
    EXPECT_FALSE(tooltip->activeSelf());
    ASSERT_TRUE(Tap(client, "Level")) << app::ScriptDriver::DumpAll(client.runtime());
    RunFor(client, 0.6);
    EXPECT_TRUE(tooltip->activeSelf());
    EXPECT_EQ(Text("NextCapText"), "250") << "the cap at level 4";
    EXPECT_EQ(Text("NextLevelBonusText"), "Level 4 bonus");
    // The same tap target closes the tooltip again. The 0.6 seconds after each tap give the change
    // time to finish before the state is read.
    ASSERT_TRUE(Tap(client, "Level"));
    RunFor(client, 0.6);
    EXPECT_FALSE(tooltip->activeSelf());
}

TEST_F(LoadoutFlow, TheAttributeDetailShowsTheEquippedCardsAsCompactCardsThatSelectAndOpenThem) {
    app::Client client(Options(), trace);
    StartAtLoadouts(client);
    engine::GameObject* toggle = engine::GameObject::Find("Attribute1")->FindChild("Toggle");
    ASSERT_NE(toggle, nullptr);
    ASSERT_TRUE(engine::HitTest::Click(*toggle));
    RunFor(client, 0.3);
    ASSERT_TRUE(Screen().AttributeDetailGO->activeSelf());
    EquipmentSlotSmall* small = nullptr;
    // The slots count from 1 and index 0 is skipped. The first compact card that is visible will
    // do, as the test does not depend on which equipped card it is.
    for (int s = 1; s <= LoadoutManager::kSlots && small == nullptr; ++s) {
        EquipmentSlotSmall* c = Screen().AttributeDetailSmallCard[static_cast<std::size_t>(s)].Get();
        if (c != nullptr && c->gameObject().activeInHierarchy()) small = c;
    }
    ASSERT_NE(small, nullptr) << app::ScriptDriver::DumpAll(client.runtime());
    ASSERT_TRUE(small->equipmentInfo);
    // Copied before the clicks, so the later checks compare with a fixed number even if the tile
    // is redrawn.
    const int id = small->equipmentInfo->ID;
    EXPECT_EQ(small->cardPowerText->text(), std::to_string(small->equipmentInfo->powerLevel));
    ASSERT_TRUE(engine::HitTest::Click(small->gameObject()));
    RunFor(client, 0.3);
    EXPECT_EQ(Screen().selectedCardID, id);
    // The card's own buttons come up only with the selection, so the upgrade button can be clicked
    // only after the click on the card.
    EXPECT_TRUE(small->Buttons->isShown);
    ASSERT_TRUE(engine::HitTest::Click(small->UpgradeButton->gameObject()));
    ASSERT_TRUE(
        RunUntil(client, [] { return CardDetailWindow::instance() && CardDetailWindow::instance()->window->isShown; }));
    EXPECT_EQ(Screen().SelectedCard->ID, id);
}

}  // namespace
}  // namespace home_test
