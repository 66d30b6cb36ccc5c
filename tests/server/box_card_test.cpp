/*
 * Checks the server's rules for box slots and cards by handing requests to the game object as one
 * registered player. A test writes its starting state, such as boxes, cards or balances, straight
 * into the store, then sends requests and compares the reply text with the profile and lists the
 * server gives back. Waiting is done by advancing the game's clock, so hours of opening time cost
 * no real time. Requests within a test build on one another, so their order matters.
 */
#include <gtest/gtest.h>

#include "profile/card_upgrade_tables.h"
#include "server_fixture.h"

namespace {

class BoxAndCardRules : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        id_ = Register("dev-a", "Ann");
    }
    // The player's id goes in front and the device fields at the end, so a test passes just the
    // fields special to its script.
    std::vector<std::pair<std::string, std::string>> With(std::vector<std::pair<std::string, std::string>> f) {
        f.insert(f.begin(), {"userID", std::to_string(id_)});
        f.push_back({"deviceID", "dev-a"});
        f.push_back({"gloabalFirebaseID", "0"});
        return f;
    }
    server::ScriptReply Post(const std::string& script, std::vector<std::pair<std::string, std::string>> f = {}) {
        return game_->Handle({script, "POST", With(std::move(f))});
    }
    // A box of `size` at stage 1 in `slot`, with `stars`.
    void PutBox(int slot, int size, int stars, std::int64_t unlockAt = 0) {
        // An unlockAt of 0 stands for a box that is not opening; a later time makes it one already
        // on its way. If the content has no such box, the ASSERT leaves only this helper and the
        // test itself goes on.
        const BoxPreview* box = content_.Box(1, size);
        ASSERT_NE(box, nullptr);
        auto tx = game_->store().Begin();
        tx->Exec("INSERT INTO box_slots (player_id, slot, box_id, size, stage, stars, unlock_at) VALUES (?, ?, ?, ?, 1, ?, ?)",
                 {std::int64_t{id_}, std::int64_t{slot}, std::int64_t{box->ID}, std::int64_t{size}, std::int64_t{stars},
                  unlockAt});
        tx->Commit();
    }
    nlohmann::json Boxes() { return nlohmann::json::parse(Post("getPlayerBoxes.php").body)["boxList"]; }
    nlohmann::json Card(int cardId) {
        const auto all = nlohmann::json::parse(Post("getEquipment.php").body);
        for (const auto& card : all["equipList"])
            if (card["ID"] == cardId) return card;
        return {};
    }
    void SetCard(int cardId, int level, int count) {
        auto tx = game_->store().Begin();
        // The upsert covers both a starter card that already has a row and a card the player never
        // had. On a conflict only level and count are replaced.
        tx->Exec("INSERT INTO cards (player_id, card_id, level, count) VALUES (?, ?, ?, ?) ON CONFLICT(player_id, card_id) "
                 "DO UPDATE SET level = excluded.level, count = excluded.count",
                 {std::int64_t{id_}, std::int64_t{cardId}, std::int64_t{level}, std::int64_t{count}});
        tx->Commit();
    }
    int id_ = 0;
};

