#pragma once

// The tutorial end to end: the client against the fake server for a device the server does
// not know until it registers.

#include <atomic>
#include <string>

#include "engine/ui/input_field.h"
#include "profile/player_manager.h"
#include "support/client_fixture.h"

namespace tutorial_test {

using testing_support::FakeServer;
using Reply = FakeServer::Reply;

// The new player's catalogue: card 1 (skis) first, the suit card 6 sixth, none owned; each
// with one negative attribute (Aerodynamics).
inline std::string NewPlayerCards() {
    std::string list;
    const int slots[] = {1, 3, 4, 5, 1, 2};
    for (int id = 1; id <= 6; ++id) {
        if (!list.empty()) list += ", ";
        list += R"({"ID": )" + std::to_string(id) + R"(, "sport": 1, "slot": )" + std::to_string(slots[id - 1]) +
                R"(, "rarity": 1, "set": 1, "level": 0, "cards": 0, "loadout": "", "owns": false, "name": "Card )" +
                std::to_string(id) + R"(", "max_attributes": [0, 2000, 1500, -500, 1000, 0, 0, 0, 0, 0, 0, 0, 0]})";
    }
    return R"({"equipList": [)" + list + "]}";
}

// A server that knows the device only after a successful registration; `takenName` answers
// the taken-name text.
class TutorialServer {
public:
    explicit TutorialServer(FakeServer& server) {
        testing_support::canned::RouteKnownPlayer(server, testing_support::canned::Profile());
        server.Route("getEquipment.php", Reply::Ok(NewPlayerCards()));
        server.Route("getPlayerProfile.php", [this](const FakeServer::Request&) {
            return registered_ ? Reply::Ok(testing_support::canned::Profile())
                               : Reply::Ok(PlayerManager::kNewPlayerReply);
        });
        server.Route("register.php", [this](const FakeServer::Request& r) {
            if (r.Field("user_name") == std::string(kTakenName) + "\u200B")
                return Reply::Ok("Error: username is already taken");
            registered_ = true;
            return Reply::Ok("Success");
        });
    }
    static constexpr const char* kTakenName = "Taken";

private:
    std::atomic<bool> registered_{false};
};

class TutorialFlow : public testing_support::ClientFixture {
protected:
    static bool Reachable(const std::string& name) { return app::ScriptDriver::TapTarget(name) != nullptr; }
    static int Step() {
        const PlayerManager* player = PlayerManager::Instance();
        return player != nullptr ? player->TutorialStep : -1;
    }
};

}  // namespace tutorial_test
