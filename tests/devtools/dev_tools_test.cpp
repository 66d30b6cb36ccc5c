// The developer and diagnostic tools: the GraphQL request utility and its helpers, the
// panels and their gate.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/curl_transport.h"
#include "engine/game_object.h"
#include "engine/paths.h"
#include "engine/routine.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/label.h"
#include "profile/dev/button_test.h"
#include "profile/dev/crashlytics_init.h"
#include "profile/dev/debug_window.h"
#include "profile/dev/developer_access.h"
#include "profile/dev/error_log_handler.h"
#include "profile/dev/graphql/backend_settings.h"
#include "profile/dev/graphql/error.h"
#include "profile/dev/graphql/string_utils.h"
#include "profile/dev/http_handler.h"
#include "profile/dev/loader_test.h"
#include "profile/dev/scene_handler.h"
#include "support/engine_fixture.h"
#include "support/fake_platform.h"
#include "support/fake_server.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

using Modules::GraphQL::StringUtils;
using testing_support::FakeServer;
using Reply = FakeServer::Reply;

// --- text helpers ------------------------------------------------------------------------------

TEST(GraphQLStrings, EscapesEveryJsonSpecialAndUnescapesInOnePass) {
    // Besides quotes, backslashes and control characters, the slash is escaped as well. Plain
    // letters stand between the specials, so a wrong replacement shows where it happened.
    EXPECT_EQ(StringUtils::EscapeString("a\"b/c\\d\be\ff\ng\rh\ti"), R"(a\"b\/c\\d\be\ff\ng\rh\ti)");
    struct Case {
        const char* escaped;
        const char* plain;
    };
    // Unescaping has to read left to right and consume each escape once. Replacing one kind of
    // escape after another over the whole text would take the second backslash of the first case
    // together with the "n" and make a line feed. An unknown escape such as \x stays as it is, and
    // so does a lone backslash at the end, where no character follows.
    const std::vector<Case> cases{
        {R"(\\n)", "\\n"},    // an escaped backslash, then "n"
        {R"(\\\n)", "\\\n"},  // an escaped backslash, then a line feed
        {R"(\"quoted\")", "\"quoted\""},
        {R"(\/path\t)", "/path\t"},
        {R"(\x stays)", R"(\x stays)"},
        {"trailing\\", "trailing\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.escaped);
        EXPECT_EQ(StringUtils::UnescapeString(c.escaped), c.plain);
    }
    // The path has backslashes right before "n" and "t", the spots where a round trip would
    // produce a line feed or a tab if the backslashes were not escaped.
    const std::string mixed = "line1\nC:\\new\\table \"x\"/\t";
    EXPECT_EQ(StringUtils::UnescapeString(StringUtils::EscapeString(mixed)), mixed);
}

TEST(GraphQLError, TextFormLeavesOutEmptyMembers) {
    Modules::GraphQL::Error error;
    error.message = "Field missing";
    // The last two members of the trace entry are empty, so their keys must not appear in the
    // text, while the line number does.
    error.trace.push_back({"schema.php", 12, "", ""});
    const std::string text = error.ToString();
    EXPECT_NE(text.find("\"message\": \"Field missing\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"line\": 12"), std::string::npos);
    EXPECT_EQ(text.find("debugMessage"), std::string::npos);
    EXPECT_EQ(text.find("extensions"), std::string::npos);
    EXPECT_EQ(text.find("function"), std::string::npos);
}

TEST(GraphQLAddresses, OriginAndLocation) {
    // An origin is scheme, host and port. The host is put in lower case, the default port 443 is
    // written out, and path and query are dropped, so equal origins compare as equal strings.
    EXPECT_EQ(HttpHandler::Origin("https://API.example.com/graphql?x=1"), "https://api.example.com:443");
    // User name and password are not part of the origin; an explicit port is kept.
    EXPECT_EQ(HttpHandler::Origin("http://user:pw@127.0.0.1:8080/a"), "http://127.0.0.1:8080");
    // The same host over another scheme is another origin, so a change between http and https
    // counts as leaving.
    EXPECT_NE(HttpHandler::Origin("http://example.com/"), HttpHandler::Origin("https://example.com/"));
    // A location starting with a slash replaces the whole path. A bare name replaces what follows
    // the last slash, so "c" against /a/b gives /a/c. A full address is taken unchanged.
    EXPECT_EQ(HttpHandler::ResolveLocation("http://h:1/a/b", "/c"), "http://h:1/c");
    EXPECT_EQ(HttpHandler::ResolveLocation("http://h:1/a/b", "c"), "http://h:1/a/c");
    EXPECT_EQ(HttpHandler::ResolveLocation("http://h:1/a/b", "https://o/x"), "https://o/x");
}

// --- the request utility over the real transport ------------------------------------------------

class GraphQLPost : public testing_support::EngineTest {
protected:
    testing_support::LogCapture log{true};
    engine::CurlTransport transport;
    FakeServer server;
    // A second server with its own base address, used as a redirect target of another origin.
    FakeServer otherHost;

    void SetUp() override {
        EngineTest::SetUp();
        // Puts the real transport in place of the one the engine fixture provides, so requests
        // travel to the servers above.
        engine::WebTransport::SetCurrent(&transport);
    }
    void TearDown() override {
        // The transport is a member of this fixture and is destroyed after TearDown, so the global
        // pointer to it has to be cleared here.
        engine::WebTransport::SetCurrent(nullptr);
        EngineTest::TearDown();
    }

    // Starts the request as a task and drives it by hand: each round waits briefly for network
    // activity, then steps a frame so the task can go on. The deadline of 20 seconds is real time,
    // so a request that never ends fails the test instead of hanging it. A task without a value is
    // turned into a failed outcome.
    RequestOutcome<std::string> Post(const std::string& url, const std::string& token) {
        auto result = engine::RunTask(HttpHandler::PostAsync(url, "{ me { id } }", token));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!result->IsDone() && std::chrono::steady_clock::now() < deadline) {
            transport.WaitForActivity(0.02);
            frames.Step();
        }
        EXPECT_TRUE(result->IsDone());
        return result->value ? *result->value : RequestOutcome<std::string>::Failure("not completed");
    }
};

