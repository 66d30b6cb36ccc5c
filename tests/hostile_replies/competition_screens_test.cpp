// Hostile replies to the tournaments, the rankings, the season task track and the trophy road:
// every request of a screen is sent every kind of damage in turn, through the real client and
// transport, driven through its buttons. A reply that cannot be used shows the error panel, keeps
// the previous record, changes no balance and plays no reward, and the screen's back control still
// works; no kind crashes.

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "boxes_shop/add_rewards_animation.h"
#include "boxes_shop/box_opening_data.h"
#include "boxes_shop/box_opening_manager.h"
#include "boxes_shop/boxes_gained.h"
#include "boxes_shop/challange_box.h"
#include "boxes_shop/challange_box_screen_script.h"
#include "competitions/ranking_data.h"
#include "competitions/stage_progress.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_list.h"
#include "home_social/homescreen_manager.h"
#include "hostile_replies/damaged_screen.h"
#include "race/match_info.h"
#include "season/season_replies.h"
#include "tournament_flow/tournament_fixture.h"

namespace {

using namespace hostile_replies;
using Reply = FakeServer::Reply;
using nlohmann::json;

// Labels of the loaded scenes that show a damaged text (the markup the damage writes) with
// markup on: a name or a server's text read as markup.
std::vector<std::string> MarkupShownAsMarkup() {
    // A label is listed only when it has markup on and its text holds the tag. With markup off the
    // tag is drawn as plain letters, which is what the tests want.
    std::vector<std::string> found;
    // All loaded scenes are read and not just the active one, because the home screen can stay
    // loaded under another screen.
    for (engine::Scene* scene : engine::Runtime::Get().scenes().LoadedScenes()) {
        if (!scene) continue;
        for (const engine::Label* label : scene->FindObjectsOfType<engine::Label>())
            if (label->richText && label->text().find("<size=300>") != std::string::npos)
                found.push_back(label->gameObject().name() + ": " + label->text());
    }
    // The names and texts are returned instead of a bool, so a comparison with an empty list
    // prints the labels at fault.
    return found;
}

// The most reward icons that rose at the fly-in's origins over `seconds` of frames.
std::size_t FlownIcons(app::Client& client, double seconds) {
    // Half a second comes to about 30 frames. The call advances the client, so checks on the state
    // right after a reply belong before it.
    constexpr double kFrame = 1.0 / 60.0;
    // Holds the highest count seen in any frame, since icons that rise and vanish within the time
    // would be missed by one count at the end. The two origins are not added up: 3 coins and 5
    // diamonds give 5.
    std::size_t flown = 0;
    for (double t = 0.0; t < seconds; t += kFrame) {
        client.Step(kFrame, kFrame);
        for (const char* origin : {"CoinOrigin", "DiamondsOrigin"})
            if (engine::GameObject* o = engine::GameObject::Find(origin)) flown = std::max(flown, o->children().size());
    }
    return flown;
}

// A reveal that has no instance counts as closed, so this can be asked before any reveal was
// opened.
bool RevealOpen() {
    BoxOpeningManager* reveal = BoxOpeningManager::instance();
    return reveal && reveal->stage() != BoxOpeningManager::Stage::Closed;
}

// --- the tournaments ------------------------------------------------------------------------

using tournament_flow::Milestone;
using tournament_flow::Running;

// Takes the entry by value and returns the changed copy, so a caller can wrap a fresh Running() or
// pass a number of losses without touching another case's entry.
json Joined(json entry, int loses = 0) {
    entry["data"]["isJoined"] = true;
    entry["data"]["loses"] = loses;
    return entry;
}

class TournamentScreens : public Damaged<tournament_flow::TournamentFlow> {
protected:
    // The back control takes the player home.
    void ExpectBackGoesHome(app::Client& client) {
        // An error panel may still be up from the case before, and it would take the tap meant for
        // the back control.
        HidePanel();
        ASSERT_TRUE(Tap(client, "BackButton")) << "the back control is reachable";
        EXPECT_TRUE(RunUntil(client, [&] { return client.ActiveSceneName() == "Homescreen"; }));
    }
};

// The profile of the third stage is needed, as the tournaments button opens nothing before it.
// Each damaged list is fetched by a tap on that button, and the outcome is judged by whether the
// manager ended up with tournaments.
TEST_F(TournamentScreens, TheListThatOpensTheScreenShowsThePanelAndKeepsTheHomeScreenForEveryUnusableReply) {
    home_test::RouteKnownPlayer(server, tournament_flow::StageThreeProfile());
    DamagedRoute list(server, "tournamentData.php", json::array({Running()}).dump());
    app::Client client(Options(), trace);
    StartAtHomeWithList(client);
    TournamentsManager* manager = TournamentsManager::instance();
    ASSERT_NE(manager, nullptr);

    // The first callback causes the request and the second judges what the damaged reply did. The
    // pair runs once for each kind of damage, in one client, so the second must leave things ready
    // for the next tap.
    SendEveryDamage(
        client, list, "tournamentData.php",
        [&] {
            // The screen downloads the list when it has none.
            manager->tournaments.reset();
            ASSERT_TRUE(Tap(client, "TournamentsButton")) << "the tournaments button is reachable";
        },
        [&](const Damage&, bool unusable) {
            // A list whose entries are not all tournaments (every value of another type, all null)
            // is no list either.
            if (unusable || !manager->HasTournaments()) {
                EXPECT_TRUE(ErrorMessage::IsShown()) << "the panel says the list could not be read";
                EXPECT_EQ(client.ActiveSceneName(), "Homescreen") << "nothing opens on an unusable list";
                // The list was dropped before the tap, so one that is present now could only have
                // come from the unusable reply.
                EXPECT_FALSE(manager->HasTournaments());
                // The screen did not open, so there is no window to read and no way back to walk.
                return;
            }
            // A list that reads opens the screen; whatever its values, nothing shows as markup.
            ASSERT_TRUE(RunUntil(client, [&] { return client.ActiveSceneName() == "Tournaments"; }, 10.0));
            EXPECT_EQ(MarkupShownAsMarkup(), std::vector<std::string>{});
            // The rules window names the tournament too.
            ASSERT_TRUE(Tap(client, "InfoButton"));
            RunFor(client, 0.2);
            EXPECT_EQ(MarkupShownAsMarkup(), std::vector<std::string>{});
            ASSERT_TRUE(Tap(client, "CloseInfoButton", 1.0));
            ExpectBackGoesHome(client);
            // Waits for the client to come to rest, so that nothing still under way from this case
            // runs into the next damage.
            ASSERT_TRUE(Settle(client));
        });
    // The button still opens the screen.
    HidePanel();
    // Dropped once more, because the last damaged list that read may still be held. The tap then
    // has to download and open a list after all the damage sent before.
    manager->tournaments.reset();
    ASSERT_TRUE(OpenTournaments(client)) << trace.str();
    ExpectBackGoesHome(client);
}

// 2147483647 is the largest value of a 32-bit int, so adding one to it in int arithmetic would
// overflow, which is undefined behaviour in C++.
TEST_F(TournamentScreens, AMilestoneAtTheEndOfTheIntRangeStartsItsRaceWithoutOverflow) {
    home_test::RouteKnownPlayer(server, tournament_flow::StageThreeProfile());
    json entry = Joined(Running());
    // Every milestone gets the numbers, so the test does not depend on which of them is the active
    // one.
    for (json& milestone : entry["data"]["milestones"]) {
        milestone["arenaID"] = 2147483647;
        milestone["venueID"] = 2147483647;
    }
    server.Route("tournamentData.php", Reply::Ok(json::array({entry}).dump()));
    server.Route("tournamentPlayStart.php",
                 Reply::Ok(R"({"message_code": 1, "data": )" + home_test::Match(2, 2, 1) + "}"));
    app::Client client(Options(), trace);
    StartAtHomeWithList(client);
    ASSERT_TRUE(OpenTournaments(client)) << trace.str();
    ASSERT_TRUE(Tap(client, "PlayTournamentButton"));
    // The match appears only once the start reply has been read, so the venue number is checked
    // after this wait.
    ASSERT_TRUE(RunUntil(client, [] { return race::MatchInfo::instance && race::MatchInfo::instance->isTournament; }));
    // The venue number the home screen takes is held to the int's range.
    EXPECT_EQ(HomescreenManager::instance()->currentVenueID, 2147483647);
    if (engine::GameObject* prematch = engine::GameObject::Find("PrematchScreenGO")) prematch->SetActive(false);
    // The match is held in a static and would outlive this client, so it is dropped for the tests
    // that follow.
    race::MatchInfo::instance.reset();
}

// One action of the status panel: the tournament it is pressed for, its button and the reply
// that accepts it.
struct TournamentAction {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters and digits.
    const char* name;
    // Used both for the damaged route and for counting its requests, so it has to be written just
    // as the client asks for it, with the closing slash of the reset script.
    const char* script;
    const char* button;
    // A function and not a finished value, so the table holds plain pointers and each test builds
    // its own JSON when it runs. The lambdas of the table convert to it because they capture
    // nothing.
    json (*entry)();
    std::string (*good)();
};

// GoogleTest finds this by its name and uses it to print the parameter. Without it the parameter
// would be printed as raw bytes.
void PrintTo(const TournamentAction& action, std::ostream* out) { *out << action.script; }

// Replaces the whole milestone list of a joined tournament. The 31 given here appears again as
// activeMilestoneId in the good reply of the Claim action, so the two have to be changed together.
json Claimable() {
    json entry = Joined(Running());
    entry["data"]["milestones"] =
        json::array({Milestone(31, 5), Milestone(11, 1, true, true), Milestone(21, 3, true, false)});
    return entry;
}

// Each row starts from a tournament for which its button can be pressed: one not joined yet for
// Join, one with three losses for Reset, one with a reward to claim, and a joined one without
// losses for PlayStart.
const TournamentAction kActions[] = {
    {"Join", "tournamentJoin.php", "JoinGemsButton", [] { return Running(); },
     [] { return std::string(R"({"message_code": 1, "data": {"playToken": "fresh-play"}})"); }},
    {"Reset", "tournamentReset.php/", "RetryGemsButton", [] { return Joined(Running(), 3); },
     [] { return std::string(R"({"message_code": 1})"); }},
    {"Claim", "tournamentClaimReward.php", "ClaimButton", &Claimable,
     [] {
         return std::string(R"({"message_code": 1, "data": {"playToken": "after-claim", "activeMilestoneId": 31,
                               "activeMilestoneKey": 2, "rewardResultCard": ""}})");
     }},
    {"PlayStart", "tournamentPlayStart.php", "PlayTournamentButton", [] { return Joined(Running()); },
     [] { return R"({"message_code": 1, "data": )" + home_test::Match(2, 2, 1) + "}"; }},
};

