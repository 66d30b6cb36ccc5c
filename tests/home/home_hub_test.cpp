// The home hub around the match: the price rule, the free discipline, the venue draw,
// the badges, the news ticker, the trophy bar and the reload window.

#include "home/home_fixture.h"

#include "boxes_shop/lock_script.h"
#include "boxes_shop/not_enough_pop_up_script.h"
#include "competitions/stage_progress.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "home_social/discipline_select.h"
#include "home_social/discipline_select_button_script.h"
#include "home_social/divider_manager.h"
#include "home_social/homescreen_manager.h"
#include "home_social/news_message.h"
#include "home_social/notification.h"
#include "presentation/preloaded_assets.h"
#include "presentation/ui_window.h"
#include "profile/player_manager.h"

namespace home_test {
namespace {

// The price is a code, the letter d followed by the number of diamonds. It grows with the stage up
// to 13 and stays there, so 13 and 14 give the same code, and so does 40.
TEST(MatchPrice, DiamondsByTheHighestStageUpToThirteen) {
    const std::vector<std::pair<int, std::string>> cases = {
        {1, "d1"}, {2, "d2"}, {13, "d13"}, {14, "d13"}, {40, "d13"}};
    for (const auto& [stage, cost] : cases) EXPECT_EQ(HomescreenManager::MatchCostFor(stage), cost) << stage;
}

// The bound is twice the stage, since each stage has two venues: stage 12 gives 24 and stage 13
// gives 26, where it stops. Stage 0 or a negative one gives 1, so the range of the draw is not
// empty.
TEST(VenueDraw, BothVenuesOfEveryStageReachedAndAtMostTwentySix) {
    const std::vector<std::pair<int, int>> cases = {{1, 2}, {2, 4}, {12, 24}, {13, 26}, {20, 26}, {0, 1}, {-3, 1}};
    for (const auto& [stage, last] : cases) EXPECT_EQ(DisciplineSelect::VenueDrawBound(stage), last) << stage;
}

// Skips the empty handles in the shared list. The pointers are plain ones, good only while the
// home scene that owns the buttons is loaded.
std::vector<DisciplineSelectButtonScript*> Buttons() {
    std::vector<DisciplineSelectButtonScript*> out;
    for (const auto& h : DisciplineSelect::disciplineButtons)
        if (h) out.push_back(h.Get());
    return out;
}

TEST_F(HomeFlow, TheStoredFreeDisciplineIsSelectedFreeAndEveryDrawStaysInTheStagesReached) {
    RouteKnownPlayer(server, Profile());
    app::Client client(Options(), trace);
    client.Boot();
    // The client is booted by hand here and not through StartAtHome, so that the setting can be
    // stored after the boot but before the home scene reads it.
    engine::Settings().SetInt("FreeDiscipline", 3);
    ASSERT_TRUE(RunUntil(client, [&] { return client.ActiveSceneName() == "Homescreen"; }));
    RunFor(client, 0.2);

    HomescreenManager* home = HomescreenManager::instance();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(PlayerManager::Instance()->freeDiscipline, 3);
    EXPECT_EQ(home->currentDiscipline, 3) << "the draw selects the free discipline";
    // The known player's highest stage is 2, which the price rule turns into d2. The same stage
    // bounds the venue draw below: 2 * 2 = 4.
    EXPECT_EQ(home->MatchCost, "d2");
    const auto buttons = Buttons();
    ASSERT_EQ(buttons.size(), 4u);
    for (DisciplineSelectButtonScript* b : buttons)
        EXPECT_EQ(b->CurrencyIcon->gameObject().activeSelf(), b->discipline != 3) << b->discipline;

    DisciplineSelect* picker = DisciplineSelect::instance();
    // The draw is random, so a single round could stay in range by luck. Fifty rounds make a wrong
    // bound very likely to show.
    for (int round = 0; round < 50; ++round) {
        picker->RandomizeResorts();
        for (DisciplineSelectButtonScript* b : buttons) {
            EXPECT_GE(b->venueID, 1);
            EXPECT_LE(b->venueID, 4);
        }
        // Discipline 3 is the selected one and its button is the third in the list, hence index 2.
        // A new draw must carry the match's venue along with the button's.
        EXPECT_EQ(home->currentVenueID, buttons[2]->venueID) << "the selected button's venue is the match's";
    }
    // A stored 0 reads as the first discipline and is written back.
    engine::Settings().SetInt("FreeDiscipline", 0);
    // Both copies of the free discipline, the stored one and the player's, are set to 0 so that
    // neither can supply a valid value to the other.
    PlayerManager::Instance()->freeDiscipline = 0;
    home->ChangeDiscipline(0);
    EXPECT_EQ(home->currentDiscipline, 1);
    // The fallback 9 is neither 0 nor 1, so a missing key could not pass for the value that was
    // written back.
    EXPECT_EQ(engine::Settings().GetInt("FreeDiscipline", 9), 1);
}

TEST_F(HomeFlow, BadgesFollowTheProfileAndTheShopBadgeIsClearedOnTheServerOnce) {
    RouteKnownPlayer(server, Profile(7, R"(, "ShopNotification": true)"));
    app::Client client(Options(), trace);
    StartAtHome(client);
    HomescreenManager* home = HomescreenManager::instance();
    Notification* shop = home->ShopNotification.Get();
    Notification* cards = home->CardsNotification.Get();
    Notification* upgrades = home->UpgradesNotification.Get();
    // The raw pointers taken from the handles are used to the end of the test, so all three have
    // to be there before anything else is checked.
    ASSERT_TRUE(shop && cards && upgrades);
    EXPECT_TRUE(shop->IsShown());
    EXPECT_EQ(shop->notificationText->text(), "!");
    EXPECT_FALSE(cards->IsShown());
    EXPECT_FALSE(upgrades->IsShown()) << "the card catalogue counts no upgradable card";

    // A second profile load with the flag still set changes nothing.
    home->ManageHomescreenNotifications();
    EXPECT_TRUE(shop->IsShown());

    // The upgrades badge follows the count the card catalogue works out.
    PlayerManager* player = PlayerManager::Instance();
    // The order matters: 3 to 5 changes the number of a badge already shown, 0 hides it, and 2 has
    // to bring it back with a new text.
    const std::vector<std::pair<int, std::string>> counts = {{3, "3"}, {5, "5"}, {0, ""}, {2, "2"}};
    for (const auto& [count, text] : counts) {
        player->UpgradeNotification = count;
        home->ManageHomescreenNotifications();
        EXPECT_EQ(upgrades->IsShown(), count > 0) << count;
        // At 0 the badge is hidden and its text is left open, so the empty string in the table is
        // not compared.
        if (count > 0) {
            EXPECT_EQ(upgrades->notificationText->text(), text);
        }
    }

    ASSERT_TRUE(Tap(client, "ShopButton"));
    // The badge and the player's flag change at once with the tap, before the server has answered;
    // only the request itself is waited for.
    EXPECT_FALSE(shop->IsShown());
    EXPECT_FALSE(player->ShopNotification);
    ASSERT_TRUE(RunUntil(client, [&] { return !server.RequestsTo("clearNotification.php").empty(); }));
    const auto clear = server.RequestsTo("clearNotification.php");
    EXPECT_EQ(clear.front().FieldNames(),
              (std::vector<std::string>{"userID", "notificationID", "deviceID", "gloabalFirebaseID"}));
    EXPECT_EQ(clear.front().Field("notificationID"), "1");
    // Cleared once: hiding it again sends nothing, and neither does a profile that says clear.
    shop->HideNotification();
    player->CardsNotification = false;
    home->ManageHomescreenNotifications();
    // An unwanted request would need time to reach the server, so the client runs on for a second
    // before the count is compared.
    RunFor(client, 1.0);
    EXPECT_EQ(server.RequestsTo("clearNotification.php").size(), 1u);
}

// Returns an empty list when the strip is not there yet, so it can be polled during loading.
// Messages that are not active are left out, and the rest keep the order in which the strip's
// children are found, which the test below relies on.
std::vector<NewsMessage*> ShownNews() {
    std::vector<NewsMessage*> shown;
    engine::GameObject* strip = engine::GameObject::Find("NewsStrip");
    if (!strip) return shown;
    std::vector<NewsMessage*> all;
    strip->GetComponentsInChildren(all);
    for (NewsMessage* m : all)
        if (m->isActive) shown.push_back(m);
    return shown;
}

TEST_F(HomeFlow, NewsTickerShowsTheServerNewsAndStopsPollingAfterAFailure) {
    RouteKnownPlayer(server, Profile());
    app::Client client(Options(), trace);
    StartAtHome(client);
    ASSERT_TRUE(RunUntil(client, [] { return ShownNews().size() == 2; }));
    // The trailing slash belongs to the route's name, and the request is looked up under exactly
    // that text.
    const auto requests = server.RequestsTo("flashNews.php/");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests.front().method, "GET");
    // The whole query is compared, so the order of its three parameters counts too. The country
    // goes out as the short code found at index 12 of the table.
    EXPECT_EQ(requests.front().query, "country=" + PreloadedAssets::CountriesShort.At(12) + "&platform=2&userID=42");
    const auto shown = ShownNews();
    EXPECT_EQ(shown[0]->messageText->text(), "Season <b>starts</b>") << "server news keeps its markup";
    EXPECT_TRUE(shown[0]->separator->activeSelf());
    EXPECT_EQ(shown[1]->messageText->text(), "<b>Double coins</b>");
    EXPECT_FALSE(shown[1]->separator->activeSelf()) << "no separator after the last message";
    EXPECT_TRUE(engine::GameObject::Find("NewsBackground") != nullptr);