TEST_F(BoxAndCardRules, OneBoxOpensAtATimeOnTheServersClockAndIsCollectedOnce) {
    PutBox(1, 2, 5);
    PutBox(2, 1, 5);
    PutBox(3, 1, 2);
    EXPECT_EQ(Post("collectSlot.php", {{"slot", "1"}, {"paid", "0"}}).body, "Error: the box is not open yet");
    EXPECT_EQ(Post("openSlot.php", {{"slot", "3"}, {"paid", "1"}}).body, "Error: the box is not full of stars yet");
    ASSERT_EQ(Post("openSlot.php", {{"slot", "1"}, {"paid", "1"}}).body, "");
    EXPECT_EQ(Post("openSlot.php", {{"slot", "2"}, {"paid", "1"}}).body, "Error: another box is opening");
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0]["Unlock_time"].get<std::int64_t>(), game_->Now() + content_.Box(1, 2)->TimeToOpenSec);
    // The year 1000 is how the list shows a box with an unlock time of 0, so the refused openSlot
    // started nothing.
    EXPECT_EQ(boxes[1]["DateTime"], "1000-01-01 00:00:00");
    EXPECT_EQ(Post("collectSlot.php", {{"slot", "1"}}).body, "Error: the box is not open yet");

    // Advancing by exactly the opening time shows that the box can be collected in its unlock
    // second, not one second later.
    game_->AdvanceClock(content_.Box(1, 2)->TimeToOpenSec);
    const auto coins = Profile("dev-a")["coins"].get<int>();
    const auto reply = Post("collectSlot.php", {{"slot", "1"}, {"paid", "0"}});
    ASSERT_EQ(reply.status, 200);
    const auto reveal = nlohmann::json::parse(reply.body)["Boxes"];
    ASSERT_EQ(reveal.size(), 1u);
    EXPECT_EQ(reveal[0]["box_size"], 2);
    EXPECT_EQ(Profile("dev-a")["coins"].get<int>(), coins + content_.Box(1, 2)->Coins);
    int cards = 0;
    // The box's card count is a sum over the entries, not their number: one entry can add several
    // cards.
    for (const auto& gain : reveal[0]["cards"]) cards += gain["cards_added"].get<int>();
    EXPECT_EQ(cards, content_.Box(1, 2)->Cards);
    EXPECT_LE(reveal[0]["cards"].size(), 7u);
    EXPECT_EQ(Post("collectSlot.php", {{"slot", "1"}}).body, "Error: no box in that slot");
    EXPECT_EQ(Post("collectSlot.php", {{"slot", "3"}}).body, "Error: the box is not full of stars yet");
}

TEST_F(BoxAndCardRules, TheSpeedUpIsPricedFromTheServersClockAndPaidFromTheOwnBalance) {
    PutBox(1, 2, 5, game_->Now() + 3 * 3600);  // 180 minutes left
    // The same balance serves both tries: 18 diamonds are too few for 180 minutes, but pay the 1
    // diamond for 9 minutes and leave 17.
    SetBalances(id_, 0, 18);
    EXPECT_EQ(Post("speedUpSlot.php", {{"slot", "1"}, {"paid", "1"}}).body, "Error: not enough diamonds");
    game_->AdvanceClock(3 * 3600 - 9 * 60);  // 9 minutes left: 1 diamond, whatever `paid` says
    ASSERT_EQ(Post("speedUpSlot.php", {{"slot", "1"}, {"paid", "0"}}).status, 200);
    EXPECT_EQ(Profile("dev-a")["diamonds"], 17);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(BoxAndCardRules, QueueingNeedsThePremiumPassOnTheServersSide) {
    PutBox(1, 2, 5, game_->Now() + 600);
    PutBox(2, 1, 5);
    EXPECT_EQ(Post("queueBox.php", {{"slot", "2"}}).body, "Error: queueing needs the Premium Pass");
    {
        auto tx = game_->store().Begin();
        tx->Exec("UPDATE players SET premium_pass = 1");
        tx->Commit();
    }
    ASSERT_EQ(Post("queueBox.php", {{"slot", "2"}}).body, "");
    // The queued box starts when the one before it ends: 600 seconds from now, plus its own
    // opening time.
    EXPECT_EQ(Boxes()[1]["Unlock_time"].get<std::int64_t>(), game_->Now() + 600 + content_.Box(1, 1)->TimeToOpenSec);
}

TEST_F(BoxAndCardRules, RaceStarsFillABoxThatThenStarts) {
    // With 3 stars a win, the boxes hold 3, then 5 and 1, then 5 and 4: the star left over by the
    // second win goes into a new box.
    for (int race = 0; race < 3; ++race) {
        ASSERT_EQ(Post("PMduel.php", {{"sport", "1"}, {"venue", "1"}, {"discipline", "1"}}).status, 200);
        ASSERT_EQ(Post("endPMduel.php", {{"result", "300"}, {"difference", "0"}, {"myPosition", "1"},
                                         {"targetsMissed", "0"}, {"checkRecords", "1"}, {"teamID", "0"}})
                      .status,
                  200);
    }
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 2u);  // three wins of 3 stars fill a first box of 5 and start a second
    EXPECT_EQ(boxes[0]["Stars"], 5);
    EXPECT_EQ(boxes[1]["Stars"], 4);
    EXPECT_EQ(Post("openSlot.php", {{"slot", std::to_string(boxes[0]["Slot"].get<int>())}}).body, "");
}

