#pragma once

// The client against the fake game server: the real client, headless, over the real libcurl
// transport against a scripted game server on loopback, stepped the way --fast runs it and
// driven through its buttons with the hit test; or the built program itself, run with a script.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/client.h"
#include "app/options.h"
#include "app/script_driver.h"
#include "engine/background_work.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/settings_store.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/web_transport.h"
#include "fiveshot_version.h"
#include "home_social/news_handler.h"
#include "profile/error_message.h"
#include "profile/my_ui_events.h"
#include "profile/remote_logger.h"
#include "profile/server_api.h"
#include "support/canned_replies.h"
#include "support/fake_platform.h"
#include "support/fake_server.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace testing_support {

namespace canned {

using Reply = FakeServer::Reply;

// Every download of the start-up road, for a player with this profile reply; a test routes
// again whatever its case needs otherwise.
inline void RouteStartupRoad(FakeServer& server, const std::string& profile) {
    for (const auto& [script, body] : StartupRoadReplies(profile)) server.Route(script, FakeServer::Reply::Ok(body));
}

// The start-up road and the home screen's scripts: the news, the match request and its ends.
inline void RouteKnownPlayer(FakeServer& server, const std::string& profile) {
    RouteStartupRoad(server, profile);
    server.Route("flashNews.php/", Reply::Ok(kNews));
    server.Route("cancelMatch.php", Reply::Ok(""));
    server.Route("clearNotification.php", Reply::Ok(""));
    server.Route("PMduel.php", [](const FakeServer::Request& r) {
        return Reply::Ok(Match(std::stoi(r.Field("discipline")), std::stoi(r.Field("venue"))));
    });
    // The match end: a box of size 3 gains a star; 12 trophies, 40 coins and 1 star.
    server.Route("endPMduel.php", Reply::Ok(R"({"info":[{"box_size":3,"stars_before":1,"stars_added":1}];12;40;1)"));
}

}  // namespace canned

// One client against `server`, with a scratch home folder, the log captured and the phone
// platform faked; each test makes its `app::Client` from `Options()` and steps it.
class ClientFixture : public ::testing::Test {
protected:
    TempDir home;
    FakeServer server;
    std::ostringstream trace;
    LogCapture log{true};
    FakePlatform platform;

    void SetUp() override {
        // One start path (the platform sign-in) so that the road runs once and its order is exact.
        platform.cloudSdk().dependencyStatus = engine::DependencyStatus::Unavailable;
        platform.deviceInfo().appVersion = FIVESHOT_VERSION;
        RemoteLogger::ResetForTests();
        MyUIEvents::RemoveAllListeners();
        NewsHandler::ResetForTests();
        ServerApi::ResetForTests();
    }
    void TearDown() override {
        engine::Log::SetEnabled(true);
        RemoteLogger::ResetForTests();
        NewsHandler::ResetForTests();
    }

    app::Options Options() { return Options(server.BaseUrl()); }
    app::Options Options(const std::string& serverUrl) {
        app::Options o;
        o.headless = true;
        o.fast = true;
        o.trace = true;
        o.server = serverUrl;
        o.homeDir = home.Path().string();
        return o;
    }

    // Frames the way --fast runs them, until `done` holds or `gameSeconds` more have passed (or
    // `wallSeconds` of real time). Runs through whole races may take frames longer than 1/60 s:
    // the fixed steps stay 0.02 s, longer frames only run fewer updates per race second.
    static bool RunUntil(app::Client& client, const std::function<bool()>& done, double gameSeconds = 60.0,
                         int wallSeconds = 120, double frame = 1.0 / 60.0) {
        const double end = client.runtime().unscaledTime() + gameSeconds;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(wallSeconds);
        while (!done()) {
            if (client.ShouldQuit() || client.runtime().unscaledTime() > end ||
                std::chrono::steady_clock::now() > deadline)
                return done();
            engine::WebTransport* transport = engine::WebTransport::Current();
            const bool requests = transport != nullptr && transport->HasInFlight();
            if (requests || engine::BackgroundWork::HasPending()) {
                const auto before = std::chrono::steady_clock::now();
                if (requests) transport->WaitForActivity(frame);
                else engine::BackgroundWork::WaitForActivity(frame);
                const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
                client.Step(real, real);
            } else {
                client.Step(frame, frame);
            }
        }
        return true;
    }
    static void RunFor(app::Client& client, double gameSeconds) {
        const double end = client.runtime().unscaledTime() + gameSeconds;
        RunUntil(
            client, [&] { return client.runtime().unscaledTime() >= end; }, gameSeconds + 1.0);
    }

