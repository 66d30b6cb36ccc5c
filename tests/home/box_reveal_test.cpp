// The box reveal on the home screen: a collected box reply revealed box by box and card by card,
// its end refreshing the player's records, and damaged replies guarded.

#include "home/home_fixture.h"

#include "boxes_shop/box_opening_manager.h"
#include "boxes_shop/box_reveal.h"
#include "cards/equipment_info.h"
#include "cards/equipment_slot.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/screen_dump.h"
#include "home_social/homescreen_manager.h"

namespace home_test {
namespace {

using Stage = BoxOpeningManager::Stage;

// Two boxes: 40 coins and cards 1 and 2 (card 2 new), then a size-13 box of stage 7 with 3
// diamonds and card 3.
constexpr const char* kTwoBoxes = R"({"Boxes": [
    {"box_size": 11, "box_stage": 2, "coins": 40, "diamonds": 0,
     "cards": [{"card_id": 1, "cards_added": 3}, {"card_id": 2, "cards_added": 2, "new_card": true}]},
    {"box_size": 13, "box_stage": 7, "coins": 0, "diamonds": 3, "cards": [{"card_id": 3, "cards_added": 1}]}]})";

class BoxRevealFlow : public HomeFlow {
protected:
    static BoxOpeningManager& Reveal() { return *BoxOpeningManager::instance(); }
    static std::string ContinueCaption() { return Reveal().ContinueText->text(); }
    static bool Shown(const char* name) {
        engine::GameObject* o = engine::GameObject::Find(name);
        return o && o->activeInHierarchy();
    }
    size_t Refreshes() const {
        return server.RequestsTo("getPlayerProfile.php").size() + server.RequestsTo("getEquipment.php").size() +
               server.RequestsTo("getPlayerBoxes.php").size() + server.RequestsTo("getCurrentChallange.php").size();
    }
    // Collects slot 1 the way the home screen's slot does and waits for the reveal to stand ready.
    void Collect(app::Client& client, const std::string& reply) {
        server.Route("collectSlot.php", Reply::Ok(reply));
        HomescreenManager::instance()->StartSendBoxRequest(1);
        ASSERT_TRUE(RunUntil(client, [&] { return !server.RequestsTo("collectSlot.php").empty(); }));
    }
};

TEST_F(BoxRevealFlow, ACollectedBoxReplyIsRevealedThroughEveryStageAndItsEndRefreshes) {
    RouteKnownPlayer(server, Profile());
    app::Client client(Options(), trace);
    StartAtHome(client);
    int claimed = 0;
    MyUIEvents::OnRewardClaimed.AddListener([&] { ++claimed; });

    Collect(client, kTwoBoxes);
    ASSERT_TRUE(RunUntil(client, [&] { return Reveal().stage() == Stage::ReadyToOpen; }));
    EXPECT_FALSE(Shown("UpdatingCanvas")) << "the slot path hides the home canvas for the reveal";
    EXPECT_EQ(ContinueCaption(), "Open");
    EXPECT_TRUE(Shown("CoinsPanel"));
    EXPECT_FALSE(Shown("DiamondsPanel")) << "the first box has no diamonds";
    EXPECT_TRUE(Shown("QueueBox0"));
    EXPECT_FALSE(Shown("QueueBox1")) << "one box waits";
    const size_t before = Refreshes();

    ASSERT_TRUE(Tap(client, "ContinueButton"));
    EXPECT_EQ(Reveal().stage(), Stage::BoxOpen);
    EXPECT_EQ(ContinueCaption(), "Show Cards");
    EXPECT_EQ(Reveal().coinsGained, 40);
    EXPECT_TRUE(Shown("QueueBox0")) << "the second box still waits";
    // One second later the first card shows by itself.
    ASSERT_TRUE(RunUntil(
        client, [&] { return Reveal().stage() == Stage::ShowingCard; }, 1.5));
    EXPECT_EQ(Reveal().CardIndex, 0);
    EXPECT_EQ(ContinueCaption(), "Next");
    // A tap during the count skips to the next card, the count at its final value.
    ASSERT_TRUE(Tap(client, "BoxOpeningBackground"));
    EXPECT_EQ(Reveal().CardIndex, 1);
    // The last card's count ends and the reveal moves on by itself a second later.
    ASSERT_TRUE(RunUntil(
        client, [&] { return Reveal().stage() == Stage::BoxDone; }, 6.0));
    EXPECT_EQ(ContinueCaption(), "Next Box");
    EXPECT_TRUE(Shown("CardLayoutPanel"));
    const std::string layout = engine::ScreenDump::Dump(*engine::GameObject::Find("CardLayoutPanel"));
    EXPECT_NE(layout.find("Card0"), std::string::npos) << layout;
    EXPECT_NE(layout.find("Card1"), std::string::npos) << layout;

    ASSERT_TRUE(Tap(client, "BoxOpeningBackground"));
    EXPECT_EQ(Reveal().BoxIndex, 1);
    EXPECT_EQ(Reveal().stage(), Stage::BoxOpen);
    EXPECT_TRUE(Shown("DiamondsPanel")) << "the second box has diamonds";
    EXPECT_FALSE(Shown("QueueBox0")) << "no box waits behind the last";
    EXPECT_EQ(Reveal().BoxImage->sprite ? Reveal().BoxImage->sprite->name : "", "box_open_17")
        << "a size-13 box of stage 7 shows picture 17";
    ASSERT_TRUE(RunUntil(
        client, [&] { return Reveal().stage() == Stage::ShowingCard; }, 1.5));
    ASSERT_TRUE(RunUntil(
        client, [&] { return Reveal().stage() == Stage::AllDone; }, 6.0));
    EXPECT_EQ(ContinueCaption(), "Exit");
    EXPECT_EQ(Refreshes(), before) << "nothing is asked before the player leaves";
    EXPECT_EQ(claimed, 0);

    RunFor(client, 0.5);  // the buttons come back 0.4 s after the last stage began
    ASSERT_TRUE(Tap(client, "ContinueButton"));
    EXPECT_EQ(Reveal().stage(), Stage::Closed);
    EXPECT_EQ(claimed, 1);
    EXPECT_FALSE(Shown("BoxOpeningGO"));
    EXPECT_TRUE(Shown("UpdatingCanvas")) << "the home canvas comes back";
    RunFor(client, 0.3);
    EXPECT_GT(engine::GameObject::Find("DiamondsOrigin")->children().size(), 0u) << "the last box's diamonds fly";
    EXPECT_TRUE(engine::GameObject::Find("CoinOrigin")->children().empty()) << "the last box had no coins";
    ASSERT_TRUE(RunUntil(client, [&] { return Refreshes() >= before + 4; }));
    for (const char* script :
         {"getPlayerProfile.php", "getEquipment.php", "getPlayerBoxes.php", "getCurrentChallange.php"})
        EXPECT_FALSE(server.RequestsTo(script).empty()) << script;
}

