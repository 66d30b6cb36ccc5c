// Hostile replies to the screens after the start-up: every request of a screen is sent every
// kind of damage in turn, through the real client and transport, driven through its buttons.
// A reply that cannot be used shows the error panel, keeps the previous record, changes no
// balance and plays no reward, and the screen's back control still works; no kind crashes.

#include <string>
#include <vector>

#include "boxes_shop/boxes_gained.h"
#include "competitions/championships_manager.h"
#include "competitions/championships_score_player.h"
#include "engine/background_work.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "home_social/homescreen_manager.h"
#include "home_social/team_records.h"
#include "home_social/team_screen_script.h"
#include "home_social/team_search_script.h"
#include "profile/dev/developer_access.h"
#include "profile/player_manager.h"
#include "profile/server_settings.h"
#include "race/match_info.h"
#include "support/damaged_replies.h"
#include "teams/team_fixture.h"
#include "tournament_flow/tournament_fixture.h"
#include "tutorial/tutorial_fixture.h"
#include "tutorial/tutorial_manager.h"

namespace {

using testing_support::AllDamage;
using testing_support::Damage;
using testing_support::DamagedRoute;
using testing_support::FakeServer;
using Reply = FakeServer::Reply;
using nlohmann::json;

// The counters are compared as a whole through the defaulted operator==, so a change in any one of
// the three makes two snapshots differ.
struct Balance {
    int coins = 0, diamonds = 0, trophies = 0;
    bool operator==(const Balance&) const = default;
};

// Without a player the result is -1 in each counter, which cannot be mistaken for a player whose
// counters are all 0. Two snapshots taken without a player still compare equal.
Balance BalanceNow() {
    const PlayerManager* player = PlayerManager::Instance();
    return player ? Balance{player->coins, player->diamonds, player->biathlon_trophies} : Balance{-1, -1, -1};
}

// A name that is not found counts as inactive. An EXPECT_FALSE on this therefore also passes when
// no object of that name exists, not just when it is switched off.
bool Active(const std::string& name) {
    engine::GameObject* o = engine::GameObject::Find(name);
    return o && o->activeInHierarchy();
}

// Called before each case, so that a panel left by the previous kind is not taken for the answer
// to this one. Does nothing when there is no panel or its object is gone.
void HidePanel() {
    if (ErrorMessage* panel = ErrorMessage::instance.Get())
        if (engine::GameObject* go = panel->GO.Get()) go->SetActive(false);
}

// The kind leaves this good reply as it is (a number for the kinds that damage texts).
bool LeavesAsItIs(const Damage& damage, const std::string& good) {
    const Reply reply = damage.Make(good);
    // A dropped reply, another status or a mere delay counts as damage even when the body is the
    // good one, so each part is compared and not the text alone.
    return reply.status == 200 && !reply.drop && reply.delaySeconds == 0.0 && reply.body == good;
}

// A screen's fixture with the short request time-out of these tests (a reply that never ends
// fails soon) and the table driver.
template <class Base>
class Damaged : public Base {
protected:
    // The short limit is set before the base's set-up, so whatever that set-up starts already runs
    // under it.
    void SetUp() override {
        ServerSettings::OverrideRequestTimeout(testing_support::kDamageTimeoutSeconds);
        Base::SetUp();
    }
    // The reverse order of SetUp: the base is torn down while the short limit still holds, and
    // only then is the override set to 0.0.
    void TearDown() override {
        Base::TearDown();
        ServerSettings::OverrideRequestTimeout(0.0);
    }

