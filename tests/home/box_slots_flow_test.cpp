// The home screen's box slots end to end against the fake server: the tap rules, starting,
// speeding up and collecting a box, the not-enough prompt, the queue and the replies that
// bring nothing to reveal.

#include "home/box_server.h"

#include <functional>
#include <utility>

#include "app/desktop_controls.h"
#include "app/script_driver.h"
#include "boxes_shop/box_button.h"
#include "boxes_shop/box_content.h"
#include "boxes_shop/box_opening_manager.h"
#include "boxes_shop/not_enough_pop_up_script.h"
#include "boxes_shop/slot_manager.h"
#include "engine/ui/screen.h"
#include "engine/input.h"
#include "engine/ui/button.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "home_social/homescreen_manager.h"
#include "presentation/preloaded_assets.h"
#include "presentation/ui_window.h"
#include "profile/my_ui_events.h"
#include "profile/player_manager.h"

namespace home_test {
namespace {

using Stage = BoxOpeningManager::Stage;

class BoxSlotsFlow : public HomeFlow {
protected:
    // The route handlers keep a pointer to this object, so it must stay in place while the server
    // can still call them. Its slot 2 is timed out from the start, as its unlock time is set 60
    // seconds before construction.
    BoxServer boxes;

    // Both sets of routes must be in place before the client starts, as the home screen loads from
    // them. A later Route for the same script takes over from an earlier one, which some tests use
    // after Start to change a reply.
    void Start(app::Client& client, int diamonds, bool premium = false) {
        RouteKnownPlayer(server, BoxProfile(diamonds, premium));
        boxes.Route(server);
        StartAtHome(client);
        RunFor(client, 1.2);
    }
    // Looks the slot up by name on each call, so no pointer is kept across a redraw. Call it only
    // once the home scene stands, because the object and its component are taken for granted.
    static slotManager& View(int slot) {
        return *engine::GameObject::Find("BoxSlot" + std::to_string(slot))->GetComponent<slotManager>();
    }
    static BoxContent& PopUp() { return *BoxContent::instance(); }
    // A pop-up that does not exist yet counts as not shown, so this can be polled at any moment.
    // Both the object and its window must be up, since either one may be off while the other is
    // still on. PopUp(), in contrast, needs an existing instance.
    static bool PopUpShown() {
        BoxContent* content = BoxContent::instance();
        return content != nullptr && content->gameObject().activeInHierarchy() && content->thisWindow->isShown;
    }
    static bool HomeCanvasShown() { return HomescreenManager::instance()->UpdatingCanvas->activeSelf(); }
};

// The server lists boxes for slots 1 to 3 only, so slot 4 is the empty one.
TEST_F(BoxSlotsFlow, TapsNoteAnEmptySlotOpenTheDetailsOfABoxShortOfStarsAndCollectAReadyOne) {
    app::Client client(Options(), trace);
    Start(client, 50);
    // An idle box has unlock time 0, yet its label shows the whole duration from the catalogue,
    // 10800 seconds, and not a timer that has run out.
    EXPECT_EQ(View(1).CountdownText->text(), PreloadedAssets::FormatRemainingTime(10800, false));
    EXPECT_EQ(View(2).CountdownText->text(), "Open");
    EXPECT_TRUE(View(3).StarsGroup->activeSelf());

    ASSERT_TRUE(Tap(client, "BoxSlot4"));
    EXPECT_TRUE(View(4).EmptySlotNote->activeSelf());
    RunFor(client, 2.2);
    EXPECT_FLOAT_EQ(View(4).EmptySlotNote->transform().localScale().x, 0.0f) << "the note shrinks away";

    ASSERT_TRUE(Tap(client, "BoxSlot3"));
    ASSERT_TRUE(RunUntil(client, PopUpShown, 2.0));
    EXPECT_FALSE(PopUp().RightButton->button->interactable) << "a box short of stars cannot be started";
    // The pop-up of slot 3 has to be gone before slot 2 is tapped, or the later check that no
    // pop-up is shown would see this one.
    ASSERT_TRUE(Tap(client, "BoxContentBackground"));
    ASSERT_TRUE(RunUntil(
        client, [] { return !PopUpShown(); }, 2.0));

    ASSERT_TRUE(Tap(client, "BoxSlot2"));
    ASSERT_TRUE(RunUntil(client, [&] { return !server.RequestsTo("collectSlot.php").empty(); }));
    EXPECT_FALSE(PopUpShown()) << "a ready box is collected without the pop-up";
    // The vectors are compared in order, so this pins the sequence of the form fields as well as
    // their names. The spelling of the last name is part of what is expected on the wire.
    EXPECT_EQ(FieldNames("collectSlot.php"),
              (std::vector<std::string>{"userID", "slot", "deviceID", "gloabalFirebaseID"}));
    EXPECT_EQ(server.RequestsTo("collectSlot.php")[0].Field("slot"), "2");
}

TEST_F(BoxSlotsFlow, ABoxIsStartedThenSpedUpForItsPriceAndTheSlotsFollowTheServer) {
    app::Client client(Options(), trace);
    Start(client, 50);
    ASSERT_TRUE(Tap(client, "BoxSlot1"));
    ASSERT_TRUE(RunUntil(client, PopUpShown, 2.0));
    EXPECT_EQ(PopUp().RightButton->GreenText->text(), "Start delivery");
    EXPECT_EQ(PopUp().TimerText->text(), "3h");
    EXPECT_TRUE(PopUp().QueueContainer->activeSelf());
    // Start has already caused downloads, so the count is taken before the tap and the wait asks
    // for one more than that.
    const std::size_t boxDownloads = server.RequestsTo("getPlayerBoxes.php").size();
    ASSERT_TRUE(Tap(client, "BoxRightButton"));
    ASSERT_TRUE(RunUntil(client, [&] { return server.RequestsTo("getPlayerBoxes.php").size() > boxDownloads; }));
    const auto open = server.RequestsTo("openSlot.php");
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].FieldNames(),
              (std::vector<std::string>{"userID", "slot", "paid", "deviceID", "gloabalFirebaseID"}));
    EXPECT_EQ(open[0].Field("slot"), "1");
    // The prices in these tests fit the whole ten-minute blocks left plus one: 10800 / 600 = 18,
    // and one more makes 19.
    EXPECT_EQ(open[0].Field("paid"), "19") << "the price of the full three hours";
    ASSERT_TRUE(RunUntil(
        client, [] { return View(1).TimeBackgroundImage->sprite->name == "TimeSilver"; }, 3.0));
    // The text is read once and then compared twice, so a tick between the comparisons cannot
    // matter. One second may have passed since the server set the unlock time, hence 10799 as
    // well.
    const std::string left = View(1).CountdownText->text();
    EXPECT_TRUE(left == PreloadedAssets::FormatRemainingTime(10800, false) ||
                left == PreloadedAssets::FormatRemainingTime(10799, false))
        << left;

