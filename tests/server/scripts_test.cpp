/*
 * Drives the server through its script requests and checks status, body and the effect on later
 * replies. A test registers a player on a device, sends fields built by F, and reads the outcome
 * back through a profile, equipment, stage or ranking request. Match tests share one registered
 * player and go from a start to an end or a cancel, so the order of requests is part of what they
 * check. Some tests also set balances or rows in the store directly, to reach a state without
 * playing for it.
 */
#include <gtest/gtest.h>

#include "fiveshot_version.h"
#include "server/players.h"
#include "server_fixture.h"

namespace {

using ScriptRules = ServerFixture;

// Fields travel as an ordered list of pairs, not a map, so a request can carry one name twice.
// Tests here need that: a repeated deviceID with equal values is accepted, a repeated userID with
// different values is refused.
std::pair<std::string, std::string> F(std::string key, std::string value) { return {std::move(key), std::move(value)}; }

TEST_F(ScriptRules, ANewDeviceIsUnknownUntilItRegistersAndThenFindsItsPlayer) {
    EXPECT_EQ(Call("getPlayerProfile.php", {F("firebaseID", "0"), F("deviceID", "dev-a"), F("device", "Android"),
                                            F("initial", "1"), F("os", "Android"), F("deviceID", "dev-a"),
                                            F("gloabalFirebaseID", "0")})
                  .body,
              "Error: Player with specified ID not found");
    const int id = Register("dev-a", "Ann");
    EXPECT_GT(id, 0);
    const auto profile = Profile("dev-a");
    EXPECT_EQ(profile["user_name"], "Ann");
    EXPECT_EQ(profile["coins"], content_.rules.startCoins);
    EXPECT_EQ(profile["nationality"], 142);
    // The new account owns its start cards, equipped in all four disciplines.
    const auto cards = nlohmann::json::parse(
        Call("getEquipment.php", {F("userID", std::to_string(id)), F("deviceID", "dev-a"), F("gloabalFirebaseID", "0")})
            .body);
    int owned = 0;
    for (const auto& card : cards["equipList"])
        if (card["owns"].get<bool>()) {
            ++owned;
            EXPECT_EQ(card["loadout"], "1234");
        }
    EXPECT_EQ(owned, static_cast<int>(content_.rules.startCards.size()));
}

TEST_F(ScriptRules, RegistrationChecksTheNameAndTheDevice) {
    Register("dev-a", "Ann");
    struct Case {
        const char* name;
        const char* device;
        const char* expected;
    };
    // The first three rows come from dev-b, which has no account, so the device rule cannot answer
    // for them; Carl is a free name of four letters, so the device is what stops him. The bytes E2
    // 80 8B are the UTF-8 form of the zero-width space, which does not count towards the length:
    // Al plus that space is still too short.
    const Case cases[] = {
        {"aNN\xE2\x80\x8B", "dev-b", "Error: username is already taken"},  // letter case does not make a new name
        {"Al\xE2\x80\x8B", "dev-b", "Error: the name must have"},          // two characters before the zero-width space
        {"<b>Bob</b>", "dev-b", "Error: the name must have"},              // markup
        {"Carl", "dev-a", "Error: this device already has an account"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto reply = Call("register.php", {F("user_name", c.name), F("deviceID", c.device),
                                                 F("nationality", "Norway;142"), F("firebaseID", "0"), F("avatar", "1")});
        // rfind with start 0 can match at the very beginning only, so this is a starts-with test
        // and the rest of the error text is free to change.
        EXPECT_EQ(reply.body.rfind(c.expected, 0), 0u) << reply.body;
    }
    // No refused request made an account.
    EXPECT_EQ(Call("getPlayerProfile.php", {F("firebaseID", "0"), F("deviceID", "dev-b"), F("device", "Android"),
                                            F("initial", "1"), F("os", "Android"), F("deviceID", "dev-b"),
                                            F("gloabalFirebaseID", "0")})
                  .body,
              "Error: Player with specified ID not found");
}

TEST_F(ScriptRules, TheSessionIsTheDevicesPlayerAndASecondDeviceTakesItOver) {
    const int ann = Register("dev-a", "Ann");
    const int bob = Register("dev-b", "Bob");
    // Another player's id from Ann's device is refused.
    auto reply = Call("getEquipment.php", {F("userID", std::to_string(bob)), F("deviceID", "dev-a"),
                                           F("gloabalFirebaseID", "0")});
    EXPECT_EQ(reply.status, 403);
    // Ann signs in on a second device: it takes the player over, the first device meets the multi-login reply.
    EXPECT_EQ(Call("setFirebaseID.php", {F("userID", std::to_string(ann)), F("firebaseID", "fb-ann"),
                                         F("deviceID", "dev-a"), F("gloabalFirebaseID", "0")})
                  .body,
              "Success! SetFirebaseID");
    // No userID goes with this request: the sign-in id set just before is what leads the server to
    // Ann, so setFirebaseID has to come first.
    Call("setActiveDeviceID.php", {F("firebaseID", "fb-ann"), F("deviceID", "dev-c")});
    EXPECT_EQ(Profile("dev-c")["userID"], ann);
    reply = Call("getEquipment.php", {F("userID", std::to_string(ann)), F("deviceID", "dev-a"),
                                      F("gloabalFirebaseID", "fb-ann")});
    EXPECT_EQ(reply.body, "MultiLogin Detected");
    // A field sent twice with two values is a forged request.
    reply = Call("getEquipment.php", {F("userID", std::to_string(ann)), F("userID", std::to_string(bob)),
                                      F("deviceID", "dev-c"), F("gloabalFirebaseID", "fb-ann")});
    EXPECT_EQ(reply.status, 400);
}

// Registers Ann on dev-a before each test and wraps the three match requests. The server keeps the
// running match between them, so Start, End and Cancel carry the player's id and no match id.
class MatchRules : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        id_ = Register("dev-a", "Ann");
    }
    // A free match is asked for by leaving the paid field out, so paidText has no effect when paid
    // is false. The text is passed on as given, which lets a test name a price the server did not
    // set.
    server::ScriptReply Start(int discipline, bool paid, const std::string& paidText = "d1") {
        std::vector<std::pair<std::string, std::string>> f = {
            F("userID", std::to_string(id_)), F("sport", "1"), F("venue", "1"), F("discipline", std::to_string(discipline)),
            F("deviceID", "dev-a"), F("gloabalFirebaseID", "0")};
        if (paid) f.push_back(F("paid", paidText));
        server::ScriptRequest request{"PMduel.php", "POST", f};
        return game_->Handle(request);
    }
    server::ScriptReply End(const std::string& result, int place) {
        return Call("endPMduel.php", {F("userID", std::to_string(id_)), F("result", result), F("difference", "0"),
                                      F("myPosition", std::to_string(place)), F("targetsMissed", "2"),
                                      F("checkRecords", "1"), F("teamID", "0"), F("deviceID", "dev-a"),
                                      F("gloabalFirebaseID", "0")});
    }
    server::ScriptReply Cancel(const std::string& paid) {
        return Call("cancelMatch.php",
                    {F("userID", std::to_string(id_)), F("paid", paid), F("deviceID", "dev-a"), F("gloabalFirebaseID", "0")});
    }
    int id_ = 0;
};