    NewsHandler* ticker = engine::GameObject::Find("NewsTicker")->GetComponent<NewsHandler>();
    // Shortens the polling interval so that the next request falls within the five seconds waited
    // below. No frame runs between this and the new route, so that request is sure to meet the
    // failure.
    ticker->updateTimer = 2;
    server.Route("flashNews.php/", Reply::Status(500, "down"));
    ASSERT_TRUE(RunUntil(
        client, [&] { return server.RequestsTo("flashNews.php/").size() == 2; }, 5.0));
    // Ten seconds would hold several more polls at the shortened interval, so an unchanged count
    // means that the polling has stopped.
    RunFor(client, 10.0);
    EXPECT_EQ(server.RequestsTo("flashNews.php/").size(), 2u) << "a failure stops the polling";
    EXPECT_EQ(ShownNews().size(), 2u) << "and leaves what the ticker showed";
}

TEST_F(HomeFlow, TrophyBarFillsToTheNextStageAndMarksTheRewardWaitingToBeCollected) {
    RouteKnownPlayer(server, Profile());
    app::Client client(Options(), trace);
    StartAtHome(client);
    DividerManager* bar = DividerManager::instance();
    ASSERT_NE(bar, nullptr);
    bar->UpdateProgress();
    // Milestones 400..700, the next stage from 800, 520 trophies, best 650, rewards 1 and 2 collected.
    EXPECT_FLOAT_EQ(bar->progressNow, 0.3f);
    EXPECT_FLOAT_EQ(bar->progressBest, 0.625f);
    EXPECT_FLOAT_EQ(bar->ProgressFill->fillAmount(), 0.3f);
    EXPECT_EQ(bar->stageMax, 800);
    // Three dividers are on, one for each milestone after the first, which is the bar's left end.
    // The unused ones must be off, and index 0 is not looked at.
    for (int k = 1; k < 10; ++k) EXPECT_EQ(bar->Dividers[static_cast<size_t>(k)]->activeSelf(), k <= 3) << k;
    // Index 0 stands for no reward waiting, and the marker's window is closed with it.
    EXPECT_EQ(bar->notifIndex, 0);
    EXPECT_FALSE(bar->NotificationUIW->isShown);
    EXPECT_EQ(bar->StageNameText->text(), "Snow Valley");

    // Takes back the collection of reward 2 in the shared stage data, so the marker has to appear
    // over divider 2 at the next update.
    StageProgress::instance->StageInfo[1].RewardsCollected[2] = 0;
    bar->UpdateProgress();
    EXPECT_EQ(bar->notifIndex, 2);
    EXPECT_TRUE(bar->NotificationUIW->isShown);
    EXPECT_FLOAT_EQ(bar->NotificationTransform->anchoredPosition().x,
                    engine::RectTransform::Of(*bar->Dividers[2]).anchoredPosition().x);

    // The last stage: its own last milestone is the far end.
    PlayerManager::Instance()->stage = 2;
    PlayerManager::Instance()->biathlon_trophies = 850;
    bar->UpdateProgress();
    EXPECT_EQ(bar->stageMax, 900);
    // Stage 2 starts at 800 and has no next stage, so its end is its own last milestone: (850 -
    // 800) / (900 - 800) = 0.5.
    EXPECT_FLOAT_EQ(bar->progressNow, 0.5f);
}

// The arguments are the trophies, the start and the far end. When both ends are 800 there is no
// span to divide by, so the bar is full from 800 on and empty below it.
TEST(TrophyBarFill, AStageWhoseFarEndIsItsStartNeverDividesByZero) {
    EXPECT_FLOAT_EQ(DividerManager::Fill(520, 400, 800), 0.3f);
    EXPECT_FLOAT_EQ(DividerManager::Fill(800, 800, 800), 1.0f);
    EXPECT_FLOAT_EQ(DividerManager::Fill(799, 800, 800), 0.0f);
}

TEST_F(HomeFlow, FiveIdleMinutesShowTheHomeScreensReloadWindow) {
    RouteKnownPlayer(server, Profile());
    app::Client client(Options(), trace);
    StartAtHome(client);
    // Three seconds stand in for the usual limit. It is lowered only after the home screen is up,
    // so the time spent loading does not count against it, and the run of 3.5 seconds then passes
    // it without a tap.
    PlayerManager::Instance()->inactivityLimitFocused = 3.0f;
    RunFor(client, 3.5);
    EXPECT_EQ(client.ActiveSceneName(), "Homescreen") << "the window opens in place of a reload";
    engine::GameObject* window = engine::GameObject::Find("InactivityWindow");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetComponentInChildren<engine::Label>()->text(), PlayerManager::kInactivityTextFocused);
    EXPECT_NE(app::ScriptDriver::TapTarget("ReloadButton"), nullptr);
}

