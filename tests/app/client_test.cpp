#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/client.h"
#include "app/options.h"
#include "engine/runtime.h"
#include "engine/web_request.h"
#include "support/fake_server.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

struct OptionCase {
    std::vector<std::string> args;
    bool ok;
    std::string check;  // what the case shows
};

class OptionsTable : public ::testing::TestWithParam<OptionCase> {};

TEST_P(OptionsTable, ParsesOrExplains) {
    const OptionCase& c = GetParam();
    app::ParseResult r = app::ParseOptions(c.args);
    EXPECT_EQ(r.options.has_value(), c.ok) << c.check << ": " << r.error;
    if (!c.ok) {
        EXPECT_FALSE(r.error.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, OptionsTable,
    ::testing::Values(OptionCase{{"--headless", "--fast", "--trace", "--seconds", "2.5"}, true, "all flags"},
                      OptionCase{{"--server", "http://127.0.0.1:8080"}, true, "server without slash"},
                      OptionCase{{"--server", "file:///etc/passwd"}, false, "only http and https"},
                      OptionCase{{"--local", "--home", "/tmp/h"}, true, "the local server"},
                      OptionCase{{"--local", "--server", "http://127.0.0.1:8080/"}, false, "two servers"},
                      OptionCase{{"--seconds"}, false, "missing value"},
                      OptionCase{{"--seconds", "soon"}, false, "not a number"},
                      OptionCase{{"--seconds", "-1"}, false, "negative"},
                      OptionCase{{"--bogus"}, false, "unknown flag"},
                      OptionCase{{"--race", "match.json", "--seed", "3"}, true, "race runner flags"},
                      OptionCase{{"--script", "play.txt", "--script-timeout", "5"}, true, "script flags"},
                      OptionCase{{"--script"}, false, "script without a file"},
                      OptionCase{{"--script", "a", "--script-timeout", "0"}, false, "no time to wait"},
                      OptionCase{{"--script", "a", "--script-timeout", "later"}, false, "time-out not a number"}));

TEST(CommandLine, ServerAddressGetsItsTrailingSlash) {
    auto r = app::ParseOptions({"--server", "http://127.0.0.1:9/game"});
    ASSERT_TRUE(r.options);
    EXPECT_EQ(r.options->server, "http://127.0.0.1:9/game/");
}

// The client headless, the way automation runs it.
class ClientRun : public ::testing::Test {
protected:
    testing_support::TempDir home;
    testing_support::FakeServer server;
    std::ostringstream trace;

    app::Options MakeOptions(double seconds) {
        app::Options o;
        o.headless = true;
        o.fast = true;
        o.trace = true;
        o.seconds = seconds;
        o.server = server.BaseUrl();
        o.homeDir = home.Path().string();
        return o;
    }
};

TEST_F(ClientRun, StartsOnTheFirstSceneAndQuitsAfterItsSeconds) {
    testing_support::LogCapture log(true);
    app::Client client(MakeOptions(0.5), trace);
    client.Boot();
    EXPECT_EQ(client.Run(), 0);
    EXPECT_GE(client.runtime().unscaledTime(), 0.5);
    EXPECT_LT(client.runtime().unscaledTime(), 0.6);
    EXPECT_NE(trace.str().find("scene: Registration\n"), std::string::npos) << trace.str();
}

TEST_F(ClientRun, TracesEachRequestByItsScriptName) {
    testing_support::LogCapture log(true);
    server.Route("checkVersion_android.php", testing_support::FakeServer::Reply::Ok("ok"));
    app::Client client(MakeOptions(0.2), trace);
    client.Boot();
    auto request = engine::WebRequest::Get(server.BaseUrl() + "checkVersion_android.php?x=1");
    request->Send();
    client.Run();
    EXPECT_TRUE(request->IsDone());
    EXPECT_NE(trace.str().find("request: checkVersion_android.php\n"), std::string::npos) << trace.str();
}

}  // namespace
