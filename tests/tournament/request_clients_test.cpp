// The two request clients under the tournament and news layer, over the fake transport.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json_fields.h"
#include "engine/web_form.h"
#include "profile/engine_web_client.h"
#include "profile/json_http_client.h"
#include "tournament/tournament_fixture.h"

namespace {

using testing_support::FakeTransport;
using Reply = FakeTransport::Reply;
using Fields = std::vector<std::pair<std::string, std::string>>;

// The record both clients read in these tests. Its defaults, 0 and an empty name, are what remains
// when a reader finds no matching key, so a 0 in a check means "not read" and not a value from the
// server.
struct CodeReply {
    int message_code = 0;
    std::string name;
    FIVESHOT_FIELDS(CodeReply, message_code, name)
};

class NoCacheClient : public tournament_tests::PlayerOverFakeTransport {
protected:
    // Differs from kAddress on purpose: a request built from this base address would show up in
    // the URL checks.
    EngineWebClient client{"http://ignored.test/test/"};

    // The form may be null. The client writes to the form it is given, so the caller's object is
    // changed after the call. The last argument chooses the reader: false matches keys in any
    // letter case, true only exactly.
    RequestOutcome<CodeReply> Post(const std::string& script, engine::WebForm* form, bool engineParser = false) {
        return Await(client.PostRequest<CodeReply>(script, form, engineParser));
    }
};

TEST_F(NoCacheClient, PostsTheFormWithUserIdLastToTheRequestAddressWithoutCacheOrCookies) {
    transport.SetReply("tournamentJoin.php", Reply::Ok(R"({"message_code": 1})"));
    // Taken before the post, so a higher count recorded with the request proves that the cookies
    // were cleared in between and not during the set-up.
    const int clearsBefore = transport.CookieClears();
    engine::WebForm form;
    form.AddField("tournamentID", 4).AddField("joinToken", "j-secret");
    const RequestOutcome<CodeReply> outcome = Post("tournamentJoin.php", &form);

    ASSERT_TRUE(outcome.HasValue());
    EXPECT_EQ(outcome.value->message_code, 1);
    const auto sent = transport.RequestsTo("tournamentJoin.php");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].url, std::string(kAddress) + "tournamentJoin.php") << "the base address takes no part";
    EXPECT_EQ(sent[0].fields, (Fields{{"tournamentID", "4"}, {"joinToken", "j-secret"}, {"userID", "57"}}));
    EXPECT_GT(sent[0].cookieClearsBefore, clearsBefore) << "the cookie store is emptied before the post";
    // The whole list is compared, so an additional header or another order fails the test too.
    const std::vector<engine::WebRequest::Header> noCache{{"Cache-Control", "max-age=0, no-cache, no-store"},
                                                          {"Pragma", "no-cache"}};
    EXPECT_EQ(sent[0].headers, noCache);
    EXPECT_DOUBLE_EQ(sent[0].timeoutSeconds, ServerSettings::Current().RequestTimeoutSeconds)
        << "a stalled server must not hold the call for ever";
}

TEST_F(NoCacheClient, WithoutAFormPostsUserIdAloneAndAReusedFormCarriesItTwice) {
    transport.SetReply("x.php", Reply::Ok(R"({"message_code": 1})"));
    Post("x.php", nullptr);
    engine::WebForm form;
    Post("x.php", &form);
    // The first post has already appended userID to this form and the second appends it again, so
    // the list grows by one entry with each use. A caller that wants it sent once needs a new form
    // for every post.
    Post("x.php", &form);
    const auto sent = transport.RequestsTo("x.php");
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].fields, (Fields{{"userID", "57"}}));
    EXPECT_EQ(sent[2].fields, (Fields{{"userID", "57"}, {"userID", "57"}}));
}

TEST_F(NoCacheClient, ZeroWidthSpacesVanishFromTheReplyEvenInsideStrings) {
    // The character stands before, between and after the JSON tokens, where a JSON reader would
    // reject it, so it has to be removed from the raw text before parsing. That is also why it
    // disappears inside the name. When editing the literal, keep a character that is no hex digit
    // after each \x8B, as the escape would otherwise swallow it.
    transport.SetReply(
        "x.php",
        Reply::Ok("\xE2\x80\x8B{\"message_code\":\xE2\x80\x8B 2, \"name\": \"Ka\xE2\x80\x8Bri\"}\xE2\x80\x8B"));
    const RequestOutcome<CodeReply> outcome = Post("x.php", nullptr);
    ASSERT_TRUE(outcome.HasValue()) << outcome.error;
    EXPECT_EQ(outcome.value->message_code, 2);
    EXPECT_EQ(outcome.value->name, "Kari");
}