TEST_F(GraphQLPost, PostsTheQueryWithTheTokenAndReturnsTheBody) {
    server.Route("graphql", Reply::Ok(R"({"data": {"me": {"id": 3}}})"));
    const auto outcome = Post(server.BaseUrl() + "graphql", "tok-123");
    ASSERT_TRUE(outcome.HasValue()) << outcome.error;
    EXPECT_EQ(*outcome.value, R"({"data": {"me": {"id": 3}}})");
    const auto requests = server.RequestsTo("graphql");
    ASSERT_EQ(requests.size(), 1u);
    // The query travels as the "query" member of a JSON object, with its spaces unchanged.
    EXPECT_EQ(requests[0].body, R"({"query":"{ me { id } }"})");
    EXPECT_EQ(requests[0].Header("Authorization"), "Bearer tok-123");
    EXPECT_NE(requests[0].Header("Content-Type").find("application/json"), std::string::npos);

    // The outcome is not needed here; the last request the server recorded is what gets checked.
    Post(server.BaseUrl() + "graphql", "");
    EXPECT_FALSE(server.RequestsTo("graphql").back().HasHeader("Authorization")) << "no token, no header";
    // The token must not turn up in the log, even though it was sent.
    EXPECT_FALSE(log.ContainsText("tok-123"));
}

