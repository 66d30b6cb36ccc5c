// The tournament and news requests of the real client, headless over the real transport,
// against the fake game server.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/client.h"
#include "app/options.h"
#include "engine/json_fields.h"
#include "engine/log.h"
#include "engine/routine.h"
#include "engine/runtime.h"
#include "engine/web_form.h"
#include "engine/web_request.h"
#include "engine/web_transport.h"
#include "profile/my_ui_events.h"
#include "profile/player_manager.h"
#include "profile/remote_logger.h"
#include "profile/server_api.h"
#include "profile/tournament_settings.h"
#include "profile/url_settings.h"
#include "support/fake_platform.h"
#include "support/fake_server.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

using testing_support::FakeServer;
using Reply = FakeServer::Reply;
using Fields = FakeServer::Fields;

// Boots the real client against a fake server, then drives single ServerApi operations through it.
// A test sets replies with Route, runs an operation with Await, which steps the client's frames
// until the result is there, and then looks at the requests the server recorded and the lines the
// log captured. Start-up must be over and its requests cleared before a test body runs, since the
// tests count requests and read the latest one.
class TournamentRequests : public ::testing::Test {
protected:
    testing_support::TempDir home;
    FakeServer server;
    std::ostringstream trace;
    testing_support::LogCapture log{true};
    testing_support::FakePlatform platform;
    // Declared last, so it is destroyed before the server, trace, log and platform it works with,
    // even if TearDown does not run.
    std::unique_ptr<app::Client> client;

    void SetUp() override {
        // Set before Boot, so the start-up already finds the cloud SDK unavailable.
        platform.cloudSdk().dependencyStatus = engine::DependencyStatus::Unavailable;
        // These are process-wide, so state left by an earlier test would otherwise reach this one.
        RemoteLogger::ResetForTests();
        MyUIEvents::RemoveAllListeners();
        ServerApi::ResetForTests();
        URLSettings::ResetForTests();
        TournamentSettings::ResetForTests();
        // The start-up stops at the version check; the player object stays for the requests.
        server.Route("checkVersion_android.php", Reply::Ok("none;0.0.0"));
        server.Route("logError.php", Reply::Ok(""));
        app::Options options;
        options.headless = true;
        options.fast = true;
        // Sends the client's requests to the fake server.
        options.server = server.BaseUrl();
        options.homeDir = home.Path().string();
        client = std::make_unique<app::Client>(options, trace);
        client->Boot();
        ASSERT_TRUE(RunUntil([&] { return !server.RequestsTo("checkVersion_android.php").empty(); }));
        // The condition is never true, so this just runs half a second of game time for the client
        // to take in the version reply. The false result is expected and ignored.
        RunUntil([] { return false; }, 0.5);
        ASSERT_NE(PlayerManager::Instance(), nullptr);
        // Set after the start-up has settled. The expected forms, the news query and the race
        // record in the first test all use 57.
        PlayerManager::Instance()->userID = 57;
        // From here on, RequestsTo and Messages hold only what the test itself causes.
        server.ClearRequests();
        log.Clear();
    }
    void TearDown() override {
        // The client goes first, so nothing is still running on the singletons when they are
        // reset.
        client.reset();
        // The switch is shared by the whole process, so it is put back on for the tests that
        // follow.
        engine::Log::SetEnabled(true);
        RemoteLogger::ResetForTests();
        ServerApi::ResetForTests();
    }

