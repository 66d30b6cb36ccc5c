// The shop end to end: the real client, headless, against the fake game server, driven
// through the shop's tabs and buy buttons as a player would.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/client.h"
#include "app/script_driver.h"
#include "boxes_shop/box_opening_data.h"
#include "boxes_shop/box_opening_manager.h"
#include "boxes_shop/shop_button_script.h"
#include "boxes_shop/shop_manager.h"
#include "engine/game_object.h"
#include "boxes_shop/shop_tables.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/scroll_list.h"
#include "home/home_fixture.h"
#include "presentation/confirmation_dialog.h"
#include "presentation/ui_window.h"
#include "profile/error_message.h"
#include "profile/player_manager.h"
#include "profile/server_date_time.h"
#include "shop/shop_replies.h"

namespace home_test {
namespace {

class ShopFlow : public HomeFlow {
protected:
    // A level-3 player at stage 2 with 250 coins and the diamonds asked.
    void Start(app::Client& client, int diamonds, const std::string& extra = "", const std::string& shop = "") {
        RouteKnownPlayer(server, Profile(diamonds, extra));
        if (!previews.empty()) server.Route("getBoxesPreviews.php", Reply::Ok(previews));
        server.Route("getShopData.php", Reply::Ok(shop.empty() ? Shop() : shop));
        server.Route("buyDailyDeal.php", Reply::Ok(""));
        server.Route("buyBox.php", Reply::Ok(kBoxes));
        server.Route("buyCoins.php", Reply::Ok(""));
        server.Route("buySpecialCombo.php", Reply::Ok(kBoxes));
        server.Route("buyPassUpgrade.php", Reply::Ok(""));
        StartAtHome(client);
        ASSERT_TRUE(Tap(client, "ShopButton"));
        ASSERT_TRUE(RunUntil(client, [&] { return client.ActiveSceneName() == "Shop"; })) << trace.str();
        RunFor(client, 0.2);
    }

    static bool Shown(const std::string& name) { return engine::GameObject::Find(name) != nullptr; }

    std::string previews;  // the box catalogue, when not the empty one

    // The player taps through the box reveal until it has closed.
    bool TapThroughReveal(app::Client& client) {
        for (int taps = 0; taps < 12; ++taps) {
            BoxOpeningManager* reveal = BoxOpeningManager::instance();
            if (!reveal || reveal->stage() == BoxOpeningManager::Stage::Closed)
                return RunUntil(
                    client, [] { return !Shown("BoxOpeningBackground"); }, 3.0);
            if (!Tap(client, "ContinueButton")) return false;
            RunFor(client, 0.8);
        }
        return false;
    }