    // Frames until no request is in flight nor a reply being read off the main thread, and none
    // follows within a moment (the refreshes that a failure starts).
    static bool Settle(app::Client& client) {
        // No transport at all counts as idle. Background work is asked for separately, because a
        // reply can have left the transport and still be in the middle of being read.
        auto idle = [] {
            engine::WebTransport* transport = engine::WebTransport::Current();
            return (transport == nullptr || !transport->HasInFlight()) && !engine::BackgroundWork::HasPending();
        };
        // Each round waits for idle and then lets frames pass with a condition that never holds. A
        // refresh started in the first pause is waited for by the second round, and one started in
        // the second pause by the third.
        for (int round = 0; round < 3; ++round) {
            if (!Base::RunUntil(client, idle, 30.0)) return false;
            Base::RunUntil(
                client, [] { return false; }, 0.3);
        }
        // Asked once more, because a request may have started in the last pause; the caller then
        // gets false instead of checking a half-updated screen.
        return idle();
    }

    // One request of a screen, sent every kind of damage: `trigger` makes the screen send it,
    // then `check` looks at the screen once the reply (and whatever it started) has been handled.
    void SendEveryDamage(app::Client& client, DamagedRoute& route, const std::string& script,
                         const std::function<void()>& trigger,
                         const std::function<void(const Damage&, bool unusable)>& check,
                         const std::function<bool(const Damage&)>& skip = {}) {
        // Each kind goes through the same order: hide the panel, set the damage, take the
        // snapshots, trigger, wait for the request, settle, restore the route, check. The kinds
        // share one running client, so a check must leave the screen ready for the next trigger.
        for (const Damage& damage : AllDamage()) {
            if (skip && skip(damage)) continue;
            // Such a kind would only send the good reply again, and there would be no failure to
            // look for.
            if (LeavesAsItIs(damage, route.good())) continue;
            SCOPED_TRACE(script + ": " + damage.name);
            HidePanel();
            route.Set(&damage);
            // Both snapshots must be taken before the trigger, which may send its request or
            // change the player at once.
            const Balance before = BalanceNow();
            const std::size_t asked = this->server.RequestsTo(script).size();
            trigger();
            // The count is compared with the one before the trigger, since the server's log still
            // holds the requests of earlier kinds. A fatal assertion inside the trigger leaves
            // only that lambda, so a failed tap can show up here as well.
            ASSERT_TRUE(Base::RunUntil(
                client, [&] { return this->server.RequestsTo(script).size() > asked; }, 60.0))
                << "the request was not sent";
            // The damage stays on the route until everything has settled, so a repeat of the same
            // request started by the failure is damaged too. Only then is the route put back, and
            // the check runs against good replies.
            ASSERT_TRUE(Settle(client));
            route.Set(nullptr);
            const bool unusable = damage.Unusable(route.good());
            // Only kinds that cannot be used must show the panel. Others may be read as a record
            // with odd values, and what is right for those is left to the check. The balance is
            // compared before the check, which may set it itself.
            if (unusable) {
                EXPECT_TRUE(ErrorMessage::IsShown()) << "the panel says the request failed";
                EXPECT_EQ(BalanceNow(), before) << "no balance changes on the client's own word";
            }
            check(damage, unusable);
        }
    }
};

// --- the championship screen --------------------------------------------------------------

json Participant(bool isUser, const std::string& name) {
    // The user's entry has id 42 and the rival's id 7; apart from the name, the two are otherwise
    // the same.
    json p{{"isUser", isUser}, {"id", isUser ? 42 : 7}, {"userName", name},  {"specialName", 0},
           {"totalTime", 1234.5}, {"coin_reward", 900}, {"box_reward", 2}};
    // Builds the keys discipline1Time to discipline4Time and discipline1Attempts to
    // discipline4Attempts, the same values for each.
    for (int d = 1; d <= 4; ++d) {
        p["discipline" + std::to_string(d) + "Time"] = 300.0;
        p["discipline" + std::to_string(d) + "Attempts"] = 2;
    }
    return p;
}

// Round 1 runs for a day with the player and a rival whose name is markup (or ended 11 hours ago, its advancement
// still for sale); rounds 2 to 4 come later.
std::string GoodChampionship(bool firstEnded = false) {
    const long long now = tournament_flow::Now();
    json rounds = json::array();
    for (int r = 0; r < 4; ++r) {
        // Rounds start 3 days apart and last 1 day. By default round 1 started 1 hour ago and ends
        // in 23. With firstEnded it started 24 + 11 = 35 hours ago and ended 11 hours ago, while
        // round 2 starts in 72 - 35 = 37 hours.
        const long long start = now - (firstEnded ? 86400 + 11 * 3600 : 3600) + r * 3 * 86400;
        rounds.push_back({{"id", 11 + r},
                          {"groupID", 111 + r},
                          {"resortID", 3},
                          {"startTimeString", tournament_flow::DateText(start)},
                          {"endTimeString", tournament_flow::DateText(start + 86400)},
                          {"isUserQualified", false},
                          {"user_reward_collected", false},
                          {"participant", json::array({Participant(false, "<color=red><b>Ola</b>"), Participant(true, "Kari")})}});
    }
    // The id 77, the four rounds and the two participants in each are what the download test looks
    // for after a failure, so they must change together with it.
    return json{{"championshipID", 77}, {"championshipPass", false}, {"round", rounds}}.dump();
}

class LaterScreens : public Damaged<tournament_flow::TournamentFlow> {
protected:
    // Looked up anew at each use instead of being kept, because a race replaces the scene and a
    // kept pointer would not outlive it. Gives nullptr while the scene is not loaded or no root
    // object carries the component.
    static ChampionshipsManager* Championships() {
        engine::Scene* scene = engine::Runtime::Get().scenes().GetSceneByName("Championships");
        if (!scene) return nullptr;
        for (engine::GameObject* root : scene->GetRootGameObjects())
            if (ChampionshipsManager* m = root->GetComponent<ChampionshipsManager>()) return m;
        return nullptr;
    }
    bool OpenChampionships(app::Client& client) {
        if (!Tap(client, "ChampionshipsButton")) return false;
        // The scene becoming active is not enough: the record arrives with a later reply, and the
        // tests need it. The order of the conditions keeps the pointer from being used while it is
        // null.
        const bool open = RunUntil(client, [&] {
            return client.ActiveSceneName() == "Championships" && Championships() && Championships()->championData;
        });
        RunFor(client, 0.3);
        return open;
    }
    // The back control takes the player home, whatever the requests before left behind.
    void ExpectBackGoesHome(app::Client& client, const std::string& back) {
        // The panel is put away first, so the tap is judged on the back control alone.
        HidePanel();
        ASSERT_TRUE(Tap(client, back)) << "the back control is reachable";
        EXPECT_TRUE(RunUntil(client, [&] { return client.ActiveSceneName() == "Homescreen"; }));
    }
};

TEST_F(LaterScreens, TheChampionshipDownloadKeepsTheShownChampionshipForEveryDamage) {
    home_test::RouteKnownPlayer(server, tournament_flow::StageThreeProfile());
    server.Route("tournamentData.php", Reply::Ok("[]"));
    DamagedRoute data(server, "getChampionshipData.php", GoodChampionship());
    app::Client client(Options(), trace);
    StartAtHomeWithList(client);
    ASSERT_TRUE(OpenChampionships(client)) << trace.str();

    // The event stands in for a claimed reward and makes the screen download its record again
    // without leaving it, so the record from before is still there to compare with.
    SendEveryDamage(
        client, data, "getChampionshipData.php", [] { MyUIEvents::OnRewardClaimed.Invoke(); },
        [&](const Damage&, bool unusable) {
            ChampionshipsManager* screen = Championships();
            ASSERT_NE(screen, nullptr);
            EXPECT_EQ(client.ActiveSceneName(), "Championships");
            ASSERT_TRUE(screen->championData);
            // Only for unusable replies: a damaged record that can still be read may rightly
            // replace the one shown, id and rounds included.
            if (unusable) {
                EXPECT_EQ(screen->championData->championshipID, 77) << "the previous record stays";
                ASSERT_EQ(screen->championData->round.size(), 4u);
                EXPECT_EQ(screen->championData->round[0].participant.size(), 2u);
            }
            // A name is shown as written, never as markup.
            for (const auto& handle : screen->scriptPlayer->rows) {
                const panelChild* row = handle.Get();
                const engine::Label* name = row ? row->nameText.Get() : nullptr;
                if (name) {
                    // A '<' in the text is fine on a plain label, and rich text is fine without
                    // one; only the two together would let a name act as markup. The rival's name
                    // in the good record has tags, so good replies are covered too.
                    EXPECT_FALSE(name->richText && name->text().find('<') != std::string::npos) << name->text();
                }
            }
            // Whatever came, the record is good again for the next case.
            data.Set(nullptr);
            // Without this second download, a kind that was read with another id or fewer rounds
            // would stay in place, and the next unusable kind would fail against 77 through no
            // fault of its own.
            MyUIEvents::OnRewardClaimed.Invoke();
            ASSERT_TRUE(Settle(client));
            HidePanel();
        });
    ExpectBackGoesHome(client, "BackButton");
}

TEST_F(LaterScreens, TheChampionshipRaceStartNeverLeavesStartingMatchOnScreen) {
    home_test::RouteKnownPlayer(server, tournament_flow::StageThreeProfile());
    server.Route("tournamentData.php", Reply::Ok("[]"));
    server.Route("getChampionshipData.php", Reply::Ok(GoodChampionship()));
    server.Route("championshipPlayEnd.php", Reply::Ok(""));
    DamagedRoute start(server, "championshipPlayStart.php", home_test::Match(1, 5, 1));
    app::Client client(Options(), trace);
    StartAtHomeWithList(client);
    ASSERT_TRUE(OpenChampionships(client)) << trace.str();

    int raced = 0;
    SendEveryDamage(
        client, start, "championshipPlayStart.php",
        [&] {
            // Cleared before each tap, so a match found afterwards can only come from this reply
            // and not from a race of an earlier kind.
            race::MatchInfo::instance.reset();
            ASSERT_TRUE(Tap(client, "PlayDiscipline1Button")) << "Play is reachable";
        },
        [&](const Damage&, bool unusable) {
            if (client.ActiveSceneName() != "Championships") {
                // The reply read as a race (damaged values the record passes over): back to the
                // championship as a race end would go.
                EXPECT_FALSE(unusable);
                // Counted for the test's report only; no number of races is demanded, since which
                // damaged records can still be raced is not what is tested here.
                ++raced;
                engine::Runtime::Get().scenes().LoadSceneAsync("Championships", engine::LoadSceneMode::Single);
                // The reloaded scene has a new screen object that has to get its record again.
                // Going on sooner would leave the next kind tapping Play on a screen that is not
                // ready.
                ASSERT_TRUE(RunUntil(client, [&] { return Championships() && Championships()->championData; }));
                ASSERT_TRUE(Settle(client));
                return;
            }
            ChampionshipsManager* screen = Championships();
            ASSERT_NE(screen, nullptr);
            // Checked for usable kinds as well: if the client stayed on this screen, no race is
            // coming and the notice would otherwise remain.
            EXPECT_FALSE(screen->StartingMatchGO->activeSelf()) << "\"Starting match\" is taken away";
            if (unusable) {
                EXPECT_FALSE(race::MatchInfo::instance) << "an error page is never raced";
            }
        });
    EXPECT_TRUE(server.RequestsTo("championshipPlayEnd.php").empty()) << "no race ended that never started";
    ExpectBackGoesHome(client, "BackButton");
    RecordProperty("raced", raced);
}

TEST_F(LaterScreens, AnAdvancementThatWasNotSoldKeepsTheDiamonds) {
    home_test::RouteKnownPlayer(server, tournament_flow::StageThreeProfile(1500));
    server.Route("tournamentData.php", Reply::Ok("[]"));
    server.Route("getChampionshipData.php", Reply::Ok(GoodChampionship(true)));
    // The good reply to a purchase is an empty body, so here emptiness means success, unlike on
    // the other routes.
    DamagedRoute buy(server, "championshipBuyRound.php", "");
    app::Client client(Options(), trace);
    StartAtHomeWithList(client);
    ASSERT_TRUE(OpenChampionships(client)) << trace.str();

    SendEveryDamage(
        client, buy, "championshipBuyRound.php",
        [&] {
            // The order matters: the ended round is selected first, then its advancement is
            // chosen, and the confirmation is answered last.
            ASSERT_TRUE(Tap(client, "Round1Toggle"));
            ASSERT_TRUE(Tap(client, "BuyNextRoundButton")) << "the advancement is for sale";
            ASSERT_TRUE(Tap(client, "YesButton"));
        },
        [&](const Damage& damage, bool unusable) {
            // Only an empty reply or words sell the round: an error page or a document keeps the
            // diamonds as well.
            if (unusable || damage.kind == Damage::Kind::WrongTypes || damage.kind == Damage::Kind::MarkupNames) {
                EXPECT_TRUE(ErrorMessage::IsShown());
                EXPECT_EQ(PlayerManager::Instance()->diamonds, 1500);
            }
            // A kind that counts as a sale may have taken diamonds. Putting 1500 back lets the
            // next kind be held to the same figure.
            PlayerManager::Instance()->diamonds = 1500;
            EXPECT_EQ(client.ActiveSceneName(), "Championships");
            EXPECT_TRUE(Championships() && Championships()->championData);
        },
        // The good reply is empty: these kinds leave it as it is.
        [](const Damage& damage) {
            return damage.kind == Damage::Kind::Truncated || damage.kind == Damage::Kind::Empty ||
                   damage.kind == Damage::Kind::MinusOne || damage.kind == Damage::Kind::IntMax;
        });
    ExpectBackGoesHome(client, "BackButton");
}

// --- the match start and end ---------------------------------------------------------------

TEST_F(LaterScreens, TheMatchStartShowsThePanelAndOffersPlayAgainForEveryUnusableReply) {
    home_test::RouteKnownPlayer(server, home_test::Profile());
    server.Route("cancelMatch.php", Reply::Ok(""));
    DamagedRoute start(server, "PMduel.php", home_test::Match(1, 1));
    app::Client client(Options(), trace);
    StartAtHome(client);

    SendEveryDamage(
        client, start, "PMduel.php",
        [&] {
            // The old match is cleared and the discipline set again for every kind, so each tap on
            // Play starts from the same state.
            race::MatchInfo::instance.reset();
            HomescreenManager::instance()->ChangeDiscipline(0);
            ASSERT_TRUE(Tap(client, "PlayButton")) << "Play is reachable";
        },
        [&](const Damage&, bool unusable) {
            EXPECT_EQ(client.ActiveSceneName(), "Homescreen");
            HomescreenManager* home = HomescreenManager::instance();
            ASSERT_NE(home, nullptr);
            // On failure three things must hold together: no match is kept, the pre-match screen
            // is closed, and Play can be pressed. The last also lets the next kind's trigger work.
            if (unusable) {
                EXPECT_FALSE(race::MatchInfo::instance) << "an error page is never raced";
                EXPECT_FALSE(Active("PrematchScreenGO"));
                EXPECT_TRUE(home->PlayButton->interactable) << "Play is offered again";
            } else if (Active("PrematchScreenGO")) {
                // A record that read despite its damage: the pre-match screen's cancel leads home.
                HidePanel();
                ASSERT_TRUE(Tap(client, "CancelButton"));
                // The screen must be gone and its requests finished before the next kind, or the
                // next tap on Play would meet the old pre-match screen.
                EXPECT_TRUE(RunUntil(
                    client, [] { return !Active("PrematchScreenGO"); }, 5.0));
                ASSERT_TRUE(Settle(client));
            }
        });
}

// Adds developer access on top of the screens' fixture. The override is removed before the base is
// torn down, so it does not reach later tests.
class LaterScreensDeveloper : public LaterScreens {
protected:
    void SetUp() override {
        LaterScreens::SetUp();
        // The match end is reached through a simulated match, a developer build's.
        DeveloperAccess::SetOverride(true);
    }
    void TearDown() override {
        DeveloperAccess::SetOverride(std::nullopt);
        LaterScreens::TearDown();
    }
};

TEST_F(LaterScreensDeveloper, TheMatchEndShowsNoGainsFromAnUnusableReplyAndReadsTheServerBack) {
    home_test::RouteKnownPlayer(server, home_test::Profile());
    server.Route("PMduel.php", Reply::Ok(home_test::Match(1, 1)));
    DamagedRoute end(server, "endPMduel.php", R"({"info":[{"box_size":3,"stars_before":1,"stars_added":1}]};12;40;1)");
    app::Client client(Options(), trace);
    StartAtHome(client);
    // Declared outside the lambdas because the trigger stores the count and the check compares
    // with it.
    std::size_t profiles = 0;

    SendEveryDamage(
        client, end, "endPMduel.php",
        [&] {
            // Gains left from an earlier kind would otherwise look like gains shown for an
            // unusable reply.
            BoxesGained::instance.reset();
            profiles = server.RequestsTo("getPlayerProfile.php").size();
            HomescreenManager::instance()->ChangeDiscipline(0);
            HomescreenManager::instance()->PM(true);
        },
        [&](const Damage&, bool unusable) {
            EXPECT_EQ(client.ActiveSceneName(), "Homescreen");
            // Expected for every kind, usable or not: the count must grow within this case, not
            // just over the test.
            EXPECT_GT(server.RequestsTo("getPlayerProfile.php").size(), profiles) << "the profile is read back";
            if (unusable) {
                EXPECT_FALSE(Active("PostmatchScreenGO")) << "no gains are shown";
                EXPECT_FALSE(BoxesGained::instance);
            }
            // Closed whichever kind opened it, so one wrongly shown screen fails its own case
            // without also blocking the ones after it.
            if (Active("PostmatchScreenGO")) {
                HidePanel();
                ASSERT_TRUE(Tap(client, "PostmatchCloseButton"));
                ASSERT_TRUE(Settle(client));
            }
        });
}

// --- the teams ------------------------------------------------------------------------------

using LaterTeamScreens = Damaged<team_test::TeamFlow>;

TEST_F(LaterTeamScreens, TheTeamSearchKeepsItsResultsForEveryUnusableReply) {
    team_test::RouteTeams(server, state);
    const std::string teams = R"({"TeamsInfo": [{"ID": 7, "Name": "Wolves", "MemberCount": 5, "EntryReq": 0,
        "Country": 12, "TeamType": 0, "CombinedTrophies": 900, "Members": []}]})";
    DamagedRoute search(server, "findTeams.php", teams);
    server.Route("CreateTeam.php", Reply::Ok("77"));
    app::Client client(Options(), trace);
    StartAtHome(client);
    OpenTeams(client);
    ASSERT_TRUE(Tap(client, "SearchTab"));
    // Opening the tab sends a search of its own. Its good results must be in place first, since
    // they are what the first damaged reply must not replace.
    ASSERT_TRUE(WaitRequests(client, "findTeams.php", 1));
    ASSERT_TRUE(Settle(client));
    ASSERT_TRUE(TeamInfoRoot::instance);
    std::shared_ptr<TeamInfoRoot> shown;

    SendEveryDamage(
        client, search, "findTeams.php",
        [&] {
            // Holding a shared pointer keeps the old results alive, so their address cannot be
            // reused by new ones. Equal pointers later therefore mean the very same object, not a
            // copy with equal contents.
            shown = TeamInfoRoot::instance;
            ASSERT_TRUE(Tap(client, "SearchButton"));
        },
        [&](const Damage&, bool unusable) {
            EXPECT_EQ(client.ActiveSceneName(), "Teams");
            ASSERT_TRUE(TeamInfoRoot::instance);
            if (unusable) {
                EXPECT_EQ(TeamInfoRoot::instance, shown) << "the last results stay";
            }
        });
    HidePanel();
    ASSERT_TRUE(Tap(client, "SearchBackButton"));
    EXPECT_TRUE(RunUntil(client, [&] { return client.ActiveSceneName() == "Homescreen"; }));
}