TEST_F(BoxAndCardRules, EquippingTakesOnlyOwnedCardsOneASlotAndDiscipline) {
    const int starter = content_.rules.startCards[0];
    const int slot = content_.Card(starter)->slot;
    int other = 0;
    for (const auto& card : content_.cards)
        if (card.slot == slot && card.ID != starter) other = card.ID;
    ASSERT_GT(other, 0);
    EXPECT_EQ(Post("equipCard.php", {{"unequipID", std::to_string(starter)}, {"equipID", std::to_string(other)},
                                     {"sport", "1"}, {"loadout", "2"}})
                  .body,
              "Error: the player does not own that card");
    // A row at level 1 with a count of 0 is enough to own the card and equip it.
    SetCard(other, 1, 0);
    ASSERT_EQ(Post("equipCard.php", {{"unequipID", std::to_string(starter)}, {"equipID", std::to_string(other)},
                                     {"sport", "1"}, {"loadout", "2"}})
                  .body,
              "");
    // The swap moves digit 2 of the loadout from one card to the other, and the starter keeps 1, 3
    // and 4.
    EXPECT_EQ(Card(other)["loadout"], "2");
    EXPECT_EQ(Card(starter)["loadout"], "134");
    EXPECT_EQ(Post("equipCards.php", {{"sport", "1"}, {"loadout", "3"}, {"toUnequip", ""},
                                      {"toEquip", std::to_string(starter) + "," + std::to_string(other) + ",0,0,0"}})
                  .body,
              "Error: two cards of one slot");
}

TEST_F(BoxAndCardRules, ALevelUpTakesTheCardsAndCoinsOfTheNextLevelAndGivesXp) {
    const int card = content_.rules.startCards[0];
    const int rarity = content_.Card(card)->rarity;
    // The cost is looked up by rarity and the current level, 1, and is what reaching level 2
    // takes. The test is first one card short, then one coin short, then has the exact amounts.
    const int cards = CardUpgradeTables::At(CardUpgradeTables::CardsPerLevel, rarity, 1);
    const int coins = CardUpgradeTables::At(CardUpgradeTables::CoinsRequiredPerLevel, rarity, 1);
    SetCard(card, 1, cards - 1);
    EXPECT_EQ(Post("card_levelup.php", {{"cardID", std::to_string(card)}}).body, "Error: not enough cards");
    SetCard(card, 1, cards);
    SetBalances(id_, coins - 1, 0);
    EXPECT_EQ(Post("card_levelup.php", {{"cardID", std::to_string(card)}}).body, "Error: not enough coins");
    SetBalances(id_, coins, 0);
    {
        auto tx = game_->store().Begin();
        tx->Exec("UPDATE players SET xp = 48");  // two short of level 2
        tx->Commit();
    }
    ASSERT_EQ(Post("card_levelup.php", {{"cardID", std::to_string(card)}}).body, "");
    EXPECT_EQ(Card(card)["level"], 2);
    EXPECT_EQ(Card(card)["cards"], 0);
    const auto profile = Profile("dev-a");
    EXPECT_EQ(profile["coins"], 0);
    EXPECT_EQ(profile["level"], 2);
    // Level 2 takes 50 XP and the rest carries over: a gain of 10, for example, would leave 48 +
    // 10 - 50 = 8.
    EXPECT_EQ(profile["xp"], 48 + CardUpgradeTables::At(CardUpgradeTables::XPCardUpgrade, rarity, 1) - 50);
}

}  // namespace