TEST_F(NoCacheClient, AFailedRequestGivesNoRecordAndLogsTheScriptButNoValue) {
    struct Case {
        const char* what;
        Reply reply;
    };
    // The first row carries a body that would read well, which shows that the status decides and
    // the body of a failed request is not turned into a record.
    const std::vector<Case> cases{
        {"404 with valid JSON", Reply::Status(404, R"({"message_code": 1})")},
        {"500", Reply::Status(500, "boom")},
        {"no connection", Reply::ConnectionFailure("Couldn't connect to server")},
        {"time-out", Reply::TimedOut()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so that a line logged by an earlier one cannot satisfy the checks
        // below.
        log.Clear();
        transport.SetReply("tournamentJoin.php", c.reply);
        engine::WebForm form;
        form.AddField("joinToken", "j-secret");
        const RequestOutcome<CodeReply> outcome = Post("tournamentJoin.php", &form);
        EXPECT_FALSE(outcome.HasValue());
        // A failed request is neither a value nor a failure to this client's caller: the outcome
        // is just empty and the cause is found only in the log. Failed() is left for replies that
        // arrived but could not be read, as the next test shows.
        EXPECT_FALSE(outcome.Failed());
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "Cant process Data. URL: tournamentJoin.php, payloadWebForm"))
            << Logged();
        // The token was part of the posted form. The log line may name the kind of payload but
        // must not contain what was in it.
        EXPECT_FALSE(log.ContainsText("j-secret"));
        EXPECT_FALSE(log.ContainsText("game.test")) << "the line names the script, not the address";
    }
}

TEST_F(NoCacheClient, TheTwoReadersDifferInLetterCaseAndInWhatReadsAsNothing) {
    struct Case {
        const char* body;
        bool engineParser;
        bool failed;
        bool hasRecord;
        int code;
    };
    // With "Message_Code" the reader for any case finds 3, while the exact one finds no key and
    // still returns a record, with code 0. An empty body, blanks and null are "no record" for the
    // first reader; an empty body and null are errors for the second. Text that is not JSON fails
    // in both.
    const std::vector<Case> cases{
        {R"({"Message_Code": 3})", false, false, true, 3},
        {R"({"Message_Code": 3})", true, false, true, 0},
        {R"({"message_code": 3})", true, false, true, 3},
        {"", false, false, false, 0},
        {" \r\n ", false, false, false, 0},
        {"null", false, false, false, 0},
        {"", true, true, false, 0},
        {"null", true, true, false, 0},
        {"[1, 2]", true, true, false, 0},
        {"Error: something", false, true, false, 0},
        {"Error: something", true, true, false, 0},
        // A field of the wrong type keeps its default; a number sent as text is read.
        {R"({"message_code": "one"})", false, false, true, 0},
        {R"({"message_code": "3"})", true, false, true, 3},
    };
    transport.SetReply("x.php", Reply::Ok(""));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.body) + (c.engineParser ? " (exact)" : " (any case)"));
        log.Clear();
        transport.SetReply("x.php", Reply::Ok(c.body));
        const RequestOutcome<CodeReply> outcome = Post("x.php", nullptr, c.engineParser);
        EXPECT_EQ(outcome.Failed(), c.failed) << outcome.error;
        EXPECT_EQ(outcome.HasValue(), c.hasRecord);
        // The expectation above does not stop the test, so the value is checked again before it is
        // read.
        if (c.hasRecord && outcome.HasValue()) {
            EXPECT_EQ(outcome.value->message_code, c.code);
        }
        if (c.failed) {
            EXPECT_TRUE(log.Contains(engine::LogType::Error, outcome.error)) << "the reader's error is logged";
        }
    }
}

class RetryingJsonClient : public tournament_tests::PlayerOverFakeTransport {
protected:
    JsonHttpClient client{"http://ignored.test/"};
    std::vector<int> retriedAttempts;
    std::vector<std::string> failures;

    void SetUp() override {
        PlayerOverFakeTransport::SetUp();
        // The listeners hold a pointer to this fixture, which also owns the client, so the lists
        // they fill live as long as the client that calls them. The two lists let a test tell a
        // repeated attempt from a final failure.
        client.requestRetried.AddListener([this](const RequestPayload*, const std::string&, int attempt,
                                                 const std::string&) { retriedAttempts.push_back(attempt); });
        client.requestFailed.AddListener(
            [this](const RequestPayload*, const std::string&, const std::string& error) { failures.push_back(error); });
    }
};