TEST_F(GraphQLPost, ARedirectKeepsTheTokenOnTheSameHostOnly) {
    // The location has no host and is resolved against the address that was asked, so the origin
    // stays the same and the token may follow.
    server.Route("old", Reply::Status(301).WithHeader("Location", "/graphql"));
    server.Route("graphql", Reply::Ok("same host"));
    const auto same = Post(server.BaseUrl() + "old", "tok-123");
    ASSERT_TRUE(same.HasValue()) << same.error;
    EXPECT_EQ(*same.value, "same host");
    EXPECT_EQ(server.RequestsTo("graphql").back().Header("Authorization"), "Bearer tok-123");

    // This location names the second server. Its port differs, so its origin does too, and the
    // token has to be dropped.
    server.Route("away", Reply::Status(302).WithHeader("Location", otherHost.BaseUrl() + "graphql"));
    otherHost.Route("graphql", Reply::Ok("other host"));
    const auto away = Post(server.BaseUrl() + "away", "tok-123");
    ASSERT_TRUE(away.HasValue()) << away.error;
    EXPECT_EQ(*away.value, "other host");
    ASSERT_EQ(otherHost.RequestsTo("graphql").size(), 1u);
    // The query is sent again in full after a 302, where many clients would switch to a GET
    // without a body.
    EXPECT_EQ(otherHost.RequestsTo("graphql")[0].body, R"({"query":"{ me { id } }"})");
    EXPECT_FALSE(otherHost.RequestsTo("graphql")[0].HasHeader("Authorization"))
        << "the token never travels to a host the redirect names";
}

TEST_F(GraphQLPost, RedirectLoopsEndAndOtherStatusesFail) {
    // The route redirects to itself, so nothing but the limit can end it.
    server.Route("loop", Reply::Status(302).WithHeader("Location", "/loop"));
    EXPECT_EQ(Post(server.BaseUrl() + "loop", "t").error, "Too many redirects");
    // The first request is not a redirect, so the server sees one request more than the limit.
    EXPECT_EQ(server.RequestsTo("loop").size(), static_cast<std::size_t>(HttpHandler::kMaxRedirects + 1));

    // Even 201 is a failure for PostAsync. The error text carries the status, its reason phrase
    // and the body, so the server's answer is not lost.
    server.Route("created", Reply::Status(201, "made"));
    EXPECT_EQ(Post(server.BaseUrl() + "created", "t").error, "Request did not succeed: 201 Created\nResponse: made");
    server.Route("broken", Reply::Status(500, "down"));
    EXPECT_TRUE(Post(server.BaseUrl() + "broken", "t").Failed());
    // Here the connection ends without a reply, so there is no status to report.
    server.Route("gone", Reply::Dropped());
    EXPECT_TRUE(Post(server.BaseUrl() + "gone", "t").Failed());
}

TEST_F(GraphQLPost, TheBlockingPostReturnsTheBodyWithoutAStatusTest) {
    server.Route("graphql", Reply::Status(500, "server said no"));
    // PostSync waits for the answer itself, so no frames are stepped here. A 500 counts as a value
    // because a body arrived; the caller has to judge the content.
    const auto outcome = HttpHandler::PostSync(server.BaseUrl() + "graphql", "{ x }", "tok");
    ASSERT_TRUE(outcome.HasValue()) << outcome.error;
    EXPECT_EQ(*outcome.value, "server said no");
    // The blocking form follows redirects as well, and keeps to the same rule of dropping the
    // token on another origin.
    server.Route("away", Reply::Status(302).WithHeader("Location", otherHost.BaseUrl() + "graphql"));
    otherHost.Route("graphql", Reply::Ok("moved"));
    const auto moved = HttpHandler::PostSync(server.BaseUrl() + "away", "{ x }", "tok");
    ASSERT_TRUE(moved.HasValue());
    EXPECT_EQ(*moved.value, "moved");
    EXPECT_FALSE(otherHost.RequestsTo("graphql").back().HasHeader("Authorization"));
}