    // Steps the client until the condition holds and returns whether it did. Two limits end a wait
    // that gets nowhere: game time, and 30 seconds of real time in case game time hardly advances.
    // With nothing in flight, the default 20 game seconds are about 1200 steps of 1/60 s, run as
    // fast as the machine allows.
    bool RunUntil(const std::function<bool()>& done, double gameSeconds = 20.0) {
        constexpr double frame = 1.0 / 60.0;
        const double end = client->runtime().unscaledTime() + gameSeconds;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            // The condition is asked once more at the limit, so one that has just become true
            // still counts.
            if (client->runtime().unscaledTime() > end || std::chrono::steady_clock::now() > deadline) return done();
            engine::WebTransport* transport = engine::WebTransport::Current();
            // While a request is in flight, game time must not outrun real time, or timeouts
            // counted in frames could expire before the local server has answered.
            if (transport != nullptr && transport->HasInFlight()) {
                const auto before = std::chrono::steady_clock::now();
                transport->WaitForActivity(frame);
                // The step is as long as the wait really took: activity after 2 ms gives a step of
                // about 0.002 s, not a full frame.
                const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
                client->Step(real, real);
            } else {
                client->Step(frame, frame);
            }
        }
        return true;
    }

    template <class T>
    RequestOutcome<T> Await(engine::Task<RequestOutcome<T>> task) {
        // The task advances only through the client's steps, so RunUntil has to drive it; waiting
        // on the result alone would never end.
        auto result = engine::RunTask(std::move(task));
        EXPECT_TRUE(RunUntil([&] { return result->IsDone(); }));
        // This is the routine itself breaking down, not a failed request. A failed request arrives
        // as a finished routine whose outcome says Failed, and the tests check that themselves.
        EXPECT_FALSE(result->Failed()) << "the layer reports failures as results: " << result->ErrorText();
        // A routine without a value becomes a failed outcome, so the test goes on to report its
        // own checks instead of reading an empty value.
        return result->value ? std::move(*result->value) : RequestOutcome<T>::Failure("not completed");
    }

    // Takes the latest request to the script. If there was none it returns an empty form, which
    // then shows up as a plain mismatch in the comparison.
    Fields FieldsOf(const std::string& script) const {
        const auto requests = server.RequestsTo(script);
        return requests.empty() ? Fields{} : requests.back().fields;
    }

    // Finds tokens by the text "secret", which works because the token values in these tests
    // contain it. A new test must name its tokens the same way, or a leak would go unnoticed.
    bool LoggedAnyToken() const {
        for (const auto& m : log.Messages()) {
            if (m.condition.find("secret") != std::string::npos) return true;
        }
        return false;
    }
};

// --- what each operation sends ------------------------------------------------------------------

TEST_F(TournamentRequests, EachOperationPostsItsFieldsInOrderThenUserId) {
    // An empty list is a valid answer here: the call below must still have a value.
    server.Route("tournamentData.php", Reply::Ok("[]"));
    server.Route("tournamentJoin.php", Reply::Ok(R"({"message_code": 1})"));
    server.Route("tournamentPlayStart.php", Reply::Ok(R"({"message_code": 1})"));
    server.Route("tournamentPlayEnd.php", Reply::Ok(R"({"message_code": 1})"));
    server.Route("tournamentClaimReward.php", Reply::Ok(R"({"message_code": 1})"));
    // The trailing slash is part of the address, so lookups of this script's requests must be
    // spelled with it too.
    server.Route("tournamentReset.php/", Reply::Ok(R"({"message_code": 1})"));

    EXPECT_TRUE(Await(ServerApi::GetTournamentsEngine()).HasValue());
    EXPECT_TRUE(Await(ServerApi::JoinTournamentEngine(12, "join-secret", 2)).HasValue());
    EXPECT_TRUE(Await(ServerApi::PlayTournamentRaceEngine(31, "play-secret")).HasValue());
    // The values differ from each other where possible, so swapped fields would show in the result
    // text. 301.25 and 4.5 have exact binary forms, so they print without rounding digits.
    RaceResultData race{57, 301.25f, 4.5f, 2, 3, 1, 8};
    // The milestone 3 is sent as a field and also goes into the token; the position 2 comes from
    // the race record's myPosition.
    EXPECT_TRUE(Await(ServerApi::EndTournamentRaceEngine(race, 3)).HasValue());
    EXPECT_TRUE(Await(ServerApi::ClaimTournamentRewardEngine(12, 31)).HasValue());
    EXPECT_TRUE(Await(ServerApi::ResetTournamentAttemptsEngine(12, "reset-secret", 1)).HasValue());

    EXPECT_EQ(FieldsOf("tournamentData.php"), (Fields{{"userID", "57"}}));
    EXPECT_EQ(
        FieldsOf("tournamentJoin.php"),
        (Fields{
            {"tournamentID", "12"}, {"joinToken", "join-secret"}, {"entryPaymentsCurrency", "2"}, {"userID", "57"}}));
    EXPECT_EQ(FieldsOf("tournamentPlayStart.php"),
              (Fields{{"activeMilestoneId", "31"}, {"playToken", "play-secret"}, {"userID", "57"}}));
    EXPECT_EQ(
        FieldsOf("tournamentPlayEnd.php"),
        (Fields{
            {"activeMilestoneId", "3"},
            {"position", "2"},
            {"resultToken", "ef5b9ee04bf83c74d9f59bc25055cac7"},  // MD5 of "SkiBiathlo|57|3|2"
            {"result",
             R"({"userID":57,"result":301.25,"difference":4.5,"myPosition":2,"targetsMissed":3,"checkRecords":1,"teamId":8})"},
            {"userID", "57"}}));
    // The call takes the tournament 12 first and the milestone 31 second, while the expected form
    // names the milestone first.
    EXPECT_EQ(FieldsOf("tournamentClaimReward.php"),
              (Fields{{"actualMilestoneId", "31"}, {"tournamentID", "12"}, {"userID", "57"}}));
    EXPECT_EQ(
        FieldsOf("tournamentReset.php/"),
        (Fields{
            {"tournamentID", "12"}, {"resetToken", "reset-secret"}, {"resetPaymentsCurrency", "1"}, {"userID", "57"}}));
    for (const auto& request : server.Requests()) {
        SCOPED_TRACE(request.path);
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.Header("Cache-Control"), "max-age=0, no-cache, no-store");
        EXPECT_EQ(request.Header("Pragma"), "no-cache");
        // An Expect header would make the client hold back the body until the server sends an
        // interim reply.
        EXPECT_FALSE(request.HasHeader("Expect"));
        EXPECT_EQ(request.Field("deviceID"), "") << "no multi-login fields";
    }
    // The join, play and reset tokens were all sent above, so this covers the request side of
    // logging; the later tests cover tokens in replies.
    EXPECT_FALSE(LoggedAnyToken()) << "no token value reaches the log";
}