    // Opens the tab's section and presses a buy button there.
    bool Buy(app::Client& client, int tab, const std::string& button) {
        return Tap(client, "ShopTab" + std::to_string(tab)) && Tap(client, button);
    }
};

TEST_F(ShopFlow, TabsFollowTheScrollAndTheDailyResetCountsDown) {
    app::Client client(Options(), trace, trace);
    Start(client, 7);
    ShopManager* shop = ShopManager::Instance();
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(Shown("TimeRemWindow"));
    // A tab press snaps its section to the view's origin and opens the reset countdown.
    ASSERT_TRUE(Tap(client, "ShopTab3"));
    RunFor(client, 1.5);
    EXPECT_FLOAT_EQ(shop->ContentX(), shop->SectionX(*shop->ShopSectionTransform[2]));
    EXPECT_TRUE(shop->ShopButtons[2]->isON());
    EXPECT_FALSE(shop->ShopButtons[1]->isON());
    EXPECT_TRUE(Shown("TimeRemWindow"));
    EXPECT_TRUE(app::ScriptDriver::TextShown("2h 5m")) << app::ScriptDriver::DumpAll(client.runtime());
    // Scrolling on into section 4 selects its tab and hides the countdown.
    engine::ScrollList& scroll = *shop->ScrollView;
    const float range = scroll.ScrollRange().x;
    scroll.SetNormalizedPosition({-shop->SectionX(*shop->ShopSectionTransform[3]) / range + 0.01f, 0.0f});
    RunFor(client, 0.1);
    EXPECT_TRUE(shop->ShopButtons[3]->isON());
    EXPECT_FALSE(shop->ShopButtons[2]->isON());
    EXPECT_FALSE(Shown("TimeRemWindow"));
    // The last tab at the end of the scroll.
    scroll.SetNormalizedPosition({1.0f, 0.0f});
    RunFor(client, 0.1);
    EXPECT_TRUE(shop->ShopButtons[6]->isON());
    EXPECT_FALSE(shop->ShopButtons[5]->isON());
    // The views: the per-level deal, the sold-out deal, the late-stage price.
    EXPECT_TRUE(app::ScriptDriver::TextShown("300"));  // 100 coins x level 3
    EXPECT_TRUE(app::ScriptDriver::TextShown("3/3"));
    EXPECT_TRUE(app::ScriptDriver::TextShown("SOLD OUT"));
    EXPECT_TRUE(app::ScriptDriver::TextShown("2 000"));
    ASSERT_TRUE(Tap(client, "HomeButton"));
    ASSERT_TRUE(RunUntil(client, [&] { return client.ActiveSceneName() == "Homescreen"; }));
}

// On a window smaller than the reference (the canvas drawn at two thirds), each tab still
// names its section, and a tab pressed brings its own section into the view and is the one
// selected.
TEST_F(ShopFlow, EveryTabIsNamedAndShowsItsOwnSectionOnAScaledWindow) {
    struct Restore {
        ~Restore() { engine::Screen::SetSize(1920, 1080); }
    } restore;
    engine::Screen::SetSize(1280, 720);
    app::Client client(Options(), trace, trace);
    Start(client, 7);
    ShopManager* shop = ShopManager::Instance();
    ASSERT_NE(shop, nullptr);
    auto inside = [](engine::GameObject& o, const engine::ScreenRect& view) {
        const engine::ScreenRect r = engine::RectTransform::Of(o).GetScreenRect();
        return r.x >= view.x - 1.0f && r.x + r.width <= view.x + view.width + 1.0f;
    };
    const engine::ScreenRect view = engine::RectTransform::Of(shop->ScrollView->gameObject()).GetScreenRect();
    for (int tab = 1; tab <= ShopTables::kSections; ++tab) {
        SCOPED_TRACE("tab " + std::to_string(tab));
        engine::GameObject* tabObject = shop->ShopButtonsGO[static_cast<size_t>(tab - 1)].Get();
        if (!tabObject || !tabObject->activeInHierarchy()) continue;
        ASSERT_TRUE(Tap(client, "ShopTab" + std::to_string(tab)));
        RunFor(client, 1.0);
        for (int other = 1; other <= static_cast<int>(shop->ShopButtons.size()); ++other) {
            ShopButtonScript& button = *shop->ShopButtons[static_cast<size_t>(other - 1)];
            if (!button.gameObject().activeInHierarchy()) continue;
            EXPECT_EQ(button.isON(), other == tab) << "tab " << other;
            // Every tab's label is there to read, selected or not.
            const engine::Label& label = *button.label;
            EXPECT_FALSE(label.text().empty());
            EXPECT_GE(engine::RectTransform::Of(label.gameObject()).size().x, 150.0f) << "tab " << other;
        }
        engine::GameObject& section = shop->ShopSectionTransform[static_cast<size_t>(tab - 1)]->gameObject();
        engine::GameObject* title = section.FindChild("SectionTitle");
        ASSERT_NE(title, nullptr);
        EXPECT_TRUE(inside(*title, view)) << "the section's title is out of the view";
        if (tab > 1) {
            engine::GameObject& before = shop->ShopSectionTransform[static_cast<size_t>(tab - 2)]->gameObject();
            EXPECT_FALSE(inside(*before.FindChild("SectionTitle"), view)) << "the section before shows instead";
        }
    }
}

TEST_F(ShopFlow, EveryPurchaseWithEnoughCurrencyPostsOnceAndActsOnItsReply) {
    app::Client client(Options(), trace, trace);
    Start(client, 9000, R"(, "SeasonPassOwner": true)");
    struct Case {
        int tab;
        std::string button, yes, script;
        std::vector<std::string> fields;
    };
    const std::vector<std::string> login = {"deviceID", "gloabalFirebaseID"};
    auto with = [&](std::vector<std::string> f) {
        f.insert(f.end(), login.begin(), login.end());
        return f;
    };
    const std::vector<Case> cases = {
        {3, "BuyDailyDeal0", "YesButton", "buyDailyDeal.php", with({"userID", "index", "level"})},
        {4, "BuyBox1", "BoxYesButton", "buyBox.php", with({"userID", "index", "max_stage"})},
        {6, "BuyCoins1", "YesButton", "buyCoins.php", with({"userID", "index"})},
        {1, "BuyCombo", "BoxYesButton", "buySpecialCombo.php", with({"userID", "index", "max_stage"})},
        {7, "BuyPassUpgrade", "YesButton", "buyPassUpgrade.php", with({"userID"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Icons of an earlier fly-in (the box reveal's coins) have landed before the next purchase.
        ASSERT_TRUE(RunUntil(
            client,
            [] {
                engine::GameObject* origin = engine::GameObject::Find("CoinOrigin");
                return !origin || origin->children().empty();
            },
            5.0));
        const size_t profiles = server.RequestsTo("getPlayerProfile.php").size();
        ASSERT_TRUE(Buy(client, c.tab, c.button)) << app::ScriptDriver::DumpAll(client.runtime());
        ASSERT_TRUE(Tap(client, c.yes)) << app::ScriptDriver::DumpAll(client.runtime());
        ASSERT_TRUE(RunUntil(client, [&] { return server.RequestsTo(c.script).size() == 1; }));
        size_t flownCoins = 0;
        const double until = client.runtime().unscaledTime() + 1.5;
        RunUntil(client, [&] {
            if (engine::GameObject* origin = engine::GameObject::Find("CoinOrigin"))
                flownCoins = std::max(flownCoins, origin->children().size());
            return client.runtime().unscaledTime() >= until;
        });
        EXPECT_EQ(FieldNames(c.script), c.fields);
        EXPECT_EQ(server.RequestsTo(c.script).front().Field("userID"), "42");
        if (c.script == "buyBox.php" || c.script == "buySpecialCombo.php") {
            // The reply's boxes go to the reveal.
            ASSERT_TRUE(BoxOpeningData::instance);
            EXPECT_EQ(BoxOpeningData::instance->Boxes.at(0).box_size, 12);
            EXPECT_TRUE(Shown("BoxOpeningGO"));
            EXPECT_EQ(server.RequestsTo(c.script).front().Field("max_stage"), "2");
            EXPECT_FALSE(Shown("ProcessingGO"));
            ASSERT_TRUE(TapThroughReveal(client)) << app::ScriptDriver::DumpAll(client.runtime());
        } else {
            EXPECT_GT(server.RequestsTo("getPlayerProfile.php").size(), profiles);
        }
        if (c.script == "buyCoins.php") {
            // The second pack flies 8 coin icons in.
            ASSERT_NE(engine::GameObject::Find("CoinOrigin"), nullptr);
            EXPECT_EQ(flownCoins, 8u);
        }
    }
    EXPECT_EQ(server.RequestsTo("buyCoins.php").front().Field("index"), "1");
    EXPECT_EQ(server.RequestsTo("buyDailyDeal.php").front().Field("level"), "3");
    // The deal and the pass upgrade bring the shop data again.
    EXPECT_GE(server.RequestsTo("getShopData.php").size(), 3u);
}

TEST_F(ShopFlow, ACardDealCountsItsCardsUpInTheDialogThenBuysAndRefreshesWithoutAReveal) {
    app::Client client(Options(), trace, trace);
    // Two of card 3 for 200 of the player's 250 coins.
    const std::string shop = R"({"DailyDeals": [{"ID": 4, "OfferName": "Skis", "reward_type": "e3",
        "reward_amount": 2, "price": 200, "currency": "coins", "times_purchased": 0, "max_purchases": 1}],
        "RotationPosition": 1, "ResetTime": ")" +
                             Date(ServerDateTime::NowUnix() + 3600) + R"("})";
    Start(client, 7, "", shop);
    server.Route("buyDailyDeal.php", Reply::Ok("Card;3;2;0;0"));
    ASSERT_TRUE(Buy(client, 3, "BuyDailyDeal0")) << app::ScriptDriver::DumpAll(client.runtime());
    ASSERT_TRUE(RunUntil(
        client, [] { return Shown("EquipCard"); }, 2.0))
        << app::ScriptDriver::DumpAll(client.runtime());
    EXPECT_FALSE(Shown("BoxPanel")) << app::ScriptDriver::DumpAll(client.runtime());
    const size_t profiles = server.RequestsTo("getPlayerProfile.php").size();
    const size_t cards = server.RequestsTo("getEquipment.php").size();
    const size_t shops = server.RequestsTo("getShopData.php").size();
    const auto revealed = BoxOpeningData::instance;

    ASSERT_TRUE(Tap(client, "YesButton"));
    ASSERT_TRUE(RunUntil(client, [&] { return server.RequestsTo("buyDailyDeal.php").size() == 1; }));
    EXPECT_EQ(server.RequestsTo("buyDailyDeal.php").front().Field("index"), "0");
    // The dialog stays while the count-up runs, then closes by itself.
    RunFor(client, 0.2);
    ConfirmationDialog* dialog = ConfirmationDialog::instance.Get();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsOpen());
    ASSERT_TRUE(RunUntil(
        client, [&] { return !dialog->IsOpen(); }, 6.0))
        << app::ScriptDriver::DumpAll(client.runtime());
    // The card reply refreshes the profile, the cards and the shop, and reveals nothing.
    EXPECT_GT(server.RequestsTo("getPlayerProfile.php").size(), profiles);
    EXPECT_GT(server.RequestsTo("getEquipment.php").size(), cards);
    EXPECT_GT(server.RequestsTo("getShopData.php").size(), shops);
    EXPECT_FALSE(Shown("BoxOpeningGO"));
    EXPECT_EQ(BoxOpeningData::instance, revealed) << "no boxes to reveal";
    EXPECT_EQ(server.RequestsTo("buyDailyDeal.php").size(), 1u);
}

TEST_F(ShopFlow, TooLittleCurrencyShowsThePromptAndSendsNothing) {
    app::Client client(Options(), trace, trace);
    // 99 diamonds: below every price in diamonds; 250 coins, below the coin deal's 400.
    Start(client, 99, R"(, "SeasonPassOwner": true)");
    struct Case {
        int tab;
        std::string button, text;
        int section;
    };
    const std::vector<Case> cases = {
        {3, "BuyDailyDeal1", "You don't have enough coins for this purchase.", 6},
        {3, "BuyDailyDeal0", "You don't have enough diamonds for this purchase.", 5},
        {4, "BuyBox0", "You don't have enough diamonds for this purchase.", 5},
        {6, "BuyCoins1", "You don't have enough diamonds for this purchase.", 5},
        {1, "BuyCombo", "You don't have enough diamonds for this purchase.", 5},
        {7, "BuyPassUpgrade", "You don't have enough diamonds for this purchase.", 5},
    };
    ShopManager* shop = ShopManager::Instance();
    ASSERT_NE(shop, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(Buy(client, c.tab, c.button)) << app::ScriptDriver::DumpAll(client.runtime());
        ASSERT_TRUE(RunUntil(
            client, [&] { return app::ScriptDriver::TextShown(c.text); }, 5.0))
            << app::ScriptDriver::DumpAll(client.runtime());
        // The prompt's shop button scrolls the open shop to the missing currency's section.
        ASSERT_TRUE(Tap(client, "NotEnoughShopButton"));
        RunFor(client, 1.0);
        EXPECT_EQ(client.ActiveSceneName(), "Shop");
        EXPECT_FLOAT_EQ(shop->ContentX(),
                        shop->SectionX(*shop->ShopSectionTransform[static_cast<size_t>(c.section - 1)]));
    }
    for (const char* script :
         {"buyDailyDeal.php", "buyBox.php", "buyCoins.php", "buySpecialCombo.php", "buyPassUpgrade.php"})
        EXPECT_TRUE(server.RequestsTo(script).empty()) << script;
}

TEST_F(ShopFlow, AFailedPurchaseShowsTheErrorAndRevealsNothing) {
    app::Client client(Options(), trace, trace);
    Start(client, 9000);
    server.Route("buyBox.php", Reply::Status(500, "broken"));
    ASSERT_TRUE(Buy(client, 4, "BuyBox2"));
    ASSERT_TRUE(Tap(client, "BoxYesButton"));
    ASSERT_TRUE(RunUntil(client, [&] { return server.RequestsTo("buyBox.php").size() == 1; }));
    RunFor(client, 1.0);
    EXPECT_TRUE(Shown("ErrorPanel"));
    EXPECT_FALSE(Shown("BoxOpeningGO"));
    EXPECT_EQ(server.RequestsTo("buyBox.php").front().Field("index"), "2");
}

TEST_F(ShopFlow, ASecondPressWhileTheItemsRequestRunsSendsNothingMore) {
    app::Client client(Options(), trace, trace);
    Start(client, 9000);
    server.Route("buyBox.php", Reply::Ok(kBoxes).Delayed(1.0));
    ASSERT_TRUE(Buy(client, 4, "BuyBox0"));
    ASSERT_TRUE(Tap(client, "BoxYesButton"));
    ASSERT_TRUE(RunUntil(
        client, [&] { return ShopManager::Instance()->PurchaseInFlight("box0"); }, 2.0));
    // The same item waits for its reply; another item can still be bought.
    ASSERT_TRUE(Tap(client, "BuyBox0"));
    RunFor(client, 0.1);
    EXPECT_FALSE(Shown("BoxYesButton"));
    ASSERT_TRUE(Tap(client, "BuyBox1"));
    EXPECT_TRUE(Tap(client, "BoxYesButton"));
    RunFor(client, 2.0);
    ASSERT_EQ(server.RequestsTo("buyBox.php").size(), 2u);
    EXPECT_EQ(server.RequestsTo("buyBox.php")[0].Field("index"), "0");
    EXPECT_EQ(server.RequestsTo("buyBox.php")[1].Field("index"), "1");
}

// Every purchase whose reply is not an accepted sale: the error panel, no reveal, no fly-in,
// no balance changed here, the refreshes a sale makes (which read back what the server may have
// done), and the shop's own controls still answer.
TEST_F(ShopFlow, APurchaseThatFailedWasRefusedOrCannotBeReadShowsThePanelAndPlaysNoReward) {
    app::Client client(Options(), trace, trace);
    Start(client, 9000);
    struct Purchase {
        int tab;
        std::string button, yes, script;
    };
    const std::vector<Purchase> purchases = {
        {6, "BuyCoins1", "YesButton", "buyCoins.php"},
        {3, "BuyDailyDeal0", "YesButton", "buyDailyDeal.php"},  // a diamond deal: 3 diamonds would fly
        {4, "BuyBox1", "BoxYesButton", "buyBox.php"},
        {1, "BuyCombo", "BoxYesButton", "buySpecialCombo.php"},
    };
    struct Damage {
        std::string name;
        Reply reply;
        bool readBy;  // the script's reply is read: text that is no reward is damage too
    };
    const std::vector<Damage> damages = {
        {"status 500 with a good body", Reply::Status(500, kBoxes), false},
        {"connection reset", Reply::Dropped(), false},
        {"refused", Reply::Ok("Error: not enough diamonds"), false},
        {"an HTML page", Reply::Ok("<html><body>Service unavailable</body></html>"), false},
        {"truncated", Reply::Ok(R"({"Boxes": [{"box_size": 12, "coi)"), true},
        {"nested 100000 deep", Reply::Ok(std::string(100000, '[')), true},
        {"wrong types", Reply::Ok(R"({"Boxes": [{"box_size": "big", "coins": [1], "cards": {}}]})"), true},
    };
    PlayerManager* player = PlayerManager::Instance();
    for (const Purchase& p : purchases) {
        for (const Damage& d : damages) {
            if (d.readBy && p.script == "buyCoins.php") continue;  // its reply is not read
            SCOPED_TRACE(p.script + ": " + d.name);
            server.Route(p.script, d.reply);
            const int diamonds = player->diamonds, coins = player->coins;
            const size_t sent = server.RequestsTo(p.script).size();
            const size_t profiles = server.RequestsTo("getPlayerProfile.php").size();
            const auto revealed = BoxOpeningData::instance;
            ASSERT_TRUE(Buy(client, p.tab, p.button)) << app::ScriptDriver::DumpAll(client.runtime());
            ASSERT_TRUE(Tap(client, p.yes)) << app::ScriptDriver::DumpAll(client.runtime());
            ASSERT_TRUE(RunUntil(client, [&] { return server.RequestsTo(p.script).size() > sent; }));
            size_t flown = 0;
            const double until = client.runtime().unscaledTime() + 1.5;
            RunUntil(client, [&] {
                for (const char* origin : {"CoinOrigin", "DiamondOrigin"})
                    if (engine::GameObject* o = engine::GameObject::Find(origin)) flown += o->children().size();
                return client.runtime().unscaledTime() >= until;
            });
            EXPECT_TRUE(Shown("ErrorPanel")) << app::ScriptDriver::DumpAll(client.runtime());
            EXPECT_EQ(flown, 0u) << "nothing flies in for a sale not made";
            EXPECT_FALSE(Shown("BoxOpeningGO"));
            EXPECT_EQ(BoxOpeningData::instance, revealed);
            EXPECT_FALSE(Shown("ProcessingGO"));
            EXPECT_GT(server.RequestsTo("getPlayerProfile.php").size(), profiles) << "the profile is read back";
            EXPECT_EQ(player->diamonds, diamonds);
            EXPECT_EQ(player->coins, coins);
            EXPECT_EQ(server.RequestsTo(p.script).size(), sent + 1) << "a purchase is sent once";
            // The player closes the panel (its screen, with the backdrop over the shop).
            if (ErrorMessage* panel = ErrorMessage::instance.Get())
                if (engine::GameObject* go = panel->GO.Get()) go->SetActive(false);
        }
    }
    // The shop still answers its controls.
    ASSERT_TRUE(Tap(client, "HomeButton"));
    ASSERT_TRUE(RunUntil(client, [&] { return client.ActiveSceneName() == "Homescreen"; }));
}

// A championship's big chest and the shop's offers are boxes of sizes 11 to 13: the catalogue
// keeps them as sent, so each offer finds its name and picture and the dialog its coins.
TEST_F(ShopFlow, TheBoxOffersFindTheirLargeBoxesInTheCatalogue) {
    for (int size = 10; size <= 13; ++size) {
        previews += std::string(previews.empty() ? "" : ", ") + R"({"ID": )" + std::to_string(100 + size) +
                    R"(, "Name": "Size )" + std::to_string(size) + R"( box", "Stage": 2, "Size": )" +
                    std::to_string(size) + R"(, "Coins": )" + std::to_string(100 * size) +
                    R"(, "TimeToOpenSec": 3600, "TimeToOpen": "1h"})";
    }
    previews = R"({"BoxPreviews": [)" + previews + "]}";
    app::Client client(Options(), trace, trace);
    Start(client, 9000);
    ASSERT_TRUE(Tap(client, "ShopTab4"));
    RunFor(client, 1.0);
    for (const char* name : {"Size 11 box", "Size 12 box", "Size 13 box"})
        EXPECT_TRUE(app::ScriptDriver::TextShown(name)) << name << app::ScriptDriver::DumpAll(client.runtime());
    ASSERT_TRUE(Tap(client, "BuyBox2"));
    RunFor(client, 0.5);
    const std::string dump = app::ScriptDriver::DumpAll(client.runtime());
    EXPECT_NE(dump.find("1 300"), std::string::npos) << "the dialog's coins of the size-13 box\n" << dump;
    EXPECT_NE(dump.find("BoxClosed13"), std::string::npos) << dump;
}

// The first dialog the shop opens shows its Yes button with the price beside the currency.
TEST_F(ShopFlow, TheFirstConfirmationShowsItsPriceOnTheYesButton) {
    app::Client client(Options(), trace, trace);
    Start(client, 9000);
    ASSERT_TRUE(Buy(client, 6, "BuyCoins1"));
    RunFor(client, 0.5);
    ConfirmationDialog* dialog = ConfirmationDialog::instance.Get();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->WithIcon);
    EXPECT_TRUE(dialog->WithIcon->isShown);
    EXPECT_FLOAT_EQ(dialog->WithIcon->canvasGroup()->alpha, 1.0f);
    ASSERT_TRUE(dialog->PriceText);
    EXPECT_FALSE(dialog->PriceText->text().empty());
}

// The stage offer lies behind a stage lock until the player has reached stage 2.
TEST_F(ShopFlow, TheStageOfferIsLockedBelowStageTwo) {
    for (const auto& [maxStage, locked] : std::vector<std::pair<int, bool>>{{1, true}, {2, false}}) {
        SCOPED_TRACE(maxStage);
        app::Client client(Options(), trace, trace);
        Start(client, 7, R"(, "max_stage": )" + std::to_string(maxStage));
        ASSERT_TRUE(Tap(client, "ShopTab2"));
        RunFor(client, 1.0);
        EXPECT_EQ(Shown("StageLockWindow"), locked) << app::ScriptDriver::DumpAll(client.runtime());
        if (locked) {
            EXPECT_TRUE(app::ScriptDriver::TextShown("Unlocks at stage 2"));
        }
        ASSERT_TRUE(Tap(client, "HomeButton"));
        ASSERT_TRUE(RunUntil(client, [&] { return client.ActiveSceneName() == "Homescreen"; }));
    }
}

}  // namespace
}  // namespace home_test