TEST_F(MatchRules, TheMatchRecordHasTheEntriesOfItsDisciplineAndRivalsNearThePlayer) {
    for (int discipline = 1; discipline <= 4; ++discipline) {
        SCOPED_TRACE(discipline);
        SetBalances(id_, 0, 50);
        const auto reply = Start(discipline, discipline != 1);
        ASSERT_EQ(reply.status, 200) << reply.body;
        const auto record = nlohmann::json::parse(reply.body);
        EXPECT_GT(record["maxAttributePower"].get<int>(), 0);
        EXPECT_NE(record["maxNpcPowerDifference"].get<int>(), 0);
        ASSERT_EQ(record["Opponents"].size(), static_cast<std::size_t>(content_.rules.entries[discipline]));
        const auto& me = record["Opponents"][0];
        EXPECT_TRUE(me["isUser"].get<bool>());
        const int power = me["attributes"]["AttributePower"];
        EXPECT_GT(power, 0);
        // The player's own attributes, which a record raced on its own needs for its skier and the
        // rivals' speeds; the rivals' lie around them.
        const int speed = me["attributes"].value("Speed", 0);
        EXPECT_GT(speed, 0);
        for (std::size_t i = 1; i < record["Opponents"].size(); ++i) {
            const auto& rival = record["Opponents"][i];
            EXPECT_FALSE(rival["isUser"].get<bool>());
            const int rivalPower = rival["attributes"]["AttributePower"];
            // The spread is a share of the player's power, and the extra 1 leaves room for
            // rounding. With a spread of 0.1, power 200 admits rivals from 179 to 221; speed gets
            // 0.03 more, so 200 would admit 173 to 227.
            EXPECT_NEAR(rivalPower, power, power * content_.rules.rivalPowerSpread + 1);
            EXPECT_NEAR(rival["attributes"].value("Speed", 0), speed, speed * (content_.rules.rivalPowerSpread + 0.03) + 1);
            EXPECT_EQ(rival["playerBehaviour"]["missedTargets"].size(), discipline == 2 ? 2u : 4u);
            // Computer skiers of an Individual race do not run: their results come with the record.
            if (discipline == 1) {
                int missed = 0;
                for (const auto& range : rival["playerBehaviour"]["missedTargets"]) missed += range.get<int>();
                // The penalty time is part of the result, so the total has to exceed it. With
                // three misses and a penalty of 60 seconds, a result of 180 would leave no time
                // for skiing and fail.
                EXPECT_GT(rival.value("result", 0.0), content_.rules.individualPenaltySeconds * missed);
            } else {
                EXPECT_FALSE(rival.contains("result"));
            }
        }
        EXPECT_EQ(End("300.5", 3).status, 200);
    }
}

