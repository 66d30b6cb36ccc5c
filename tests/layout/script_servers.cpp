/*
 * Sets up, for each shipped script, the canned replies its run gets, and lists script names with
 * their set-up functions in one table. A set-up function registers replies by endpoint name: a
 * fixed Reply where the answer never changes, a handler where a request has to alter a later
 * answer. Handlers share state through a shared_ptr captured by value, and the function returns
 * that pointer too. A caller routes the server first, then holds the result until the client is
 * done.
 */
#include "layout/script_servers.h"

#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "home/box_server.h"
#include "home/home_fixture.h"
#include "home/loadout_server.h"
#include "shop/shop_replies.h"
#include "teams/team_fixture.h"
#include "tournament_flow/tournament_fixture.h"
#include "tutorial/tutorial_fixture.h"

namespace layout_test {
namespace {

using testing_support::FakeServer;
using Reply = FakeServer::Reply;
using nlohmann::json;

std::shared_ptr<void> PlayMatch(FakeServer& server) {
    home_test::RouteKnownPlayer(server, home_test::Profile());
    // Null is a valid result: this function creates no state that the run would have to keep
    // alive.
    return nullptr;
}

std::shared_ptr<void> Loadout(FakeServer& server) {
    home_test::RouteKnownPlayer(server, home_test::Profile(50));
    auto cards = std::make_shared<home_test::LoadoutServer>();
    cards->Route(server);
    // The conversion to shared_ptr<void> keeps the deleter chosen by make_shared, so the last
    // owner still destroys a LoadoutServer properly.
    return cards;
}

std::shared_ptr<void> Boxes(FakeServer& server) {
    home_test::RouteKnownPlayer(server, home_test::BoxProfile(50));
    auto boxes = std::make_shared<home_test::BoxServer>();
    boxes->Route(server);
    return boxes;
}

std::shared_ptr<void> Shop(FakeServer& server) {
    home_test::RouteKnownPlayer(server, home_test::Profile(2000));
    // The shop reply is built once, here, so a purchase does not change what a later
    // getShopData.php returns.
    server.Route("getShopData.php", Reply::Ok(home_test::Shop()));
    server.Route("buyDailyDeal.php", Reply::Ok(""));
    server.Route("buyBox.php", Reply::Ok(home_test::kBoxes));
    server.Route("buyCoins.php", Reply::Ok(""));
    return nullptr;
}

// The season's task track (task 5 done, its reward waiting) and a stage table whose third
// reward the season-best trophies reach.
std::string SeasonList(const std::string& code) {
    // The comma goes before every entry but the first, as JSON allows no trailing one. The code is
    // pasted between quotes unescaped, so it must hold no quote or backslash.
    std::string list;
    for (int i = 0; i < 35; ++i) list += std::string(i ? ", " : "") + "\"" + code + "\"";
    return "[" + list + "]";
}
// Gives 35 flags, as many as SeasonList has rewards, with the first upTo set. SeasonCollected(4)
// is [1, 1, 1, 1, 0, ...], so the fifth reward is the first one open; 0 leaves all of them open.
std::string SeasonCollected(int upTo) {
    std::string list;
    for (int i = 0; i < 35; ++i) list += std::string(i ? ", " : "") + (i < upTo ? "1" : "0");
    return "[" + list + "]";
}

// The box of a task's reward, with a card in it: its reveal has a card stage.
const char* const kTaskBox = R"({"Boxes": [{"box_size": 3, "box_stage": 2, "coins": 50, "diamonds": 0,
    "cards": [{"card_id": 1, "cards_gained": 2, "cards_added": 2, "coins_gained": 0, "new_card": false}]}]})";

