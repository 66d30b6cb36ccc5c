// The remote error log: line format, queue limits and the sending pass.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/log.h"
#include "engine/paths.h"
#include "engine/runtime.h"
#include "profile/remote_logger.h"
#include "profile/server_settings.h"
#include "support/engine_fixture.h"
#include "support/fake_transport.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

using testing_support::FakeTransport;

TEST(RemoteLoggerLine, JoinsTheFirstTwoStackLinesAndCutsTheCondition) {
    const std::string line = RemoteLogger::FormatLine(std::string(250, 'x'), "a\nb\nc\nd\ne\n", "Homescreen", "T");
    EXPECT_EQ(line,
              "Condition==> " + std::string(200, 'x') + "---Source==> a<-----b---Scene==> Homescreen---Time  ==> T");
    EXPECT_EQ(RemoteLogger::FormatLine("m", "only\n", "S", "T"),
              "Condition==> m---Source==> only<--------Scene==> S---Time  ==> T");
    EXPECT_EQ(RemoteLogger::FormatLine("m", "", "S", "T"), "Condition==> m---Source==> ---Scene==> S---Time  ==> T");
}

TEST(RemoteLoggerLine, CutCountsUtf16UnitsAndNeverSplitsACharacter) {
    const std::string snow = "\xE2\x9D\x84";       // one unit
    const std::string skier = "\xF0\x9F\x8E\xBF";  // two units (a surrogate pair)
    EXPECT_EQ(RemoteLogger::CutToUtf16Units(snow + snow + snow, 2), snow + snow);
    EXPECT_EQ(RemoteLogger::CutToUtf16Units("a" + skier, 2), "a");
    EXPECT_EQ(RemoteLogger::CutToUtf16Units("a" + skier, 3), "a" + skier);
}

class RemoteLoggerQueue : public testing_support::EngineTest {
protected:
    testing_support::LogCapture log{true};
    FakeTransport transport;

    void SetUp() override {
        EngineTest::SetUp();
        RemoteLogger::ResetForTests();
        ServerSettings::OverrideRequestAddress("http://game.test/");
        transport.SetReply("logError.php", FakeTransport::Reply::Ok(""));
        transport.Install();
        RemoteLogger::BeforeFirstSceneLoad();
    }
    void TearDown() override {
        RemoteLogger::ResetForTests();
        engine::WebTransport::SetCurrent(nullptr);
        ServerSettings::OverrideRequestAddress("");
        EngineTest::TearDown();
    }
};

TEST_F(RemoteLoggerQueue, KeepsTheOldestTenErrorsAndNoWarnings) {
    EXPECT_FLOAT_EQ(RemoteLogger::SendingDelay(), 300.0f);
    engine::Log::Warning("only a warning");
    for (int i = 0; i < 11; ++i) {
        engine::Log::Error("error " + std::to_string(i));
    }
    const std::vector<std::string> queued = RemoteLogger::QueuedLines();
    ASSERT_EQ(queued.size(), RemoteLogger::kMaxQueued);
    EXPECT_NE(queued.front().find("Condition==> error 0"), std::string::npos);
    EXPECT_NE(queued.back().find("Condition==> error 9"), std::string::npos);
    frames.Step(3);
    EXPECT_TRUE(transport.RequestsTo("logError.php").empty()) << "nothing is sent in the first quiet period";
}