// The fixture is already a GoogleTest test class, so the parameter comes in through
// WithParamInterface, which adds GetParam and no second test base.
class TournamentActions : public TournamentScreens, public ::testing::WithParamInterface<TournamentAction> {};

// One test for each row of kActions, and in it one pass for each kind of damage. The screen stays
// open throughout, so every pass ends by putting the record, the balance and the buttons back.
TEST_P(TournamentActions, AnUnusableReplyShowsThePanelAndChangesNeitherTheRecordNorTheBalance) {
    const TournamentAction& action = GetParam();
    home_test::RouteKnownPlayer(server, tournament_flow::StageThreeProfile());
    server.Route("tournamentData.php", Reply::Ok(json::array({action.entry()}).dump()));
    DamagedRoute reply(server, action.script, action.good());
    app::Client client(Options(), trace);
    StartAtHomeWithList(client);
    ASSERT_TRUE(OpenTournaments(client)) << trace.str();
    ASSERT_TRUE(Shown());
    // A copy of the record and not another pointer to it. An action that changed the shared record
    // in place would otherwise be compared with itself and always pass.
    const TournamentData original = *Shown();
    const Balance start = BalanceNow();

    SendEveryDamage(
        client, reply, action.script,
        [&] {
            // Both statics are emptied before the tap, so a reward or a match found afterwards can
            // only come from this reply.
            BoxOpeningData::instance.reset();
            race::MatchInfo::instance.reset();
            ASSERT_TRUE(Tap(client, action.button)) << "the action's button is reachable";
        },
        [&](const Damage&, bool unusable) {
            // Asked for again in each pass, so the checks and the restoring below work on the
            // record the screen holds now.
            std::shared_ptr<TournamentData> shown = Shown();
            ASSERT_TRUE(shown);
            if (unusable) {
                EXPECT_EQ(client.ActiveSceneName(), "Tournaments");
                // The records are compared as JSON text, which covers every field that is written
                // out in one step and shows both texts on a failure.
                EXPECT_EQ(engine::JsonFields::Write(*shown), engine::JsonFields::Write(original))
                    << "the record stays as it was";
                EXPECT_FALSE(BoxOpeningData::instance) << "no reward is revealed";
                EXPECT_EQ(FlownIcons(client, 0.5), 0u) << "no reward flies in";
                EXPECT_FALSE(race::MatchInfo::instance) << "an error page is never raced";
            }
            // Checked for the usable kinds as well, since a reply that reads may still carry
            // markup in its texts.
            EXPECT_EQ(MarkupShownAsMarkup(), std::vector<std::string>{});
            // Whatever the reply did, the next case starts from the same tournament and balance.
            if (engine::GameObject* prematch = engine::GameObject::Find("PrematchScreenGO")) prematch->SetActive(false);
            race::MatchInfo::instance.reset();
            HidePanel();
            PlayerManager* player = PlayerManager::Instance();
            // A usable reply may have spent or added currency. Without this the next case would
            // start from a different balance, and a price might no longer be payable.
            player->coins = start.coins;
            player->diamonds = start.diamonds;
            *shown = original;
            // Comes after the record is restored, since the screen draws its buttons from it.
            // After an accepted join, for example, JoinGemsButton has to be on offer again for the
            // next tap.
            TournamentsScreen::instance()->Initialize();
            RunFor(client, 0.2);
        });
    EXPECT_EQ(client.ActiveSceneName(), "Tournaments");
    ExpectBackGoesHome(client);
}