TEST(GraphQLSettings, TheShippedAssetHoldsAddressesOnly) {
    // The settings are cached after the first load, so they are reset to make instance read the
    // asset now.
    Modules::GraphQL::BackendSettings::ResetForTests();
    const auto* settings = Modules::GraphQL::BackendSettings::instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->url(), settings->releaseBuildUrl);
    EXPECT_FALSE(settings->url().empty());

    testing_support::LogCapture log{true};
    testing_support::TempDir empty;
    // An empty data folder means the asset cannot be found. The cache has to be reset after the
    // root changes, or the settings loaded above would be returned again.
    engine::Paths::SetDataRoot(empty.Path());
    Modules::GraphQL::BackendSettings::ResetForTests();
    EXPECT_EQ(Modules::GraphQL::BackendSettings::instance(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Could not load BackendSettings from Resources"));
    // Restores the shipped data folder and drops the cached result, so that later tests load the
    // real asset.
    engine::Paths::Reset();
    Modules::GraphQL::BackendSettings::ResetForTests();
}

TEST(GraphQLSettings, AddressesAreTextsAndAnythingElseReadsEmpty) {
    struct Case {
        const char* what;
        const char* asset;
        bool loads;
        const char* editor;
        const char* release;
    };
    // An asset loads when its JSON is an object, even if no address in it is usable. Within an
    // object, a missing key, a null or a number gives an empty address; the number 8080 is not
    // turned into text. A list or broken JSON loads nothing. Keys are case-sensitive, so
    // ReleaseBuildUrl does not fill releaseBuildUrl.
    const std::vector<Case> cases{
        {"every address", R"({"editorUrl": "http://e.invalid/", "releaseBuildUrl": "http://r.invalid/"})", true,
         "http://e.invalid/", "http://r.invalid/"},
        {"a number is no address", R"({"editorUrl": 8080, "releaseBuildUrl": "http://r.invalid/"})", true, "",
         "http://r.invalid/"},
        {"null and missing keys", R"({"editorUrl": null})", true, "", ""},
        {"keys match exactly", R"({"ReleaseBuildUrl": "http://r.invalid/"})", true, "", ""},
        {"a list", R"(["http://r.invalid/"])", false, "", ""},
        {"not JSON", R"({"editorUrl": )", false, "", ""},
    };
    testing_support::LogCapture log{true};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempDir data;
        data.WriteFile("settings/BackendSettings.json", c.asset);
        engine::Paths::SetDataRoot(data.Path());
        Modules::GraphQL::BackendSettings::ResetForTests();
        // Cleared for each case, since the check below also needs the error line to be absent when
        // the asset loads.
        log.Clear();
        const auto* settings = Modules::GraphQL::BackendSettings::instance();
        EXPECT_EQ(log.Contains(engine::LogType::Error, "Could not load BackendSettings from Resources"), !c.loads);
        if (!c.loads) {
            EXPECT_EQ(settings, nullptr);
            continue;
        }
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->editorUrl, c.editor);
        // No case supplies this address, so it stays empty.
        EXPECT_EQ(settings->developmentBuildUrl, "");
        // url gives the release address even when an editor address is present.
        EXPECT_EQ(settings->url(), c.release);
    }
    engine::Paths::Reset();
    Modules::GraphQL::BackendSettings::ResetForTests();
}

// --- panels --------------------------------------------------------------------------------

class DeveloperPanels : public testing_support::EngineTest {
protected:
    testing_support::LogCapture log{true};

    // The panels under test run as in a developer run, whatever the build type;
    // the gate itself has its own test below.
    void SetUp() override {
        EngineTest::SetUp();
        DeveloperAccess::SetOverride(true);
    }

    // Ends the override so that the gate decides for itself again, and restores the game clock,
    // which some panel tests leave stopped.
    void TearDown() override {
        DeveloperAccess::SetOverride(std::nullopt);
        runtime().SetTimeScale(1.0f);
        EngineTest::TearDown();
    }

    template <class T>
    T* Panel(const char* name) {
        engine::GameObject& object = engine::GameObject::Create(name);
        // Held through a handle because a panel that fails the gate destroys itself during the
        // step. Get then returns null, where a plain pointer would dangle.
        const engine::Handle<T> panel(&object.AddComponent<T>());
        frames.Step();
        return panel.Get();
    }
};

TEST_F(DeveloperPanels, OutsideADeveloperRunEveryPanelRemovesItself) {
    // Replaces the override from SetUp, so the gate is closed for the panels that follow.
    DeveloperAccess::SetOverride(false);
    EXPECT_EQ(Panel<DebugWindow>("debug"), nullptr);
    EXPECT_EQ(Panel<LoaderTest>("loader"), nullptr);
    EXPECT_EQ(Panel<ButtonTest>("button"), nullptr);
    EXPECT_EQ(Panel<CrashlyticsInit>("crash"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "DebugWindow is a developer tool"));
    // The same panel stays once the gate is open, which shows that the gate was what removed it.
    DeveloperAccess::SetOverride(true);
    EXPECT_NE(Panel<DebugWindow>("debug"), nullptr);
}

TEST_F(DeveloperPanels, OneDebugWindowPausesTheGameClock) {
    DebugWindow* first = Panel<DebugWindow>("debug");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Panel<DebugWindow>("debug2"), nullptr) << "a second window goes quietly";
    // The window that came first keeps the shared instance; the second one must not take it over
    // or clear it on its way out.
    EXPECT_EQ(DebugWindow::instance.Get(), first);
    first->TimeToggle();
    EXPECT_TRUE(first->isPaused);
    EXPECT_FLOAT_EQ(runtime().timeScale(), 0.0f);
    first->TimeToggle();
    EXPECT_FLOAT_EQ(runtime().timeScale(), 1.0f);
    // The instance is static, so the window is removed here and does not count as the first one in
    // a later test.
    engine::GameObject::Destroy(&first->gameObject());
}

