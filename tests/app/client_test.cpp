/*
 * Checks command-line parsing on its own, then runs a whole client without a window against a fake
 * server. The parsing tests hand argument lists to app::ParseOptions and look at the optional
 * result and its error text, so they need no engine. The run tests build their options in code
 * instead, pass a string stream for the trace, and go through construct, Boot, Run in that order.
 * What the client did is then read back from that stream and from the runtime's clock.
 */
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

// A refusal must come with some error text, but the wording is left open here. The case's
// description is printed only when the accepted or refused outcome is wrong.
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

TEST(CommandLine, WindowSizeIsWidthByHeightInPixels) {
    const auto defaults = app::ParseOptions({});
    ASSERT_TRUE(defaults.options);
    EXPECT_EQ(defaults.options->windowWidth, 1280) << "landscape 16:9 unless asked";
    EXPECT_EQ(defaults.options->windowHeight, 720);

    struct Case {
        std::string value;
        int width, height;  // 0: refused
    };
    // The table pins both ends of the accepted range: 200 wide and 8192 high pass, while 199 and
    // 8193 are refused. A capital X works as the separator, spaces around it do not, and
    // 99999999999, which is too big for a 32-bit int, must be refused rather than wrapped round to
    // some other width.
    const Case cases[] = {
        {"1024x768", 1024, 768}, {"2520X1080", 2520, 1080}, {"200x8192", 200, 8192},
        {"1280", 0, 0},          {"1280x", 0, 0},           {"x720", 0, 0},
        {"0x0", 0, 0},           {"199x720", 0, 0},         {"1280x8193", 0, 0},
        {"-1280x720", 0, 0},     {"1280x720x3", 0, 0},      {"1280 x 720", 0, 0},
        {"99999999999x720", 0, 0},
    };
    for (const Case& c : cases) {
        // Another flag follows the size, so the parser has to take exactly one value and carry on
        // after it.
        const auto r = app::ParseOptions({"--window", c.value, "--headless"});
        if (c.width == 0) {
            EXPECT_FALSE(r.options) << c.value;
            EXPECT_NE(r.error.find("--window needs a size WIDTHxHEIGHT"), std::string::npos) << c.value << ": " << r.error;
            continue;
        }
        // Stops the test here on a refusal, because the next lines read through the optional.
        ASSERT_TRUE(r.options) << c.value << ": " << r.error;
        EXPECT_EQ(r.options->windowWidth, c.width) << c.value;
        EXPECT_EQ(r.options->windowHeight, c.height) << c.value;
    }
    EXPECT_FALSE(app::ParseOptions({"--window"}).options) << "a size is needed";
}

TEST(CommandLine, ServerAddressGetsItsTrailingSlash) {
    auto r = app::ParseOptions({"--server", "http://127.0.0.1:9/game"});
    ASSERT_TRUE(r.options);
    EXPECT_EQ(r.options->server, "http://127.0.0.1:9/game/");
}

// The client headless, the way automation runs it.
class ClientRun : public ::testing::Test {
protected:
    // The fixture's members outlive the client, which is a local of the test body, so the folder,
    // the server and the trace stream stay valid until it is gone.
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
    // The run may overshoot its limit by a frame or so, but by less than a tenth of a second of
    // game time.
    EXPECT_GE(client.runtime().unscaledTime(), 0.5);
    EXPECT_LT(client.runtime().unscaledTime(), 0.6);
    EXPECT_NE(trace.str().find("scene: Registration\n"), std::string::npos) << trace.str();
}

TEST_F(ClientRun, TracesEachRequestByItsScriptName) {
    testing_support::LogCapture log(true);
    server.Route("checkVersion_android.php", testing_support::FakeServer::Reply::Ok("ok"));
    app::Client client(MakeOptions(0.2), trace);
    client.Boot();
    // The address carries a query, and the expected trace line ends right after ".php", so the
    // match fails if "?x=1" is traced too.
    auto request = engine::WebRequest::Get(server.BaseUrl() + "checkVersion_android.php?x=1");
    // Sent after Boot and before Run: the frames that Run steps are what bring the request to its
    // end.
    request->Send();
    client.Run();
    EXPECT_TRUE(request->IsDone());
    EXPECT_NE(trace.str().find("request: checkVersion_android.php\n"), std::string::npos) << trace.str();
}

}  // namespace