    // Taps the object as a finger would, once the hit test reaches its control.
    static bool Tap(app::Client& client, const std::string& name, double gameSeconds = 10.0) {
        engine::GameObject* target = nullptr;
        if (!RunUntil(
                client, [&] { return (target = app::ScriptDriver::TapTarget(name)) != nullptr; }, gameSeconds))
            return false;
        return engine::HitTest::ClickAt(app::ScriptDriver::Centre(*target)) != nullptr;
    }

    // Starts the client and walks the start-up road to the home screen.
    void StartAtHome(app::Client& client) {
        client.Boot();
        ASSERT_TRUE(RunUntil(client, [&] { return client.ActiveSceneName() == "Homescreen"; })) << trace.str();
        // The picker draws the venues and selects the free discipline on the home screen's first frame.
        RunFor(client, 0.2);
    }

    static bool PanelShown() { return ErrorMessage::IsShown(); }

    std::vector<std::string> TraceLines() const {
        std::vector<std::string> lines;
        std::istringstream in(trace.str());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    std::string DumpLog() const {
        std::string text;
        for (const auto& m : log.Messages())
            text += std::string(engine::LogTypeName(m.type)) + ": " + m.condition + "\n";
        return text;
    }

    // The field names of the `index`th request to `path`, in the order they were sent.
    std::vector<std::string> FieldNames(const std::string& path, size_t index = 0) const {
        const auto requests = server.RequestsTo(path);
        return index < requests.size() ? requests[index].FieldNames() : std::vector<std::string>{};
    }
};

// The built program beside the test executable; empty when it cannot be found.
inline std::filesystem::path ProgramPath() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path() / "fiveshot";
}

struct ProgramRun {
    bool started = false;
    int status = -1;                 // as waitpid reports it
    std::vector<std::string> lines;  // standard output (and error, when asked), one entry a line

    bool Exited() const { return WIFEXITED(status); }
    int ExitCode() const { return WEXITSTATUS(status); }
    std::string Text() const {
        std::string all;
        for (const std::string& line : lines) all += line + "\n";
        return all;
    }
};

// Runs `program` (a copy of the built one, say) with `arguments` (a script, a server, a home
// folder ...) and collects what it printed; standard error joins the lines when `withErrors` holds,
// else it is dropped. `onLine`, when given, sees each line as it arrives, while the program runs.
inline ProgramRun RunProgramAt(const std::filesystem::path& program, const std::string& arguments,
                               bool withErrors = true,
                               const std::function<void(const std::string&)>& onLine = nullptr) {
    ProgramRun run;
    const std::string command = program.string() + " " + arguments + (withErrors ? " 2>&1" : " 2>/dev/null");
    FILE* out = ::popen(command.c_str(), "r");
    if (out == nullptr) return run;
    run.started = true;
    char buffer[1024];
    std::string line;
    while (std::fgets(buffer, sizeof buffer, out) != nullptr) {
        line += buffer;
        if (line.empty() || line.back() != '\n') continue;  // a line longer than the buffer goes on
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        if (onLine) onLine(line);
        run.lines.push_back(line);
        line.clear();
    }
    if (!line.empty()) run.lines.push_back(line);
    run.status = ::pclose(out);
    return run;
}

// The same for the built program.
inline ProgramRun RunProgram(const std::string& arguments, bool withErrors = true,
                             const std::function<void(const std::string&)>& onLine = nullptr) {
    return RunProgramAt(ProgramPath(), arguments, withErrors, onLine);
}

}  // namespace testing_support