TEST_F(HomeFlow, NotEnoughPromptNamesTheCurrencyAndItsShopButtonOpensOnlyTheLastSection) {
    RouteKnownPlayer(server, Profile());
    app::Client client(Options(), trace);
    StartAtHome(client);
    HomescreenManager* home = HomescreenManager::instance();
    ASSERT_TRUE(home->NotEnoughGO);
    // The prompt's object is activated first, and only then is its instance asked for and checked.
    home->NotEnoughGO->SetActive(true);
    NotEnoughPopUpScript* prompt = NotEnoughPopUpScript::instance();
    ASSERT_NE(prompt, nullptr);
    prompt->ShowPopUp(NotEnoughPopUpScript::MissingCurrency::Coins);
    EXPECT_EQ(prompt->PopUpText->text(), "You don't have enough coins for this purchase.");
    // The second call comes while the prompt is still open, so the text must be replaced without
    // closing it in between. The shop button then follows the last currency shown.
    prompt->ShowPopUp(NotEnoughPopUpScript::MissingCurrency::Diamonds);
    EXPECT_EQ(prompt->PopUpText->text(), "You don't have enough diamonds for this purchase.");
    ASSERT_TRUE(Tap(client, "NotEnoughShopButton"));
    EXPECT_EQ(PlayerManager::Instance()->GoToShopSection, 5) << "the diamonds section, and only it";
    EXPECT_FALSE(prompt->PopUpWindow->isShown);
    EXPECT_FALSE(prompt->BackgroundWindow->gameObject().activeSelf());
}