TEST_F(DeveloperPanels, SlowDownEasesTheTimeScaleInRealTime) {
    ButtonTest* button = Panel<ButtonTest>("button");
    ASSERT_NE(button, nullptr);
    button->SlowDown(0);
    // After half a second the scale is still on its way from 1 to 0, which tells an eased change
    // from a jump. The end is reached before 1.1 seconds have passed.
    frames.StepSeconds(0.5);
    EXPECT_GT(runtime().timeScale(), 0.0f);
    EXPECT_LT(runtime().timeScale(), 1.0f);
    frames.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(runtime().timeScale(), 0.0f) << "the tween ignores the time scale it changes";
}

TEST_F(DeveloperPanels, SceneHandlerOpensActivatesAndGoesBack) {
    // The scenes have empty builders, since only loading and switching matter here.
    runtime().scenes().RegisterScene("DevA", 40, [](engine::Scene&) {});
    runtime().scenes().RegisterScene("DevB", 41, [](engine::Scene&) {});
    runtime().scenes().LoadSceneAsync("DevA", engine::LoadSceneMode::Single);
    frames.Step(2);
    SceneHandler& handler = SceneHandler::instance();
    // Loaded additively, DevA stays in memory, which is what lets the next OpenScene activate it
    // without loading.
    handler.OpenScene("DevB", engine::LoadSceneMode::Additive);
    ASSERT_TRUE(frames.StepUntil([&] { return runtime().scenes().GetActiveScene()->name() == "DevB"; }, 30));
    EXPECT_EQ(handler.previousSceneName, "DevA");
    handler.OpenScene("DevA", engine::LoadSceneMode::Additive);
    // Checked without stepping a frame: activating a loaded scene takes effect at once.
    EXPECT_EQ(runtime().scenes().GetActiveScene()->name(), "DevA") << "a loaded scene only becomes active";
    // Going back returns to DevB, the scene that was active before, and unloads DevA. The
    // unloading needs some frames.
    handler.GoBack();
    frames.Step(3);
    EXPECT_EQ(runtime().scenes().GetSceneByName("DevA"), nullptr);
    EXPECT_EQ(&SceneHandler::instance(), &handler);
    // The handler has outlived the scene changes, so the test destroys it and steps a frame to let
    // that take effect.
    engine::GameObject::Destroy(&handler.gameObject());
    frames.Step();
}

