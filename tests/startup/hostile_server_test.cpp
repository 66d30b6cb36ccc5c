// The start-up road against a hostile or sloppy server: every reply that is not the
// record stops the road on the loading screen with the error panel, in sight, and the
// panel's Reload is the way on.

#include <gtest/gtest.h>

#include "boxes_shop/all_box_data.h"
#include "boxes_shop/box_preview_database.h"
#include "cards/all_equipment_data.h"
#include "engine/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/screen_dump.h"
#include "startup/startup_fixture.h"

namespace {

using namespace startup_tests;

std::string PanelText() {
    ErrorMessage* panel = ErrorMessage::instance.Get();
    return panel != nullptr ? panel->ErrorText->text() : std::string();
}

std::size_t Count(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

struct HostileCase {
    const char* name;
    const char* script;
    Reply reply;
    const char* firstUnsent;  // the road's next request, which must never go out; null after the profile
    std::size_t tries;        // requests the road makes to the script before it stops
};

class HostileServer : public StartupRoad, public ::testing::WithParamInterface<HostileCase> {};

// A reply that is not the record stops the road where it came, with the panel up.
TEST_P(HostileServer, StopsTheRoadOnTheLoadingScreenWithThePanel) {
    const HostileCase& c = GetParam();
    RouteKnownPlayer(server, kProfile);
    server.Route(c.script, c.reply);
    app::Client client(Options(server.BaseUrl()), trace);
    client.Boot();
    ASSERT_TRUE(RunUntil(client, PanelShown, 40.0)) << c.name << "\n" << trace.str() << DumpLog();
    RunFor(client, 3.0);

    EXPECT_EQ(client.ActiveSceneName(), "Registration") << c.name;
    EXPECT_TRUE(PanelShown());
    EXPECT_NE(PanelText().find(ErrorMessage::kReconnectHint), std::string::npos);
    EXPECT_EQ(server.RequestsTo(c.script).size(), c.tries) << c.name;
    if (c.firstUnsent != nullptr) {
        EXPECT_TRUE(server.RequestsTo(c.firstUnsent).empty()) << c.name << "\n" << trace.str();
    }
    ASSERT_NE(PlayerManager::Instance(), nullptr);
    EXPECT_LT(PlayerManager::Instance()->GateFlagsSet(), PlayerManager::kGateFlags);
    ASSERT_NE(RegisterScreen::instance.Get(), nullptr);
    EXPECT_NE(RegisterScreen::instance->loadingPercentageText->text(), "100 %");
}

const char* kCatalogue = R"({"BoxPreviews": [{"ID": 1, "Stage": 1, "Size": 11}]})";

INSTANTIATE_TEST_SUITE_P(
    Replies, HostileServer,
    ::testing::Values(
        HostileCase{"CountryErrorStatus", "what.php", Reply::Status(500, "Norway;12"), "getBoxesPreviews.php", 1},
        HostileCase{"CatalogueTruncated", "getBoxesPreviews.php", Reply::Ok(R"({"BoxPreviews": [{"ID": 1,)"),
                    "getPlayerProfile.php", 1},
        HostileCase{"CatalogueWrongRoot", "getBoxesPreviews.php", Reply::Ok("[1, 2, 3]"), "getPlayerProfile.php", 1},
        HostileCase{"CatalogueEmpty", "getBoxesPreviews.php", Reply::Ok(""), "getPlayerProfile.php", 1},
        HostileCase{"CatalogueErrorPageWithJson", "getBoxesPreviews.php", Reply::Status(404, kCatalogue),
                    "getPlayerProfile.php", 1},
        HostileCase{"CatalogueDeeplyNested", "getBoxesPreviews.php", Reply::Ok(std::string(100000, '[')),
                    "getPlayerProfile.php", 1},
        HostileCase{"ProfileEmpty", "getPlayerProfile.php", Reply::Ok(""), "getEquipment.php", 3},
        HostileCase{"ProfileWithoutPlayer", "getPlayerProfile.php", Reply::Ok(R"({"userID": 0, "coins": 5})"),
                    "getEquipment.php", 3},
        HostileCase{"ProfileNegativeId", "getPlayerProfile.php", Reply::Ok(R"({"userID": -7})"), "getEquipment.php", 3},
        HostileCase{"ProfileErrorPage", "getPlayerProfile.php", Reply::Ok("<html><body>Fatal error</body></html>"),
                    "getEquipment.php", 3},
        HostileCase{"ProfileDeeplyNested", "getPlayerProfile.php", Reply::Ok(std::string(100000, '{')),
                    "getEquipment.php", 3},
        HostileCase{"CardsErrorStatus", "getEquipment.php", Reply::Status(500, "{}"), nullptr, 1},
        HostileCase{"ShopNotJson", "getShopData.php", Reply::Ok("Warning: mysqli_connect()"), nullptr, 1},
        HostileCase{"ShopWrongRoot", "getShopData.php", Reply::Ok("42"), nullptr, 1},
        HostileCase{"BoxSlotsTruncated", "getPlayerBoxes.php", Reply::Ok(R"({"boxList": [)"), nullptr, 1},
        HostileCase{"StagesErrorStatus", "getStageRewards.php", Reply::Status(503, ""), nullptr, 1},
        HostileCase{"ColoursMissing", "CountryColors.JSON", Reply::Status(404, "Not Found"), nullptr, 1},
        HostileCase{"SeasonTasksEmpty", "getCurrentChallange.php", Reply::Ok(""), nullptr, 1}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

TEST_F(StartupRoad, AnErrorPageIsNeverReadAsTheRecord) {
    RouteKnownPlayer(server, kProfile);
    server.Route("getBoxesPreviews.php", Reply::Status(404, kCatalogue));
    app::Client client(Options(server.BaseUrl()), trace);
    client.Boot();
    ASSERT_TRUE(RunUntil(client, PanelShown)) << trace.str();
    EXPECT_EQ(BoxPreviewDatabase::instance, nullptr);
    EXPECT_NE(PanelText().find("404"), std::string::npos) << PanelText();
}

// The stopped road waits for the player: no inactivity reload takes the panel away,
// the panel's Reload starts the road afresh, and with the server mended it reaches home.
TEST_F(StartupRoad, AStoppedRoadWaitsOnThePanelUntilItsReload) {
    RouteKnownPlayer(server, kProfile);
    server.Route("getPlayerProfile.php", Reply::Ok("<b>Parse error</b>"));
    app::Client client(Options(server.BaseUrl()), trace);
    client.Boot();
    ASSERT_TRUE(RunUntil(client, PanelShown, 40.0)) << trace.str();
    const std::string shown = engine::ScreenDump::Dump(ErrorMessage::instance->gameObject());
    EXPECT_NE(shown.find("could not be read"), std::string::npos) << shown;

    // Ten minutes without a touch: the panel stays, nothing reloads.
    const double until = client.runtime().unscaledTime() + 600.0;
    while (client.runtime().unscaledTime() < until) client.Step(0.1, 0.1);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Count(TraceLines(), "request: checkVersion_android.php"), 1u);
    EXPECT_EQ(Count(TraceLines(), "scene: Registration"), 1u);

    server.Route("getPlayerProfile.php", Reply::Ok(kProfile));
    engine::GameObject& reload = ErrorMessage::instance->ReloadButton->gameObject();
    ASSERT_NE(engine::HitTest::Click(reload), nullptr) << "the Reload button lies under the finger";
    ASSERT_TRUE(RunUntil(
        client, [&] { return client.ActiveSceneName() == "Homescreen"; }, 40.0))
        << trace.str() << DumpLog();
    EXPECT_FALSE(PanelShown()) << "the Reload took the old panel away";
    EXPECT_EQ(Count(TraceLines(), "request: checkVersion_android.php"), 2u);
}

// A download that fails after the road raised its events: the panel shows, the gate
// stays open, and the panel outlives the scene changes that follow.
TEST_F(StartupRoad, APanelShownOnTheLoadingScreenOutlivesTheSceneChange) {
    RouteKnownPlayer(server, kProfile);
    server.Route("getNationRanking.php", Reply::Status(500, "down"));  // no flag of the gate
    app::Client client(Options(server.BaseUrl()), trace);
    client.Boot();
    ASSERT_TRUE(RunUntil(client, [&] { return client.ActiveSceneName() == "Homescreen"; })) << trace.str();
    ASSERT_TRUE(RunUntil(client, PanelShown)) << trace.str();
    RunFor(client, 2.0);
    EXPECT_TRUE(PanelShown()) << "the loading scene went, its panel stays";
    EXPECT_EQ(client.ActiveSceneName(), "Homescreen");
}

// The two starters of the road on one device: the cloud check answers while the road
// of the sign-in is under way. One road reaches the gate, its events are raised once.
TEST_F(StartupRoad, ASecondStartRestartsTheRoadAndItsEventsComeOnce) {
    platform.cloudSdk().dependencyStatus = engine::DependencyStatus::Available;
    platform.cloudSdk().deferDependencyCheck = true;
    RouteKnownPlayer(server, kProfile);
    server.Route("getPlayerProfile.php", Reply::Ok(kProfile).Delayed(0.3));
    int firstLoads = 0;
    int cardLoads = 0;
    MyUIEvents::OnFirstProfileLoad.AddListener([&] { ++firstLoads; });
    MyUIEvents::OnEquipmentLoad.AddListener([&] { ++cardLoads; });
    app::Client client(Options(server.BaseUrl()), trace);
    client.Boot();
    ASSERT_TRUE(RunUntil(client, [&] { return !server.RequestsTo("getPlayerProfile.php").empty(); })) << trace.str();
    ASSERT_NE(platform.cloudSdk().lastDependencyCheck, nullptr);
    platform.cloudSdk().lastDependencyCheck->Complete(engine::DependencyStatus::Available);
    ASSERT_TRUE(RunUntil(client, [&] { return client.ActiveSceneName() == "Homescreen"; })) << trace.str();
    RunFor(client, 3.0);

    EXPECT_EQ(firstLoads, 1);
    EXPECT_EQ(cardLoads, 1);
    EXPECT_EQ(server.RequestsTo("getEquipment.php").size(), 1u);
    EXPECT_EQ(Count(TraceLines(), "scene: Homescreen"), 1u);
    EXPECT_EQ(server.RequestsTo("checkVersion_android.php").size(), 2u) << "the second start ran the road afresh";
}

TEST_F(StartupRoad, AVersionReplyWithATrailingLineBreakMatches) {
    RouteKnownPlayer(server, kProfile);
    server.Route("checkVersion_android.php", Reply::Ok(std::string("0.0.1; ") + FIVESHOT_VERSION + "\r\n"));
    app::Client client(Options(server.BaseUrl()), trace);
    client.Boot();
    ASSERT_TRUE(RunUntil(client, [&] { return client.ActiveSceneName() == "Homescreen"; })) << trace.str();
    EXPECT_FALSE(RegisterScreen::instance.Get() != nullptr && RegisterScreen::instance->VersionsGO->activeSelf());
}

// Counts beyond every table: the road still reaches home at once, each value held to
// its table with a log line.
TEST_F(StartupRoad, HugeCountsAreHeldToTheTables) {
    RouteKnownPlayer(server, R"({"userID": 42, "max_stage": 2000000000, "nationality": -3, "max_box_stars": 0})");
    server.Route("getEquipment.php",
                 Reply::Ok(R"({"EquipmentSlotsBySport": [0, 2000000000], "equipList": [{"ID": 3, "sport": 1,
                               "slot": 1, "rarity": 1, "set": 2000000000, "level": 2, "loadout": "1234"}]})"));
    server.Route("getPlayerBoxes.php",
                 Reply::Ok(R"({"boxList": [{"Slot": 2000000000, "Size": 2000000000, "Stage": -1, "Stars": -5}]})"));
    app::Client client(Options(server.BaseUrl()), trace);
    client.Boot();
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(RunUntil(client, [&] { return client.ActiveSceneName() == "Homescreen"; })) << trace.str();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));

    PlayerManager* player = PlayerManager::Instance();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->max_stage, 22);
    EXPECT_EQ(player->nationality, 0);
    EXPECT_EQ(player->max_box_stars, 1);
    ASSERT_NE(AllEquipmentData::instance, nullptr);
    ASSERT_NE(AllBoxData::instance, nullptr);
    const BoxData& box = AllBoxData::instance->boxList[0];
    EXPECT_EQ(box.Slot, 4);
    EXPECT_EQ(box.Size, 13) << "the largest box of the box tables";
    EXPECT_EQ(box.Stage, 0);
    EXPECT_EQ(box.Stars, 0);
    EXPECT_TRUE(log.ContainsText("Slots per loadout held at 5")) << DumpLog();
    EXPECT_TRUE(log.ContainsText("max_stage 2000000000 is outside 0..22"));
}

}  // namespace