// The generator names the cases by action, so a failure reads EveryAction/TournamentActions, the
// test and then Join, instead of an index.
INSTANTIATE_TEST_SUITE_P(EveryAction, TournamentActions, ::testing::ValuesIn(kActions),
                         [](const ::testing::TestParamInfo<TournamentAction>& info) { return info.param.name; });

// Ends a tournament race without running one: each case sets up a finished match by hand and calls
// the home screen's end step, whose request gets the damaged reply.
TEST_F(TournamentScreens, TheRaceEndShowsNoResultFromAnUnusableReplyAndReadsTheServerBack) {
    home_test::RouteKnownPlayer(server, tournament_flow::StageThreeProfile());
    server.Route("tournamentData.php", Reply::Ok(json::array({Joined(Running())}).dump()));
    DamagedRoute end(server, "tournamentPlayEnd.php",
                     R"({"message_code": 1, "data": {"trophies": "12", "coins": "40", "stars": "2", "wins": 1,
                         "loses": 0}})");
    app::Client client(Options(), trace);
    StartAtHomeWithList(client);
    TournamentsManager* manager = TournamentsManager::instance();
    ASSERT_TRUE(manager && manager->HasTournaments());
    // This is the manager's own record, not a copy. The match made for each case points to it, so
    // a win or loss noted by the client would show up in it.
    const std::shared_ptr<TournamentData> tournament = manager->SharedData(manager->tournaments->front());
    const TournamentData original = *tournament;
    // Kept outside the callbacks because the first one writes it and the second one compares with
    // it.
    std::size_t profiles = 0;

    SendEveryDamage(
        client, end, "tournamentPlayEnd.php",
        [&] {
            // The race of the active milestone has just been run.
            std::shared_ptr<race::MatchInfo> match = race::MatchInfo::FromJson(home_test::Match(2, 2, 1));
            ASSERT_TRUE(match);
            // The flag and the tournament are set by hand, as the match is parsed here directly
            // and not received through the start of a tournament race.
            match->isTournament = true;
            match->activeTournament = tournament;
            race::MatchInfo::instance = match;
            BoxesGained::instance.reset();
            // Counted before the race end is reported, so that the refresh it leads to is seen as
            // a rise above this number.
            profiles = server.RequestsTo("getPlayerProfile.php").size();
            HomescreenManager::instance()->EndTournamentPMduel();
        },
        [&](const Damage&, bool unusable) {
            EXPECT_EQ(client.ActiveSceneName(), "Homescreen");
            // Expected for every kind of damage, readable or not: after a race end the server's
            // numbers count and not those the client worked out.
            EXPECT_GT(server.RequestsTo("getPlayerProfile.php").size(), profiles) << "the profile is read back";
            if (unusable) {
                EXPECT_FALSE(Active("PostmatchScreenGO")) << "no result is shown";
                EXPECT_FALSE(BoxesGained::instance);
                EXPECT_EQ(engine::JsonFields::Write(*tournament), engine::JsonFields::Write(original))
                    << "the milestone is neither won nor lost on the client's word";
            }
            EXPECT_EQ(MarkupShownAsMarkup(), std::vector<std::string>{});
            HidePanel();
            // Only a reply that could be used brings up the post-match screen. It is closed here,
            // or it would cover the home screen in the next case.
            if (Active("PostmatchScreenGO")) {
                ASSERT_TRUE(Tap(client, "PostmatchCloseButton"));
                ASSERT_TRUE(Settle(client));
            }
            *tournament = original;
        });
}