TEST_F(RetryingJsonClient, BuildsTheQueryWithUserIdLastAndSendsOneGet) {
    transport.SetReply("flashNews.php/", Reply::Ok(R"({"message_code": 1})"));
    RequestPayload payload;
    payload.Add("country", "NOR");
    payload.Add("platform", "1");
    const RequestOutcome<CodeReply> outcome = Await(client.GetJsonAsync<CodeReply>("flashNews.php/", &payload));
    ASSERT_TRUE(outcome.HasValue()) << outcome.error;
    ASSERT_EQ(transport.Requests().size(), 1u);
    EXPECT_EQ(transport.Requests()[0].method, "GET");
    // The entries keep the order in which they were added and the client appends userID to the
    // payload itself, so a payload, like a form, is changed by being sent.
    EXPECT_EQ(transport.Requests()[0].url, std::string(kAddress) + "flashNews.php/?country=NOR&platform=1&userID=57");
    EXPECT_TRUE(payload.Contains("userID")) << "the caller's payload receives the entry";
}

// Without a payload there is nothing to add userID to, so the request goes out without it. The
// other client differs: with no form it still posts userID.
TEST_F(RetryingJsonClient, WithoutPayloadTheAddressIsSentUnchanged) {
    transport.SetReply("news.php", Reply::Ok("{}"));
    Await(client.GetJsonAsync<CodeReply>("news.php", nullptr));
    ASSERT_EQ(transport.Requests().size(), 1u);
    EXPECT_EQ(transport.Requests()[0].url, std::string(kAddress) + "news.php");
}

TEST_F(RetryingJsonClient, QueryValuesAreEncodedSoTheyCannotAddKeys) {
    transport.SetReply("flashNews.php/", Reply::Ok("{}"));
    RequestPayload payload;
    // Unencoded, this value would read as a second userID with the value 1 ahead of the real one.
    // Encoded, & becomes %26 and = becomes %3D, and decoding the query gives back exactly two
    // fields.
    payload.Add("country", "NOR&userID=1");
    Await(client.GetJsonAsync<CodeReply>("flashNews.php/", &payload));
    ASSERT_EQ(transport.Requests().size(), 1u);
    EXPECT_EQ(transport.Requests()[0].url, std::string(kAddress) + "flashNews.php/?country=NOR%26userID%3D1&userID=57");
    EXPECT_EQ(transport.Requests()[0].queryFields, (Fields{{"country", "NOR&userID=1"}, {"userID", "57"}}));
}

// Leaves requestAutoRetries as the client sets it. The body is valid JSON, but the status 500
// alone makes the attempt fail, and the listener receives the same text as the caller.
TEST_F(RetryingJsonClient, WithNoRetriesAFailureIsOneAttemptAndOneNotification) {
    transport.SetReply("x.php", Reply::Status(500, "{}"));
    const RequestOutcome<CodeReply> outcome = Await(client.GetJsonAsync<CodeReply>("x.php", nullptr));
    EXPECT_EQ(outcome.error, "Request failed: status code InternalServerError");
    EXPECT_EQ(transport.Requests().size(), 1u);
    EXPECT_TRUE(retriedAttempts.empty());
    EXPECT_EQ(failures, std::vector<std::string>{outcome.error});
}

TEST_F(RetryingJsonClient, TwoRetriesMakeThreeAttemptsTwoSecondsApart) {
    // Counts the repeats after the first try, so 2 gives 1 + 2 = 3 requests.
    client.requestAutoRetries = 2;
    transport.SetReply("x.php", Reply::Status(500));
    // Started without waiting for the result, because the test has to look at the requests between
    // the attempts.
    auto result = engine::RunTask(client.GetJsonAsync<CodeReply>("x.php", nullptr));
    // Waits for the retry notice as well as the first request, so that the pause is timed from the
    // failure. The two steps then fall on either side of its end: 1.9 seconds, and 1.9 + 0.2 =
    // 2.1.
    ASSERT_TRUE(frames.StepUntil([&] { return transport.Requests().size() == 1 && !retriedAttempts.empty(); }));
    frames.StepSeconds(1.9);
    EXPECT_EQ(transport.Requests().size(), 1u) << "the pause is not over yet";
    frames.StepSeconds(0.2);
    EXPECT_EQ(transport.Requests().size(), 2u);
    ASSERT_TRUE(frames.StepUntil([&] { return result->IsDone(); }, 400));
    EXPECT_EQ(transport.Requests().size(), 3u);
    // Attempts are numbered from 0, and only those followed by another are announced as retried.
    // The third ends in the single failure notice, so the numbers stop at 1.
    EXPECT_EQ(retriedAttempts, (std::vector<int>{0, 1}));
    ASSERT_TRUE(result->value.has_value());
    EXPECT_EQ(result->value->error, "Request failed: status code InternalServerError");
    EXPECT_EQ(failures.size(), 1u);
}

