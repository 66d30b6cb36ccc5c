/*
 * Tests what the server allows a player to buy, collect, clear and set, by sending script requests
 * and reading the profile back. SetUp registers one player, whose id Post sends by default, and
 * Set writes that player's columns directly so that a case starts from known values. The
 * table-driven tests run their cases on this one player in order. A column that a case's setup
 * does not name therefore keeps what earlier cases left in it, and some cases rely on that.
 */
#include <gtest/gtest.h>

#include "server_fixture.h"

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

class ShopAndProgressRules : public ServerFixture {
protected:
    void SetUp() override {
        // The base goes first, because Register sends its requests through game_, which the base
        // creates.
        ServerFixture::SetUp();
        id_ = Register("dev-a", "Ann");
    }
    server::ScriptReply Post(const std::string& script, Fields f = {}, const std::string& device = "dev-a",
                             int id = 0) {
        // The script's own fields end up between the userID in front and the two device fields
        // behind. An id of 0 stands for the registered player; another player's id together with
        // the default device makes a forged request.
        f.insert(f.begin(), {"userID", std::to_string(id ? id : id_)});
        f.push_back({"deviceID", device});
        f.push_back({"gloabalFirebaseID", "0"});
        return game_->Handle({script, "POST", f});
    }
    // Sets columns of the player straight in the database, as a test's starting point.
    void Set(const std::string& assignments, int id = 0) {
        auto tx = game_->store().Begin();
        // The assignments are pasted in as SQL, so one string can set several columns, such as
        // "coins = 0, diamonds = 300". Only the id is bound as a value.
        tx->Exec("UPDATE players SET " + assignments + " WHERE id = ?", {std::int64_t{id ? id : id_}});
        tx->Commit();
    }
    // Whole days since the Unix epoch, so the number changes at midnight UTC. A clock of
    // 1800000000 gives day 20833, with 28800 seconds of that day gone.
    std::int64_t Day() const { return game_->Now() / 86400; }
    // Moves the clock on to the first day whose deals hold one of `kind` (its index there).
    int DayWithDeal(char letter) {
        // The current day is looked at before the clock moves, so a fitting deal today leaves the
        // clock alone. The clock is not set back afterwards: a later call searches on from the day
        // this one stopped at.
        for (int days = 0; days < 20; ++days) {
            const auto deals = content_.DealsOfDay(Day());
            for (std::size_t i = 0; i < deals.size(); ++i)
                if (deals[i].reward_type[0] == letter) return static_cast<int>(i);
            game_->AdvanceClock(86400);
        }
        // This marks the test as failed but does not stop it, so the caller goes on with index 0.
        ADD_FAILURE() << "no deal of kind " << letter;
        return 0;
    }
    int id_ = 0;
};