// --- the rankings -----------------------------------------------------------------------------

std::string GoodRanking() {
    json players = json::array();
    // Five rivals with trophies falling from 900 to 896 and user numbers from 100 to 104. The logo
    // number alternates between 0 and 1, so both values occur in one list.
    for (int i = 0; i < 5; ++i)
        players.push_back({{"Avatar", 2},
                           {"Nationality", 12},
                           {"TeamLogo", i % 2},
                           {"Trophies", 900 - i},
                           {"MaxStage", 3},
                           {"BestSeasonTrophies", 950},
                           {"TeamTotalTrophies", 4000},
                           {"Name", "Rival" + std::to_string(i)},
                           {"Level", "7"},
                           {"TeamName", "Birk"},
                           {"BestSeasonNr", "2"},
                           {"TeamLastBox", "3"},
                           {"UserID", 100 + i},
                           {"SpecialName", 0}});
    return json{{"MyPosition", 2}, {"PlayerInfo", players}}.dump();
}

std::string GoodUserProfile() {
    // The same fields as one entry of the ranking list, but as a bare object with no list and no
    // position around it.
    return json{{"Avatar", 2},        {"Nationality", 12}, {"TeamLogo", 1},          {"Trophies", 520},
                {"MaxStage", 2},      {"BestSeasonTrophies", 650},                   {"TeamTotalTrophies", 4000},
                {"Name", "Kari"},     {"Level", "3"},      {"TeamName", "Birk"},     {"BestSeasonNr", "1"},
                {"TeamLastBox", "2"}, {"UserID", 42},      {"SpecialName", 0}}
        .dump();
}

using RankingScreens = Damaged<home_test::HomeFlow>;

TEST_F(RankingScreens, TheNationalRankingKeepsTheListShownForEveryUnusableReply) {
    home_test::RouteKnownPlayer(server, home_test::Profile());
    DamagedRoute ranking(server, "getNationRanking.php", GoodRanking());
    app::Client client(Options(), trace);
    StartAtHome(client);
    // A list must be there before the first damage. Otherwise "the last list stays" would compare
    // null with null and prove nothing.
    ASSERT_TRUE(RankingData::instance);
    std::shared_ptr<RankingData> shown;

    SendEveryDamage(
        client, ranking, "getNationRanking.php",
        [&] {
            // Taken anew for each case, as a damaged list that still reads replaces the one
            // before. Holding the pointer also keeps the old list alive, so a new one cannot turn
            // up at the same address and pass for it.
            shown = RankingData::instance;
            // The list is the player object's download, which a reload repeats.
            PlayerManager* player = PlayerManager::Instance();
            engine::StartCoroutine(*player, player->GetRankingsIE());
        },
        [&](const Damage&, bool unusable) {
            if (unusable) {
                EXPECT_EQ(RankingData::instance, shown) << "the last list stays";
            }
            // Whatever the list holds, the screen shows it and its back control leads home.
            HidePanel();
            // Opened for every kind, so a list with odd but readable values is drawn too and not
            // just stored.
            ASSERT_TRUE(Tap(client, "RankingsButton"));
            ASSERT_TRUE(RunUntil(client, [&] { return client.ActiveSceneName() == "rankings"; }));
            RunFor(client, 0.3);
            EXPECT_EQ(MarkupShownAsMarkup(), std::vector<std::string>{});
            ASSERT_TRUE(Tap(client, "RankingsBackButton"));
            ASSERT_TRUE(RunUntil(client, [&] { return client.ActiveSceneName() == "Homescreen"; }));
            RunFor(client, 0.2);
        });
}