TEST_F(MatchRules, PricesComeFromTheServersOwnStageAndBalance) {
    // One free match for each match that ended; a cancelled free match gives it back.
    ASSERT_EQ(Start(1, false).status, 200);
    EXPECT_EQ(Cancel("").body, "");
    ASSERT_EQ(Start(1, false).status, 200);
    EXPECT_EQ(Start(2, false).body, "Error: no free match left: this match has a price");
    EXPECT_EQ(End("250", 1).status, 200);  // the refused start left the running match as it was
    ASSERT_EQ(Start(3, false).status, 200);
    EXPECT_EQ(End("250", 1).status, 200);

    // The match that just ended earned another free one, yet a start that carries paid is still
    // charged and fails at zero diamonds.
    SetBalances(id_, 0, 0);
    EXPECT_EQ(Start(3, true).body, "Error: not enough diamonds");
    SetBalances(id_, 0, 5);
    ASSERT_EQ(Start(3, true, "d0").status, 200);  // stage 1 costs "d1", whatever `paid` says
    // 5 diamonds less the stage's price of 1 leaves 4; taking d0 at its word would have left 5.
    EXPECT_EQ(Profile("dev-a")["diamonds"], 4);
    // The refund is the price charged, never the `paid` the cancel names.
    Cancel("d500");
    EXPECT_EQ(Profile("dev-a")["diamonds"], 5);
    EXPECT_EQ(Cancel("d1").body, "Error: no match to cancel");
}

TEST_F(MatchRules, TheRaceEndIsBoundedByItsMatchAndPaysByPlace) {
    EXPECT_EQ(End("300", 1).body, "Error: no match is running");
    ASSERT_EQ(Start(1, false).status, 200);
    const int entries = content_.rules.entries[1];
    // These three refusals must leave the match running, because the accepted end below belongs to
    // the same start. A place beyond the number of entries and a result that is no number are
    // answered with 400; a number outside the range gets an error text.
    EXPECT_EQ(End("300", entries + 1).status, 400);
    EXPECT_EQ(End("nan", 1).status, 400);
    EXPECT_EQ(End("99999", 1).body, "Error: result out of range");
    const auto before = Profile("dev-a");
    const auto reply = End("301.25", 1);
    ASSERT_EQ(reply.status, 200);
    // Place 1 reads index 0 of the payout tables. Trophies of 30, coins of 200 and 5 stars would
    // make the text 30;200;5.
    const std::string expected = std::to_string(content_.rules.trophiesByPlace[0]) + ";" +
                                 std::to_string(content_.rules.coinsByPlace[0]) + ";" +
                                 std::to_string(content_.rules.starsByPlace[0]);
    // The first race's stars start a box: its star record leads the gains.
    EXPECT_EQ(reply.body.rfind("{\"info\":[", 0), 0u) << reply.body;
    EXPECT_EQ(reply.body.substr(reply.body.size() - expected.size()), expected);
    const auto after = Profile("dev-a");
    EXPECT_EQ(after["biathlon_trophies"].get<int>(), before["biathlon_trophies"].get<int>() + content_.rules.trophiesByPlace[0]);
    EXPECT_EQ(after["coins"].get<int>(), before["coins"].get<int>() + content_.rules.coinsByPlace[0]);
    // The personal best reaches the stage table.
    const auto stages = nlohmann::json::parse(
        Call("getStageRewards.php", {F("userID", std::to_string(id_)), F("deviceID", "dev-a"), F("gloabalFirebaseID", "0")})
            .body);
    EXPECT_FLOAT_EQ(stages["StageInfo"][1]["Venue1pb"][1].get<float>(), 301.25f);
    // A match can end once.
    EXPECT_EQ(End("290", 1).body, "Error: no match is running");
}

