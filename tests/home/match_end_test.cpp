// The end of a match on the home screen: the result reported to the server, the gains stored,
// the four refreshes, the post-match screen with its boxes and stars, and its close flying the
// rewards in. The simulated path ends a match without a race, so these tests stay short; the
// shipped script plays a raced match end to end.

#include "home/home_fixture.h"

#include <atomic>

#include <nlohmann/json.hpp>

#include "boxes_shop/add_rewards_animation.h"
#include "boxes_shop/boxes_gained.h"
#include "competitions/milestone_data.h"
#include "competitions/tournament_data.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_dump.h"
#include "home_social/homescreen_manager.h"
#include "home_social/post_match_screen_script.h"
#include "presentation/preloaded_assets.h"
#include "profile/dev/developer_access.h"
#include "profile/player_manager.h"
#include "race/match_info.h"

namespace home_test {
namespace {

// The record comes without its last brace, as the server sends it. Box 0 has 2 of 3 stars and gets
// its third; box 1 gets its first 2 of 4. The gains are 12 trophies, 40 coins and 2 stars.
constexpr const char* kBoxReply = R"({"info":[{"box_size":3,"stars_before":2,"stars_added":1},)"
                                  R"({"box_size":4,"stars_before":0,"stars_added":2}];12;40;2)";

engine::GameObject* Find(const std::string& name) { return engine::GameObject::Find(name); }

// Looks at the whole parent chain, so an object under a closed window is inactive. A name that is
// not found counts as inactive too.
bool Active(const std::string& name) {
    engine::GameObject* o = Find(name);
    return o && o->activeInHierarchy();
}

std::string TextOf(const std::string& name) {
    engine::GameObject* o = Find(name);
    engine::Label* label = o ? o->GetComponent<engine::Label>() : nullptr;
    return label ? label->text() : "<none>";
}

// Empty when the object, its image or its sprite is missing.
std::string SpriteOf(const std::string& name) {
    engine::GameObject* o = Find(name);
    engine::Image* image = o ? o->GetComponent<engine::Image>() : nullptr;
    return image && image->sprite ? image->sprite->name : "";
}

// The server side has two phases, before and after the match end. The handler set by
// AnswerMatchEnd flips ended, and the profile handler picks its reply by that flag, so a refresh
// after the match shows the new balance.
class MatchEnd : public HomeFlow {
protected:
    // The profile the server holds: after the match end it carries the new balances.
    std::atomic<bool> ended{false};
    // The balance is the known player's 250 plus the 40 coins of kBoxReply. The handler reads this
    // string at each request, so a test can replace it before the match.
    std::string profileAfter = Profile(7, R"(, "coins": 290, "daily_coins_won": 10, "daily_coins_max": 100)");