TEST_F(LaterTeamScreens, AnUnusableCreationReadsTheProfileBackAndLeavesTheFormUsable) {
    team_test::RouteTeams(server, state);
    server.Route("findTeams.php", Reply::Ok(TeamSearchScript::kEmptyReply));
    DamagedRoute create(server, "CreateTeam.php", "77");
    app::Client client(Options(), trace);
    StartAtHome(client);
    OpenTeams(client);
    ASSERT_TRUE(Tap(client, "SearchTab"));
    ASSERT_TRUE(Settle(client));
    ASSERT_TRUE(Tap(client, "CreateATeamButton"));
    // The name is typed once, before the loop; each kind only taps the create button again, so the
    // form has to survive every failure.
    ASSERT_TRUE(Type(client, "TeamNameInput", "Ski Wolves"));

    SendEveryDamage(
        client, create, "CreateTeam.php",
        [&] { ASSERT_TRUE(Tap(client, "CreateTeamButton")) << "the create button is usable"; },
        [&](const Damage&, bool) {
            // No other reply is a team id or the taken-name text.
            EXPECT_TRUE(ErrorMessage::IsShown());
            const CreateTeamScript* form = CreateTeamScript::instance();
            ASSERT_NE(form, nullptr);
            EXPECT_TRUE(form->gameObject().activeInHierarchy());
            EXPECT_TRUE(form->CreateTeamButton->interactable) << "the form stays usable";
            // An ID of 0 is the player without a team: no damaged reply may make the client
            // believe that it has joined one.
            EXPECT_EQ(PlayerManager::Instance()->myTeamInfo.ID, 0);
        },
        // A whole number is a team id, however it came to be one ("7" of "77", 2^31-1).
        [](const Damage& damage) {
            return damage.kind == Damage::Kind::Truncated || damage.kind == Damage::Kind::IntMax;
        });
    // Each failure read the profile back: the server may have made the team.
    EXPECT_GT(ProfileLoads(), 1);
    HidePanel();
    // Two steps back: the form closes first, then the search screen behind it.
    ASSERT_TRUE(Tap(client, "CloseCreateButton"));
    ASSERT_TRUE(Tap(client, "SearchBackButton"));
    EXPECT_TRUE(RunUntil(client, [&] { return client.ActiveSceneName() == "Homescreen"; }));
}