// Pins the token to fixed digests, since the server has to arrive at the same text from the same
// values. A change to the separator, the order or the number format breaks the first three checks.
TEST_F(TournamentRequests, TheResultTokenFollowsUserMilestoneAndPosition) {
    const std::string& word = TournamentSettings::Instance()->ResultTokenWord;
    // Checked on its own, so that a changed or missing word is seen as such and not only as wrong
    // digests.
    EXPECT_EQ(word.size(), 10u);
    EXPECT_EQ(ServerApi::ResultToken(word, 57, 3, 2), "ef5b9ee04bf83c74d9f59bc25055cac7");
    // Negative numbers go in with their sign; the next case adds a zero milestone and a position
    // of two digits.
    EXPECT_EQ(ServerApi::ResultToken(word, 57, 3, -1), "99a56676f4c0914a7367ffb2ea92eaea");
    EXPECT_EQ(ServerApi::ResultToken(word, -12, 0, 10), "caa9e69ce3e6554e6ec42d13ed97fdce");
    EXPECT_EQ(ServerApi::ResultToken(word, 57, 3, 2), ServerApi::ResultToken(word, 57, 3, 2));
    // One input changes at a time, so an input dropped from the digest would make its pair equal.
    EXPECT_NE(ServerApi::ResultToken(word, 58, 3, 2), ServerApi::ResultToken(word, 57, 3, 2));
    EXPECT_NE(ServerApi::ResultToken(word, 57, 4, 2), ServerApi::ResultToken(word, 57, 3, 2));
    EXPECT_NE(ServerApi::ResultToken(word, 57, 3, 3), ServerApi::ResultToken(word, 57, 3, 2));
}

// --- replies ---------------------------------------------------------------------------------