    ASSERT_TRUE(Tap(client, "BoxSlot1"));
    ASSERT_TRUE(RunUntil(client, PopUpShown, 2.0));
    EXPECT_EQ(PopUp().RightButton->CurrentState, BoxButton::ButtonState::DeliverNow);
    // Just under three hours leaves 17 whole blocks, so the price is 18 once any part of a second
    // has gone, and 19 before that. The value is kept to compare it with the amount sent.
    const int price = PopUp().RightButton->DeliverPrice;
    EXPECT_TRUE(price == 18 || price == 19) << price;
    ASSERT_TRUE(Tap(client, "BoxRightButton"));
    ASSERT_TRUE(RunUntil(client, [&] { return !server.RequestsTo("speedUpSlot.php").empty(); }));
    EXPECT_EQ(server.RequestsTo("speedUpSlot.php")[0].Field("paid"), std::to_string(price));

    // The delivered box is revealed over the hidden home canvas, and leaving the reveal brings it back.
    ASSERT_TRUE(RunUntil(client, [] { return BoxOpeningManager::instance()->stage() == Stage::ReadyToOpen; }));
    EXPECT_FALSE(HomeCanvasShown());
    // The listener is added before the first press of the reveal, so a claim at any step is
    // counted, and the final wait for exactly 1 also rules out an early one followed by another.
    int claimed = 0;
    MyUIEvents::OnRewardClaimed.AddListener([&] { ++claimed; });
    ASSERT_TRUE(Tap(client, "ContinueButton"));
    // One button drives the whole reveal and its label tells which step comes next. Without the
    // wait for the label a second tap could land during the step before.
    ASSERT_TRUE(RunUntil(client, [] { return BoxOpeningManager::instance()->ContinueText->text() == "Show Cards"; }));
    ASSERT_TRUE(Tap(client, "ContinueButton"));
    ASSERT_TRUE(RunUntil(client, [] { return BoxOpeningManager::instance()->ContinueText->text() == "Exit"; }));
    ASSERT_TRUE(Tap(client, "ContinueButton"));
    ASSERT_TRUE(RunUntil(client, [&] { return claimed == 1 && HomeCanvasShown(); }));
    // The speed-up handler erased the box on the server, so the slot empties when the screen takes
    // in the next list.
    ASSERT_TRUE(RunUntil(client, [] { return !View(1).BoxGroup->activeSelf(); })) << "the delivered box left its slot";
}