std::shared_ptr<void> Season(FakeServer& server) {
    home_test::RouteKnownPlayer(server, home_test::Profile(650));
    // MyProgress equals GoalAmount, so task 5 is done, while SeasonCollected(4) leaves its normal
    // reward open. The two dates lie far apart so that the season is running whenever the test is.
    // The text is fixed: asking again after a collect returns the same flags.
    server.Route("getCurrentChallange.php",
                 Reply::Ok(R"({"Challange": [
        {"Season": "Winter", "ChallangeNumber": 5, "ChallangeID": 7, "Description": "Win 3 races", "MyProgress": 3,
         "GoalAmount": 3, "UnlockAt": "2020-01-01 00:00:00", "SeasonEndtime": "2099-01-01 00:00:00",
         "NormalRewards": )" + SeasonList("b3") +
                           R"(, "PremiumRewards": )" + SeasonList("e12-3") + R"(, "NormalCollected": )" +
                           SeasonCollected(4) + R"(, "PremiumCollected": )" + SeasonCollected(0) +
                           R"(, "seasonBowlBought": 0}]})"));
    // The Reward arrays of a stage are read side by side and need equal lengths: in stage 1, index
    // 2 joins milestone 600, type "b3", amount 1 and a collected flag of 1.
    server.Route("getStageRewards.php", Reply::Ok(R"({"StageInfo": [
        {"ID": 0, "Name": "Tutorial"},
        {"ID": 1, "Name": "Snow Valley", "Venue1Name": "Oslo", "Venue2Name": "Lahti", "Venue1Nation": 12,
         "Venue2Nation": 5, "RewardMilestones": [400, 500, 600, 640], "RewardTypes": ["0", "c", "b3", "d"],
         "RewardAmounts": [0, 200, 1, 20], "RewardsCollected": [0, 1, 1, 0]},
        {"ID": 2, "Name": "Ice Ridge", "Venue1Name": "Ruka", "Venue2Name": "Sapporo", "Venue1Nation": 7,
         "Venue2Nation": 9, "RewardMilestones": [800, 900]}]})"));
    // Stage 5's reward is a box: the reveal shows it.
    server.Route("collectChallangeBox.php", Reply::Ok(kTaskBox));
    server.Route("skipChallange.php", Reply::Ok(""));
    server.Route("collectStageReward.php", Reply::Ok(""));
    return nullptr;
}

std::shared_ptr<void> Team(FakeServer& server) {
    auto state = std::make_shared<team_test::TeamState>();
    team_test::RouteTeams(server, state);
    server.Route("findTeams.php", Reply::Ok(R"({"TeamsInfo": [{"ID": 3, "Name": "Old Foxes", "MemberCount": 4}]})"));
    // The handler's copy of the pointer shares one TeamState with RouteTeams, so the team made
    // here is the state those routes were given.
    server.Route("CreateTeam.php", [state](const FakeServer::Request& r) {
        // Held to the end of the handler, so team and chat change together under the state's
        // mutex.
        std::lock_guard lock(state->mutex);
        state->team = R"({"ID": 77, "Name": "Ski Wolves", "MemberCount": 2, "CaptainID": 42, "Members": [)" +
                      team_test::Member(42, "Kari", true, false, 0, 77) + ", " +
                      team_test::Member(51, "Birgit", false, false, 0, 77) + "]}";
        TeamPlayerInfo me;
        me.ID = 51;
        me.Name = "Birgit";
        state->chat.push_back(
            team_test::ChatEntry(me, "Ski Wolves was created", "info", team_test::NowText(2 * 86400)));
        // 77 has to match the ID in the team text above. An empty teamName gets an empty body
        // instead.
        return Reply::Ok(r.Field("teamName").empty() ? "" : "77");
    });
    server.Route("getUserProfile.php",
                 Reply::Ok(R"({"Name": "Birgit", "UserID": 51, "BestSeasonNr": "4", "Level": "7"})"));
    return state;
}

std::shared_ptr<void> Tournament(FakeServer& server) {
    home_test::RouteKnownPlayer(server, tournament_flow::StageThreeProfile());
    json entry = tournament_flow::Running();
    entry["data"]["milestones"] = json::array({tournament_flow::Milestone(11, 1), tournament_flow::Milestone(21, 3)});
    // json::array states the one-element list outright; bare braces round a single json value may
    // copy it rather than wrap it, depending on the compiler.
    server.Route("tournamentData.php", Reply::Ok(json::array({entry}).dump()));
    server.Route("tournamentJoin.php", Reply::Ok(R"({"message_code": 1, "data": {"playToken": "joined-play"}})"));
    // Match gives JSON text, which is pasted in as the value of "data"; championshipPlayStart.php
    // sends such a text without this envelope.
    server.Route("tournamentPlayStart.php",
                 Reply::Ok(R"({"message_code": 1, "data": )" + home_test::Match(2, 2, 1) + "}"));
    server.Route("tournamentPlayEnd.php",
                 Reply::Ok(R"({"message_code": 1, "data": {"trophies": "4", "coins": "20", "stars": "1",
                               "wins": 1, "loses": 0}})"));
    // activeMilestoneId 21 names the second milestone put into the entry above, so a claim moves
    // the player on from 11 to 21.
    server.Route("tournamentClaimReward.php",
                 Reply::Ok(R"({"message_code": 1, "data": {"playToken": "after-claim", "activeMilestoneId": 21,
                               "activeMilestoneKey": 2, "rewardResultCard": ""}})"));
    return nullptr;
}