    void SetUp() override {
        HomeFlow::SetUp();
        // Simulated matches are a developer build's: the suite runs the Release build too.
        DeveloperAccess::SetOverride(true);
        // The record is static and outlives a test, so one left by an earlier test would pass for
        // this one's.
        BoxesGained::instance.reset();
        RouteKnownPlayer(server, Profile());
        // Registered after RouteKnownPlayer, so that this handler is the one that answers.
        server.Route("getPlayerProfile.php", [this](const FakeServer::Request&) {
            return Reply::Ok(ended ? profileAfter : Profile(7, R"(, "daily_coins_won": 10, "daily_coins_max": 100)"));
        });
        AnswerMatchEnd(kBoxReply);
    }
    void TearDown() override {
        // Takes the override away again, so that it does not reach other suites in the same
        // process.
        DeveloperAccess::SetOverride(std::nullopt);
        HomeFlow::TearDown();
    }
    // Calling it again replaces the reply. A test that routes endPMduel.php directly leaves ended
    // false and keeps getting the old profile.
    void AnswerMatchEnd(const std::string& text) {
        server.Route("endPMduel.php", [this, text](const FakeServer::Request&) {
            ended = true;
            return Reply::Ok(text);
        });
    }
    // The number of requests a script has had so far. Taken before a step, it is the baseline for
    // a refresh that the step should cause.
    size_t After(const std::string& script) const { return server.RequestsTo(script).size(); }
    // Plays a simulated match from the home screen: the pre-match screen, then the match end.
    void PlaySimulated(app::Client& client) {
        // The free discipline, drawn anew by every match end.
        HomescreenManager::instance()->ChangeDiscipline(0);
        // Starts the simulated path. The wait below ends with the first endPMduel.php request in
        // the list, so a test that plays more than once must clear the requests before each match.
        HomescreenManager::instance()->PM(true);
        ASSERT_TRUE(RunUntil(
            client, [&] { return !server.RequestsTo("endPMduel.php").empty(); }, 60.0))
            << trace.str();
    }
};

TEST_F(MatchEnd, ASimulatedMatchReportsItsResultRefreshesAndShowsThePostMatchScreen) {
    app::Client client(Options(), trace);
    StartAtHome(client);
    // The home screen has already loaded these four on its way up, so only growth beyond these
    // counts shows a refresh.
    const size_t profiles = After("getPlayerProfile.php"), boxes = After("getPlayerBoxes.php"),
                 tasks = After("getCurrentChallange.php"), stages = After("getStageRewards.php");
    int resourceChanges = 0;
    MyUIEvents::OnResourceChange.AddListener([&] { ++resourceChanges; });

    PlaySimulated(client);
    const auto post = server.RequestsTo("endPMduel.php").front();
    EXPECT_EQ(post.FieldNames(),
              (std::vector<std::string>{"userID", "result", "difference", "myPosition", "targetsMissed", "checkRecords",
                                        "teamID", "deviceID", "gloabalFirebaseID"}));
    // The simulated entry's time is its loadout power; the rivals did not race.
    const std::string power = std::to_string(PlayerManager::Instance()->LoadoutPowers[1][1]);
    EXPECT_EQ(post.Field("userID"), "42");
    EXPECT_EQ(post.Field("result"), power);
    EXPECT_EQ(post.Field("difference"), "0");
    EXPECT_EQ(post.Field("myPosition"), "1");
    EXPECT_EQ(post.Field("targetsMissed"), "0");
    EXPECT_EQ(post.Field("teamID"), "5");

    ASSERT_TRUE(RunUntil(client, [&] { return Active("PostmatchScreenGO"); }));
    ASSERT_TRUE(RunUntil(client, [&] {
        return After("getPlayerProfile.php") > profiles && After("getPlayerBoxes.php") > boxes &&
               After("getCurrentChallange.php") > tasks && After("getStageRewards.php") > stages;
    })) << "the four refreshes follow the match end";
    const std::shared_ptr<race::MatchInfo> match = race::MatchInfo::instance;
    ASSERT_TRUE(match);
    EXPECT_EQ(match->trophies_gained, "12");
    EXPECT_EQ(match->coins_gained, "40");
    EXPECT_EQ(match->stars_gained, "2");
    // A new free discipline is drawn and stored.
    const int free = engine::Settings().GetInt("FreeDiscipline", 0);
    EXPECT_GE(free, 1);
    EXPECT_LE(free, 4);
    EXPECT_EQ(PlayerManager::Instance()->freeDiscipline, free);

    // The results in order (the player first: the rivals have no time), the gains and the boxes.
    EXPECT_TRUE(Active("OpponentsIndividualGO"));
    EXPECT_FALSE(Active("OpponentsGO"));
    // In these names the first digit is the list and the second the row: OpponentName10 is row 0
    // of list 1, and ResultRow13 is its fourth row.
    EXPECT_EQ(TextOf("OpponentName10"), "Kari");
    EXPECT_TRUE(Active("RowMe10"));
    EXPECT_EQ(TextOf("ResultText11"), "...") << "a rival without a result";
    EXPECT_TRUE(Active("ResultRow13"));
    EXPECT_FALSE(Active("ResultRow14")) << "four entries, four rows";
    EXPECT_EQ(TextOf("GainedTrophiesText"), "12");
    EXPECT_EQ(TextOf("GainedCoinsText"), "40");
    EXPECT_TRUE(Active("CoinsGainedWindow"));
    EXPECT_FALSE(Active("FullSlotsText")) << "the record names the boxes";
    EXPECT_TRUE(Active("PostBox0"));
    EXPECT_TRUE(Active("PostBox1"));
    EXPECT_FALSE(Active("PostBox2"));
    // Stars are named by box and position, both from 0. Box 0 had 2 stars, so positions 0 and 1
    // are gold at once and position 2 waits for the star that moves in.
    EXPECT_EQ(SpriteOf("BoxStar0_1"), "BoxStarGold");
    EXPECT_EQ(SpriteOf("BoxStar0_2"), "BoxStarGrey") << "not yet moved";
    EXPECT_EQ(SpriteOf("BoxStar1_0"), "BoxStarGrey");
    // The stars move in over 1 + 2 seconds; the third star of the first box fills it.
    RunFor(client, 3.2);
    EXPECT_EQ(SpriteOf("BoxStar0_2"), "BoxStarGold");
    EXPECT_EQ(SpriteOf("BoxStar1_1"), "BoxStarGold");
    EXPECT_EQ(SpriteOf("BoxStar1_2"), "BoxStarGrey");
    EXPECT_FALSE(Active("FullBoxEffect0")) << "the profile allows five stars";
    EXPECT_FALSE(PostMatchScreenScript::instance()->StarsMoving());
    EXPECT_EQ(TextOf("GainedStarsText"), "2");
    EXPECT_EQ(Find("GainedStarsText")->GetComponent<engine::Label>()->color.r, 107.0f / 255.0f) << "greyed";

    // Closing flies the coins and trophies in and refreshes the top bars.
    const int before = resourceChanges;
    ASSERT_TRUE(Tap(client, "PostmatchCloseButton"));
    EXPECT_FALSE(Active("PostmatchScreenGO"));
    EXPECT_EQ(resourceChanges, before + 1);
    // Long enough for the flying coins and trophies to exist, and too short for them to be gone.
    RunFor(client, 0.3);
    EXPECT_FALSE(Find("TrophiesOrigin")->children().empty());
    EXPECT_FALSE(Find("CoinOrigin")->children().empty());
    EXPECT_EQ(client.ActiveSceneName(), "Homescreen");
    RunFor(client, 2.0);
    EXPECT_NE(TextOf("CoinsText").find("290"), std::string::npos) << "the new balance: " << TextOf("CoinsText");
    EXPECT_FALSE(Find("BlockClicksHomescreen")->GetComponent<engine::CanvasGroup>()->blocksRaycasts)
        << "the fly-in lets the home screen go again";
}

// Ten entries instead of four, with the player in the middle. This checks the ranking, the number
// of rows and that the list opens at the player's own row.
TEST_F(MatchEnd, ASprintOfTenGivesEveryEntryARowAndOpensOnThePlayersSixthPlace) {
    app::Client client(Options(), trace);
    StartAtHome(client);
    // The simulated player's time is the loadout power; five rivals are faster, four slower.
    const float power = static_cast<float>(PlayerManager::Instance()->LoadoutPowers[1][2]);
    // The rivals' times are multiples of this power, so at 0 the five faster ones would tie with
    // the player.
    ASSERT_GT(power, 0.0f);
    server.Route("PMduel.php", [power](const FakeServer::Request& r) {
        nlohmann::json match = nlohmann::json::parse(Match(2, std::stoi(r.Field("venue")), 9));
        auto& entries = match["Opponents"];
        // Entry 0 is the player and keeps its place. With a power of 100, rivals 1 to 5 get 50,
        // 60, 70, 80 and 90, and rivals 6 to 9 get 206 to 209, which leaves the player sixth.
        for (std::size_t i = 1; i < entries.size(); ++i)
            entries[i]["result"] = i <= 5 ? power * (0.4f + 0.1f * static_cast<float>(i)) : power * 2.0f + i;
        return Reply::Ok(match.dump());
    });
    // Set after the home screen has loaded its profile, and before PlaySimulated selects the free
    // discipline. It also makes LoadoutPowers[1][2] the power that counts.
    PlayerManager::Instance()->freeDiscipline = 2;
    PlaySimulated(client);
    ASSERT_TRUE(RunUntil(client, [&] { return Active("PostmatchScreenGO"); }));
    RunFor(client, 0.2);
    EXPECT_TRUE(Active("OpponentsDuelGO"));
    EXPECT_EQ(server.RequestsTo("endPMduel.php").front().Field("myPosition"), "6");
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(Active("ResultRow2" + std::to_string(i))) << i;
    // Row 5 counted from 0, which is the sixth place sent to the server.
    EXPECT_EQ(TextOf("OpponentName25"), "Kari");
    EXPECT_TRUE(Active("RowMe25"));
    EXPECT_TRUE(InSight("ResultRow25", "ResultList2")) << "the player's own row is in sight at once";
    // The tag in the name is shown as plain text. This is the slowest rival, so it stands in the
    // last row.
    EXPECT_EQ(TextOf("OpponentName29"), "Rival <i>8");
}

TEST_F(MatchEnd, AReplyWithoutBoxesKeepsTheRecordAndAnEmptyGainClosesQuietly) {
    // The limit must be reached on both sides: here in the profile that the refresh after the
    // match brings, and further down in the client's own values, which were loaded with 10 of 100.
    profileAfter = Profile(7, R"(, "daily_coins_won": 100, "daily_coins_max": 100)");
    // No trophies, no coins and two stars, with no box record in front. The zeros appear as a dash
    // and the stars have no box to go to.
    AnswerMatchEnd("0;0;2");
    app::Client client(Options(), trace);
    StartAtHome(client);
    int resourceChanges = 0;
    MyUIEvents::OnResourceChange.AddListener([&] { ++resourceChanges; });
    // The daily coin limit was reached before this match.
    PlayerManager::Instance()->daily_coins_won = 100;
    PlayerManager::Instance()->daily_coins_max = 100;

    PlaySimulated(client);
    ASSERT_TRUE(RunUntil(client, [&] { return Active("PostmatchScreenGO"); }));
    EXPECT_FALSE(BoxesGained::instance) << "no record before the first that carried one";
    EXPECT_EQ(TextOf("GainedTrophiesText"), "-");
    EXPECT_TRUE(Active("LimitReached")) << "the daily coin limit is reached";
    EXPECT_FALSE(Active("CoinsGainedWindow"));
    EXPECT_TRUE(Active("FullSlotsText")) << "stars gained and no box named";
    EXPECT_FALSE(Active("PostBox0"));
    RunFor(client, 2.0);  // the refreshed profile raises its own change
    const int before = resourceChanges;
    ASSERT_TRUE(Tap(client, "PostmatchCloseButton"));
    EXPECT_FALSE(Active("PostmatchScreenGO"));
    RunFor(client, 0.3);
    EXPECT_EQ(resourceChanges, before) << "nothing gained, nothing flies";
    EXPECT_TRUE(Find("CoinOrigin")->children().empty());
    EXPECT_TRUE(Find("TrophiesOrigin")->children().empty());
}

// StartEndPM is called directly on a match built by hand, so no race is needed. Each case checks
// the gains, the milestone, the remote log and which state is cleared. Code 1 alone stores gains
// and marks the milestone as won, the other codes still open the screen, and a reply that cannot
// be read leaves everything for another try.
TEST_F(MatchEnd, ATournamentEndActsOnItsCodeClearsTheTournamentAndShowsThePostMatchScreen) {
    app::Client client(Options(), trace);
    StartAtHome(client);
    struct Case {
        const char* what;
        std::string reply;
        bool screen;
        const char* trophies;  // the gains after the end ("5" stands for "left as they were")
        bool won;
        const char* logged;  // a remote log line, or none
    };
    // The replies with other codes carry 9 trophies on purpose: the stored gain must remain 5, so
    // their data may not be used. An empty gain in a successful reply becomes "0".
    const std::vector<Case> cases = {
        {"success with an empty gain", R"({"message_code": 1, "data": {"trophies": "", "coins": "30", "stars": "1",
                                         "wins": 3, "loses": 1}})",
         true, "0", true, nullptr},
        {"not a valid token", R"({"message_code": 4, "data": {"trophies": "9"}})", true, "5", false, nullptr},
        {"an unnamed code", R"({"message_code": 3, "data": {"trophies": "9"}})", true, "5", false,
         "Invalid result token. TournamentID: 12. MilestoneID: 31"},
        {"unknown error", R"({"message_code": 0})", true, "5", false,
         "UnknownError. TournamentID: 12. MilestoneID: 31"},
        {"an unreadable reply", "<html>", false, "5", false, "Race was not finished correctly. Try again"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the wait below would be satisfied by the previous case's request, and its
        // log lines would be found again.
        server.ClearRequests();
        server.Route("tournamentPlayEnd.php", Reply::Ok(c.reply));
        auto match = race::MatchInfo::FromJson(Match(2, 1));
        ASSERT_TRUE(match);
        match->isTournament = true;
        match->trophies_gained = "5";
        // The player's 95.2 is slower than the rival's 93.1, so the position sent is 2.
        match->Opponents[0]->result = 95.2f;
        match->Opponents[1]->result = 93.1f;
        // The test keeps its own shared_ptr, so the milestone can still be checked after the match
        // has let go of its tournament.
        auto tournament = std::make_shared<TournamentData>();
        tournament->tournamentID = 12;
        tournament->milestones.emplace_back().id = 31;
        match->activeTournament = tournament;
        race::MatchInfo::instance = match;
        BoxesGained::instance.reset();

        HomescreenManager::instance()->StartEndPM();
        ASSERT_TRUE(RunUntil(client, [&] { return !server.RequestsTo("tournamentPlayEnd.php").empty(); }));
        // Time for the reply to be handled and for a log line to reach the server, since the wait
        // above ends with the request.
        RunFor(client, 1.0);
        const auto end = server.RequestsTo("tournamentPlayEnd.php").front();
        EXPECT_EQ(end.Field("activeMilestoneId"), "31");
        EXPECT_EQ(end.Field("position"), "2");
        EXPECT_NE(end.Field("result").find("\"myPosition\":2"), std::string::npos) << end.Field("result");
        EXPECT_EQ(Active("PostmatchScreenGO"), c.screen);
        EXPECT_EQ(match->trophies_gained, c.trophies);
        EXPECT_EQ(tournament->milestones[0].won, c.won);
        EXPECT_EQ(tournament->hasUnclaimedReward, c.won);
        bool logged = false;
        for (const auto& line : server.RequestsTo("logError.php"))
            logged = logged || (c.logged && line.Field("error_message").find(c.logged) != std::string::npos);
        EXPECT_EQ(logged, c.logged != nullptr);
        if (c.screen) {
            EXPECT_FALSE(match->isTournament) << "the tournament state is cleared";
            EXPECT_FALSE(match->activeTournament);
            ASSERT_TRUE(BoxesGained::instance);
            EXPECT_EQ(BoxesGained::instance->info.size(), 1u) << "a reply without boxes shows one empty box";
            EXPECT_TRUE(Active("PostBox0"));
            EXPECT_EQ(SpriteOf("BoxStar0_0"), "BoxStarGrey");
            // Closed so that the next case starts without the screen; the last case expects it not
            // to be open.
            ASSERT_TRUE(Tap(client, "PostmatchCloseButton"));
        } else {
            EXPECT_TRUE(match->isTournament) << "a failed end keeps the tournament fields";
            EXPECT_TRUE(Active("ErrorPanel"));
        }
    }
}

