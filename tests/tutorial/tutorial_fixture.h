#pragma once

// The tutorial end to end: the real client, headless, over the real transport against the
// fake game server, for a device the server does not know until it registers.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <sstream>
#include <string>

#include "app/client.h"
#include "app/options.h"
#include "app/script_driver.h"
#include "engine/runtime.h"
#include "engine/ui/hit_test.h"
#include "engine/web_transport.h"
#include "fiveshot_version.h"
#include "home/home_fixture.h"
#include "profile/my_ui_events.h"
#include "profile/player_manager.h"
#include "profile/remote_logger.h"
#include "profile/server_api.h"
#include "home_social/news_handler.h"
#include "support/fake_platform.h"
#include "support/fake_server.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace tutorial_test {

using testing_support::FakeServer;
using Reply = FakeServer::Reply;

// The new player's catalogue: card 1 (skis) first, the suit card 6 sixth, none owned.
inline std::string NewPlayerCards() {
    std::string list;
    const int ids[] = {1, 2, 3, 4, 5, 6};
    const int slots[] = {1, 3, 4, 5, 1, 2};
    for (int i = 0; i < 6; ++i) {
        if (!list.empty()) list += ", ";
        list += R"({"ID": )" + std::to_string(ids[i]) + R"(, "sport": 1, "slot": )" + std::to_string(slots[i]) +
                R"(, "rarity": 1, "set": 1, "level": 0, "cards": 0, "loadout": "", "owns": false, "name": "Card )" +
                std::to_string(ids[i]) +
                R"(", "max_attributes": [0, 2000, 1500, 0, 1000, 0, 0, 0, 0, 0, 0, 0, 0]})";
    }
    return R"({"equipList": [)" + list + "]}";
}

// A server that knows the device only after a successful registration. `takenNames` answer
// the taken-name text.
class TutorialServer {
public:
    explicit TutorialServer(FakeServer& server) : server_(server) {
        home_test::RouteKnownPlayer(server, home_test::Profile());
        server.Route("getEquipment.php", Reply::Ok(NewPlayerCards()));
        server.Route("what.php", Reply::Ok("Norway;12"));
        server.Route("getPlayerProfile.php", [this](const FakeServer::Request&) {
            return registered_ ? Reply::Ok(home_test::Profile()) : Reply::Ok(PlayerManager::kNewPlayerReply);
        });
        server.Route("register.php", [this](const FakeServer::Request& r) {
            if (r.Field("user_name") == takenName + "\u200B") return Reply::Ok("Error: username is already taken");
            registered_ = true;
            return Reply::Ok("Success");
        });
    }
    std::string takenName = "Taken";
    bool registered() const { return registered_; }

private:
    FakeServer& server_;
    std::atomic<bool> registered_{false};
};

class TutorialFlow : public ::testing::Test {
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
        NewsHandler::ResetForTests();
        ServerApi::ResetForTests();
    }
    void TearDown() override {
        engine::Log::SetEnabled(true);
        RemoteLogger::ResetForTests();
        NewsHandler::ResetForTests();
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

    static bool RunUntil(app::Client& client, const std::function<bool()>& done, double gameSeconds = 60.0) {
        constexpr double frame = 1.0 / 60.0;
        const double end = client.runtime().unscaledTime() + gameSeconds;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!done()) {
            if (client.ShouldQuit() || client.runtime().unscaledTime() > end ||
                std::chrono::steady_clock::now() > deadline)
                return done();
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
    static void RunFor(app::Client& client, double gameSeconds) {
        const double end = client.runtime().unscaledTime() + gameSeconds;
        RunUntil(client, [&] { return client.runtime().unscaledTime() >= end; }, gameSeconds + 1.0);
    }
    static bool Tap(app::Client& client, const std::string& name, double gameSeconds = 10.0) {
        engine::GameObject* target = nullptr;
        if (!RunUntil(client, [&] { return (target = app::ScriptDriver::TapTarget(name)) != nullptr; }, gameSeconds))
            return false;
        return engine::HitTest::ClickAt(app::ScriptDriver::Centre(*target)) != nullptr;
    }
    static bool Reachable(const std::string& name) { return app::ScriptDriver::TapTarget(name) != nullptr; }
    static int Step() {
        const PlayerManager* player = PlayerManager::Instance();
        return player != nullptr ? player->TutorialStep : -1;
    }
};

}  // namespace tutorial_test