// Round 1 ended an hour ago with its reward to collect, round 2 runs, rounds 3 and 4 follow.
json Championship(bool collected) {
    json group = json::array();
    for (const auto& [isUser, name] : {std::pair{false, "Ola"}, std::pair{true, "Kari"}}) {
        group.push_back({{"isUser", isUser},         {"userName", name},         {"specialName", 0},
                         {"totalTime", 600.0},       {"discipline1Time", 300.0}, {"discipline1Attempts", 2},
                         {"discipline2Attempts", 2}, {"discipline3Attempts", 2}, {"discipline4Attempts", 2},
                         {"coin_reward", 900},       {"box_reward", 2}});
    }
    // One reading serves all rounds, so their order cannot slip. Round 1 ended 3600 s ago and
    // round 2 began 1800 s ago, which leaves half an hour between them with no round running.
    const long long now = tournament_flow::Now();
    const long long times[4][2] = {{now - 3 * 86400, now - 3600},
                                   {now - 1800, now + 86400},
                                   {now + 2 * 86400, now + 3 * 86400},
                                   {now + 4 * 86400, now + 5 * 86400}};
    json rounds = json::array();
    for (int r = 0; r < 4; ++r) {
        // r = 0 gives id 11 and groupID 111, r = 3 gives 14 and 114. Only the first round can show
        // its reward as collected, and the two rounds yet to start have an empty participant
        // array.
        rounds.push_back({{"id", 11 + r},
                          {"groupID", 111 + r},
                          {"resortID", 3},
                          {"startTimeString", tournament_flow::DateText(times[r][0])},
                          {"endTimeString", tournament_flow::DateText(times[r][1])},
                          {"isUserQualified", false},
                          {"user_reward_collected", r == 0 && collected},
                          {"participant", r < 2 ? group : json::array()}});
    }
    return json{{"championshipID", 77}, {"championshipPass", false}, {"round", rounds}};
}

std::shared_ptr<void> ChampionshipRound(FakeServer& server) {
    home_test::RouteKnownPlayer(server, tournament_flow::StageThreeProfile());
    server.Route("tournamentData.php", Reply::Ok("[]"));
    // Shared by the two handlers below; being atomic, it can be set in one and read in the other
    // without a lock.
    auto collected = std::make_shared<std::atomic<bool>>(false);
    // Built anew for each request, unlike the fixed replies: the times follow the clock, and the
    // first round's reward shows as collected once championshipCollectReward.php has been called.
    server.Route("getChampionshipData.php",
                 [collected](const FakeServer::Request&) { return Reply::Ok(Championship(*collected).dump()); });
    server.Route("championshipPlayStart.php", Reply::Ok(home_test::Match(1, 5, 1)));
    server.Route("championshipPlayEnd.php", Reply::Ok(""));
    server.Route("championshipCollectReward.php", [collected](const FakeServer::Request&) {
        *collected = true;
        return Reply::Ok(R"({"Boxes": [{"box_size": 2, "coins": 900, "diamonds": 0, "cards": [{"card_id": 1,
                              "cards_gained": 3, "cards_added": 3, "coins_gained": 0, "new_card": false}]}]})");
    });
    return collected;
}

// The constructor takes the server itself, so there is no separate Route call as in Loadout.
std::shared_ptr<void> Tutorial(FakeServer& server) { return std::make_shared<tutorial_test::TutorialServer>(server); }

}  // namespace

const std::vector<ScriptServer>& ShippedScripts() {
    // Built on the first call and kept until the program ends, so the reference stays valid and no
    // caller depends on the initialisation order of other globals. The names must equal the .txt
    // files in data/scripts exactly, which ShippedScriptTable checks both ways. The flag gives a
    // script with races a timeout of 3000 instead of 120 and a coarser time step, 0.05 instead of
    // 1/60.
    static const std::vector<ScriptServer> scripts = {
        {"play-match.txt", PlayMatch, true},    {"loadout.txt", Loadout, false},
        {"boxes.txt", Boxes, false},            {"shop.txt", Shop, false},
        {"season.txt", Season, false},          {"team.txt", Team, false},
        {"tournament.txt", Tournament, true},   {"championship.txt", ChampionshipRound, true},
        {"tutorial.txt", Tutorial, true},
    };
    return scripts;
}

}  // namespace layout_test