// Each case asks for the player's profile with a tap on the button and expects a window only if a
// profile was read from the reply.
TEST_F(RankingScreens, APlayersProfileShowsOnlyAReplyThatReads) {
    home_test::RouteKnownPlayer(server, home_test::Profile());
    DamagedRoute profile(server, "getUserProfile.php", GoodUserProfile());
    app::Client client(Options(), trace);
    StartAtHome(client);

    SendEveryDamage(
        client, profile, "getUserProfile.php",
        [&] {
            // Emptied first, so a profile present after the tap is known to come from this reply.
            PlayerManager::Instance()->DownloadedProfile.reset();
            ASSERT_TRUE(Tap(client, "ProfileButton")) << "the profile control is reachable";
        },
        [&](const Damage&, bool unusable) {
            if (unusable) {
                EXPECT_FALSE(PlayerManager::Instance()->DownloadedProfile) << "no profile from an error page";
                EXPECT_FALSE(Active("ProfileGO")) << "no empty window is left over the home screen";
            }
            EXPECT_EQ(MarkupShownAsMarkup(), std::vector<std::string>{});
            EXPECT_EQ(client.ActiveSceneName(), "Homescreen");
            HidePanel();
            // The window is open only when a profile was read, so only then is there something to
            // close before the next tap on the profile control.
            if (PlayerManager::Instance()->DownloadedProfile) {
                ASSERT_TRUE(Tap(client, "ProfileCloseButton")) << "the profile window closes";
                RunFor(client, 0.5);
            }
        });
}

// --- the season task track, the season bowl and the trophy road -------------------------------

class SeasonScreens : public Damaged<home_test::HomeFlow> {
protected:
    // Used for the profile the server sends, for the balance the tests expect and for the one Tidy
    // restores, so the three cannot drift apart.
    static constexpr int kDiamonds = 650;

    // Sets good replies for every script of these screens. A test calls it first and then puts its
    // DamagedRoute over one script, because a route set later takes the place of the earlier one.
    void RouteSeason() {
        home_test::RouteKnownPlayer(server, home_test::Profile(kDiamonds));
        server.Route("getCurrentChallange.php", Reply::Ok(home_test::Track()));
        server.Route("getStageRewards.php", Reply::Ok(home_test::Stages3()));
        // An empty recap, so that no recap plays over the home screen in the tests that are about
        // something else.
        server.Route("getSeasonRecap.php", Reply::Ok(""));
        server.Route("collectChallangeBox.php", Reply::Ok(home_test::kBoxes));
        server.Route("skipChallange.php", Reply::Ok(""));
        server.Route("buySeasonBowl.php", Reply::Ok(""));
        server.Route("collectStageReward.php", Reply::Ok(""));
        server.Route("clearSeasonRecap.php", Reply::Ok(""));
        // The track's box rewards are named by the box catalogue, which the server writes too.
        server.Route("getBoxesPreviews.php",
                     Reply::Ok(json{{"BoxPreviews", json::array({{{"ID", 3},
                                                                  {"Stage", 2},
                                                                  {"Size", 3},
                                                                  {"Name", std::string(testing_support::kMarkup) + "Gold"}}})}}
                                   .dump()));
    }
    bool OpenTrack(app::Client& client) {
        // The track is opened by one of two controls, depending on whether a reward is ready. A
        // damaged track can change that, so it is looked up at each call.
        return Tap(client, Active("ChallangeBoxReady") ? "ChallangeBoxReady" : "ChallangeBoxOpen");
    }
    // The player taps through a reveal until it has closed.
    bool TapThroughReveal(app::Client& client) {
        // The bound of 12 taps makes a reveal that never closes fail the test instead of hanging
        // it. With no reveal open the loop does nothing and the result is true.
        for (int taps = 0; taps < 12 && RevealOpen(); ++taps) {
            if (!Tap(client, "ContinueButton")) return false;
            RunFor(client, 0.8);
        }
        return !RevealOpen();
    }
    // After a case: no reveal and no panel left over, the balance as the server holds it.
    void Tidy(app::Client& client) {
        // The reveal goes first, as it has to be tapped through. If it does not close, the
        // assertion returns from Tidy only, and the steps below are left out while the test goes
        // on.
        ASSERT_TRUE(TapThroughReveal(client));
        HidePanel();
        // Written straight into the player object. Callers must therefore check the balance before
        // they call Tidy, or a wrong balance would be covered up.
        PlayerManager::Instance()->diamonds = kDiamonds;
        RunFor(client, 0.3);
    }
};