TEST_F(TournamentRequests, EveryJoinCodeComesBackWithItsLogLines) {
    struct Case {
        int code;
        const char* name;
    };
    // Code 11 has no member in the enumeration, so the log line is expected to show the bare
    // number.
    const std::vector<Case> cases{
        {0, "UnknownError"},   {1, "Joined"},        {2, "NotEnoughGems"},    {3, "NoValidSeasonPass"},
        {4, "NotEnoughCoins"}, {5, "NotValidToken"}, {6, "NoTournamentData"}, {7, "OutOfDateStartAndDateEnd"},
        {8, "WrongUserStage"}, {9, "AdminError"},    {10, "DuplicateJoin"},   {11, "11"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        // For code 2 the body starts with "message_code": 2. The same data follows every code, so
        // the test also shows that data is kept when the join was refused.
        server.Route("tournamentJoin.php",
                     Reply::Ok(R"({"message_code": )" + std::to_string(c.code) +
                               R"(, "data": {"playToken": "new-secret", "activeMiletone": 44, "coins": 5}})"));
        const auto outcome = Await(ServerApi::JoinTournamentEngine(1, "join-secret", 0));
        ASSERT_TRUE(outcome.HasValue()) << outcome.error;
        EXPECT_EQ(static_cast<int>(outcome.value->message_code), c.code);
        ASSERT_TRUE(outcome.value->data.has_value());
        EXPECT_EQ(outcome.value->data->playToken, "new-secret");
        // The key is spelled "activeMiletone" in the reply, the record and the dump. Changing the
        // spelling on one side only would lose the value.
        EXPECT_EQ(outcome.value->data->activeMiletone, 44);
        // Logged at error level for every code, a successful join included.
        EXPECT_TRUE(log.Contains(engine::LogType::Error, std::string("Tournament join response: ") + c.name));
        // The dump headed "Failed" follows any code but 1.
        EXPECT_EQ(log.Contains(engine::LogType::Error, "Failed\n"), c.code != 1);
        if (c.code != 1) {
            EXPECT_TRUE(log.ContainsText("\"activeMiletone\":44")) << "the dump shows the data";
        }
        // The reply carries a playToken, so the dump has to show the milestone and still leave the
        // token out.
        EXPECT_FALSE(LoggedAnyToken());
    }
}

TEST_F(TournamentRequests, EveryReplyCodeOfEveryOperationIsNamedInItsLogLineAndReturned) {
    struct Operation {
        const char* script;
        const char* heading;
        engine::LogType type;
        std::vector<const char*> names;  // by code, from 0; nullptr where the code has no member
        std::function<int()> call;       // the code returned, or -1 when the call failed
    };
    // Works for each operation's own response type. The -1 differs from all codes tried below, so
    // a failed call cannot pass for an answer.
    auto code = [](const auto& outcome) {
        return outcome.HasValue() ? static_cast<int>(outcome.value->message_code) : -1;
    };
    // The race end is the odd one out: its line goes to the ordinary log level, and its code 3 has
    // no member.
    const std::vector<Operation> operations{
        {"tournamentPlayStart.php",
         "Tournament Play response: ",
         engine::LogType::Error,
         {"UnknownError", "Success", "NotSignedInTournament", "MustReset", "NotValidToken"},
         [&] { return code(Await(ServerApi::PlayTournamentRaceEngine(1, "p-secret"))); }},
        {"tournamentPlayEnd.php",
         "EndTournament response: ",
         engine::LogType::Log,
         {"UnknownError", "Success", "Failed", nullptr, "NotValidResultToken"},
         [&] { return code(Await(ServerApi::EndTournamentRaceEngine(RaceResultData{}, 1))); }},
        {"tournamentClaimReward.php",
         "Tournament ClaimReward response: ",
         engine::LogType::Error,
         {"UnknownError", "Success", "Failed", "DoubleClaim"},
         [&] { return code(Await(ServerApi::ClaimTournamentRewardEngine(1, 1))); }},
        {"tournamentReset.php/",
         "Resetting tournament response: ",
         engine::LogType::Error,
         {"UnknownError", "Success", "NotEnoughGems", "NoValidSeasonPass", "NotEnoughCoins", "NotValidToken"},
         [&] { return code(Await(ServerApi::ResetTournamentAttemptsEngine(1, "r-secret", 0))); }},
    };
    for (const Operation& op : operations) {
        // Every member, and one number past them that the enumeration lacks.
        for (int value = 0; value <= static_cast<int>(op.names.size()); ++value) {
            // For the race end, with five entries, the loop runs from 0 to 5: code 3 has a null
            // name and 5 lies past the list, so both are expected as numbers. The size test comes
            // first and keeps the index inside the list.
            const bool named = value < static_cast<int>(op.names.size()) && op.names[static_cast<std::size_t>(value)];
            const std::string name = named ? op.names[static_cast<std::size_t>(value)] : std::to_string(value);
            SCOPED_TRACE(std::string(op.script) + " " + name);
            log.Clear();
            // The reply has no data at all, and the code must still come back.
            server.Route(op.script, Reply::Ok(R"({"message_code": )" + std::to_string(value) + "}"));
            EXPECT_EQ(op.call(), value) << "any code comes back to the caller";
            EXPECT_TRUE(log.Contains(op.type, std::string(op.heading) + name));
        }
    }
}

TEST_F(TournamentRequests, RepliesOfTheOtherOperationsAreReadAndLogged) {
    // Code 3 has no name for this operation, yet the data beside it must be read. The quoted
    // numbers stay texts, while wins is a number.
    server.Route("tournamentPlayEnd.php",
                 Reply::Ok(R"({"message_code": 3, "data": {"trophies": "12", "coins": "40", "stars": "2",
                    "boxes": {"info": []}, "wins": 4, "loses": 1}})"));
    const auto end = Await(ServerApi::EndTournamentRaceEngine(RaceResultData{}, 9));
    ASSERT_TRUE(end.HasValue()) << end.error;
    EXPECT_EQ(static_cast<int>(end.value->message_code), 3);
    EXPECT_EQ(end.value->data.trophies, "12");
    EXPECT_EQ(end.value->data.wins, 4);
    EXPECT_TRUE(end.value->data.boxes.has_value());
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "EndTournament response: 3"));
    // The data dump goes out at error level, although the response line before it is an ordinary
    // log line.
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "EndTournament data response:\n"));

    // No "data" key this time. In this record data is a plain member, not an optional one, so it
    // can be read without a check.
    server.Route("tournamentPlayEnd.php", Reply::Ok(R"({"message_code": 4})"));
    const auto badToken = Await(ServerApi::EndTournamentRaceEngine(RaceResultData{}, 9));
    ASSERT_TRUE(badToken.HasValue());
    EXPECT_EQ(badToken.value->message_code, RaceEndResponse::Codes::NotValidResultToken);
    EXPECT_EQ(badToken.value->data.trophies, "") << "no data: a record with empty fields";

    server.Route("tournamentClaimReward.php",
                 Reply::Ok(R"({"message_code": 3, "data": {"playToken": "claim-secret", "activeMilestoneId": 8,
                    "activeMilestoneKey": 2, "rewardResultCard": "14;3;50;1"}})"));
    const auto claim = Await(ServerApi::ClaimTournamentRewardEngine(1, 7));
    ASSERT_TRUE(claim.HasValue());
    EXPECT_EQ(claim.value->message_code, RewardClaimResponse::Codes::DoubleClaim);
    EXPECT_EQ(claim.value->data.playToken, "claim-secret");
    EXPECT_EQ(claim.value->data.rewardResultCard, "14;3;50;1");
    // The reply names only a card, so the chest stays unset, not an empty text; the card's text is
    // passed on undivided.
    EXPECT_FALSE(claim.value->data.rewardResultChest.has_value());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Tournament ClaimReward response: DoubleClaim"));

    server.Route("tournamentReset.php/", Reply::Ok(R"({"message_code": 4})"));
    const auto reset = Await(ServerApi::ResetTournamentAttemptsEngine(1, "reset-secret", 1));
    ASSERT_TRUE(reset.HasValue());
    EXPECT_EQ(reset.value->message_code, ResetTournamentResponse::Codes::NotEnoughCoins);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Resetting tournament response: NotEnoughCoins"));
    EXPECT_FALSE(LoggedAnyToken());
}