TEST_F(LaterTeamScreens, TheChatKeepsItsBubblesForEveryUnusableReply) {
    team_test::RouteTeams(server, state);
    SetTeam(team_test::CaptainTeam());
    TeamPlayerInfo ola;
    ola.ID = 7;
    ola.Name = "Ola";
    const std::string chat = R"({"ChatMessages": [)" +
                             team_test::ChatEntry(ola, "Hei <b>all</b>", "message", team_test::NowText(60)) + "]}";
    DamagedRoute messages(server, "getChatMessages.php", chat);
    app::Client client(Options(), trace);
    StartAtHome(client);
    OpenTeams(client);
    ASSERT_TRUE(Tap(client, "MyTeamTab"));
    ASSERT_TRUE(WaitRequests(client, "getChatMessages.php", 1));
    ASSERT_TRUE(Settle(client));
    ASSERT_TRUE(ChatMessagesRoot::instance);
    std::shared_ptr<ChatMessagesRoot> shown;

    SendEveryDamage(
        client, messages, "getChatMessages.php",
        [&] {
            shown = ChatMessagesRoot::instance;
            // Sending a message makes the client ask for the chat again, and that request is the
            // one damaged.
            ASSERT_TRUE(Type(client, "MessageInput", "Hello"));
            ASSERT_TRUE(Tap(client, "SendMessageButton"));
        },
        [&](const Damage&, bool unusable) {
            EXPECT_EQ(client.ActiveSceneName(), "Teams");
            ASSERT_TRUE(ChatMessagesRoot::instance);
            if (unusable) {
                EXPECT_EQ(ChatMessagesRoot::instance, shown) << "the bubbles shown stay";
            }
            // A message is shown as written, never as markup.
            engine::Scene* teams = engine::Runtime::Get().scenes().GetSceneByName("Teams");
            ASSERT_NE(teams, nullptr);
            // Every label in the scene is searched, so the text is found wherever it ends up. A
            // kind that brings no such text passes through without a check.
            for (const engine::Label* label : teams->FindObjectsOfType<engine::Label>()) {
                if (label->text().find("<size=300>") != std::string::npos) {
                    EXPECT_FALSE(label->richText) << label->gameObject().name();
                }
            }
        });
    HidePanel();
    ASSERT_TRUE(Tap(client, "HomeButton"));
    EXPECT_TRUE(RunUntil(client, [&] { return client.ActiveSceneName() == "Homescreen"; }));
}

