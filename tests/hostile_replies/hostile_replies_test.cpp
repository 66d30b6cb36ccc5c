// Hostile replies end to end: the real client, headless, over the real libcurl transport
// against a scripted game server that answers with text nested far too deep or far too large.

#include <string>

#include "support/client_fixture.h"

namespace {

using testing_support::FakeServer;
using Reply = FakeServer::Reply;

constexpr std::size_t kFiftyMegabytes = 50u * 1024u * 1024u;

std::string NestedArrays(std::size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); }

class HostileReplies : public testing_support::ClientFixture {
protected:
    void SetUp() override {
        ClientFixture::SetUp();
        testing_support::canned::RouteStartupRoad(server, testing_support::canned::Profile());
    }

    // No log line carries a whole reply (nor an indented dump of one).
    void ExpectNoLineCarriesTheReply() const {
        for (const auto& message : log.Messages()) {
            EXPECT_LT(message.condition.size(), 10'000u) << message.condition.substr(0, 200);
        }
    }
};

TEST_F(HostileReplies, AProfileNestedAHundredThousandDeepIsRefusedAndTheClientKeepsRunning) {
    // Before, the profile reply's log redaction walked this recursively and overflowed the stack.
    server.Route("getPlayerProfile.php", Reply::Ok(R"({"userID": 42, "x": )" + NestedArrays(100'000) + "}"));
    app::Client client(Options(), trace);
    client.Boot();
    ASSERT_TRUE(RunUntil(
        client, [&] { return !server.RequestsTo("getPlayerProfile.php").empty(); }, 30.0))
        << trace.str();
    RunUntil(
        client, [] { return false; }, 3.0);

    EXPECT_TRUE(log.ContainsText("deeper than 64 levels"));
    EXPECT_EQ(client.ActiveSceneName(), "Registration");
    EXPECT_TRUE(server.RequestsTo("getEquipment.php").empty()) << "no catalogue download for an unread profile";
    ExpectNoLineCarriesTheReply();
}

TEST_F(HostileReplies, AFiftyMegabyteReplyFailsLikeANetworkErrorAndEndsAtTheErrorPanel) {
    server.Route("checkVersion_android.php", Reply::Streamed(kFiftyMegabytes, '['));
    app::Client client(Options(), trace);
    client.Boot();
    ASSERT_TRUE(RunUntil(client, PanelShown, 40.0)) << trace.str();

    // The version check's three tries each stopped at the cap; the panel names the failure.
    EXPECT_EQ(server.RequestsTo("checkVersion_android.php").size(), 3u);
    EXPECT_LT(server.StreamedBytesSent(), kFiftyMegabytes);
    EXPECT_TRUE(server.RequestsTo("getPlayerProfile.php").empty());
    const std::string text = ErrorMessage::instance->ErrorText->text();
    EXPECT_NE(text.find(engine::WebTransport::ReplyTooLargeError(engine::WebTransport::kDefaultMaxReplyBytes)),
              std::string::npos)
        << text;
    EXPECT_EQ(client.ActiveSceneName(), "Registration");
    ExpectNoLineCarriesTheReply();
}

}  // namespace