TEST_F(SeasonScreens, TheTaskTrackDownloadKeepsTheTrackShownForEveryUnusableReply) {
    RouteSeason();
    DamagedRoute track(server, "getCurrentChallange.php", home_test::Track());
    app::Client client(Options(), trace);
    StartAtHome(client);
    ASSERT_TRUE(ChallangeBox::instance);
    std::shared_ptr<ChallangeBox> shown;

    SendEveryDamage(
        client, track, "getCurrentChallange.php",
        [&] {
            // The pointer is compared after the reply, so even an equal track that was read anew
            // would count as a replacement.
            shown = ChallangeBox::instance;
            PlayerManager::Instance()->GetChallangeBox();
        },
        [&](const Damage&, bool unusable) {
            if (unusable) {
                EXPECT_EQ(ChallangeBox::instance, shown) << "the last track stays";
            }
            // Whatever the track holds, it opens, shows its texts plainly and closes.
            HidePanel();
            ASSERT_TRUE(OpenTrack(client)) << "the track's button is reachable";
            RunFor(client, 0.3);
            EXPECT_EQ(MarkupShownAsMarkup(), std::vector<std::string>{});
            ASSERT_TRUE(Tap(client, "ChallangeBoxClose")) << "the track's back control is reachable";
            RunFor(client, 0.3);
            EXPECT_FALSE(Active("ChallangeBoxScreen"));
            // The good track again for the next case.
            track.Set(nullptr);
            // Putting the good reply back is not enough, since the client still holds the track of
            // this case. It has to download again, and the next case begins only when that has
            // come to rest.
            PlayerManager::Instance()->GetChallangeBox();
            ASSERT_TRUE(Settle(client));
        });
}

TEST_F(SeasonScreens, ACollectedTaskRewardIsRevealedOnlyFromAReplyThatReads) {
    RouteSeason();
    DamagedRoute collect(server, "collectChallangeBox.php", home_test::kBoxes);
    app::Client client(Options(), trace);
    StartAtHome(client);
    // The track is opened once, before the loop. Every case then has to leave it open, which the
    // end of each case checks.
    ASSERT_TRUE(OpenTrack(client));
    std::size_t profiles = 0;

    SendEveryDamage(
        client, collect, "collectChallangeBox.php",
        [&] {
            BoxOpeningData::instance.reset();
            // Noted before the tap, so that the profile request made after a failed collection can
            // be told from the earlier ones.
            profiles = server.RequestsTo("getPlayerProfile.php").size();
            ASSERT_TRUE(Tap(client, "CollectNormal")) << "task 5's reward is for collection";
        },
        [&](const Damage&, bool unusable) {
            if (unusable) {
                EXPECT_FALSE(RevealOpen()) << "no reward is revealed";
                EXPECT_FALSE(BoxOpeningData::instance);
                // With an unusable reply the client cannot tell whether the reward was granted, so
                // it has to ask for the profile again.
                EXPECT_GT(server.RequestsTo("getPlayerProfile.php").size(), profiles)
                    << "what the server may have granted is read back";
            }
            Tidy(client);
            EXPECT_TRUE(Active("ChallangeBoxScreen")) << "the track stays in sight";
        },
        // An empty reply is this script's own answer for a reward it granted without a reveal.
        [](const Damage& damage) { return damage.kind == Damage::Kind::Empty; });
    ASSERT_TRUE(Tap(client, "ChallangeBoxClose"));
    RunFor(client, 0.3);
    EXPECT_FALSE(Active("ChallangeBoxScreen"));
}

TEST_F(SeasonScreens, ASkipThatDidNotGoThroughGivesTheDiamondsBack) {
    RouteSeason();
    // The good reply of this script is an empty body, so a reply with text in it is not the answer
    // the client waits for.
    DamagedRoute skip(server, "skipChallange.php", "");
    app::Client client(Options(), trace);
    StartAtHome(client);
    ASSERT_TRUE(OpenTrack(client));

    SendEveryDamage(
        client, skip, "skipChallange.php",
        [&] {
            ASSERT_TRUE(Tap(client, "SkipButton")) << "task 6 can be skipped";
            // The skip takes two taps, and the request is caused by the second one in the
            // confirming window.
            ASSERT_TRUE(Tap(client, "SkipConfirmButton"));
        },
        [&](const Damage& damage, bool unusable) {
            // A markup page or a document in place of the script's answer is no skip either.
            if (unusable || damage.kind == Damage::Kind::WrongTypes || damage.kind == Damage::Kind::MarkupNames) {
                EXPECT_TRUE(ErrorMessage::IsShown());
                // Stands before Tidy, which sets the same number itself and would hide diamonds
                // that were not given back.
                EXPECT_EQ(PlayerManager::Instance()->diamonds, kDiamonds);
            }
            Tidy(client);
            EXPECT_TRUE(Active("ChallangeBoxScreen"));
        },
        // The good reply is empty: these kinds leave it as it is.
        [](const Damage& damage) {
            // An empty body has nothing to cut off and no numbers to replace, so under these four
            // kinds the client still receives the good reply.
            return damage.kind == Damage::Kind::Truncated || damage.kind == Damage::Kind::Empty ||
                   damage.kind == Damage::Kind::MinusOne || damage.kind == Damage::Kind::IntMax;
        });
    ASSERT_TRUE(Tap(client, "ChallangeBoxClose"));
}