// Each purchase from given balances: the reply, and the balances after it.
TEST_F(ShopAndProgressRules, PurchasesArePricedByTheServerAndPaidFromTheOwnBalance) {
    const int pack = 1;
    struct Case {
        const char* what;
        const char* setup;  // columns set before the request
        const char* script;
        Fields fields;
        int status;
        const char* body;  // the reply's start; "{" for a box record
        int coins, diamonds;
        // A boxSize of 0 means that no box is expected and coins is the exact balance afterwards.
        // With a box, coins is the balance before the box's own coins are added.
        int boxSize = 0, boxStage = 0;
    };
    // The second pack as the shop shows it: 10 000 coins for 500 diamonds.
    const int packCoins = 10000, packPrice = 500;
    // The balances pin the prices down. Box 0 costs 250, since 300 leaves 50. Box 2 costs 2000 at
    // stage 1 but 2500 at stage 5, where 2400 is refused. The combo costs 4500, and the pass
    // upgrade 1200, since 1300 leaves 100 and 1199 is refused. Where max_stage in the request
    // differs from the column, price and box stage must follow the column.
    const std::vector<Case> cases = {
        {"smallest box", "coins = 0, diamonds = 300", "buyBox.php", {{"index", "0"}, {"max_stage", "1"}}, 200, "{", 0,
         50, 11, 1},
        {"largest box past stage 4 costs the server's price, whatever max_stage says",
         "coins = 0, diamonds = 2400, max_stage = 5", "buyBox.php", {{"index", "2"}, {"max_stage", "1"}}, 200,
         "Error: not enough diamonds", 0, 2400},
        {"largest box at the server's stage, not the claimed one", "coins = 0, diamonds = 2000, max_stage = 1",
         "buyBox.php", {{"index", "2"}, {"max_stage", "9"}}, 200, "{", 0, 0, 13, 1},
        {"box stage from the server's copy", "coins = 0, diamonds = 2500, max_stage = 5", "buyBox.php",
         {{"index", "2"}, {"max_stage", "1"}}, 200, "{", 0, 0, 13, 5},
        {"box index outside the offers", "coins = 0, diamonds = 5000", "buyBox.php", {{"index", "3"}, {"max_stage", "1"}},
         400, "Error:", 0, 5000},
        {"combo short of its price", "coins = 0, diamonds = 4499", "buySpecialCombo.php",
         {{"index", "0"}, {"max_stage", "13"}}, 200, "Error: not enough diamonds", 0, 4499},
        {"combo", "coins = 0, diamonds = 4500, max_stage = 3", "buySpecialCombo.php", {{"index", "0"}, {"max_stage", "13"}},
         200, "{", 0, 0, 13, 3},
        {"combo index outside the offers", "coins = 0, diamonds = 9000", "buySpecialCombo.php",
         {{"index", "1"}, {"max_stage", "1"}}, 400, "Error:", 0, 9000},
        {"coin pack", "coins = 7, diamonds = 1000", "buyCoins.php", {{"index", std::to_string(pack)}}, 200, "",
         7 + packCoins, 1000 - packPrice},
        {"coin pack short of its price", "coins = 7, diamonds = 0", "buyCoins.php", {{"index", std::to_string(pack)}},
         200, "Error: not enough diamonds", 7, 0},
        {"unknown coin pack", "coins = 7, diamonds = 9000", "buyCoins.php", {{"index", "3"}}, 400, "Error:", 7, 9000},
        {"pass upgrade without the Season Pass", "coins = 0, diamonds = 5000, season_pass = 0, premium_pass = 0",
         "buyPassUpgrade.php", {}, 200, "Error: the upgrade needs the Season Pass", 0, 5000},
        {"pass upgrade short of its price", "coins = 0, diamonds = 1199, season_pass = 1, premium_pass = 0",
         "buyPassUpgrade.php", {}, 200, "Error: not enough diamonds", 0, 1199},
        {"pass upgrade", "coins = 0, diamonds = 1300, season_pass = 1, premium_pass = 0", "buyPassUpgrade.php", {}, 200,
         "", 0, 100},
        {"pass upgrade bought twice", "coins = 0, diamonds = 5000, season_pass = 1, premium_pass = 1",
         "buyPassUpgrade.php", {}, 200, "Error: the Premium Pass is already owned", 0, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Set(c.setup);
        const auto reply = Post(c.script, c.fields);
        EXPECT_EQ(reply.status, c.status);
        // Searching backwards from position 0 can only match at the start, so this is a "begins
        // with" test.
        EXPECT_EQ(reply.body.rfind(c.body, 0), 0u) << reply.body;
        // Every reply begins with the empty string, so an expected empty reply needs this exact
        // comparison as well.
        if (std::string(c.body).empty()) {
            EXPECT_EQ(reply.body, "");
        }
        const auto profile = Profile("dev-a");
        if (c.boxSize) {
            const auto box = nlohmann::json::parse(reply.body)["Boxes"].at(0);
            EXPECT_EQ(box["box_size"], c.boxSize);
            EXPECT_EQ(box["box_stage"], c.boxStage);
            // The coins in a box are not fixed by the table. They are read from the reply and must
            // have reached the balance.
            EXPECT_EQ(profile["coins"].get<int>(), c.coins + box["coins"].get<int>());
        } else {
            EXPECT_EQ(profile["coins"].get<int>(), c.coins);
        }
        EXPECT_EQ(profile["diamonds"].get<int>(), c.diamonds);
    }
    // The last case set premium_pass to 1 and was then refused, and the refusal must leave the
    // pass in place.
    EXPECT_TRUE(Profile("dev-a")["PremiumPassOwner"].get<bool>());
}

TEST_F(ShopAndProgressRules, TheDailyDealsTurnAtMidnightAndCountTheirPurchases) {
    auto shop = nlohmann::json::parse(Post("getShopData.php").body);
    // Content and server must agree on the day's deals, in the same order, because buyDailyDeal
    // names a deal by its index in this list.
    const auto today = content_.DealsOfDay(Day());
    ASSERT_EQ(shop["DailyDeals"].size(), today.size());
    for (std::size_t i = 0; i < today.size(); ++i) EXPECT_EQ(shop["DailyDeals"][i]["OfferName"], today[i].OfferName);
    // The position runs from 1 to 100 and then starts over: day 20833 gives 33 + 1 = 34.
    EXPECT_EQ(shop["RotationPosition"], Day() % 100 + 1);
    EXPECT_EQ(shop["ResetTime"], "2027-01-16 00:00:00");  // the midnight after the fixture's clock

    // Exactly one day, so one midnight is crossed whatever the time of day.
    game_->AdvanceClock(86400);
    const auto tomorrow = nlohmann::json::parse(Post("getShopData.php").body);
    EXPECT_NE(tomorrow["DailyDeals"], shop["DailyDeals"]);
    // The same wrap, taken from yesterday's position: 34 becomes 35, and 100 becomes 1.
    EXPECT_EQ(tomorrow["RotationPosition"], shop["RotationPosition"].get<int>() % 100 + 1);

    // A deal sells up to its limit of the day, then again the next time it is on sale.
    const int index = DayWithDeal('e');
    // Held by value, so the deal stays valid after the list it was picked from is gone.
    const OfferItemInfo deal = content_.DealsOfDay(Day())[static_cast<std::size_t>(index)];
    // Plenty of both currencies, so that only the purchase limit can refuse the deal.
    Set("coins = 100000, diamonds = 100000");
    // With a limit of 2, two purchases give a card and the third is the one refused below.
    for (int bought = 0; bought < deal.max_purchases; ++bought)
        ASSERT_EQ(Post("buyDailyDeal.php", {{"index", std::to_string(index)}, {"level", "1"}}).body.rfind("Card;", 0), 0u);
    EXPECT_EQ(Post("buyDailyDeal.php", {{"index", std::to_string(index)}, {"level", "1"}}).body,
              "Error: the deal is sold out");
    // The shop is fetched again on the same day, since the count belongs to that day's sale.
    shop = nlohmann::json::parse(Post("getShopData.php").body);
    EXPECT_EQ(shop["DailyDeals"][static_cast<std::size_t>(index)]["times_purchased"], deal.max_purchases);
    // Indexes count from 0, so the number of daily deals is the first one out of range. Such a
    // request gets status 400, while the rule refusals in the purchase table come with status 200
    // and an error text.
    EXPECT_EQ(Post("buyDailyDeal.php", {{"index", std::to_string(content_.rules.dailyDeals)}, {"level", "1"}}).status,
              400);
}

TEST_F(ShopAndProgressRules, ADealGrantsItsOwnRewardAtItsOwnPriceAndTheServersLevel) {
    struct Case {
        char letter;
        const char* reply;  // the reply's start
    };
    // The letter is the first character of reward_type. The empty prefix of C and D matches
    // whatever the reply holds, so for these two the balances below do the checking.
    for (const Case c : {Case{'e', "Card;"}, Case{'b', "{\"Boxes\""}, Case{'C', ""}, Case{'D', ""}}) {
        SCOPED_TRACE(std::string(1, c.letter));
        const int index = DayWithDeal(c.letter);
        const OfferItemInfo deal = content_.DealsOfDay(Day())[static_cast<std::size_t>(index)];
        const bool coinsPrice = deal.currency == "coins";
        const int price = static_cast<int>(deal.price);
        // Short of the price by one: refused, nothing spent. A free deal cannot be short.
        if (price > 0) {
            // The other currency is set to 0, so the deal cannot be paid from the wrong balance
            // either.
            Set(coinsPrice ? "coins = " + std::to_string(price - 1) + ", diamonds = 0"
                           : "coins = 0, diamonds = " + std::to_string(price - 1));
            EXPECT_EQ(Post("buyDailyDeal.php", {{"index", std::to_string(index)}, {"level", "1"}}).body.rfind("Error: not enough", 0),
                      0u);
        }
        // The stored level is 7 while the request claims 99, so a reward that depends on the level
        // shows which of them was used.
        Set("level = 7, coins = 1000, diamonds = 1000");
        const auto reply = Post("buyDailyDeal.php", {{"index", std::to_string(index)}, {"level", "99"}});
        ASSERT_EQ(reply.body.rfind(c.reply, 0), 0u) << reply.body;
        const auto profile = Profile("dev-a");
        // The price comes off one balance only, the one in the deal's currency.
        int coins = 1000 - (coinsPrice ? price : 0), diamonds = 1000 - (coinsPrice ? 0 : price);
        // The deal with ID 2 pays its amount once for each level, so 100 coins would become 700 at
        // level 7. Other coin deals pay the plain amount.
        if (c.letter == 'C') coins += deal.reward_amount * (deal.ID == 2 ? 7 : 1);
        if (c.letter == 'D') diamonds += deal.reward_amount;
        if (c.letter == 'b') coins += nlohmann::json::parse(reply.body)["Boxes"][0]["coins"].get<int>();
        if (c.letter == 'e') {
            // Dropping the leading letter leaves the card's id: "e12" with an amount of 5 gives
            // "Card;12;5;0;".
            const std::string expected = "Card;" + deal.reward_type.substr(1) + ";" + std::to_string(deal.reward_amount) + ";0;";
            EXPECT_EQ(reply.body.substr(0, expected.size()), expected);
        }
        EXPECT_EQ(profile["coins"].get<int>(), coins);
        EXPECT_EQ(profile["diamonds"].get<int>(), diamonds);
    }
}

TEST_F(ShopAndProgressRules, AStageRewardIsGrantedOnceWhenTheSeasonBestReachedItsMilestone) {
    // Milestones 0 (where the stage begins), then 60, 120, 180, 240: coins, diamonds, a box, coins.
    const StageInfo& stage = content_.stages[1].info;
    // The cases below name rewards by index. If the content changes, the test stops here and does
    // not go on with indexes that mean something else.
    ASSERT_EQ(stage.RewardMilestones, (std::vector<int>{0, 60, 120, 180, 240}));
    ASSERT_EQ(stage.RewardTypes, (std::vector<std::string>{"0", "c", "d", "br3", "c"}));
    struct Case {
        const char* what;
        const char* setup;
        std::string stage, index;
        int status;
        const char* body;  // the reply's start
        // Coins of -1 stand for a box, whose coins only have to be more than 0.
        int coins, diamonds;
    };
    // The order matters. The second case raises max_trophies to 120 and collects index 2, so the
    // third can find it already collected, and the coins at milestone 60 need no trophies of their
    // own. The box case raises the best to 180, which still does not reach the first milestone of
    // stage 2.
    const std::vector<Case> cases = {
        {"short of the milestone", "trophies = 119, max_trophies = 119, coins = 0, diamonds = 0", "1", "2", 200,
         "Error: the milestone has not been reached", 0, 0},
        {"the season best counts, not the trophies now", "trophies = 10, max_trophies = 120, coins = 0, diamonds = 0",
         "1", "2", 200, "", 0, stage.RewardAmounts[2]},
        {"the same reward again", "coins = 0, diamonds = 0", "1", "2", 200, "Error: the reward was already collected", 0,
         0},
        {"coins", "coins = 0, diamonds = 0", "1", "1", 200, "", stage.RewardAmounts[1], 0},
        {"a box at the player's stage", "coins = 0, diamonds = 0, max_trophies = 180", "1", "3", 200, "{\"Boxes\"", -1,
         0},
        {"a milestone of a stage not reached", "coins = 0, diamonds = 0", "2", "1", 200,
         "Error: the milestone has not been reached", 0, 0},
        {"the stage's entry count is no reward", "coins = 0, diamonds = 0", "1", "0", 400, "Error:", 0, 0},
        {"an index past the milestones", "coins = 0, diamonds = 0", "1", "5", 400, "Error:", 0, 0},
        {"the tutorial stage", "coins = 0, diamonds = 0", "0", "0", 400, "Error:", 0, 0},
        {"an unknown stage", "coins = 0, diamonds = 0", "99", "0", 400, "Error:", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Set(c.setup);
        const auto reply = Post("collectStageReward.php", {{"reward_index", c.index}, {"stage", c.stage}});
        EXPECT_EQ(reply.status, c.status);
        EXPECT_EQ(reply.body.rfind(c.body, 0), 0u) << reply.body;
        if (std::string(c.body).empty()) {
            EXPECT_EQ(reply.body, "");
        }
        const auto profile = Profile("dev-a");
        if (c.coins >= 0) {
            EXPECT_EQ(profile["coins"].get<int>(), c.coins);
        } else {
            EXPECT_GT(profile["coins"].get<int>(), 0);
        }
        EXPECT_EQ(profile["diamonds"].get<int>(), c.diamonds);
    }
    const auto stages = nlohmann::json::parse(Post("getStageRewards.php").body)["StageInfo"];
    // The flags stand in milestone order: 1, 2 and 3 were collected above. Index 0 was refused and
    // index 4 was not asked for, so both stay 0.
    EXPECT_EQ(stages[1]["RewardsCollected"], (nlohmann::json{0, 1, 1, 1, 0}));
}

TEST_F(ShopAndProgressRules, TheBadgesLightUpAndClearOnlyForTheSender) {
    // The second player shows that clearing a badge touches one account only. Both fetch the shop
    // first, so that both have a shop badge to lose.
    const int other = Register("dev-b", "Bob");
    Post("getShopData.php");
    Post("getShopData.php", {}, "dev-b", other);
    // Enough for the smallest box, which costs 250.
    Set("diamonds = 300");
    ASSERT_EQ(Post("buyBox.php", {{"index", "0"}, {"max_stage", "1"}}).status, 200);  // new cards
    EXPECT_TRUE(Profile("dev-a")["ShopNotification"].get<bool>());
    EXPECT_TRUE(Profile("dev-a")["CardsNotification"].get<bool>());

    // Notification 1 is the shop badge and 2 the cards badge. Each is cleared alone, with the
    // other one checked in between.
    EXPECT_EQ(Post("clearNotification.php", {{"notificationID", "1"}}).body, "");
    EXPECT_FALSE(Profile("dev-a")["ShopNotification"].get<bool>());
    EXPECT_TRUE(Profile("dev-a")["CardsNotification"].get<bool>());
    EXPECT_EQ(Post("clearNotification.php", {{"notificationID", "2"}}).body, "");
    EXPECT_FALSE(Profile("dev-a")["CardsNotification"].get<bool>());
    EXPECT_TRUE(Profile("dev-b")["ShopNotification"].get<bool>());
    // Another player's id is refused and clears nothing.
    EXPECT_EQ(Post("clearNotification.php", {{"notificationID", "1"}}, "dev-a", other).status, 403);
    EXPECT_TRUE(Profile("dev-b")["ShopNotification"].get<bool>());
    // An id that names no badge is a malformed request, not a silent success.
    EXPECT_EQ(Post("clearNotification.php", {{"notificationID", "4"}}).status, 400);
    // The same day's shop does not light it again.
    Post("getShopData.php");
    EXPECT_FALSE(Profile("dev-a")["ShopNotification"].get<bool>());
}

TEST_F(ShopAndProgressRules, TheLanguageIsACodeOfLetters) {
    struct Case {
        std::string language;
        int status;
    };
    // The accepted codes come first. The refused ones include a single letter, nine letters, a
    // hyphen and an empty text, and none of them may overwrite what is stored.
    for (const Case& c : {Case{"de", 200}, Case{"ptbr", 200}, Case{"e", 400}, Case{"", 400}, Case{"pt-BR", 400},
                          Case{"en'; DROP TABLE players; --", 400}, Case{"<b>", 400}, Case{"abcdefghi", 400}}) {
        SCOPED_TRACE(c.language);
        EXPECT_EQ(Post("changeLanguage.php", {{"language", c.language}}).status, c.status);
    }
    // The last accepted code is still there after the six refusals.
    EXPECT_EQ(Profile("dev-a")["language"], "ptbr");
}

}  // namespace
