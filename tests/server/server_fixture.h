/*
 * Runs a game server inside the test process, so that tests call its scripts directly. SetUp loads
 * the content and then calls Open, which builds the server over a database file in a temporary
 * directory; a second Open restarts the server on the same data. Call passes a request to Handle,
 * and Register and Profile are built on it. SetBalances goes past the scripts and writes through
 * the store that the server itself uses.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "server/content.h"
#include "server/game_server.h"
#include "server/store.h"
#include "support/temp_dir.h"

// A game server over a fresh database and the shipped content, called without HTTP.
class ServerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(server::LoadContent(ContentDir(), content_, error)) << error;
        Open();
    }

    static std::string ContentDir() { return std::string(FIVESHOT_SOURCE_DATA_DIR) + "/server"; }
    std::string DbPath() const { return (dir_ / "game.db").string(); }

    void Open() {
        // The old server goes first, and with it the store it was given, so the database file is
        // not opened a second time while still in use.
        game_.reset();
        std::string error;
        auto store = server::OpenSqliteStore(DbPath(), error);
        ASSERT_TRUE(store) << error;
        game_ = std::make_unique<server::GameServer>(std::move(store), content_, server::ServerOptions{0, 7, 1800000000});
    }

    server::ScriptReply Call(const std::string& script,
                             std::initializer_list<std::pair<std::string, std::string>> fields) {
        server::ScriptRequest request;
        request.script = script;
        // The fields stay an ordered list of pairs, so a name can occur twice, as deviceID does in
        // Profile.
        request.fields.assign(fields.begin(), fields.end());
        return game_->Handle(request);
    }

    // Registers a player on `device` and returns its id.
    int Register(const std::string& device, const std::string& name) {
        // The three added bytes are a zero-width space in UTF-8. The server drops it: a player
        // registered as Cap is later shown as plain "Cap".
        const auto reply = Call("register.php", {{"user_name", name + "\xE2\x80\x8B"},
                                                 {"deviceID", device},
                                                 {"nationality", "Norway;142"},
                                                 {"firebaseID", "0"},
                                                 {"avatar", "3"}});
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void.
        EXPECT_EQ(reply.body, "Success");
        const auto profile = Call("getPlayerProfile.php", {{"firebaseID", "0"}, {"deviceID", device},
                                                            {"device", "Android"}, {"initial", "1"},
                                                            {"os", "Android"}, {"deviceID", device},
                                                            {"gloabalFirebaseID", "0"}});
        // A profile without a userID gives -1; a body that is not JSON makes parse throw.
        return nlohmann::json::parse(profile.body).value("userID", -1);
    }

    nlohmann::json Profile(const std::string& device) {
        const auto reply = Call("getPlayerProfile.php", {{"firebaseID", "0"}, {"deviceID", device},
                                                          {"device", "Android"}, {"initial", "0"},
                                                          {"os", "Android"}, {"deviceID", device},
                                                          {"gloabalFirebaseID", "0"}});
        return nlohmann::json::parse(reply.body);
    }

    // Sets a player's balances straight in the database, as a test's starting point.
    void SetBalances(int id, int coins, int diamonds) {
        auto tx = game_->store().Begin();
        tx->Exec("UPDATE players SET coins = ?, diamonds = ? WHERE id = ?",
                 {std::int64_t{coins}, std::int64_t{diamonds}, std::int64_t{id}});
        // Without the commit the transaction is dropped and the update is lost.
        tx->Commit();
    }

    // Declared before game_ and so destroyed after it: the server has let go of the database file
    // by then.
    testing_support::TempDir dir_;
    server::Content content_;
    std::unique_ptr<server::GameServer> game_;
};