TEST_F(BoxSlotsFlow, ThePopUpClosesByEscapeByItsCloseControlAndByATapBesideIt) {
    app::Client client(Options(), trace);
    Start(client, 50);
    // Slot 3 serves for every round because its box is short of stars: opening and closing its
    // pop-up leaves the server's boxes as they were.
    const std::vector<std::pair<std::string, std::function<void()>>> ways = {
        {"Escape",
         [] {
             // The key is down for a single pass of the desktop keys. Clearing the edges
             // afterwards keeps this press from being seen again in the frames that follow.
             engine::Input::SetKey(engine::Key::Escape, true);
             app::ApplyDesktopKeys();
             engine::Input::SetKey(engine::Key::Escape, false);
             engine::Input::ClearEdges();
         }},
        {"close control", [&] { ASSERT_TRUE(Tap(client, "CloseButton")); }},
        {"a tap beside the panel",
         [] { engine::HitTest::ClickAt({20.0f, static_cast<float>(engine::Screen::height()) * 0.5f}); }},
    };
    for (const auto& [way, close] : ways) {
        SCOPED_TRACE(way);
        ASSERT_TRUE(Tap(client, "BoxSlot3"));
        ASSERT_TRUE(RunUntil(client, PopUpShown, 2.0));
        RunFor(client, 0.5);
        // A failed ASSERT inside one of these closures leaves only the closure, so the wait below
        // still runs and reports the pop-up that stayed open.
        close();
        EXPECT_TRUE(RunUntil(client, [] { return !PopUpShown(); }, 2.0))
            << app::ScriptDriver::DumpAll(client.runtime());
    }
}

TEST_F(BoxSlotsFlow, TheSpeedUpPriceIsTakenAtThePressFromTheClockWithItsFraction) {
    app::Client client(Options(), trace);
    Start(client, 50);
    // Slot 1 is opening with ten minutes left to the whole second, counted from the server's clock now.
    server.Route("getPlayerBoxes.php", [](const FakeServer::Request&) {
        // The unlock time is worked out when the request arrives, so every download hands out a
        // fresh 600 seconds. This route takes the place of the BoxServer list, and slots 2 and 3
        // are empty in this test.
        ServerBox box{1, 5, ServerDateTime::NowUnix() + 600};
        return Reply::Ok(R"({"boxList": [)" + box.Json() + "]}");
    });
    // Waits for the request to be recorded, then runs a little longer so that the client can take
    // in the reply before the next step.
    auto download = [&] {
        const std::size_t downloads = server.RequestsTo("getPlayerBoxes.php").size();
        PlayerManager::Instance()->UpdateBoxesInfo();
        ASSERT_TRUE(RunUntil(client, [&] { return server.RequestsTo("getPlayerBoxes.php").size() > downloads; }));
        RunFor(client, 0.05);
    };
    download();
    ASSERT_TRUE(Tap(client, "BoxSlot1"));
    ASSERT_TRUE(RunUntil(client, PopUpShown, 2.0));
    // A fresh record, and the press at once: no refresh of the pop-up lies between them.
    download();
    ASSERT_TRUE(Tap(client, "BoxRightButton"));
    ASSERT_TRUE(RunUntil(client, [&] { return !server.RequestsTo("speedUpSlot.php").empty(); }));
    // At the press slightly less than 600 seconds remain, which makes 0 whole blocks plus one.
    // Rounding the time up to a full 600 seconds would give 1 + 1 = 2, so this tells the two ways
    // apart.
    EXPECT_EQ(server.RequestsTo("speedUpSlot.php")[0].Field("paid"), "1")
        << "less than ten minutes are left: the server's price is one diamond";
}