TEST_F(SeasonScreens, ABowlThatWasNotSoldStaysForSale) {
    RouteSeason();
    DamagedRoute bowl(server, "buySeasonBowl.php", "");
    app::Client client(Options(), trace);
    StartAtHome(client);
    ASSERT_TRUE(OpenTrack(client));
    // The bowl belongs to the season before the current one, so the track is turned back once,
    // ahead of all cases.
    ASSERT_TRUE(Tap(client, "PrevSeasonButton"));
    RunFor(client, 0.3);

    SendEveryDamage(
        client, bowl, "buySeasonBowl.php",
        [&] {
            // Scrolls to the right end of the list before each tap. The position is set every
            // time, since the refresh after a case may have moved the list and put the bowl's
            // button out of reach.
            ChallangeBoxScreenScript::Instance()->ScrollView->SetNormalizedPosition({1.0f, 0.0f});
            ASSERT_TRUE(Tap(client, "BuySeasonBowl")) << "the bowl of the last season is for sale";
            ASSERT_TRUE(Tap(client, "YesButton"));
        },
        [&](const Damage& damage, bool unusable) {
            if (unusable || damage.kind == Damage::Kind::WrongTypes || damage.kind == Damage::Kind::MarkupNames) {
                EXPECT_TRUE(ErrorMessage::IsShown());
                // A purchase that failed must not cost anything, so the balance is compared with
                // the starting one before Tidy sets it.
                EXPECT_EQ(PlayerManager::Instance()->diamonds, kDiamonds);
            }
            Tidy(client);
            EXPECT_TRUE(Active("ChallangeBoxScreen"));
        },
        [](const Damage& damage) {
            return damage.kind == Damage::Kind::Truncated || damage.kind == Damage::Kind::Empty ||
                   damage.kind == Damage::Kind::MinusOne || damage.kind == Damage::Kind::IntMax;
        });
    ASSERT_TRUE(Tap(client, "ChallangeBoxClose"));
}

TEST_F(SeasonScreens, TheStageTableDownloadKeepsTheTrophyRoadShownForEveryUnusableReply) {
    RouteSeason();
    DamagedRoute stages(server, "getStageRewards.php", home_test::Stages3());
    app::Client client(Options(), trace);
    StartAtHome(client);
    // The table has to be loaded at the start, so that the pointer comparison in the loop is
    // between two real tables.
    ASSERT_TRUE(StageProgress::instance);
    std::shared_ptr<StageProgress> shown;

    SendEveryDamage(
        client, stages, "getStageRewards.php",
        [&] {
            // Noted for each case and not once for the test, because a damaged table that can
            // still be read is taken over as the new one.
            shown = StageProgress::instance;
            PlayerManager::Instance()->GetStages();
        },
        [&](const Damage&, bool unusable) {
            if (unusable) {
                EXPECT_EQ(StageProgress::instance, shown) << "the last table stays";
            }
            // Whatever the table holds, the road opens, shows its names plainly and closes.
            HidePanel();
            // The road is opened on whatever table is held now: the last one after an unusable
            // reply, the damaged one if it could be read.
            ASSERT_TRUE(Tap(client, "ProgressButton")) << "the trophy road's button is reachable";
            RunFor(client, 0.5);
            EXPECT_EQ(MarkupShownAsMarkup(), std::vector<std::string>{});
            ASSERT_TRUE(Tap(client, "ProgressCloseButton")) << "the road's back control is reachable";
            RunFor(client, 0.3);
            EXPECT_FALSE(Active("ProgressScreenGO"));
            stages.Set(nullptr);
            // Downloads the good table again, so an odd table from this case is not what the next
            // one is compared with.
            PlayerManager::Instance()->GetStages();
            ASSERT_TRUE(Settle(client));
        });
}

TEST_F(SeasonScreens, AStageRewardFliesInOnlyFromAReplyThatReads) {
    RouteSeason();
    DamagedRoute collect(server, "collectStageReward.php", "");
    app::Client client(Options(), trace);
    StartAtHome(client);
    // The road is opened once and stays open over all cases, with the reward collected from it
    // each time.
    ASSERT_TRUE(Tap(client, "ProgressButton"));
    RunFor(client, 0.5);

    SendEveryDamage(
        client, collect, "collectStageReward.php",
        [&] {
            BoxOpeningData::instance.reset();
            ASSERT_TRUE(Tap(client, "CollectStageReward")) << "the diamonds at 640 trophies are for collection";
        },
        [&](const Damage& damage, bool unusable) {
            // The markup kind is held to the same result as the unusable ones, since the good
            // reply of this script is empty and a body with text in it grants nothing.
            if (unusable || damage.kind == Damage::Kind::MarkupNames) {
                EXPECT_TRUE(ErrorMessage::IsShown());
                // Watches a full second of frames, so icons that set off late are counted too. The
                // reveal is asked for after that time, which gives it the same chance to open.
                EXPECT_EQ(FlownIcons(client, 1.0), 0u) << "no reward flies in";
                EXPECT_FALSE(RevealOpen()) << "no reward is revealed";
            }
            Tidy(client);
            EXPECT_TRUE(Active("ProgressScreenGO")) << "the road stays in sight";
        },
        [](const Damage& damage) {
            return damage.kind == Damage::Kind::Truncated || damage.kind == Damage::Kind::Empty ||
                   damage.kind == Damage::Kind::MinusOne || damage.kind == Damage::Kind::IntMax;
        });
    ASSERT_TRUE(Tap(client, "ProgressCloseButton"));
    RunFor(client, 0.3);
    EXPECT_FALSE(Active("ProgressScreenGO"));
}

