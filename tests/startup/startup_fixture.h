#pragma once

// The start-up road's fixture: the real client, headless, over the real libcurl
// transport against a scripted game server on loopback.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/client.h"
#include "app/options.h"
#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/ui/label.h"
#include "engine/web_transport.h"
#include "fiveshot_version.h"
#include "presentation/localization_manager.h"
#include "profile/error_message.h"
#include "profile/my_ui_events.h"
#include "profile/player_manager.h"
#include "profile/register_screen.h"
#include "profile/remote_logger.h"
#include "support/fake_platform.h"
#include "support/fake_server.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace startup_tests {


using testing_support::FakeServer;
using Reply = FakeServer::Reply;

inline constexpr const char* kProfile =
    R"({"userID": 42, "user_name": "Kari", "nationality": 12, "language": "de", "coins": 250, "diamonds": 7,
        "level": 3, "max_stage": 2, "notification_token": "server-token", "myTeamInfo": {"ID": 5, "Name": "Birk"}})";

inline std::string Previews() {
    return R"({"BoxPreviews": [{"ID": 1, "Stage": 1, "Size": 11, "Name": "Rookie box", "Coins": 50, "Cards": 3,
               "Amateur": 3, "Professional": 0, "Champion": 0, "Legendary": 0, "TimeToOpen": "3h",
               "TimeToOpenSec": 10800}]})";
}

// A game server that answers the whole road for one player.
inline void RouteKnownPlayer(FakeServer& server, const std::string& profile) {
    server.Route("checkVersion_android.php", Reply::Ok(std::string("0.0.1;") + FIVESHOT_VERSION + ";9.9.9"));
    server.Route("what.php", Reply::Ok("Norway;12"));
    server.Route("getBoxesPreviews.php", Reply::Ok(Previews()));
    server.Route("getPlayerProfile.php", Reply::Ok(profile));
    server.Route("getEquipment.php",
                 Reply::Ok(R"({"equipList": [{"ID": 3, "sport": 1, "slot": 1, "rarity": 1, "set": 1, "level": 2,
                                 "cards": 9, "loadout": "1234", "max_attributes": [0,5000,0,0,0,0,0,0,0,0,0,0,0],
                                 "owns": true}]})"));
    server.Route("getCurrentChallange.php", Reply::Ok(R"({"Challange": [{"Season": "Winter", "ChallangeNumber": 2}]})"));
    server.Route("getShopData.php",
                 Reply::Ok(R"({"DailyDeals": [{"ID": 2, "reward_type": "c", "reward_amount": 100}],
                               "RotationPosition": 4, "ResetTime": "2030-01-01 00:00:00"})"));
    server.Route("getPlayerBoxes.php", Reply::Ok(R"({"boxList": []})"));
    server.Route("getStageRewards.php", Reply::Ok(R"({"StageInfo": [{"ID": 0, "Name": "Tutorial"}]})"));
    server.Route("getSeasonRecap.php", Reply::Ok(""));
    server.Route("getNationRanking.php", Reply::Ok(R"({"MyPosition": 3, "PlayerInfo": []})"));
    server.Route("CountryColors.JSON",
                 Reply::Ok(R"({"items": [{"key": "12", "value": {"Suit": "#FF0000", "Chest": "#00FF00",
                   "Waist": "#0000FF", "Gloves": "#FFFFFF", "Skin": "#FFCC99", "Beard": "#333333",
                   "BootsInner": "#111111", "BootsOuter": "#222222", "Rifle": "#444444"}}]})"));
    server.Route("logError.php", Reply::Ok(""));
    server.Route("setNotificationToken.php", Reply::Ok(""));
}

class StartupRoad : public ::testing::Test {
protected:
    testing_support::TempDir home;
    FakeServer server;
    std::ostringstream trace;
    testing_support::LogCapture log{true};
    testing_support::FakePlatform platform;

    void SetUp() override {
        // One start path (the platform sign-in) so that the road runs once and its order is exact.
        platform.cloudSdk().dependencyStatus = engine::DependencyStatus::Unavailable;
        platform.deviceInfo().appVersion = FIVESHOT_VERSION;
        RemoteLogger::ResetForTests();
        MyUIEvents::RemoveAllListeners();
    }
    void TearDown() override {
        engine::Log::SetEnabled(true);
        RemoteLogger::ResetForTests();
    }

    app::Options Options(const std::string& serverUrl) {
        app::Options o;
        o.headless = true;
        o.fast = true;
        o.trace = true;
        o.server = serverUrl;
        o.homeDir = home.Path().string();
        return o;
    }

    // Runs frames the way --fast does, until `done` holds or `gameSeconds` have passed.
    static bool RunUntil(app::Client& client, const std::function<bool()>& done, double gameSeconds = 30.0) {
        constexpr double frame = 1.0 / 60.0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done()) {
            if (client.ShouldQuit() || client.runtime().unscaledTime() > gameSeconds ||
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

    std::vector<std::string> TraceLines() const {
        std::vector<std::string> lines;
        std::istringstream in(trace.str());
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    std::string DumpLog() const {
        std::string text;
        for (const auto& m : log.Messages()) text += std::string(engine::LogTypeName(m.type)) + ": " + m.condition + "\n";
        return text;
    }

    std::vector<std::string> FieldNames(const std::string& path) const {
        const auto requests = server.RequestsTo(path);
        return requests.empty() ? std::vector<std::string>{} : requests.front().FieldNames();
    }
};

}  // namespace startup_tests