TEST_F(DeveloperPanels, LoaderTestLoadsCreatesAndReportsFailures) {
    testing_support::TempDir data;
    // The one track on disk belongs to arena 2, venue 1 and the Sprint. The choices start at arena
    // 1, so the first load has to fail.
    data.WriteFile("tracks/2_1_Sprint.json", R"({"segments": []})");
    engine::Paths::SetDataRoot(data.Path());
    engine::GameObject& root = engine::GameObject::Create("loader");
    // Builds a dropdown with the given options under the loader's object, so destroying the root
    // removes it too. The first option is selected to begin with.
    auto list = [&](const char* name, std::vector<std::string> options) {
        engine::Dropdown& dropdown = engine::GameObject::Create(name, &root).AddComponent<engine::Dropdown>();
        dropdown.AddOptions(options);
        return engine::Handle<engine::Dropdown>(&dropdown);
    };
    LoaderTest& loader = root.AddComponent<LoaderTest>();
    loader.arenaId = list("arena", {"1", "2"});
    loader.trackId = list("venue", {"1"});
    loader.discipline = list("discipline", {"Sprint", "Pursuit"});
    engine::Label& status = engine::GameObject::Create("status", &root).AddComponent<engine::Label>();
    loader.status = &status;
    frames.Step();

    // Nothing has been loaded yet, so Create logs an error instead of building.
    loader.Create();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Cant create . Object is null"));
    loader.Load();
    EXPECT_EQ(status.text(), "loading");
    // Loading ends in a later frame, which is why the status read "loading" just above.
    frames.Step(3);
    EXPECT_EQ(status.text(), "failed to load") << "arena 1 has no such track";

    // SetValue takes an index, not the text: index 1 is the option "2".
    loader.arenaId->SetValue(1);
    // The key is put together as arena, venue and discipline, and it leads to the file
    // tracks/2_1_Sprint.json in the data folder.
    EXPECT_EQ(loader.TrackKey(), "Assets/Tracks/2_1_Sprint.json");
    loader.Load();
    frames.Step(3);
    EXPECT_EQ(status.text(), "loaded");
    // HUUH holds the loaded track that Create builds from.
    ASSERT_NE(loader.HUUH, nullptr);
    loader.Create();
    EXPECT_EQ(status.text(), "created");
    EXPECT_EQ(loader.created.size(), 1u);
    engine::GameObject::Destroy(&root);
    engine::Paths::Reset();
}

TEST_F(DeveloperPanels, TheStandInReporterOnlyWritesToTheLog) {
    ErrorLogHandler::Initialize();
    ErrorLogHandler::HandleLog("disk full", "Main (at a.cpp:1)\n");
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "SENDING TO SERVER ERRORs..."));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "disk full"));
    // The structure is static and reused, so it still holds the last message after the call has
    // returned.
    EXPECT_EQ(ErrorLogHandler::reusableLogStructure.message, "disk full");
    // Initializing again must clear the stack trace that HandleLog stored.
    ErrorLogHandler::Initialize();
    EXPECT_TRUE(ErrorLogHandler::reusableLogStructure.stackTrace.empty());
}

TEST_F(DeveloperPanels, SignInTestScreenReportsEachStepWithoutTheCode) {
    testing_support::FakePlatform platform;
    // An easily recognised value, so the check of the screen text can search for it.
    platform.gameSignIn().serverAuthCode = "code-secret";
    engine::GameObject& object = engine::GameObject::Create("crash");
    engine::Label& info = engine::GameObject::Create("info", &object).AddComponent<engine::Label>();
    CrashlyticsInit& screen = object.AddComponent<CrashlyticsInit>();
    // Set before the first frame, so the label is there when the screen starts to report.
    screen.infoText = &info;
    frames.Step(3);
    // Steps are appended, each on a new line. The text stops at "before" because the cloud sign-in
    // has not been answered yet.
    EXPECT_EQ(info.text(), "\nSuccess !\nBefore credentials\nsigning in with credentials before");
    // The answer comes from a worker thread. The frames stepped next give the screen the chance to
    // carry on and write its remaining lines.
    platform.cloudSdk().CompleteSignInOnWorkerThread({engine::CloudTaskStatus::Completed, "uid-9", ""});
    frames.Step(2);
    EXPECT_NE(info.text().find("\nsigning in with credentials after\nUser signed in successfully:  uid-9\nUID: uid-9"),
              std::string::npos)
        << info.text();
    EXPECT_EQ(info.text().find("code-secret"), std::string::npos);
    // The code did reach the cloud sign-in, exactly once, so its absence from the screen does not
    // come from it never being used.
    EXPECT_EQ(platform.cloudSdk().signInAuthCodes, std::vector<std::string>{"code-secret"});
    engine::GameObject::Destroy(&object);
}

}  // namespace
