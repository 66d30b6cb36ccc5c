/*
 * Drives the curl transport against a local fake HTTP server and compares what both ends saw. A
 * test routes a script to a prepared reply, sends a request, and alternates waiting and polling
 * until the request is done. It then checks the result, text and headers against what the server
 * recorded. A result is a success, a protocol error when the server answered with an error status,
 * or a connection error when no usable reply came. Sending only starts a transfer, so a request
 * that nobody polls for does not finish.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/curl_transport.h"
#include "engine/web_form.h"
#include "engine/web_request.h"
#include "support/fake_server.h"

namespace {

using engine::CurlTransport;
using engine::WebForm;
using engine::WebRequest;
using engine::WebTransport;
using testing::HasSubstr;
using testing_support::FakeServer;
using Fields = FakeServer::Fields;
using Result = WebRequest::Result;

// Runs the frame loop's share of the web work until the request is done, with a bound
// so that a fault hangs no run.
bool PollUntilDone(WebTransport& transport, const WebRequest& request) {
    // With waits of up to 5 ms, 4000 frames allow at most about 20 seconds of waiting.
    for (int frame = 0; frame < 4000 && !request.IsDone(); ++frame) {
        transport.WaitForActivity(0.005);
        // Requests complete here; the wait above only lets time pass until there is something to
        // do.
        transport.Poll();
    }
    return request.IsDone();
}

class CurlTransportTest : public testing::Test {
protected:
    // A request's Send names no transport and goes through the current one, so the fixture
    // installs its own. TearDown clears the pointer before the member is destroyed, or it would be
    // left dangling.
    void SetUp() override { WebTransport::SetCurrent(&transport); }
    void TearDown() override { WebTransport::SetCurrent(nullptr); }

    std::shared_ptr<WebRequest> Run(std::shared_ptr<WebRequest> request) {
        request->Send();
        // A failed expectation does not stop the test, so the request is returned even if it never
        // finished, and the caller's own checks then report its state.
        EXPECT_TRUE(PollUntilDone(transport, *request)) << request->Url();
        return request;
    }

    std::string Url(const std::string& script) const { return server.BaseUrl() + script; }

    // Declared first so that it goes last: the transport closes its connections before
    // the server stops.
    FakeServer server;
    CurlTransport transport;
};

TEST_F(CurlTransportTest, OrderedFormFieldsArriveIntact) {
    server.Route("register.php", FakeServer::Reply::Ok("Success"));
    const std::string name = "\u00C5sa \u00D8deg\u00E5rd \u4E2D";
    const std::string zeroWidth = "\u200Bteam\u200B";
    WebForm form;
    // Each value tries another hazard: bytes beyond ASCII, zero-width spaces that trimming could
    // lose, reserved characters that would split the field if sent raw, an empty value and a long
    // one. The second userID would vanish if the fields were kept in a map.
    form.AddField("user_name", name)
        .AddField("userID", 42)
        .AddField("note", zeroWidth)
        .AddField("tricky", "a&b=c+d%20e")
        .AddField("userID", 7)
        .AddField("empty", "")
        .AddField("error_message", std::string(20000, 'e'));

    auto request = Run(WebRequest::Post(Url("register.php"), form));
    EXPECT_EQ(request->GetResult(), Result::Success);
    EXPECT_EQ(request->text, "Success");

    const auto received = server.RequestsTo("register.php");
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    const Fields expected{{"user_name", name},
                          {"userID", "42"},
                          {"note", zeroWidth},
                          {"tricky", "a&b=c+d%20e"},
                          {"userID", "7"},
                          {"empty", ""},
                          {"error_message", std::string(20000, 'e')}};
    // The comparison covers order and duplicates as well as values, and numbers arrive as their
    // decimal text.
    EXPECT_EQ(received[0].fields, expected);
    EXPECT_THAT(received[0].Header("Content-Type"), HasSubstr("application/x-www-form-urlencoded"));
}

TEST_F(CurlTransportTest, StatusDecidesProtocolErrorAndTheBodyStaysReadable) {
    struct Case {
        int status;
        Result result;
        const char* error;
    };
    // A success leaves the error empty. 599 has no known phrase, so its error ends right after the
    // number.
    const Case cases[] = {
        {200, Result::Success, ""},
        {204, Result::Success, ""},
        {400, Result::ProtocolError, "HTTP/1.1 400 Bad Request"},
        {404, Result::ProtocolError, "HTTP/1.1 404 Not Found"},
        {500, Result::ProtocolError, "HTTP/1.1 500 Internal Server Error"},
        {599, Result::ProtocolError, "HTTP/1.1 599"},
    };
    for (const Case& c : cases) {
        const std::string script = "status" + std::to_string(c.status) + ".php";
        // HTTP allows no body on a 204, so an empty text is expected there.
        const std::string body = c.status == 204 ? "" : "page for " + std::to_string(c.status);
        server.Route(script, FakeServer::Reply::Status(c.status, body).WithHeader("X-Reply", script));
        auto request = Run(WebRequest::Get(Url(script)));
        EXPECT_EQ(request->GetResult(), c.result) << c.status;
        EXPECT_EQ(request->responseCode, c.status);
        EXPECT_EQ(request->error, c.error);
        EXPECT_EQ(request->text, body);
        // The server sent "X-Reply"; asking in lower case checks that header names match without
        // regard to case.
        EXPECT_EQ(request->ResponseHeader("x-reply"), script);
    }
}

TEST_F(CurlTransportTest, RedirectIsFollowedOnlyWhenAsked) {
    server.Route("old.php", FakeServer::Reply::Status(302).WithHeader("Location", "/new.php"));
    server.Route("new.php", FakeServer::Reply::Ok("moved here"));

    auto manual = Run(WebRequest::Get(Url("old.php")));
    // A redirect that is not followed counts as a success, and the caller finds the target in the
    // Location header.
    EXPECT_EQ(manual->GetResult(), Result::Success);
    EXPECT_EQ(manual->responseCode, 302);
    EXPECT_EQ(manual->ResponseHeader("Location"), "/new.php");
    EXPECT_TRUE(server.RequestsTo("new.php").empty());

    auto followed = WebRequest::Get(Url("old.php"));
    followed->SetFollowRedirects(true);
    // Run sends the request, so the option has to be set before it. The returned pointer can be
    // dropped because it is the same shared request.
    Run(followed);
    EXPECT_EQ(followed->responseCode, 200);
    EXPECT_EQ(followed->text, "moved here");
}

TEST_F(CurlTransportTest, RefusedConnectionIsAConnectionErrorWithTheTransportsText) {
    // A port that is bound but not listening refuses every connection, and nobody else
    // can take it while the socket is held.
    const int holder = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(holder, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(holder, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    // The bind left the port at zero, so the system picked a free one; getsockname reads back
    // which, and the address is built from it.
    socklen_t length = sizeof(address);
    ASSERT_EQ(getsockname(holder, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/what.php";

    auto request = Run(WebRequest::Get(url));
    close(holder);
    EXPECT_EQ(request->GetResult(), Result::ConnectionError);
    EXPECT_THAT(request->error, HasSubstr("connect"));
    // No status line ever arrived, so the code stays at zero.
    EXPECT_EQ(request->responseCode, 0);
    EXPECT_TRUE(request->text.empty());
}

TEST_F(CurlTransportTest, TimeOutIsAConnectionErrorFromTheRequestOrTheDefault) {
    // The reply comes after 10 seconds, far beyond the 0.3 second limits but inside the bound of
    // the polling loop. A limit that was ignored would therefore end in a success and fail the
    // checks below, not merely run out of frames.
    server.Route("slow.php", FakeServer::Reply::Ok("too late").Delayed(10.0));

    auto own = WebRequest::Get(Url("slow.php"));
    own->SetTimeout(0.3);
    Run(own);
    EXPECT_EQ(own->GetResult(), Result::ConnectionError);
    EXPECT_THAT(own->error, HasSubstr("timed out"));
    EXPECT_TRUE(own->text.empty());

    // Set only after the first request is finished, so that one can have timed out only by its own
    // limit. The next request sets none and depends on this default.
    transport.SetDefaultTimeout(0.3);
    auto byDefault = Run(WebRequest::Get(Url("slow.php")));
    EXPECT_EQ(byDefault->GetResult(), Result::ConnectionError);
    EXPECT_THAT(byDefault->error, HasSubstr("timed out"));
}

TEST_F(CurlTransportTest, DroppedConnectionIsAConnectionErrorWithNoBody) {
    server.Route("getPlayerProfile.php", FakeServer::Reply::Dropped());
    auto request = Run(WebRequest::Post(Url("getPlayerProfile.php"), WebForm().AddField("userID", 1)));
    EXPECT_EQ(request->GetResult(), Result::ConnectionError);
    EXPECT_FALSE(request->error.empty());
    EXPECT_TRUE(request->text.empty());
    // A count of one shows that the post did reach the server before the drop, and that it was not
    // sent a second time.
    EXPECT_EQ(server.RequestsTo("getPlayerProfile.php").size(), 1u);
}

// A purchase whose connection is reset may have been carried out: sending it again on another
// connection could charge the player twice. A form post so never reuses a kept connection (on
// which libcurl would quietly send it again after a reset).
TEST_F(CurlTransportTest, AFormPostThatMeetsAResetIsSentOnce) {
    server.Route("getShopData.php", FakeServer::Reply::Ok("{}"));
    server.Route("buyBox.php", FakeServer::Reply::Dropped());
    for (int round = 0; round < 3; ++round) {
        // A request that leaves a connection open to be reused, then the post that meets a reset.
        ASSERT_EQ(Run(WebRequest::Post(Url("getShopData.php"), WebForm().AddField("userID", 1)))->GetResult(),
                  Result::Success);
        ASSERT_EQ(Run(WebRequest::Get(Url("getShopData.php")))->GetResult(), Result::Success);
        auto buy = Run(WebRequest::Post(Url("buyBox.php"), WebForm().AddField("userID", 1)));
        EXPECT_EQ(buy->GetResult(), Result::ConnectionError);
        // The server keeps its record across the rounds, so the count must read 1, 2 and 3. A
        // single resend would put it ahead from then on.
        EXPECT_EQ(server.RequestsTo("buyBox.php").size(), static_cast<std::size_t>(round + 1));
    }
}

TEST_F(CurlTransportTest, ReplyOverTheCapFailsLikeANetworkErrorAndStopsTheTransfer) {
    transport.SetMaxReplyBytes(256 * 1024);
    const std::size_t cap = transport.MaxReplyBytes();
    // One announces its length, one streams without it, and one stays just inside the cap.
    server.Route("sized.php", FakeServer::Reply::Ok(std::string(cap + 1, 'x')));
    server.Route("streamed.php", FakeServer::Reply::Streamed(50u * 1024u * 1024u, '['));
    server.Route("fits.php", FakeServer::Reply::Ok(std::string(cap - 4096, 'y')));

    for (const char* script : {"sized.php", "streamed.php"}) {
        auto request = Run(WebRequest::Get(Url(script)));
        EXPECT_EQ(request->GetResult(), Result::ConnectionError) << script;
        // Both ways of passing the cap give the same error, whether the length was announced or
        // only found out as bytes came in. What had arrived by then is not handed over as text.
        EXPECT_EQ(request->error, WebTransport::ReplyTooLargeError(cap)) << script;
        EXPECT_TRUE(request->text.empty()) << script;
    }
    // The 50 MB body was cut off soon after the cap, not read to its end.
    EXPECT_LT(server.StreamedBytesSent(), 20u * 1024u * 1024u);

    auto fits = Run(WebRequest::Get(Url("fits.php")));
    EXPECT_EQ(fits->GetResult(), Result::Success);
    EXPECT_EQ(fits->text.size(), cap - 4096);
    EXPECT_EQ(WebTransport::kDefaultMaxReplyBytes, 8u * 1024u * 1024u);
}

TEST_F(CurlTransportTest, GetCarriesItsQueryAsWritten) {
    // The slash before the question mark belongs to the path, so the route and the lookup below
    // both carry it.
    server.Route("flashNews.php/", FakeServer::Reply::Ok("[]"));
    auto request = Run(WebRequest::Get(Url("flashNews.php/?country=NOR&platform=1&userID=57")));
    EXPECT_EQ(request->GetResult(), Result::Success);

    const auto received = server.RequestsTo("flashNews.php/");
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "GET");
    // The raw query is compared too, since the parsed fields alone would hide a change in how it
    // was escaped.
    EXPECT_EQ(received[0].query, "country=NOR&platform=1&userID=57");
    EXPECT_EQ(received[0].queryFields, (Fields{{"country", "NOR"}, {"platform", "1"}, {"userID", "57"}}));
    EXPECT_TRUE(received[0].body.empty());
}

TEST_F(CurlTransportTest, NoCacheHeadersArriveAndBodiesSkipTheContinueHandshake) {
    server.Route("tournamentJoin.php", FakeServer::Reply::Ok("{}"));
    server.Route("upload.php", FakeServer::Reply::Ok("stored"));

    auto noCache = WebRequest::Post(Url("tournamentJoin.php"), WebForm().AddField("season", 4).AddField("userID", 3));
    noCache->SetNoCache(true);
    noCache->SetHeader("X-Client", "fiveshot");
    Run(noCache);
    // This post goes through the same transport without the no-cache option, to show that the
    // headers of one request do not carry over to the next.
    Run(WebRequest::Post(Url("tournamentJoin.php"), WebForm().AddField("userID", 3)));
    // Past libcurl's size for asking the server's leave before sending the body.
    const std::string big(1100 * 1024, 'x');
    auto upload = Run(WebRequest::Post(Url("upload.php"), big, "text/plain"));
    EXPECT_EQ(upload->text, "stored");

    const auto received = server.RequestsTo("tournamentJoin.php");
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].Header("Cache-Control"), "max-age=0, no-cache, no-store");
    EXPECT_EQ(received[0].Header("Pragma"), "no-cache");
    EXPECT_EQ(received[0].Header("X-Client"), "fiveshot");
    EXPECT_EQ(received[0].fields, (Fields{{"season", "4"}, {"userID", "3"}}));
    EXPECT_FALSE(received[1].HasHeader("Pragma"));
    EXPECT_FALSE(received[1].HasHeader("Cache-Control"));

    const auto uploads = server.RequestsTo("upload.php");
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].body.size(), big.size());
    // With an Expect header, libcurl would hold the body back until the server answered or a wait
    // ran out, which delays uploads to servers that never answer it.
    EXPECT_FALSE(uploads[0].HasHeader("Expect"));
}

TEST_F(CurlTransportTest, CookiesAreSharedAcrossRequestsUntilCleared) {
    server.Route("login.php", FakeServer::Reply::Ok("ok").WithHeader("Set-Cookie", "session=abc123; Path=/"));
    // The handler sets no cookie itself, so a cookie on a later request can only come from the
    // login reply.
    server.Route("check.php", [](const FakeServer::Request&) { return FakeServer::Reply::Ok("seen"); });

    Run(WebRequest::Post(Url("login.php"), WebForm()));
    Run(WebRequest::Get(Url("check.php")));
    Run(WebRequest::Post(Url("check.php"), WebForm().AddField("userID", 1)));
    // The cookies belong to the transport and not to a request: the get and the post before this
    // line both carry the session, and the get after it must not.
    transport.ClearCookies();
    Run(WebRequest::Get(Url("check.php")));

    const auto checks = server.RequestsTo("check.php");
    ASSERT_EQ(checks.size(), 3u);
    EXPECT_THAT(checks[0].Header("Cookie"), HasSubstr("session=abc123"));
    EXPECT_THAT(checks[1].Header("Cookie"), HasSubstr("session=abc123"));
    EXPECT_FALSE(checks[2].HasHeader("Cookie"));
}

TEST_F(CurlTransportTest, NonHttpAddressIsRefusedWithoutAnyTraffic) {
    // The addresses stand for another network scheme, a local file and a name with no scheme at
    // all.
    for (const std::string& url : {"ftp://127.0.0.1:" + std::to_string(server.Port()) + "/what.php",
                                   std::string("file:///etc/passwd"), std::string("what.php")}) {
        auto request = WebRequest::Get(url);
        request->Send();
        // Even an address that is refused outright is reported by a poll and not inside Send, so
        // callers see completion at the same point as for other requests.
        EXPECT_FALSE(request->IsDone()) << url;
        EXPECT_TRUE(PollUntilDone(transport, *request)) << url;
        EXPECT_EQ(request->GetResult(), Result::ConnectionError) << url;
        EXPECT_EQ(request->error, WebTransport::kUnsupportedUrlError) << url;
        EXPECT_TRUE(request->text.empty()) << url;
    }
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(CurlTransportTest, RequestCompletesInAPollNeverInSendOrWhileWaiting) {
    server.Route("what.php", FakeServer::Reply::Ok("Norway;17"));
    auto request = WebRequest::Get(Url("what.php"));
    request->Send();
    EXPECT_TRUE(transport.HasInFlight());
    // Waits up to a second for the server to have the request, then a further tenth of a second
    // for the reply to come back. Neither loop polls, so the request must still be open even with
    // its answer at hand.
    for (int i = 0; i < 20 && server.RequestCount() == 0; ++i) transport.WaitForActivity(0.05);
    for (int i = 0; i < 5; ++i) transport.WaitForActivity(0.02);
    EXPECT_FALSE(request->IsDone());

    EXPECT_TRUE(PollUntilDone(transport, *request));
    EXPECT_EQ(request->text, "Norway;17");
    EXPECT_FALSE(transport.HasInFlight());
}

TEST(CurlTransportLifetime, DestroyedTransportCompletesTransfersInFlight) {
    // The server and the request are declared outside the inner block, so both outlive the
    // transport.
    FakeServer server;
    server.Route("slow.php", FakeServer::Reply::Ok("late").Delayed(10.0));
    std::shared_ptr<WebRequest> request = WebRequest::Get(server.BaseUrl() + "slow.php");
    {
        CurlTransport transport;
        // Handed to the transport directly, since this test has no fixture to make it the current
        // one.
        transport.Send(request);
        // Keeps going for up to two seconds until the server has the request, so that the transfer
        // is really under way when the transport is destroyed.
        for (int i = 0; i < 200 && server.RequestCount() == 0; ++i) {
            transport.WaitForActivity(0.01);
            transport.Poll();
        }
        EXPECT_EQ(server.RequestCount(), 1u);
    }
    // The transport's destructor has run by now, long before the 10 second reply was due. It has
    // to complete the open request with the shut-down error, or whoever holds the request would
    // wait for it forever.
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->GetResult(), Result::ConnectionError);
    EXPECT_EQ(request->error, WebTransport::kShutDownError);
}

}  // namespace