// The recap and its clearing are only logged when they fail (the recap is shown once, and the
// server may send it again): no panel, but no damaged recap is ever played either, and whatever
// the clearing answers, a recap plays to its end.
TEST_F(SeasonScreens, TheRecapPlaysOnlyARecapThatReadsWhateverItsClearingAnswers) {
    RouteSeason();
    // A fall from 4200 to 4000 trophies and from stage 3 to stage 2. The old count lies above the
    // 4000 that the loop asks for before it plays a recap.
    const std::string good = R"({"TrophiesOld": 4200, "TrophiesNew": 4000, "StageOld": 3, "StageNew": 2})";
    DamagedRoute recap(server, "getSeasonRecap.php", good);
    DamagedRoute clear(server, "clearSeasonRecap.php", "");
    app::Client client(Options(), trace);
    StartAtHome(client);
    HomescreenManager* home = HomescreenManager::instance();
    ASSERT_NE(home, nullptr);

    // Every kind of damage, and last the widest drop a reply can hold.
    const Damage widest{Damage::Kind::MinusOne, "the whole int range"};
    // Pointers, so that a null at the end can stand for the additional case with the widest drop,
    // which is no kind of damage that DamagedRoute knows.
    std::vector<const Damage*> kinds;
    for (const Damage& damage : AllDamage()) kinds.push_back(&damage);
    kinds.push_back(nullptr);
    for (const Damage* kind : kinds) {
        // Gives the null case a name too, so the trace below can say which case failed without
        // another branch.
        const Damage& damage = kind ? *kind : widest;
        SCOPED_TRACE(damage.name);
        PlayerManager* player = PlayerManager::Instance();
        player->UserSeasonRecap.reset();
        recap.Set(kind);
        // Takes the script over from the DamagedRoute for this one case. The drop from 2147483647
        // to -2147483648 is 4294967295, more than a 32-bit int can hold, so a plain int
        // subtraction in the recap would overflow.
        if (!kind)
            server.Route("getSeasonRecap.php", Reply::Ok(R"({"TrophiesOld": 2147483647, "TrophiesNew": -2147483648,
                                                             "StageOld": 2147483647, "StageNew": -2147483648})"));
        const std::size_t asked = server.RequestsTo("getSeasonRecap.php").size();
        // The recap has no call of its own here: asking for the stages leads to the recap request.
        player->GetStages();
        // The request is waited for before Settle, since the client could look at rest while the
        // recap has not been asked for yet.
        ASSERT_TRUE(RunUntil(client, [&] { return server.RequestsTo("getSeasonRecap.php").size() > asked; }));
        ASSERT_TRUE(Settle(client));
        recap.Set(nullptr);
        // The null case is left out, as its reply is well formed and is expected to be read.
        if (kind && damage.Unusable(good)) {
            EXPECT_FALSE(player->UserSeasonRecap) << "no recap from a damaged reply";
        }
        // Recaps that were not read, or whose old count the damage lowered, such as to -1, are not
        // played. The widest case passes with 2147483647.
        if (!player->UserSeasonRecap || player->UserSeasonRecap->TrophiesOld < 4000) continue;

        // A recap that read plays, its clearing answered with the same damage.
        clear.Set(kind);
        // Counted before the recap is shown, so the wait below ends only on the clearing request
        // that this recap sends.
        const std::size_t cleared = server.RequestsTo("clearSeasonRecap.php").size();
        home->DisplaySeasonRecap(*player->UserSeasonRecap);
        ASSERT_TRUE(RunUntil(client, [&] { return server.RequestsTo("clearSeasonRecap.php").size() > cleared; }));
        // Up to four taps with 2.5 seconds of frames before each, so the animations can run. The
        // result of a tap is not checked, as the recap may close while the tap is being tried;
        // what counts is that it is closed after the loop.
        for (int taps = 0; taps < 4 && Active("SeasonRecap"); ++taps) {
            RunFor(client, 2.5);
            Tap(client, "RecapBackground", 3.0);
        }
        EXPECT_FALSE(Active("SeasonRecap")) << "the recap plays to its end";
        ASSERT_TRUE(Settle(client));
        clear.Set(nullptr);
        HidePanel();
    }

    EXPECT_EQ(client.ActiveSceneName(), "Homescreen");
}

}  // namespace