TEST_F(BoxRevealFlow, DamagedBoxesAreSkippedAndAnUnreadableReplyStillRefreshes) {
    RouteKnownPlayer(server, Profile());
    app::Client client(Options(), trace);
    StartAtHome(client);
    int claimed = 0;
    MyUIEvents::OnRewardClaimed.AddListener([&] { ++claimed; });

    // A box of eight cards is more than the reveal shows; a box without cards only opens; a card
    // missing from the catalogue is shown by its id, with a warning.
    std::string eight;
    for (int i = 0; i < 8; ++i) eight += std::string(i ? "," : "") + R"({"card_id": 1, "cards_added": 1})";
    Collect(client, R"({"Boxes": [{"box_size": 3, "cards": [)" + eight + R"(]},
                                  {"box_size": 3, "coins": 5, "cards": []},
                                  {"box_size": 4, "cards": [{"card_id": 999, "cards_added": 0}]}]})");
    ASSERT_TRUE(RunUntil(client, [&] { return Reveal().stage() == Stage::ReadyToOpen; }));
    EXPECT_EQ(Reveal().boxes().size(), 2u);
    EXPECT_TRUE(log.ContainsText("more than the reveal can show"));
    ASSERT_TRUE(Tap(client, "ContinueButton"));
    EXPECT_EQ(Reveal().stage(), Stage::BoxDone) << "the empty box skips its card stage";
    ASSERT_TRUE(Tap(client, "ContinueButton"));
    ASSERT_TRUE(RunUntil(
        client, [&] { return Reveal().stage() == Stage::ShowingCard; }, 1.5));
    RunFor(client, 3.0);
    EXPECT_EQ(Reveal().stage(), Stage::ShowingCard) << "no count, no advance: the reveal waits for a tap";
    EXPECT_TRUE(log.ContainsText("Card 999 of the box is not in the catalogue"));
    ASSERT_TRUE(Reveal().CurrentCard && Reveal().CurrentCard->equipmentInfo);
    EXPECT_EQ(Reveal().CurrentCard->equipmentInfo->ID, 999) << "the card's own picture, not a blank tile";
    ASSERT_TRUE(Tap(client, "ContinueButton"));
    RunFor(client, 0.5);
    ASSERT_TRUE(Tap(client, "ContinueButton"));
    EXPECT_EQ(claimed, 1);

    // An unreadable reply: logged, the home canvas back, the refreshes run and the claim ends.
    server.ClearRequests();
    Collect(client, R"({"Boxes": [{"box_size": )");
    ASSERT_TRUE(RunUntil(client, [&] { return claimed == 2; }));
    EXPECT_TRUE(log.ContainsText("The reward reply could not be read"));
    EXPECT_TRUE(Shown("ErrorPanel")) << "an unreadable reward is shown as a failure";
    EXPECT_EQ(Reveal().stage(), Stage::Closed);
    EXPECT_TRUE(Shown("UpdatingCanvas"));
    ASSERT_TRUE(RunUntil(client, [&] {
        return !server.RequestsTo("getPlayerProfile.php").empty() && !server.RequestsTo("getPlayerBoxes.php").empty();
    }));
}

}  // namespace
}  // namespace home_test