TEST_F(RetryingJsonClient, AFailureThenASuccessCompletesWithTheRecord) {
    client.requestAutoRetries = 3;
    // The queued reply is used up by the first request; the standing reply set next answers the
    // second.
    transport.QueueReply("x.php", Reply::ConnectionFailure("Connection refused"));
    transport.SetReply("x.php", Reply::Ok(R"({"MESSAGE_CODE": 7})"));
    const RequestOutcome<CodeReply> outcome = Await(client.GetJsonAsync<CodeReply>("x.php", nullptr), 400);
    ASSERT_TRUE(outcome.HasValue()) << outcome.error;
    EXPECT_EQ(outcome.value->message_code, 7) << "keys match without regard to case";
    EXPECT_EQ(retriedAttempts, std::vector<int>{0});
    // A failure that a later attempt makes good is announced as a retry only, never as a failed
    // request.
    EXPECT_TRUE(failures.empty());
}

TEST_F(RetryingJsonClient, AnUnreadableBodyFailsTheAttemptAndAnEmptyOneIsNoRecord) {
    transport.SetReply("bad.php", Reply::Ok("<html>"));
    EXPECT_TRUE(Await(client.GetJsonAsync<CodeReply>("bad.php", nullptr)).Failed());
    transport.SetReply("empty.php", Reply::Ok(""));
    const RequestOutcome<CodeReply> empty = Await(client.GetJsonAsync<CodeReply>("empty.php", nullptr));
    EXPECT_FALSE(empty.Failed());
    EXPECT_FALSE(empty.HasValue());
    // Only the unreadable body was announced. The empty reply counts as a completed request
    // without a record, so it adds nothing here.
    EXPECT_EQ(failures.size(), 1u);
}

TEST_F(RetryingJsonClient, NegativeRetriesAndADuplicateUserIdSendNothing) {
    // The number of attempts is the retries plus one, so -1 gives 0 attempts. No request is sent
    // and no status exists to report, hence the general error text.
    client.requestAutoRetries = -1;
    EXPECT_EQ(Await(client.GetJsonAsync<CodeReply>("x.php", nullptr)).error, "Request failed: unknown error");
    // Back to 0, which allows one attempt, so the empty request list at the end shows that the
    // duplicate entry stopped the second call and not the retry count.
    client.requestAutoRetries = 0;
    RequestPayload payload;
    // The client adds its own userID to every payload. An entry of that name is not overwritten;
    // the call fails before anything is sent.
    payload.Add("userID", 3);
    EXPECT_TRUE(Await(client.GetJsonAsync<CodeReply>("x.php", &payload)).Failed());
    EXPECT_TRUE(transport.Requests().empty());
}

TEST_F(RetryingJsonClient, PostSendsThePayloadAsOneJsonObject) {
    transport.SetReply("x.php", Reply::Ok(R"({"message_code": 1})"));
    RequestPayload payload;
    payload.Add("country", "NOR");
    payload.Add("platform", 1);
    Await(client.PostJsonAsync<CodeReply>("x.php", &payload));
    ASSERT_EQ(transport.Requests().size(), 1u);
    EXPECT_EQ(transport.Requests()[0].method, "POST");
    EXPECT_EQ(transport.Requests()[0].url, std::string(kAddress) + "x.php");
    // Values keep their type in the body: the text is quoted, while platform and the appended
    // userID stay numbers. In a query they would all be text.
    EXPECT_EQ(transport.Requests()[0].body, R"({"country":"NOR","platform":1,"userID":57})");
    // Searched for and not compared whole, so a charset after the type does not fail the test.
    EXPECT_NE(transport.Requests()[0].contentType.find("application/json"), std::string::npos);
}

}  // namespace
