// The server over HTTP, as a client or a hostile sender reaches it.

#include <gtest/gtest.h>
#include <httplib.h>

#include "server_fixture.h"

namespace {

class ServerHttp : public ServerFixture {
protected:
    // The base set-up runs first because Listen is called on game_. Port 0 asks for a free port,
    // and the one returned is kept for the tests' clients.
    void SetUp() override {
        ServerFixture::SetUp();
        std::string error;
        port_ = game_->Listen("127.0.0.1", 0, error);
        ASSERT_GT(port_, 0) << error;
    }
    int port_ = 0;
};

TEST_F(ServerHttp, HostileRequestsGetAnErrorReplyAndTouchNoOtherPlayer) {
    const int ann = Register("dev-a", "Ann");
    Register("dev-b", "Bob");
    httplib::Client client("127.0.0.1", port_);
    // The body is matched as a prefix only. The status alone doesn't tell a refusal, since refused
    // names and the forged token are answered with 200, so those rows rely on the text.
    struct Case {
        const char* name;
        std::string path;
        httplib::Params fields;
        int status;
        const char* body;
    };
    const std::string huge(1 << 20, 'x');
    // The two SQL texts both aim at the players table: had either been run, the profile checks at
    // the end would no longer find Ann and Bob.
    const std::vector<Case> cases = {
        {"unknown script", "/drop.php", {}, 404, "Not Found"},
        {"unknown image", "/Images/none.png", {}, 404, "Not Found"},
        {"missing device", "/getEquipment.php", {{"userID", std::to_string(ann)}}, 400, "Error: missing field deviceID"},
        {"another player's id", "/getEquipment.php",
         {{"userID", std::to_string(ann + 1)}, {"deviceID", "dev-a"}, {"gloabalFirebaseID", "0"}}, 403, "Error:"},
        {"a 1 MB field", "/logError.php", {{"userID", std::to_string(ann)}, {"error_message", huge}}, 413, ""},
        {"SQL in a name", "/register.php",
         {{"user_name", "x'); DROP TABLE players;--"}, {"deviceID", "dev-c"}, {"nationality", "1"}, {"avatar", "1"}},
         200, "Error: the name must have"},
        {"markup in a name", "/register.php",
         {{"user_name", "<color=red>Eve</color>"}, {"deviceID", "dev-c"}, {"nationality", "1"}, {"avatar", "1"}}, 200,
         "Error: the name must have"},
        {"not a number", "/PMduel.php",
         {{"userID", std::to_string(ann)}, {"sport", "1"}, {"venue", "1; DELETE FROM players"}, {"discipline", "1"},
          {"deviceID", "dev-a"}, {"gloabalFirebaseID", "0"}},
         400, "Error: field venue"},
        // The reset is asked for with a trailing slash; a forged token is refused by its code.
        {"a forged reset token", "/tournamentReset.php/",
         {{"tournamentID", "1"}, {"resetToken", "' OR 1=1 --"}, {"resetPaymentsCurrency", "2"}, {"userID", std::to_string(ann)}},
         200, "{\"message_code\":"},
        {"a tournament request for a player who is not there", "/tournamentData.php", {{"userID", "99999999"}}, 403,
         "Error: no such player"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same server answers every case in turn, so a request that brought it down would show
        // as a missing reply here or in the next case.
        const auto reply = client.Post(c.path, c.fields);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, c.status);
        EXPECT_EQ(reply->body.rfind(c.body, 0), 0u) << reply->body;
    }
    // Both players are still there, as they were.
    EXPECT_EQ(Profile("dev-a")["user_name"], "Ann");
    EXPECT_EQ(Profile("dev-b")["user_name"], "Bob");
}

// The starts of one player follow each other, while the two players' bursts run side by side, so
// charges to different rows meet in the server.
TEST_F(ServerHttp, TwoPlayersAtOnceEachKeepTheirOwnBalance) {
    const int ann = Register("dev-a", "Ann");
    const int bob = Register("dev-b", "Bob");
    SetBalances(ann, 0, 100);
    SetBalances(bob, 0, 100);
    // Each thread builds its own client, so the two share no connection. The replies are not
    // looked at: the balances at the end are the whole check.
    auto burst = [this](int id, const std::string& device) {
        httplib::Client client("127.0.0.1", port_);
        for (int i = 0; i < 20; ++i)
            client.Post("/PMduel.php", httplib::Params{{"userID", std::to_string(id)}, {"sport", "1"}, {"venue", "1"},
                                                       {"discipline", "2"}, {"deviceID", device},
                                                       {"gloabalFirebaseID", "0"}, {"paid", "d1"}});
    };
    std::thread a(burst, ann, "dev-a");
    std::thread b(burst, bob, "dev-b");
    // Both bursts must be over before the balances are read, or charges could still be on their
    // way.
    a.join();
    b.join();
    // Each paid start charged its own player once: no update of one was lost to the other.
    EXPECT_EQ(Profile("dev-a")["diamonds"], 80);
    // Twenty starts at 1 diamond each take 100 down to 80. A lost charge would leave 81 or more, a
    // double one 79 or less.
    EXPECT_EQ(Profile("dev-b")["diamonds"], 80);
}

}  // namespace
