// Hostile replies end to end: the real client, headless, over the real libcurl transport
// against a scripted game server that answers with text nested far too deep or far too large.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <sstream>
#include <string>

#include "app/client.h"
#include "app/options.h"
#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/ui/label.h"
#include "engine/web_transport.h"
#include "fiveshot_version.h"
#include "profile/error_message.h"
#include "profile/my_ui_events.h"
#include "profile/remote_logger.h"
#include "support/fake_platform.h"
#include "support/fake_server.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

using testing_support::FakeServer;
using Reply = FakeServer::Reply;

constexpr std::size_t kFiftyMegabytes = 50u * 1024u * 1024u;

std::string NestedArrays(std::size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); }

class HostileReplies : public ::testing::Test {
protected:
    testing_support::TempDir home;
    FakeServer server;
    std::ostringstream trace;
    testing_support::LogCapture log{true};
    testing_support::FakePlatform platform;

    void SetUp() override {
        platform.cloudSdk().dependencyStatus = engine::DependencyStatus::Unavailable;
        platform.deviceInfo().appVersion = FIVESHOT_VERSION;
        RemoteLogger::ResetForTests();
        MyUIEvents::RemoveAllListeners();
        server.Route("checkVersion_android.php", Reply::Ok(std::string("0.0.1;") + FIVESHOT_VERSION));
        server.Route("what.php", Reply::Ok("Norway;12"));
        server.Route("getBoxesPreviews.php", Reply::Ok(R"({"BoxPreviews": []})"));
        server.Route("logError.php", Reply::Ok(""));
    }
    void TearDown() override {
        engine::Log::SetEnabled(true);
        RemoteLogger::ResetForTests();
    }

    app::Options Options() {
        app::Options o;
        o.headless = true;
        o.fast = true;
        o.trace = true;
        o.server = server.BaseUrl();
        o.homeDir = home.Path().string();
        return o;
    }

    // Frames the way --fast runs them, until `done` holds or `gameSeconds` have passed.
    static bool RunUntil(app::Client& client, const std::function<bool()>& done, double gameSeconds) {
        constexpr double frame = 1.0 / 60.0;
        const double end = client.runtime().unscaledTime() + gameSeconds;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        while (!done()) {
            if (client.ShouldQuit() || client.runtime().unscaledTime() > end ||
                std::chrono::steady_clock::now() > deadline) {
                return done();
            }
            engine::WebTransport* transport = engine::WebTransport::Current();
            if (transport != nullptr && transport->HasInFlight()) {
                const auto before = std::chrono::steady_clock::now();
                transport->WaitForActivity(frame);
                const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
                client.Step(real, real);
            } else {
                client.Step(frame, frame);
            }
        }
        return true;
    }

    static bool PanelShown() {
        ErrorMessage* panel = ErrorMessage::instance.Get();
        return panel != nullptr && panel->GO->activeSelf();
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
    server.Route("getPlayerProfile.php", Reply::Ok(R"({"userID": 42, "x": )" +
                                                   NestedArrays(100'000) + "}"));
    app::Client client(Options(), trace);
    client.Boot();
    ASSERT_TRUE(RunUntil(client, [&] { return !server.RequestsTo("getPlayerProfile.php").empty(); }, 30.0))
        << trace.str();
    RunUntil(client, [] { return false; }, 3.0);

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