// The match data is bound by exact key, unlike the tournament list, whose keys match in any case.
TEST_F(TournamentRequests, ThePlayStartReplyIsReadByExactNamesOnly) {
    // "Weather" and "weather" are both present with different values: were case ignored, the later
    // 9 could replace the 2.
    server.Route("tournamentPlayStart.php",
                 Reply::Ok(R"({"message_code": 1, "data": {"Weather": 2, "weather": 9, "Wind": 3, "HANDICAP": 5,
                    "Opponents": [{"isUser": true, "name": "Kari", "opponentID": 57}], "playToken": "x-secret"}})"));
    const auto play = Await(ServerApi::PlayTournamentRaceEngine(3, "play-secret"));
    ASSERT_TRUE(play.HasValue()) << play.error;
    EXPECT_EQ(play.value->message_code, PlayTournamentResponse::Codes::Success);
    ASSERT_NE(play.value->data, nullptr);
    EXPECT_EQ(play.value->data->Weather, 2);
    EXPECT_EQ(play.value->data->Wind, 3);
    EXPECT_FLOAT_EQ(play.value->data->handicap, 0.0f) << "a key in another letter case fills nothing";
    ASSERT_EQ(play.value->data->Opponents.size(), 1u);
    EXPECT_EQ(play.value->data->Opponents[0]->name, "Kari");
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Tournament Play response: Success"));

    // A code in another letter case is no code: the reply says nothing to act on.
    server.Route("tournamentPlayStart.php", Reply::Ok(R"({"Message_Code": 1, "data": {"Wind": 3}})"));
    const auto other = Await(ServerApi::PlayTournamentRaceEngine(3, "play-secret"));
    EXPECT_TRUE(other.Failed());
    // Code 0 is named UnknownError, so this line would appear if the missing code had been read as
    // the default.
    EXPECT_FALSE(log.Contains(engine::LogType::Error, "Tournament Play response: UnknownError"));
    EXPECT_FALSE(LoggedAnyToken());
}