TEST_F(ScriptRules, UnknownScriptsAndMissingFieldsGetAnErrorReply) {
    EXPECT_EQ(Call("nothing.php", {}).status, 404);
    EXPECT_EQ(Call("Images/skier.png", {}).status, 404);
    // A missing deviceID makes the request malformed and gives 400. A deviceID that no player has
    // is well formed but opens no session, hence the 403 on the next line.
    EXPECT_EQ(Call("getEquipment.php", {F("userID", "1")}).status, 400);
    EXPECT_EQ(Call("getEquipment.php", {F("userID", "1"), F("deviceID", "nobody")}).status, 403);
    const auto version = Call("checkVersion_android.php", {});
    EXPECT_NE(version.body.find(FIVESHOT_VERSION), std::string::npos);
    EXPECT_EQ(Call("what.php", {}).body, content_.rules.country + ";" + std::to_string(content_.rules.nationality));
}

// The card and ranking replies are put together from pieces written once per card state and
// ranking row: after any change of the rows each reply is still the whole one, written afresh.
TEST_F(ScriptRules, TheCardAndRankingRepliesFollowEveryChangeOfTheirRows) {
    const std::string id = std::to_string(Register("dev-b", "Bea"));
    const auto cards = [&] {
        return Call("getEquipment.php", {F("userID", id), F("deviceID", "dev-b"), F("gloabalFirebaseID", "0")}).body;
    };
    // The reference: the same cards written straight from the rows in a transaction of its own. It
    // only reads, so it commits nothing.
    const auto whole = [&] {
        auto tx = game_->store().Begin();
        return engine::JsonFields::Write(server::LoadCards(*tx, content_, std::stoll(id)));
    };
    // Writes to the store without going through a script, so no script has the chance to renew a
    // stored piece on its own. The statement needs exactly one placeholder, which takes the player
    // id.
    const auto change = [&](const std::string& sql) {
        auto tx = game_->store().Begin();
        tx->Exec(sql, {std::int64_t{std::stoll(id)}});
        tx->Commit();
    };
    const auto trophies = [&] {
        const auto ranking = nlohmann::json::parse(Call("getNationRanking.php", {F("userID", id), F("nationality", "142"),
                                                                                  F("deviceID", "dev-b"),
                                                                                  F("gloabalFirebaseID", "0")})
                                                       .body);
        for (const auto& row : ranking["PlayerInfo"])
            if (std::to_string(row["UserID"].get<int>()) == id) return row["Trophies"].get<int>();
        // -1 cannot be mistaken for a count expected in this test, so a player missing from the
        // ranking fails the comparison with 0 or 777.
        return -1;
    };
    EXPECT_EQ(cards(), whole());
    EXPECT_EQ(cards(), whole());  // the second time from the pieces
    // Asking before the change matters: it gets the ranking row written with 0 first, so a piece
    // kept too long would show below.
    EXPECT_EQ(trophies(), 0);
    // Count, level, loadout and a newly owned card are changed in turn, and the changes add up, so
    // a later step compares the reply with the earlier ones still in it.
    for (const char* sql : {"UPDATE cards SET count = 7 WHERE player_id = ? AND card_id = 1",
                            "UPDATE cards SET level = 3 WHERE player_id = ? AND card_id = 1",
                            "UPDATE cards SET loadout = '12' WHERE player_id = ? AND card_id = 2",
                            "INSERT INTO cards (player_id, card_id, level, count) VALUES (?, 9, 1, 0)"}) {
        SCOPED_TRACE(sql);
        change(sql);
        EXPECT_EQ(cards(), whole());
    }
    change("UPDATE players SET trophies = 777 WHERE id = ?");
    EXPECT_EQ(trophies(), 777);
}

}  // namespace
