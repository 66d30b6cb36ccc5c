#pragma once

// The start-up road's fixture: the real client, headless, over the real libcurl
// transport against a scripted game server on loopback.

#include "presentation/localization_manager.h"
#include "profile/player_manager.h"
#include "profile/register_screen.h"
#include "support/client_fixture.h"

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

// A game server that answers the whole road for one player: a newer version offered, a box
// preview, a card, a challenge, a daily deal and a rank of the player's own.
inline void RouteKnownPlayer(FakeServer& server, const std::string& profile) {
    testing_support::canned::RouteStartupRoad(server, profile);
    server.Route("checkVersion_android.php", Reply::Ok(std::string("0.0.1;") + FIVESHOT_VERSION + ";9.9.9"));
    server.Route("getBoxesPreviews.php", Reply::Ok(Previews()));
    server.Route("getEquipment.php",
                 Reply::Ok(R"({"equipList": [{"ID": 3, "sport": 1, "slot": 1, "rarity": 1, "set": 1, "level": 2,
                                 "cards": 9, "loadout": "1234", "max_attributes": [0,5000,0,0,0,0,0,0,0,0,0,0,0],
                                 "owns": true}]})"));
    server.Route("getCurrentChallange.php",
                 Reply::Ok(R"({"Challange": [{"Season": "Winter", "ChallangeNumber": 2}]})"));
    server.Route("getShopData.php", Reply::Ok(R"({"DailyDeals": [{"ID": 2, "reward_type": "c", "reward_amount": 100}],
                               "RotationPosition": 4, "ResetTime": "2030-01-01 00:00:00"})"));
    server.Route("getStageRewards.php", Reply::Ok(R"({"StageInfo": [{"ID": 0, "Name": "Tutorial"}]})"));
    server.Route("getNationRanking.php", Reply::Ok(R"({"MyPosition": 3, "PlayerInfo": []})"));
}

using StartupRoad = testing_support::ClientFixture;

}  // namespace startup_tests