// Covers both ends of the list reply: one entry with tokens in it, then none at all.
TEST_F(TournamentRequests, TheTournamentListIsCountedDumpedAndEmptyIsStillAList) {
    // The reply writes "TournamentName" but the record's field is tournamentName. The three tokens
    // end in "secret", so the check on the log covers each of them.
    server.Route("tournamentData.php",
                 Reply::Ok(R"([{"inProgress": true, "type": 0, "data": {"tournamentID": 5, "TournamentName": "Cup",
                    "joinToken": "j-secret", "playToken": "p-secret", "resetToken": "r-secret"}}])"));
    const auto list = Await(ServerApi::GetTournamentsEngine());
    ASSERT_TRUE(list.HasValue()) << list.error;
    ASSERT_EQ(list.value->size(), 1u);
    EXPECT_EQ((*list.value)[0].data.tournamentName, "Cup") << "keys match without regard to case";
    EXPECT_EQ((*list.value)[0].data.joinToken, "j-secret");
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Tournaments count downloaded: 1"));
    // The dump uses the record's own spelling, not the one that came from the server.
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "\"tournamentName\":\"Cup\""));
    EXPECT_FALSE(log.Contains(engine::LogType::Error, "Failed\n"));
    EXPECT_FALSE(LoggedAnyToken());

    server.Route("tournamentData.php", Reply::Ok("[]"));
    // Without this, lines from the first list could satisfy the checks on the empty one.
    log.Clear();
    const auto empty = Await(ServerApi::GetTournamentsEngine());
    ASSERT_TRUE(empty.HasValue());
    EXPECT_TRUE(empty.value->empty());
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Tournaments count downloaded: 0"));
    // An empty list gives the caller a value, but it is still dumped under the "Failed" heading.
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Failed\n[]"));
}

// --- failures --------------------------------------------------------------------------------

TEST_F(TournamentRequests, AFailedRequestFailsEveryOperationButTheListWhichHasNone) {
    struct Case {
        const char* what;
        Reply reply;
    };
    // The status 500 carries a body that would read as success, to show that the status decides.
    // The empty body is a zero-width space and a blank: text with nothing visible in it counts as
    // empty.
    const std::vector<Case> cases{{"status 500", Reply::Status(500, R"({"message_code": 1})")},
                                  {"dropped connection", Reply::Dropped()},
                                  {"empty body", Reply::Ok("\xE2\x80\x8B ")},
                                  {"null", Reply::Ok("null")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* script : {"tournamentData.php", "tournamentJoin.php", "tournamentPlayStart.php",
                                   "tournamentPlayEnd.php", "tournamentClaimReward.php", "tournamentReset.php/"}) {
            server.Route(script, c.reply);
        }
        log.Clear();
        const auto plain = Await(ServerApi::GetTournaments());
        // The plain call reports neither an error nor a value when the request fails.
        // GetTournamentsEngine turns the same situation into a failure, so callers of the two must
        // check different things.
        EXPECT_FALSE(plain.Failed()) << plain.error;
        EXPECT_FALSE(plain.HasValue());
        EXPECT_TRUE(Await(ServerApi::GetTournamentsEngine()).Failed());
        const std::string playError = Await(ServerApi::PlayTournamentRaceEngine(1, "play-secret")).error;
        EXPECT_FALSE(playError.empty());
        EXPECT_TRUE(Await(ServerApi::JoinTournamentEngine(1, "join-secret", 0)).Failed());
        EXPECT_TRUE(Await(ServerApi::EndTournamentRaceEngine(RaceResultData{}, 1)).Failed());
        EXPECT_TRUE(Await(ServerApi::ClaimTournamentRewardEngine(1, 1)).Failed());
        EXPECT_TRUE(Await(ServerApi::ResetTournamentAttemptsEngine(1, "reset-secret", 0)).Failed());
        // Each operation's own line contains "response:", so this one text rules them all out.
        EXPECT_FALSE(log.ContainsText("response:")) << "no log line of the operations' own";
        EXPECT_FALSE(LoggedAnyToken());
    }
}