TEST_F(BoxSlotsFlow, TooFewDiamondsForTheSpeedUpShowTheDiamondsPromptAndSendNothing) {
    app::Client client(Options(), trace);
    Start(client, 5);
    ASSERT_TRUE(Tap(client, "BoxSlot1"));
    ASSERT_TRUE(RunUntil(client, PopUpShown, 2.0));
    // Five diamonds do not stop the start of a box; only the speed-up further down meets the check
    // on the balance.
    ASSERT_TRUE(Tap(client, "BoxRightButton"));
    ASSERT_TRUE(RunUntil(
        client, [] { return View(1).TimeBackgroundImage->sprite->name == "TimeSilver"; }, 5.0));
    // While slot 1 opens, the idle box of slot 3 ... is short of stars; slot 1 itself asks 19 diamonds.
    ASSERT_TRUE(Tap(client, "BoxSlot1"));
    ASSERT_TRUE(RunUntil(client, PopUpShown, 2.0));
    ASSERT_TRUE(Tap(client, "BoxRightButton"));
    RunFor(client, 0.3);
    ASSERT_TRUE(HomescreenManager::instance()->NotEnoughGO->activeSelf());
    EXPECT_EQ(NotEnoughPopUpScript::instance()->PopUpText->text(), "You don't have enough diamonds for this purchase.");
    EXPECT_TRUE(server.RequestsTo("speedUpSlot.php").empty());
}

TEST_F(BoxSlotsFlow, AnUnreadableCollectReplyGivesTheHomeScreenBackAndRefreshes) {
    // The handler reads this text when the request comes. It still erases the box and answers with
    // success, so only the body of the reply is bad here.
    boxes.collectReply = "not a box list";
    app::Client client(Options(), trace);
    Start(client, 50);
    const std::size_t profiles = server.RequestsTo("getPlayerProfile.php").size();
    ASSERT_TRUE(Tap(client, "BoxSlot2"));
    ASSERT_TRUE(RunUntil(client, [&] { return server.RequestsTo("getPlayerProfile.php").size() > profiles; }));
    ASSERT_TRUE(RunUntil(client, HomeCanvasShown, 2.0)) << "the home screen comes back";
    EXPECT_TRUE(PanelShown()) << "a reply that is no reward is shown as a failure";
}

TEST_F(BoxSlotsFlow, AFailedCollectShowsThePanelAndStillRefreshes) {
    app::Client client(Options(), trace);
    Start(client, 50);
    // Replaces the BoxServer handler, so the box of slot 2 stays on the server, unlike in the test
    // above where it is erased before the bad reply.
    server.Route("collectSlot.php", Reply::Status(500, "oops"));
    const std::size_t downloads = server.RequestsTo("getPlayerBoxes.php").size();
    ASSERT_TRUE(Tap(client, "BoxSlot2"));
    ASSERT_TRUE(RunUntil(client, [&] { return server.RequestsTo("getPlayerBoxes.php").size() > downloads; }));
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(HomeCanvasShown());
}

TEST_F(BoxSlotsFlow, WithoutThePassTheQueueButtonOpensTheShopsPassSection) {
    app::Client client(Options(), trace);
    Start(client, 50, false);
    ASSERT_TRUE(Tap(client, "BoxSlot1"));
    ASSERT_TRUE(RunUntil(client, PopUpShown, 2.0));
    ASSERT_TRUE(Tap(client, "QueueButton"));
    EXPECT_EQ(PlayerManager::Instance()->GoToShopSection, 7) << "the season pass section of the shop";
    EXPECT_TRUE(server.RequestsTo("queueBox.php").empty());
}

TEST_F(BoxSlotsFlow, WithThePassAQueuePressWhileOneIsInFlightSendsNothing) {
    app::Client client(Options(), trace);
    Start(client, 50, true);
    ASSERT_TRUE(Tap(client, "BoxSlot1"));
    ASSERT_TRUE(RunUntil(client, PopUpShown, 2.0));
    ASSERT_TRUE(Tap(client, "QueueButton"));
    // The queue reply is delayed by 0.3 seconds, so 0.05 seconds later the request is still under
    // way.
    RunFor(client, 0.05);
    EXPECT_FALSE(PopUp().QueueButton->interactable) << "off while the request is in flight";
    // Called directly because the button is off by now and a tap would not get through; this tests
    // the method's own guard against a second request.
    PopUp().AddToQueue();
    // The count is taken while the queue request is open, so the download waited for is a later
    // one. By then a second queue request would be on record too.
    const std::size_t downloads = server.RequestsTo("getPlayerBoxes.php").size();
    ASSERT_TRUE(RunUntil(client, [&] { return server.RequestsTo("getPlayerBoxes.php").size() > downloads; }));
    const auto queue = server.RequestsTo("queueBox.php");
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue[0].FieldNames(), (std::vector<std::string>{"userID", "slot", "deviceID", "gloabalFirebaseID"}));
    EXPECT_EQ(queue[0].Field("slot"), "1");
}

}  // namespace
}  // namespace home_test