TEST_F(HomeFlow, AStageLockCoversItsContentUntilTheStageIsReached) {
    RouteKnownPlayer(server, Profile());
    app::Client client(Options(), trace);
    StartAtHome(client);
    PlayerManager* player = PlayerManager::Instance();
    // The lock stands at stage 2, so 1 is just below it, 2 is the first stage that opens it and 3
    // lies beyond.
    const std::vector<std::pair<int, bool>> cases = {{1, true}, {2, false}, {3, false}};
    for (const auto& [maxStage, locked] : cases) {
        player->max_stage = maxStage;
        engine::GameObject& holder =
            engine::GameObject::Create("Locked", HomescreenManager::instance()->UpdatingCanvas.Get());
        // The holder stays inactive while the lock's window and label are attached, so the lock
        // finds both set when it wakes on activation.
        holder.SetActive(false);
        LockScript& lock = holder.AddComponent<LockScript>();
        engine::GameObject& window = engine::GameObject::Create("LockWindow", &holder);
        lock.Window = &window;
        lock.UnlockStageText = &window.AddComponent<engine::Label>();
        holder.SetActive(true);
        RunFor(client, 0.1);
        EXPECT_EQ(window.activeSelf(), locked) << maxStage;
        // The stage number is written even when the lock stays hidden, so it is expected in all
        // three cases.
        EXPECT_EQ(lock.UnlockStageText->text(), "2") << maxStage;
        // Stage 4 is above each highest stage in the table, so the window must show in every
        // round, also where it was hidden a moment before.
        lock.ShowLock(4);
        EXPECT_TRUE(window.activeSelf());
        EXPECT_EQ(lock.UnlockStageText->text(), "4");
        // Removes the holder with its window, so that the next round builds its lock afresh under
        // the same names.
        engine::GameObject::Destroy(&holder);
    }
}

}  // namespace
}  // namespace home_test