// A reply that arrived but cannot be read is a failure even for GetTournaments, which treats a
// failed request as simply having no value.
TEST_F(TournamentRequests, AReplyThatDoesNotParseFailsEveryOperation) {
    for (const char* script : {"tournamentData.php", "tournamentJoin.php", "tournamentPlayStart.php",
                               "tournamentPlayEnd.php", "tournamentClaimReward.php", "tournamentReset.php/"}) {
        server.Route(script, Reply::Ok("Error: server busy"));
    }
    EXPECT_TRUE(Await(ServerApi::GetTournaments()).Failed());
    EXPECT_TRUE(Await(ServerApi::GetTournamentsEngine()).Failed());
    EXPECT_TRUE(Await(ServerApi::JoinTournamentEngine(1, "join-secret", 0)).Failed());
    EXPECT_TRUE(Await(ServerApi::PlayTournamentRaceEngine(1, "play-secret")).Failed());
    EXPECT_TRUE(Await(ServerApi::EndTournamentRaceEngine(RaceResultData{}, 1)).Failed());
    EXPECT_TRUE(Await(ServerApi::ClaimTournamentRewardEngine(1, 1)).Failed());
    EXPECT_TRUE(Await(ServerApi::ResetTournamentAttemptsEngine(1, "reset-secret", 0)).Failed());
    // A code of the wrong type, null or absent is no code: read as the record's default it would
    // be an answer the server never gave, so the reply fails as unreadable.
    for (const char* body : {R"({"message_code": "yes", "data": [1]})", R"({"message_code": null})", R"({"data": {}})"}) {
        SCOPED_TRACE(body);
        // The list script is left out because its reply is an array without a message code.
        for (const char* script : {"tournamentJoin.php", "tournamentPlayStart.php", "tournamentPlayEnd.php",
                                   "tournamentClaimReward.php", "tournamentReset.php/"})
            server.Route(script, Reply::Ok(body));
        EXPECT_TRUE(Await(ServerApi::JoinTournamentEngine(1, "join-secret", 0)).Failed());
        EXPECT_TRUE(Await(ServerApi::PlayTournamentRaceEngine(1, "play-secret")).Failed());
        EXPECT_TRUE(Await(ServerApi::EndTournamentRaceEngine(RaceResultData{}, 1)).Failed());
        EXPECT_TRUE(Await(ServerApi::ClaimTournamentRewardEngine(1, 1)).Failed());
        EXPECT_TRUE(Await(ServerApi::ResetTournamentAttemptsEngine(1, "reset-secret", 0)).Failed());
    }
    // Other fields of the wrong type keep their defaults beside a code that reads.
    server.Route("tournamentJoin.php", Reply::Ok(R"({"message_code": "1", "data": [1]})"));
    const auto join = Await(ServerApi::JoinTournamentEngine(1, "join-secret", 0));
    ASSERT_TRUE(join.HasValue()) << join.error;
    EXPECT_EQ(join.value->message_code, JoinTournamentResponse::JoinCodes::Joined);
    EXPECT_FALSE(join.value->data);
    // A match record the race cannot take fails the play start.
    server.Route("tournamentPlayStart.php", Reply::Ok(R"({"message_code": 1, "data": {"Opponents": 5}})"));
    EXPECT_TRUE(Await(ServerApi::PlayTournamentRaceEngine(1, "play-secret")).Failed());
    EXPECT_FALSE(LoggedAnyToken());
}

TEST_F(TournamentRequests, ADeeplyNestedOrHugeReplyFailsWithoutCrashingOrReachingTheLog) {
    // A hundred thousand levels overflowed the stack of the reply's dump before; now the
    // boundary refuses it like any text that is not JSON.
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    server.Route("tournamentData.php", Reply::Ok(deep));
    // The token stands before the deep part, so an error line that quoted the start of the reply
    // would give it away.
    server.Route("tournamentPlayStart.php",
                 Reply::Ok(R"({"message_code": 2, "playToken": "p-secret", "data": {"x": )" + deep + "}}"));
    // An endless run of opening braces, streamed so that the server can count how much of it was
    // really taken.
    server.Route("tournamentJoin.php", Reply::Streamed(50u * 1024u * 1024u, '{'));

    const auto list = Await(ServerApi::GetTournamentsEngine());
    EXPECT_TRUE(list.Failed());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "deeper than 64 levels"));
    const auto play = Await(ServerApi::PlayTournamentRaceEngine(1, "play-secret"));
    EXPECT_TRUE(play.Failed());
    // A 50 MB reply is cut off at the cap and fails like a network error.
    const auto join = Await(ServerApi::JoinTournamentEngine(1, "join-secret", 0));
    EXPECT_FALSE(join.HasValue());
    // Shows that the client stopped reading instead of taking all 50 MB and refusing it
    // afterwards. The bound is loose, because some data is already in the connection's buffers
    // when the client gives up.
    EXPECT_LT(server.StreamedBytesSent(), 20u * 1024u * 1024u);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Cant process Data. URL: tournamentJoin.php"));
    // The deep list reply is 200,000 characters long, so a line that carried it whole would be far
    // over this bound.
    for (const auto& message : log.Messages()) {
        EXPECT_LT(message.condition.size(), 10'000u) << "no log line carries a whole reply";
    }
    EXPECT_FALSE(LoggedAnyToken());
}