// --- the registration -----------------------------------------------------------------------

using LaterRegistration = Damaged<tutorial_test::TutorialFlow>;

TEST_F(LaterRegistration, OnlyTheServersConfirmationCountsAsARegistration) {
    tutorial_test::TutorialServer tutorial(server);
    DamagedRoute registration(server, "register.php", "Success");
    app::Client client(Options(), trace);
    client.Boot();
    ASSERT_TRUE(RunUntil(client, [&] { return client.ActiveSceneName() == "tutorial_scene_1"; })) << trace.str();
    ASSERT_TRUE(Tap(client, "Permission1"));
    ASSERT_TRUE(Tap(client, "Permission2"));
    ASSERT_TRUE(Tap(client, "PermissionsContinue"));
    // The steps before the name entry are advanced directly instead of being played; step 9 is
    // where the name field is waited for.
    TutorialManager* manager = TutorialManager::instance.Get();
    ASSERT_NE(manager, nullptr);
    while (manager->TutorialStep < 9) manager->AdvanceTutorial();
    engine::GameObject* field = nullptr;
    // The condition also stores the field it finds, so the pointer used next comes from the frame
    // in which the field could be tapped.
    ASSERT_TRUE(RunUntil(client, [&] { return (field = app::ScriptDriver::TapTarget("NameInput")) != nullptr; }));
    field->GetComponent<engine::InputField>()->SubmitText("Kari");

    // A loop of its own, because there is no usable kind here: any reply that differs from the
    // confirmation must be refused, so the same checks hold for all of them.
    for (const Damage& damage : AllDamage()) {
        if (LeavesAsItIs(damage, "Success")) continue;
        SCOPED_TRACE(damage.name);
        HidePanel();
        registration.Set(&damage);
        const std::size_t asked = server.RequestsTo("register.php").size();
        // After a failure the panel's Reload is the way on; each case starts with Register usable.
        manager->RegisterButton->interactable = true;
        ASSERT_TRUE(Tap(client, "RegisterButton"));
        ASSERT_TRUE(RunUntil(client, [&] { return server.RequestsTo("register.php").size() > asked; }));
        ASSERT_TRUE(Settle(client));
        EXPECT_TRUE(ErrorMessage::IsShown()) << "no confirmation is no registration";
        // Compared with none instead of a count from before, since no kind at any point in the
        // test may lead on to the game.
        EXPECT_TRUE(server.RequestsTo("getShopData.php").empty()) << "no hand-over to the game";
        EXPECT_EQ(client.ActiveSceneName(), "tutorial_scene_1");
        EXPECT_EQ(PlayerManager::Instance()->TutorialStep, 9) << "the tutorial is not started again";
    }
    // The route was given the address of the loop's last kind, so it is released once the loop is
    // over.
    registration.Set(nullptr);
}

}  // namespace
