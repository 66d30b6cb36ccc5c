/*
 * Drives WebRequest through a scripted FakeTransport and checks the state, result, body and error
 * each request ends with, and what the transport recorded of it. A fixture test scripts replies by
 * key, creates a request, sends it, then calls Poll, which is where a sent request finishes; with
 * no transport current, Send finishes it instead. The current transport is static state shared by
 * the tests, so the fixture installs its own before each test and clears it after. The last test
 * stands outside the fixture because it has to outlive its transport.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/web_form.h"
#include "engine/web_request.h"
#include "engine/web_transport.h"
#include "support/fake_transport.h"

namespace {

using engine::WebForm;
using engine::WebRequest;
using engine::WebTransport;
using testing_support::FakeTransport;
using Result = WebRequest::Result;
using State = WebRequest::State;

class WebRequestTest : public testing::Test {
protected:
    // Get, Post and Send take no transport argument, so a request reaches this one only by its
    // being the current one.
    void SetUp() override { transport.Install(); }
    // Runs while the transport member still exists, so the static pointer is cleared before its
    // target is destroyed.
    void TearDown() override { WebTransport::SetCurrent(nullptr); }

    FakeTransport transport;
};

TEST_F(WebRequestTest, CompletesOnlyDuringAPollAfterSend) {
    transport.SetReply("getShopData.php", FakeTransport::Reply::Ok("{\"a\":1}"));
    auto request = WebRequest::Post("http://server/game/getShopData.php", WebForm().AddField("userID", 42));
    EXPECT_EQ(request->GetState(), State::Created);

    // Sending only puts the request in flight. Even a reply scripted without delay waits for Poll,
    // so callers can still read an unfinished request after Send returns.
    request->Send();
    EXPECT_EQ(request->GetState(), State::InFlight);
    EXPECT_FALSE(request->IsDone());
    EXPECT_EQ(request->GetResult(), Result::InProgress);
    EXPECT_TRUE(transport.HasInFlight());

    transport.Poll();
    EXPECT_TRUE(request->IsDone());
    EXPECT_FALSE(request->Failed());
    EXPECT_EQ(request->GetResult(), Result::Success);
    EXPECT_EQ(request->responseCode, 200);
    EXPECT_EQ(request->text, "{\"a\":1}");
    EXPECT_TRUE(request->error.empty());
    EXPECT_FALSE(transport.HasInFlight());
}

TEST_F(WebRequestTest, ScriptedReplyCanTakeSeveralPolls) {
    // After(3) counts polls: the request is unfinished after the first and second and completes on
    // the third.
    transport.SetReply("slow.php", FakeTransport::Reply::Ok("late").After(3));
    auto request = WebRequest::Get("http://server/slow.php");
    request->Send();
    transport.Poll();
    transport.Poll();
    EXPECT_FALSE(request->IsDone());
    transport.Poll();
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->text, "late");
}

TEST_F(WebRequestTest, ErrorStatusIsAProtocolErrorThatKeepsTheBody) {
    transport.SetReply("missing.php", FakeTransport::Reply::Status(404, "<html>gone</html>"));
    transport.SetReply("broken.php", FakeTransport::Reply::Status(500, "trace"));
    transport.SetReply("moved.php", FakeTransport::Reply::Status(302));
    auto missing = WebRequest::Get("http://server/missing.php");
    auto broken = WebRequest::Get("http://server/broken.php");
    auto moved = WebRequest::Get("http://server/moved.php");
    missing->Send();
    broken->Send();
    moved->Send();
    // None of the three replies has a delay, so a single poll completes them all.
    transport.Poll();

    EXPECT_EQ(missing->GetResult(), Result::ProtocolError);
    EXPECT_TRUE(missing->Failed());
    // The error is a status line built from the code, while the server's body stays in text, so a
    // caller can read both.
    EXPECT_EQ(missing->error, "HTTP/1.1 404 Not Found");
    EXPECT_EQ(missing->text, "<html>gone</html>");
    EXPECT_EQ(broken->error, "HTTP/1.1 500 Internal Server Error");
    EXPECT_EQ(broken->responseCode, 500);
    // Only statuses of 400 and above are failures.
    EXPECT_EQ(moved->GetResult(), Result::Success);
    EXPECT_EQ(moved->responseCode, 302);
}

TEST_F(WebRequestTest, ConnectionFailureCarriesTheTransportsTextAndNoBody) {
    transport.SetReply("what.php", FakeTransport::Reply::ConnectionFailure("Could not resolve host: server"));
    auto request = WebRequest::Get("http://server/what.php");
    request->Send();
    transport.Poll();
    EXPECT_EQ(request->GetResult(), Result::ConnectionError);
    EXPECT_EQ(request->error, "Could not resolve host: server");
    EXPECT_TRUE(request->text.empty());
    // No HTTP answer arrived, so the code stays 0. That tells this failure apart from a
    // ProtocolError, which carries the server's status.
    EXPECT_EQ(request->responseCode, 0);
}

TEST_F(WebRequestTest, WithoutTransportFailsAtOnceInsteadOfHanging) {
    // Undoes the install made by SetUp. The fixture's transport lives on, so its empty record at
    // the end proves the request did not reach it.
    WebTransport::SetCurrent(nullptr);
    auto request = WebRequest::Get("http://server/what.php");
    request->Send();
    // There is no Poll before this check: without a transport nothing would complete the request
    // later, so Send has to do it.
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->GetResult(), Result::ConnectionError);
    EXPECT_EQ(request->error, WebRequest::kNoTransportError);
    EXPECT_TRUE(transport.Requests().empty());
}

TEST_F(WebRequestTest, NonHttpAddressesAreRefusedOnTheNextPoll) {
    const std::vector<std::string> urls{"ftp://server/file", "file:///etc/passwd", "", "server/what.php",
                                        "gopher://server/"};
    std::vector<std::shared_ptr<WebRequest>> requests;
    for (const std::string& url : urls) {
        // Each address gets a successful reply scripted under its own text. A request that passed
        // the address check could then show up as a Success with this body.
        transport.SetReply(url, FakeTransport::Reply::Ok("must not be read"));
        requests.push_back(WebRequest::Get(url));
        requests.back()->Send();
        // A refusal is not reported by Send: the request stays in flight until the poll, as an
        // accepted one does.
        EXPECT_FALSE(requests.back()->IsDone()) << url;
    }
    EXPECT_TRUE(transport.HasInFlight());
    transport.Poll();
    for (std::size_t i = 0; i < urls.size(); ++i) {
        EXPECT_EQ(requests[i]->GetResult(), Result::ConnectionError) << urls[i];
        EXPECT_EQ(requests[i]->error, WebTransport::kUnsupportedUrlError) << urls[i];
        EXPECT_TRUE(requests[i]->text.empty()) << urls[i];
    }
    // Refused addresses never reach the transfer.
    EXPECT_TRUE(transport.Requests().empty());
    EXPECT_FALSE(transport.HasInFlight());
}

TEST_F(WebRequestTest, ObserverSeesEveryRequestSentInOrder) {
    std::vector<std::string> seen;
    // The test never polls, so the observer must be called from Send, and for the ftp address too,
    // although a poll would refuse it. The callback holds a reference to a local, so nothing may
    // be sent through this transport once the test body has ended.
    transport.SetRequestObserver([&seen](const WebRequest& request) { seen.push_back(request.Url()); });
    WebRequest::Get("http://server/what.php")->Send();
    WebRequest::Post("http://server/register.php", WebForm())->Send();
    WebRequest::Get("ftp://server/x")->Send();
    EXPECT_EQ(seen,
              (std::vector<std::string>{"http://server/what.php", "http://server/register.php", "ftp://server/x"}));
}

TEST_F(WebRequestTest, RequestKeepsItsSettingsAndTheTransportRecordsThem) {
    // The default applies where a request sets no timeout: plain records 12.0, while quick keeps
    // its own 2.5.
    transport.SetDefaultTimeout(12.0);
    auto plain = WebRequest::Post("http://server/a.php", WebForm().AddField("userID", 5).AddField("name", "x y"));
    auto quick = WebRequest::Post("http://server/b.php", "{\"q\":1}", "application/json; charset=utf-8");
    quick->SetTimeout(2.5);
    quick->SetNoCache(true);
    quick->SetHeader("Authorization", "Bearer t");
    plain->Send();
    // Placed between the two sends because each record holds the number of clears made before it:
    // 0 for plain, 1 for quick.
    transport.ClearCookies();
    quick->Send();

    // Requests are recorded when sent, without a poll. The assertion must stop the test on a wrong
    // count, since the lines below index both entries.
    ASSERT_EQ(transport.Requests().size(), 2u);
    const auto& first = transport.Requests()[0];
    EXPECT_EQ(first.method, "POST");
    EXPECT_EQ(first.contentType, WebForm::kContentType);
    EXPECT_EQ(first.fields, (std::vector<std::pair<std::string, std::string>>{{"userID", "5"}, {"name", "x y"}}));
    EXPECT_TRUE(first.headers.empty());
    EXPECT_DOUBLE_EQ(first.timeoutSeconds, 12.0);
    EXPECT_EQ(first.cookieClearsBefore, 0);

    const auto& second = transport.Requests()[1];
    EXPECT_EQ(second.body, "{\"q\":1}");
    // Fields are recorded for a WebForm post; a post with a ready-made body leaves them empty.
    EXPECT_TRUE(second.fields.empty());
    EXPECT_DOUBLE_EQ(second.timeoutSeconds, 2.5);
    EXPECT_EQ(second.cookieClearsBefore, 1);
    // SetNoCache adds two headers. It was called before SetHeader, yet Authorization comes first,
    // so the list does not follow call order, and this comparison depends on the order.
    const std::vector<WebRequest::Header> expected{
        {"Authorization", "Bearer t"}, {"Cache-Control", "max-age=0, no-cache, no-store"}, {"Pragma", "no-cache"}};
    EXPECT_EQ(second.headers, expected);
}

TEST_F(WebRequestTest, ScriptKeysMatchWholeAddressPathOrScriptName) {
    struct Case {
        const char* key;
        const char* url;
        bool matches;
    };
    // A script name must fill a whole path segment: the x before getShopData.php and the .bak
    // after a.php both prevent a match. The query may be left out of the key, and a full address
    // matches with or without it.
    const Case cases[] = {
        {"getShopData.php", "http://h/game/getShopData.php", true},
        {"getShopData.php", "http://h/game/xgetShopData.php", false},
        {"flashNews.php/", "http://h/flashNews.php/?country=NOR&platform=1", true},
        {"http://h/a.php", "http://h/a.php?x=1", true},
        {"http://h/a.php?x=1", "http://h/a.php?x=1", true},
        {"a.php", "http://h/a.php.bak", false},
    };
    for (const Case& c : cases) EXPECT_EQ(FakeTransport::KeyMatches(c.key, c.url), c.matches) << c.key << " " << c.url;
}

TEST_F(WebRequestTest, QueuedRepliesComeFirstThenTheStandingOne) {
    transport.QueueReply("checkVersion_android.php", FakeTransport::Reply::TimedOut());
    transport.QueueReply("checkVersion_android.php", FakeTransport::Reply::Status(503));
    transport.SetReply("checkVersion_android.php", FakeTransport::Reply::Ok("1.0;1.1"));
    std::vector<Result> results;
    // Attempts 1 and 2 use up the queued timeout and 503, giving ConnectionError and
    // ProtocolError. Attempts 3 and 4 both get the standing reply, which is not consumed.
    for (int attempt = 0; attempt < 4; ++attempt) {
        auto request = WebRequest::Post("http://h/checkVersion_android.php", WebForm());
        request->Send();
        transport.Poll();
        results.push_back(request->GetResult());
    }
    EXPECT_EQ(results,
              (std::vector<Result>{Result::ConnectionError, Result::ProtocolError, Result::Success, Result::Success}));
    EXPECT_EQ(transport.RequestsTo("checkVersion_android.php").size(), 4u);
}

TEST(WebTransportLifetime, DestroyedTransportCompletesItsRequestsAndStepsDown) {
    // Declared outside the block so that the request can be inspected after its transport is gone.
    std::shared_ptr<WebRequest> request;
    {
        FakeTransport transport;
        transport.Install();
        // With a delay of 100 polls and no poll made, the request is still in flight when the
        // block ends, so only the transport's destruction can complete it.
        transport.SetReply("a.php", FakeTransport::Reply::Ok("x").After(100));
        request = WebRequest::Get("http://h/a.php");
        request->Send();
        EXPECT_EQ(WebTransport::Current(), &transport);
    }
    // The destructor has to clear the current pointer itself, as no TearDown does it here;
    // otherwise it would point to a dead object.
    EXPECT_EQ(WebTransport::Current(), nullptr);
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->GetResult(), Result::ConnectionError);
    EXPECT_EQ(request->error, WebTransport::kShutDownError);
}

}  // namespace