// Follows one cookie through three stages: kept between ordinary requests, absent from the
// tournament post, and gone for the form posts after it.
TEST_F(TournamentRequests, ATournamentPostClearsTheCookiesThatLaterFormPostsWouldSend) {
    // Path=/ makes the cookie apply to every script on the server, so its absence later cannot be
    // put down to the path.
    server.Route("setCookie.php", Reply::Ok("ok").WithHeader("Set-Cookie", "session=abc; Path=/"));
    server.Route("echo.php", Reply::Ok("ok"));
    server.Route("tournamentJoin.php", Reply::Ok(R"({"message_code": 1})"));
    PlayerManager& player = *PlayerManager::Instance();
    auto first = player.SendGet("setCookie.php");
    ASSERT_TRUE(RunUntil([&] { return first->IsDone(); }));
    auto withCookie = player.SendFormPost("echo.php", engine::WebForm{});
    ASSERT_TRUE(RunUntil([&] { return withCookie->IsDone(); }));
    // An assertion that ends the test, because without proof that the cookie was being sent, the
    // empty headers below would mean nothing.
    ASSERT_NE(server.RequestsTo("echo.php").back().Header("Cookie").find("session=abc"), std::string::npos)
        << "the engine keeps cookies between requests";

    // The outcome is of no interest here; what matters is that the post was made.
    Await(ServerApi::JoinTournamentEngine(1, "join-secret", 0));
    EXPECT_EQ(server.RequestsTo("tournamentJoin.php").back().Header("Cookie"), "");
    auto after = player.SendFormPost("echo.php", engine::WebForm{});
    ASSERT_TRUE(RunUntil([&] { return after->IsDone(); }));
    // The same kind of request that carried the cookie before the join, so the difference is due
    // to the tournament post in between.
    EXPECT_EQ(server.RequestsTo("echo.php").back().Header("Cookie"), "");
}

TEST_F(TournamentRequests, ALargeFormGoesAtOnceWithoutWaitingForAnInterimReply) {
    server.Route("tournamentJoin.php", Reply::Ok(R"({"message_code": 1})"));
    // Large enough to matter: libcurl can ask for an interim reply before sending a larger body,
    // which costs a wait when the server gives none.
    const std::string longToken(4096, 'k');
    ASSERT_TRUE(Await(ServerApi::JoinTournamentEngine(1, longToken, 0)).HasValue());
    const auto requests = server.RequestsTo("tournamentJoin.php");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_FALSE(requests[0].HasHeader("Expect"));
    // The token must arrive whole, not cut at some buffer size.
    EXPECT_EQ(requests[0].Field("joinToken"), longToken);
}

// --- news ------------------------------------------------------------------------------------

TEST_F(TournamentRequests, TheNewsAreFetchedOnceWithTheirQuery) {
    server.Route(
        "flashNews.php/",
        Reply::Ok(R"({"active": 1, "news": [{"text": "Season ends Sunday", "highlight": 1}, {"text": "Hi"}]})"));
    // The platform comes from the client itself, so the query below also checks which number a
    // desktop run reports.
    const auto news = Await(ServerApi::GetNews("NOR", ServerApi::NewsPlatform()));
    ASSERT_TRUE(news.HasValue()) << news.error;
    EXPECT_EQ(news.value->active, 1);
    ASSERT_EQ(news.value->news.size(), 2u);
    EXPECT_EQ(news.value->news[0].text, "Season ends Sunday");
    EXPECT_EQ(news.value->news[0].highlight, 1);
    const auto requests = server.RequestsTo("flashNews.php/");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    // The user id is added after the query's own fields, as it is in the posted forms.
    EXPECT_EQ(requests[0].query, "country=NOR&platform=2&userID=57") << "a desktop run is not Android";
}

// Three outcomes are kept apart: news, no news, and a failure. An empty body means no news, so a
// caller that checks only Failed must not go on to read the value.
TEST_F(TournamentRequests, EmptyNewsIsNoRecordAndAFailureIsNotRetried) {
    server.Route("flashNews.php/", Reply::Ok(""));
    const auto empty = Await(ServerApi::GetNews("NOR", "1"));
    EXPECT_FALSE(empty.Failed());
    EXPECT_FALSE(empty.HasValue());

    struct Case {
        const char* what;
        Reply reply;
    };
    const std::vector<Case> cases{
        {"status 404", Reply::Status(404, "{}")}, {"dropped", Reply::Dropped()}, {"not JSON", Reply::Ok("<html>")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts the count afresh, so that the single request expected below belongs to this case.
        server.ClearRequests();
        server.Route("flashNews.php/", c.reply);
        const auto failed = Await(ServerApi::GetNews("NOR", "1"));
        EXPECT_TRUE(failed.Failed());
        // (libcurl itself may send once more when a kept-alive connection turns out dead.)
        if (!c.reply.drop) {
            EXPECT_EQ(server.RequestsTo("flashNews.php/").size(), 1u);
        }
    }
    server.Route("flashNews.php/", Reply::Status(404));
    // The message gives the status by name, not by number, and the exact text is what the caller
    // receives.
    EXPECT_EQ(Await(ServerApi::GetNews("NOR", "1")).error, "Request failed: status code NotFound");
}

}  // namespace