TEST_F(RemoteLoggerQueue, SendingDelayComesFromTheSettingsAsset) {
    struct Case {
        const char* what;
        const char* asset;  // nullptr: no file
        float delay;
        bool warned;  // the default was taken because the asset could not be read
    };
    const std::vector<Case> cases{
        {"a number", R"({"sendingDelay": 12.5})", 12.5f, false},
        {"a whole number", R"({"sendingDelay": 60})", 60.0f, false},
        {"no key", R"({})", RemoteLogger::kDefaultSendingDelay, false},
        {"null", R"({"sendingDelay": null})", RemoteLogger::kDefaultSendingDelay, false},
        {"not a number", R"({"sendingDelay": true})", RemoteLogger::kDefaultSendingDelay, false},
        {"a list", R"([12])", RemoteLogger::kDefaultSendingDelay, true},
        {"not JSON", R"({"sendingDelay": )", RemoteLogger::kDefaultSendingDelay, true},
        {"missing", nullptr, RemoteLogger::kDefaultSendingDelay, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempDir data;
        if (c.asset != nullptr) data.WriteFile("settings/RemoteLoggerSettings.json", c.asset);
        engine::Paths::SetDataRoot(data.Path());
        RemoteLogger::ResetForTests();
        log.Clear();
        RemoteLogger::BeforeFirstSceneLoad();
        EXPECT_FLOAT_EQ(RemoteLogger::SendingDelay(), c.delay);
        EXPECT_EQ(
            log.Contains(engine::LogType::Warning, "RemoteLoggerSettings could not be read, using the default delay"),
            c.warned);
    }
    engine::Paths::Reset();
}

TEST_F(RemoteLoggerQueue, FirstErrorAfterTheDelaySendsEveryLineOldestFirst) {
    engine::Log::Error("early");
    frames.Step(301, 1.0);
    std::thread other([] { engine::Log::Exception("late from a worker"); });
    other.join();
    frames.Step(3);
    const auto posts = transport.RequestsTo("logError.php");
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].FieldNames(),
              (std::vector<std::string>{"userID", "error_message", "deviceID", "gloabalFirebaseID"}));
    EXPECT_NE(posts[0].Field("error_message").find("Condition==> early"), std::string::npos);
    EXPECT_NE(posts[1].Field("error_message").find("Condition==> late from a worker"), std::string::npos);
    EXPECT_TRUE(RemoteLogger::QueuedLines().empty()) << "the pass's own echoes are not queued again";
}

TEST_F(RemoteLoggerQueue, DirectReportPostsAtOnceAndLeavesTheQueue) {
    engine::Log::Error("queued");
    RemoteLogger::LogEngineError("broken race data");
    frames.Step(2);
    const auto posts = transport.RequestsTo("logError.php");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].Field("error_message"), "broken race data");
    EXPECT_EQ(posts[0].Field("userID"), "-1");
    EXPECT_EQ(RemoteLogger::QueuedLines().size(), 2u) << "its echo while the log is on is queued like any error";
}

// Once the player object has silenced the log, a direct report is one post: its echo
// is never queued, so the next pass does not send it again.
TEST_F(RemoteLoggerQueue, DirectReportWhileTheLogIsSilencedIsSentOnce) {
    engine::Log::SetEnabled(false);
    RemoteLogger::LogEngineError("unexpected server code 7");
    frames.Step(301, 1.0);
    engine::Log::Error("starts a pass");
    frames.Step(3);
    engine::Log::SetEnabled(true);
    const auto posts = transport.RequestsTo("logError.php");
    std::size_t reports = 0;
    for (const auto& post : posts) {
        reports += post.Field("error_message").find("unexpected server code 7") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(reports, 1u);
    ASSERT_EQ(posts.size(), 2u) << "the report, then the pass with the later error alone";
    EXPECT_NE(posts[1].Field("error_message").find("Condition==> starts a pass"), std::string::npos);
}

TEST_F(RemoteLoggerQueue, FullQueueSendsItsTenAndTheNextPassWaitsAnotherDelay) {
    for (int i = 0; i < 10; ++i) {
        engine::Log::Error("early " + std::to_string(i));
    }
    frames.Step(301, 1.0);
    engine::Log::Error("starts the pass");
    frames.Step(2);
    auto posts = transport.RequestsTo("logError.php");
    ASSERT_EQ(posts.size(), 10u);
    EXPECT_NE(posts.front().Field("error_message").find("Condition==> early 0"), std::string::npos);
    EXPECT_NE(posts.back().Field("error_message").find("Condition==> early 9"), std::string::npos);
    for (const auto& post : posts) {
        EXPECT_EQ(post.Field("error_message").find("starts the pass"), std::string::npos) << "no room: it is lost";
    }

    engine::Log::Error("soon after");
    frames.Step(2);
    EXPECT_EQ(transport.RequestsTo("logError.php").size(), 10u) << "a new quiet period has begun";
    EXPECT_EQ(RemoteLogger::QueuedLines().size(), 1u);
    frames.Step(301, 1.0);
    engine::Log::Error("much later");
    frames.Step(2);
    posts = transport.RequestsTo("logError.php");
    ASSERT_EQ(posts.size(), 12u);
    EXPECT_NE(posts[10].Field("error_message").find("Condition==> soon after"), std::string::npos);
    EXPECT_NE(posts[11].Field("error_message").find("Condition==> much later"), std::string::npos);
}

}  // namespace