// Each damaged reply must end in the error panel without any gain being shown or stored. The
// client then asks the server again, because the match may have been counted even though its
// answer was of no use.
TEST_F(MatchEnd, ADamagedOrFailedMatchEndShowsThePanelReadsTheServerBackAndShowsNoGains) {
    app::Client client(Options(), trace);
    StartAtHome(client);
    struct Case {
        const char* what;
        FakeServer::Reply reply;
    };
    // A 500 carrying good gains is still an error page: its body is never read as gains.
    for (Case& c : std::vector<Case>{{"too few fields", Reply::Ok("12;40")},
                                     {"empty", Reply::Ok("")},
                                     {"gains that are no numbers", Reply::Ok("<html>;<b>;</html>")},
                                     {"server error with gains", Reply::Status(500, kBoxReply)}}) {
        SCOPED_TRACE(c.what);
        // The panel stays open from the case before, so it is hidden here to make sure this case
        // opens it itself.
        if (ErrorMessage* panel = ErrorMessage::instance.Get()) panel->GO->SetActive(false);
        BoxesGained::instance.reset();
        server.ClearRequests();
        // Routed directly instead of through AnswerMatchEnd, because one case needs an error
        // status as well as a text.
        server.Route("endPMduel.php", c.reply);
        PlaySimulated(client);
        RunFor(client, 2.0);
        EXPECT_TRUE(Active("ErrorPanel"));
        EXPECT_FALSE(Active("PostmatchScreenGO")) << "no gains to show";
        EXPECT_FALSE(BoxesGained::instance);
        // The list was cleared at the start of the case, so any request in it belongs to this
        // match.
        EXPECT_FALSE(server.RequestsTo("getPlayerBoxes.php").empty()) << "what the server counted is read back";
        EXPECT_FALSE(server.RequestsTo("getStageRewards.php").empty());
        EXPECT_EQ(client.ActiveSceneName(), "Homescreen");
    }
}

}  // namespace
}  // namespace home_test
