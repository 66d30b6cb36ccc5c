// The championship and tournament scripts against the server's own state: each rule a row of
// accepted and refused requests, in the order a player meets them.

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <functional>
#include <iomanip>
#include <sstream>

#include "engine/md5.h"
#include "server_fixture.h"

namespace {

using nlohmann::json;

std::pair<std::string, std::string> F(std::string key, std::string value) { return {std::move(key), std::move(value)}; }

// One row of a rule table: what is asked, and how the reply begins.
struct Step {
    // Shown through SCOPED_TRACE when the row fails, so it should tell the rows of a table apart.
    const char* why;
    // Held as a function so that the request is sent when its row is reached. The table is built
    // before anything runs, and a row often needs what the rows above it did on the server.
    std::function<server::ScriptReply()> call;
    std::string expected;  // the reply's first characters
};

// Sends the rows in order against the same server state. Only the beginning of a reply is
// compared, which lets a row name an error text or the first fields of a long match record. A
// mismatch does not stop the loop, so one failed row can make the rows after it fail too; the
// first failure is the one to read.
void RunTable(const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        SCOPED_TRACE(step.why);
        const server::ScriptReply reply = step.call();
        EXPECT_EQ(reply.body.substr(0, step.expected.size()), step.expected) << reply.body;
    }
}

// Gives the championship and tournament tests one registered player, Ann on dev-a, whose id the
// request helpers add to what a test sends. GoogleTest builds a new fixture object for each test,
// so SetUp registers her afresh and id_ does not carry over.
class Competitions : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        id_ = Register("dev-a", "Ann");
    }

    server::ScriptReply Ask(const std::string& script, std::vector<std::pair<std::string, std::string>> fields) {
        std::vector<std::pair<std::string, std::string>> all = {F("userID", std::to_string(id_))};
        all.insert(all.end(), fields.begin(), fields.end());
        all.push_back(F("deviceID", "dev-a"));
        all.push_back(F("gloabalFirebaseID", "0"));
        return game_->Handle({script, "POST", all});
    }

    // The tournament requests carry the player's id alone, after their own fields.
    server::ScriptReply AskTournament(const std::string& script,
                                      std::vector<std::pair<std::string, std::string>> fields) {
        fields.push_back(F("userID", std::to_string(id_)));
        return game_->Handle({script, "POST", fields});
    }

    void SetStage(int stage) {
        auto tx = game_->store().Begin();
        // Both columns get the same value, so it does not matter which of them a rule reads. The
        // tournament tests use this to lift the player to the lowest stage that may join.
        tx->Exec("UPDATE players SET max_stage = ?, stage = ? WHERE id = ?",
                 {std::int64_t{stage}, std::int64_t{stage}, std::int64_t{id_}});
        tx->Commit();
    }

    int id_ = 0;
};

// --- championships ---------------------------------------------------------------------------

class ChampionshipRules : public Competitions {
protected:
    // Sends a new request on each call, so a test that compares before and after, or that moves
    // the clock, must keep the copy it took earlier.
    json Data() { return json::parse(Ask("getChampionshipData.php", {}).body); }
    std::string Champ() { return std::to_string(Data()["championshipID"].get<int>()); }
    server::ScriptReply Start(const std::string& champ, int round, int discipline) {
        return Ask("championshipPlayStart.php", {F("championshipID", champ), F("round", std::to_string(round)),
                                                 F("discipline", std::to_string(discipline))});
    }
    // The result is text, not a number, so that a test can also send a word where the server wants
    // a time.
    server::ScriptReply End(const std::string& champ, int round, int discipline, const std::string& result) {
        return Ask("championshipPlayEnd.php", {F("championshipID", champ), F("round", std::to_string(round)),
                                               F("discipline", std::to_string(discipline)), F("result", result)});
    }
    server::ScriptReply Race(const std::string& champ, int round, int discipline, const std::string& result) {
        const auto start = Start(champ, round, discipline);
        // A match record starts with a brace, an error text does not. A refused start is handed
        // back as it is, so the caller sees the start's own error and no end is sent for a race
        // that never began.
        if (start.body.rfind("{", 0) != 0) return start;
        return End(champ, round, discipline, result);
    }
    // Unlike the race and purchase requests, which count rounds from 1 to 4, this one sends the
    // round's id from the download in the field round.
    server::ScriptReply Collect(const std::string& champ, int roundId, int group) {
        return Ask("championshipCollectReward.php", {F("championshipID", champ), F("round", std::to_string(roundId)),
                                                     F("groupID", std::to_string(group))});
    }
    server::ScriptReply BuyRound(const std::string& champ, int round) {
        return Ask("championshipBuyRound.php", {F("championshipID", champ), F("round", std::to_string(round))});
    }
    server::ScriptReply BuyPass(const std::string& champ) {
        return Ask("championshipBuyPass.php", {F("championshipID", champ)});
    }

    // The pointer leads into the round passed in, so that json must outlive it: keep the download
    // in a variable and do not pass a part of a temporary Data(). A round without the player, or
    // with no participants, gives nullptr.
    static const json* Me(const json& round) {
        for (const auto& p : round["participant"])
            if (p["isUser"].get<bool>()) return &p;
        return nullptr;
    }
    // The participants come in order of place, so the index plus 1 is the place; 0 means the
    // player is not in the round.
    static int PlaceOfMe(const json& round) {
        for (std::size_t i = 0; i < round["participant"].size(); ++i)
            if (round["participant"][i]["isUser"].get<bool>()) return static_cast<int>(i) + 1;
        return 0;
    }
    // Moves the clock past the end of round `round` (1 to 4) of the downloaded championship.
    void PastEndOf(const json& data, int round, std::int64_t more = 60) {
        // The distance is measured from the game's clock at the moment of the call, so an older
        // download still works. With a round ending in 7200 seconds and the default of 60, the
        // clock moves 7260.
        const std::string end = data["round"][round - 1]["endTimeString"];
        std::tm tm{};
        std::istringstream(end) >> std::get_time(&tm, "%Y-%m-%d %H:%M:%S");
        // timegm reads the parsed time as UTC, so the time zone of the machine does not shift the
        // result.
        game_->AdvanceClock(timegm(&tm) - game_->Now() + more);
    }
    std::int64_t RoundSeconds() const { return std::int64_t{content_.championship.roundHours} * 3600; }
};

TEST_F(ChampionshipRules, AChampionshipHasFourRoundsOnTheScheduleAndThePlayerEntersTheOpenOne) {
    const json data = Data();
    const auto& rules = content_.championship;
    EXPECT_GT(data["championshipID"].get<int>(), 0);
    EXPECT_FALSE(data["championshipPass"].get<bool>());
    ASSERT_EQ(data["round"].size(), 4u);
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        const auto& round = data["round"][r];
        EXPECT_GE(round["resortID"].get<int>(), 1);
        // The rounds follow one another without a gap.
        if (r > 0) {
            EXPECT_EQ(round["startTimeString"], data["round"][r - 1]["endTimeString"]);
        }
        EXPECT_FALSE(round["isUserQualified"].get<bool>());
    }
    // The first round runs, with the player in a group of the content's size; the later rounds
    // have no group of the player's yet.
    const auto& first = data["round"][0];
    ASSERT_EQ(first["participant"].size(), static_cast<std::size_t>(rules.groupSize));
    EXPECT_GT(first["groupID"].get<int>(), 0);
    const json* me = Me(first);
    ASSERT_NE(me, nullptr);
    EXPECT_EQ((*me)["userName"], "Ann");
    EXPECT_EQ((*me)["discipline1Attempts"], rules.attempts);
    EXPECT_EQ((*me)["totalTime"], 0.0);
    // Rewards by place, the player (no time yet) last.
    EXPECT_EQ(PlaceOfMe(first), rules.groupSize);
    for (std::size_t p = 0; p < first["participant"].size(); ++p) {
        // Coins depend on the round and the place, the box on the round alone. Since p counts from
        // 0, p = 0 is the reward of first place.
        EXPECT_EQ(first["participant"][p]["coin_reward"], rules.coinRewards[0][p]);
        EXPECT_EQ(first["participant"][p]["box_reward"], rules.boxRewards[0]);
    }
    EXPECT_TRUE(data["round"][1]["participant"].empty());
    // The same group on the next download: the computer participants' names and times do not move.
    EXPECT_EQ(Data()["round"][0], first);
}

TEST_F(ChampionshipRules, RacesCountOnlyForARoundThePlayerRunsAndAttemptsAreLimited) {
    const std::string champ = Champ();
    const std::string other = std::to_string(std::stoi(champ) + 1);
    // The rows share state and count on two attempts a discipline. The third row starts a race and
    // spends one; the three refused results leave that race open, and 320.5 then ends it, so the
    // 300 after it finds nothing to end. The Race row spends the second attempt. Discipline 3 has
    // its own count and can still start.
    RunTable({
        {"a round the player has no place in", [&] { return Start(champ, 2, 1); },
         "Error: the player has no place in this round"},
        {"another championship", [&] { return Start(other, 1, 1); }, "Error: the player has no place in this round"},
        {"a start of the running round gives a match record", [&] { return Start(champ, 1, 1); }, "{\"Sport\":1"},
        {"an end of a discipline that was not started", [&] { return End(champ, 1, 2, "300"); },
         "Error: no race of this round and discipline was started"},
        {"a result of no time", [&] { return End(champ, 1, 1, "0"); }, "Error: result out of range"},
        {"a result beyond the longest race", [&] { return End(champ, 1, 1, "99999"); }, "Error: result out of range"},
        {"a result that is no number", [&] { return End(champ, 1, 1, "fast"); },
         "Error: field result must be a number"},
        {"the race's end", [&] { return End(champ, 1, 1, "320.5"); }, ""},
        {"one end a race", [&] { return End(champ, 1, 1, "300"); },
         "Error: no race of this round and discipline was started"},
        {"the second attempt", [&] { return Race(champ, 1, 1, "340"); }, ""},
        {"no third attempt without the pass", [&] { return Start(champ, 1, 1); },
         "Error: no attempt left in this discipline"},
        {"another discipline has its own attempts", [&] { return Start(champ, 1, 3); }, "{\"Sport\":1"},
    });
    // The best of the attempts counts; the given-up start of discipline 3 spent an attempt.
    const json after = Data();
    const json* me = Me(after["round"][0]);
    ASSERT_NE(me, nullptr);
    // The lower time counts, 320.5 against 340. The late 300 would have been better still, so this
    // also shows that a refused end leaves no time behind.
    EXPECT_FLOAT_EQ((*me)["discipline1Time"].get<float>(), 320.5f);
    EXPECT_EQ((*me)["discipline1Attempts"], 0);
    // Discipline 3 was started but not ended: one attempt is gone and the time is still 0, the
    // mark of no time.
    EXPECT_EQ((*me)["discipline3Attempts"], content_.championship.attempts - 1);
    EXPECT_EQ((*me)["discipline3Time"], 0.0);
}

TEST_F(ChampionshipRules, ARoundsRaceIsAMatchRecordAtTheRoundsVenueWithRivalsNearThePlayer) {
    const json data = Data();
    const std::string champ = std::to_string(data["championshipID"].get<int>());
    const json record = json::parse(Start(champ, 1, 2).body);
    EXPECT_GT(record["maxAttributePower"].get<int>(), 0);
    EXPECT_NE(record["maxNpcPowerDifference"].get<int>(), 0);
    EXPECT_EQ(record["Discipline"], 2);
    const int venue = data["round"][0]["resortID"];
    // Resorts count from 1 with two to an arena: 5 gives arena (5 + 1) / 2 = 3 and venue 0, while
    // 6 gives 7 / 2 = 3 in whole numbers and venue 1.
    EXPECT_EQ(record["trackInfo"]["arenaID"], (venue + 1) / 2);
    EXPECT_EQ(record["trackInfo"]["venueID"], venue % 2 != 0 ? 0 : 1);
    ASSERT_EQ(record["Opponents"].size(), static_cast<std::size_t>(content_.rules.entries[2]));
    // The first entry is the measure for the rest, which is why the loop starts at 1. With a power
    // of 200 and a spread of 0.1, say, the others may lie 200 * 0.1 + 1 = 21 away; the 1 leaves
    // room for rounding to whole powers.
    const int power = record["Opponents"][0]["attributes"]["AttributePower"];
    for (std::size_t i = 1; i < record["Opponents"].size(); ++i)
        EXPECT_NEAR(record["Opponents"][i]["attributes"]["AttributePower"].get<int>(), power,
                    power * content_.rules.rivalPowerSpread + 1);
}

TEST_F(ChampionshipRules, AGoodRoundQualifiesAndItsRewardIsCollectedOnceAfterTheEnd) {
    const std::string champ = Champ();
    for (int d = 1; d <= 4; ++d) ASSERT_EQ(Race(champ, 1, d, "60").body, "");
    json data = Data();
    EXPECT_EQ(PlaceOfMe(data["round"][0]), 1);
    const int roundId = data["round"][0]["id"];
    const int group = data["round"][0]["groupID"];
    RunTable({
        {"no reward before the round's end", [&] { return Collect(champ, roundId, group); },
         "Error: the round has not ended"},
    });
    PastEndOf(data, 1);
    const int coinsBefore = Profile("dev-a")["coins"];
    // The refused claims come before the good one, which shows that they do not use up the reward.
    // With four rounds to a championship, roundId + 4 reaches past the rounds of this one.
    RunTable({
        {"no race after the round's end", [&] { return Start(champ, 1, 1); }, "Error: the round is not running"},
        {"another group's reward", [&] { return Collect(champ, roundId, group + 1); },
         "Error: the group is not the player's"},
        {"a round of another championship", [&] { return Collect(champ, roundId + 4, group); },
         "Error: the round is not one of this championship"},
        {"the reward: a box record", [&] { return Collect(champ, roundId, group); }, "{\"Boxes\":[{"},
        {"the reward once", [&] { return Collect(champ, roundId, group); }, "Error: the reward was already collected"},
        {"no advancement for a qualified player", [&] { return BuyRound(champ, 1); },
         "Error: the player already goes on to the next round"},
    });
    // The coins of first place and the box's own coins.
    EXPECT_GE(Profile("dev-a")["coins"].get<int>() - coinsBefore, content_.championship.coinRewards[0][0]);
    data = Data();
    EXPECT_TRUE(data["round"][0]["isUserQualified"].get<bool>());
    EXPECT_TRUE(data["round"][0]["user_reward_collected"].get<bool>());
    // Qualified: a place in the running second round.
    ASSERT_NE(Me(data["round"][1]), nullptr);
    EXPECT_NE(data["round"][1]["groupID"], data["round"][0]["groupID"]);
    EXPECT_EQ(Start(champ, 2, 4).body.rfind("{", 0), 0u);
}

TEST_F(ChampionshipRules, AdvancementIsSoldForTwelveHoursAfterARoundThePlayerDidNotQualifyIn) {
    const std::string champ = Champ();
    // 3000 is slow but still an accepted result, so the player has raced and yet ends outside the
    // places that qualify.
    ASSERT_EQ(Race(champ, 1, 1, "3000").body, "");
    const json data = Data();
    const int price = content_.championship.roundPrices[1];
    // One diamond short. The purchase row sets price + 5 inside its own call, because the row
    // before it needs the short balance; 5 is then left over.
    SetBalances(id_, 0, price - 1);
    RunTable({
        {"no advancement past the last round", [&] { return BuyRound(champ, 4); },
         "Error: there is no round after the last"},
        {"not before the round's end", [&] { return BuyRound(champ, 1); }, "Error: the round has not ended"},
        {"no advancement from a round the player was not in", [&] { return BuyRound(champ, 2); },
         "Error: the player has no place in this round"},
    });
    PastEndOf(data, 1);
    EXPECT_FALSE(Data()["round"][0]["isUserQualified"].get<bool>());
    RunTable({
        {"the server's price from the player's own balance", [&] { return BuyRound(champ, 1); },
         "Error: not enough diamonds"},
        {"the purchase",
         [&] {
             SetBalances(id_, 0, price + 5);
             return BuyRound(champ, 1);
         },
         ""},
        {"bought once", [&] { return BuyRound(champ, 1); }, "Error: the player already goes on to the next round"},
    });
    EXPECT_EQ(Profile("dev-a")["diamonds"], 5);
    const json after = Data();
    EXPECT_TRUE(after["round"][0]["isUserQualified"].get<bool>());
    EXPECT_NE(Me(after["round"][1]), nullptr);

    // In a new championship, a round lost and the offer's hours gone: advancement is no longer sold.
    game_->AdvanceClock(4 * RoundSeconds());
    // Four more round lengths put the clock past the old championship's last round. The reward of
    // round 1 is collected first, because a championship that still has something for the player
    // does not give way to the open one.
    ASSERT_EQ(Collect(champ, after["round"][0]["id"], after["round"][0]["groupID"]).body.rfind("{", 0), 0u);
    const std::string next = Champ();
    EXPECT_NE(next, champ) << "a championship with nothing more for the player gives way to the open one";
    ASSERT_EQ(Race(next, 1, 1, "3000").body, "");
    // One minute past the hours in which advancement is sold, counted from the round's end.
    PastEndOf(Data(), 1, std::int64_t{content_.championship.advancementHours} * 3600 + 60);
    SetBalances(id_, 0, 5000);
    EXPECT_EQ(BuyRound(next, 1).body, "Error: advancement is no longer sold");
}

TEST_F(ChampionshipRules, ThePassGivesMoreAttemptsAndAdvancementAndIsSoldOnce) {
    const std::string champ = Champ();
    const auto& rules = content_.championship;
    SetBalances(id_, 0, rules.passPrice - 1);
    RunTable({
        {"the pass's price from the player's own balance", [&] { return BuyPass(champ); },
         "Error: not enough diamonds"},
        {"not for another championship",
         [&] {
             // Enough for the pass, so the refusal is about the championship. The balance stays
             // for the next row, which spends it.
             SetBalances(id_, 0, rules.passPrice);
             return BuyPass(std::to_string(std::stoi(champ) + 1));
         },
         "Error: the pass is sold for the player's running championship"},
        {"the purchase", [&] { return BuyPass(champ); }, ""},
        {"sold once",
         [&] {
             SetBalances(id_, 0, rules.passPrice);
             return BuyPass(champ);
         },
         "Error: the pass is already owned"},
    });
    // The purchase took the balance to 0 and the last row refilled it, so a full passPrice shows
    // that the refused second try cost nothing.
    EXPECT_EQ(Profile("dev-a")["diamonds"], rules.passPrice);
    json data = Data();
    EXPECT_TRUE(data["championshipPass"].get<bool>());
    // The pass counts at once, in the round already running. Discipline 2 has not been raced yet,
    // so it shows the whole allowance.
    EXPECT_EQ((*Me(data["round"][0]))["discipline2Attempts"], rules.attempts + rules.passAttempts);
    // A last place still goes on with the pass.
    ASSERT_EQ(Race(champ, 1, 2, "3000").body, "");
    PastEndOf(data, 1);
    data = Data();
    EXPECT_TRUE(data["round"][0]["isUserQualified"].get<bool>());
    EXPECT_NE(Me(data["round"][1]), nullptr);
}

TEST_F(ChampionshipRules, TheRewardNeedsARaceAndTheRequestsNeedTheSession) {
    const std::string champ = Champ();
    const json data = Data();
    PastEndOf(data, 1);
    // Ann was in the group but sent no race, so she has a place and still no reward. The row with
    // another player's id calls Handle directly, because Ask fills in her own. The last two rows
    // name a round that is over or does not exist and still get an error about a field: the fields
    // are checked before the round.
    RunTable({
        {"no reward for a round not raced",
         [&] { return Collect(champ, data["round"][0]["id"], data["round"][0]["groupID"]); },
         "Error: the player did not race in this round"},
        {"another player's id",
         [&] {
             return game_->Handle(
                 {"getChampionshipData.php",
                  "POST",
                  {F("userID", std::to_string(id_ + 1)), F("deviceID", "dev-a"), F("gloabalFirebaseID", "0")}});
         },
         "Error: the request names another player"},
        {"a missing field",
         [&] {
             return Ask("championshipPlayStart.php", {F("championshipID", champ), F("round", "1")});
         },
         "Error: missing field discipline"},
        {"a round out of range", [&] { return Start(champ, 5, 1); },
         "Error: field round must be a whole number in 1..4"},
    });
}

// --- tournaments ---------------------------------------------------------------------------

class TournamentRules : public Competitions {
protected:
    json List() { return json::parse(AskTournament("tournamentData.php", {}).body); }
    // Gives the data of the tournament under way, without the wrapper that holds inProgress, or a
    // null value when none is running. It downloads the list anew, so tokens and counters are as
    // of this call.
    json Current() {
        for (const auto& t : List())
            if (t["inProgress"].get<bool>()) return t["data"];
        return {};
    }
    int Code(const server::ScriptReply& reply) { return json::parse(reply.body).value("message_code", -1); }

    // An empty token means the player's own from the download t; a test passes another to have it
    // refused. The currencies in these tests are 0 for a free entry, 2 for diamonds and 3 for the
    // Season Pass.
    server::ScriptReply Join(const json& t, int currency, const std::string& token = "") {
        return AskTournament("tournamentJoin.php",
                             {F("tournamentID", std::to_string(t["tournamentID"].get<int>())),
                              F("joinToken", token.empty() ? t["joinToken"].get<std::string>() : token),
                              F("entryPaymentsCurrency", std::to_string(currency))});
    }
    server::ScriptReply Reset(const json& t, int currency, const std::string& token = "") {
        return AskTournament("tournamentReset.php",
                             {F("tournamentID", std::to_string(t["tournamentID"].get<int>())),
                              F("resetToken", token.empty() ? t["resetToken"].get<std::string>() : token),
                              F("resetPaymentsCurrency", std::to_string(currency))});
    }
    server::ScriptReply Play(int milestone, const std::string& token) {
        return AskTournament("tournamentPlayStart.php",
                             {F("activeMilestoneId", std::to_string(milestone)), F("playToken", token)});
    }
    // Builds the token the server expects with a result: the MD5 of the shared word, the player,
    // the milestone and the place, joined by bars. For player 7, milestone 12 and place 1 the text
    // after the word is |7|12|1. As the place is part of it, a token made for place 2 does not fit
    // a report of place 1.
    std::string ResultToken(int milestone, int position) const {
        return engine::Md5Hex(content_.tournamentSchedule.resultTokenWord + "|" + std::to_string(id_) + "|" +
                              std::to_string(milestone) + "|" + std::to_string(position));
    }
    // The place travels twice, in the field position and in the result's myPosition. A non-zero
    // reported changes the second alone, to make the two disagree; the default of 0 keeps them
    // equal. The result itself is sent as JSON text within a form field.
    server::ScriptReply End(int milestone, int position, const std::string& token = "", int reported = 0) {
        const json result = {{"userID", id_},      {"result", 250.5},
                             {"difference", 3.0},  {"myPosition", reported ? reported : position},
                             {"targetsMissed", 1}, {"checkRecords", 0},
                             {"teamId", 0}};
        return AskTournament(
            "tournamentPlayEnd.php",
            {F("activeMilestoneId", std::to_string(milestone)), F("position", std::to_string(position)),
             F("resultToken", token.empty() ? ResultToken(milestone, position) : token), F("result", result.dump())});
    }
    server::ScriptReply Claim(const json& t, int milestone) {
        return AskTournament("tournamentClaimReward.php",
                             {F("actualMilestoneId", std::to_string(milestone)),
                              F("tournamentID", std::to_string(t["tournamentID"].get<int>()))});
    }

    // Moves the clock to an hour after the start of the next turn of the rotation's first tournament.
    void ToFirstOfRotation() {
        // One cycle is the running days plus the collection hours of each tournament, added up.
        // The clock moves to the next cycle even when the first tournament is on now, so a test
        // starts with nearly its whole time left. With a cycle of 10 days, 864000 seconds, and 2
        // days gone, the move is 864000 - 172800 + 3600 = 694800.
        std::int64_t cycle = 0;
        for (const auto& t : content_.tournaments)
            cycle += std::int64_t{t.days} * 86400 + std::int64_t{t.collectHours} * 3600;
        const std::int64_t into = (game_->Now() - content_.tournamentSchedule.start) % cycle;
        game_->AdvanceClock(cycle - into + 3600);
    }
};

TEST_F(TournamentRules, TheListHoldsTheCurrentAndTheNextTournamentWithThePlayersOwnTokens) {
    const json list = List();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list[0]["inProgress"].get<bool>());
    EXPECT_FALSE(list[1]["inProgress"].get<bool>());
    const json& t = list[0]["data"];
    EXPECT_LE(t["dateStart"].get<std::int64_t>(), game_->Now());
    EXPECT_GT(t["dateEnd"].get<std::int64_t>(), game_->Now());
    // The next tournament starts when the collection of this one closes, not when its races end.
    EXPECT_EQ(list[1]["data"]["dateStart"], t["dateCollection"]);
    EXPECT_EQ(t["joinToken"].get<std::string>().size(), 32u);
    EXPECT_NE(t["joinToken"], t["resetToken"]);
    EXPECT_EQ(t["playToken"], "") << "a play token comes with the join";
    EXPECT_FALSE(t["isJoined"].get<bool>());
    ASSERT_FALSE(t["milestones"].empty());
    EXPECT_EQ(t["activeMilestoneId"], t["milestones"][0]["id"]);
    for (const auto& m : t["milestones"]) EXPECT_EQ(m["rewards"].size(), 1u);
    // The same tokens on the next download; another player's are their own.
    EXPECT_EQ(List()[0]["data"]["joinToken"], t["joinToken"]);
    Register("dev-b", "Bob");
    EXPECT_EQ(AskTournament("tournamentData.php", {}).status, 200);
    EXPECT_EQ(game_->Handle({"tournamentData.php", "POST", {F("userID", "999999")}}).status, 403);
}

TEST_F(TournamentRules, AJoinNeedsTheTokenTheStageAndTheFee) {
    // The rotation's second tournament runs at the fixture's clock: its fees are diamonds or the Season Pass.
    const json t = Current();
    // The fee and the currencies in the table belong to this tournament, so the test stops here if
    // the clock does not fall in its turn.
    ASSERT_EQ(t["tournamentName"], content_.tournaments[1].name);
    const json next = List()[1]["data"];
    const int gems = content_.tournaments[1].entryPayments[0].price;
    // The player starts below the needed stage and is lifted only in the fourth row, so the first
    // two rows also show that the token and the tournament are checked before the stage.
    RunTable({
        {"a wrong token", [&] { return Join(t, 2, "0123456789abcdef0123456789abcdef"); }, "{\"message_code\":5"},
        {"a tournament not listed",
         [&] {
             json other = t;
             other["tournamentID"] = t["tournamentID"].get<int>() + 7;
             return Join(other, 2);
         },
         "{\"message_code\":6"},
        {"a stage below the tournaments'", [&] { return Join(t, 2); }, "{\"message_code\":8"},
        {"the next tournament before its start",
         [&] {
             SetStage(content_.tournamentSchedule.minStage);
             return Join(next, 2);
         },
         "{\"message_code\":7"},
        {"a currency the tournament does not take", [&] { return Join(t, 0); }, "{\"message_code\":0"},
        {"diamonds from the player's own balance",
         [&] {
             SetBalances(id_, 1000, gems - 1);
             return Join(t, 2);
         },
         "{\"message_code\":2"},
        {"the Season Pass the player does not hold", [&] { return Join(t, 3); }, "{\"message_code\":3"},
        {"the join",
         [&] {
             SetBalances(id_, 0, gems + 4);
             return Join(t, 2);
         },
         "{\"message_code\":1,\"data\":{\"playToken\":\""},
        {"joined once", [&] { return Join(t, 2); }, "{\"message_code\":10"},
    });
    EXPECT_EQ(Profile("dev-a")["diamonds"], 4);
    const json joined = Current();
    EXPECT_TRUE(joined["isJoined"].get<bool>());
    EXPECT_EQ(joined["playToken"].get<std::string>().size(), 32u);
}

TEST_F(TournamentRules, MilestonesAreRacedInOrderWonByPlaceAndClaimedOnce) {
    ToFirstOfRotation();
    SetStage(content_.tournamentSchedule.minStage);
    json t = Current();
    ASSERT_EQ(t["tournamentName"], content_.tournaments[0].name);
    const int first = t["milestones"][0]["id"];
    const int second = t["milestones"][1]["id"];
    const int minPosition = t["milestones"][0]["minPosition"];
    RunTable({{"no race before the join", [&] { return Play(first, "x"); }, "{\"message_code\":2"},
              {"the free join", [&] { return Join(t, 0); }, "{\"message_code\":1"}});
    t = Current();
    const std::string token = t["playToken"];
    // Taken before the race, since the total at the end adds two payments: the coins for the place
    // and the milestone's reward.
    const int coins = Profile("dev-a")["coins"];
    // A refused end leaves the race open: three are refused between the start and the one that
    // wins. End(first, 29) carries a matching token, so it is the place itself that is refused.
    // minPosition is the last place that wins. After the win the next milestone has to wait for
    // the claim, and once the claim is made the old play token no longer works.
    RunTable({
        {"a wrong play token", [&] { return Play(first, "0123456789abcdef0123456789abcdef"); }, "{\"message_code\":4"},
        {"not a milestone ahead of its turn", [&] { return Play(second, token); }, "{\"message_code\":0"},
        {"no end without a start", [&] { return End(first, 1); }, "{\"message_code\":0"},
        {"the start: the match record", [&] { return Play(first, token); },
         "{\"message_code\":1,\"data\":{\"Sport\":1"},
        {"a result token over another place", [&] { return End(first, 1, ResultToken(first, 2)); },
         "{\"message_code\":4"},
        {"a report that disagrees with its place", [&] { return End(first, 1, "", 2); }, "{\"message_code\":0"},
        {"a place the race does not have", [&] { return End(first, 29); }, "{\"message_code\":0"},
        {"a place good enough wins", [&] { return End(first, minPosition); }, "{\"message_code\":1"},
        {"one end a race", [&] { return End(first, minPosition); }, "{\"message_code\":0"},
        {"a won reward waits for its claim", [&] { return Play(second, token); }, "{\"message_code\":0"},
        {"no claim of a milestone not won", [&] { return Claim(t, second); }, "{\"message_code\":2"},
        {"no claim in another tournament's name",
         [&] {
             json other = t;
             other["tournamentID"] = t["tournamentID"].get<int>() + 1;
             return Claim(other, first);
         },
         "{\"message_code\":2"},
        {"the claim", [&] { return Claim(t, first); }, "{\"message_code\":1"},
        {"claimed once", [&] { return Claim(t, first); }, "{\"message_code\":3"},
        {"the old play token is spent", [&] { return Play(second, token); }, "{\"message_code\":4"},
    });
    // The race's coins by place and the milestone's own reward.
    const auto& reward = content_.tournaments[0].milestones[0].reward;
    ASSERT_EQ(reward.type, RewardType::Coin);
    EXPECT_EQ(Profile("dev-a")["coins"].get<int>(),
              coins + content_.rules.coinsByPlace[static_cast<std::size_t>(minPosition - 1)] + reward.amount);
    t = Current();
    EXPECT_TRUE(t["milestones"][0]["won"].get<bool>());
    EXPECT_TRUE(t["milestones"][0]["rewardClaimed"].get<bool>());
    EXPECT_EQ(t["wins"], 1);
    EXPECT_EQ(t["activeMilestoneId"], second);
    EXPECT_FALSE(t["hasUnclaimedReward"].get<bool>());
}

TEST_F(TournamentRules, AMilestonesRaceIsOnItsTrackWithTheRivalsMovedByItsShift) {
    ToFirstOfRotation();
    SetStage(content_.tournamentSchedule.minStage);
    json t = Current();
    ASSERT_EQ(Code(Join(t, 0)), 1);
    t = Current();
    const auto& def = content_.tournaments[0].milestones[0];
    const json reply = json::parse(Play(t["milestones"][0]["id"], t["playToken"]).body);
    const json& record = reply["data"];
    EXPECT_GT(record["maxAttributePower"].get<int>(), 0);
    EXPECT_NE(record["maxNpcPowerDifference"].get<int>(), 0);
    EXPECT_EQ(record["Discipline"], def.disciplineType);
    EXPECT_EQ(record["trackInfo"]["arenaID"], def.arenaID);
    EXPECT_EQ(record["trackInfo"]["venueID"], def.venueID);
    const int power = record["Opponents"][0]["attributes"]["AttributePower"];
    // The shift moves the middle of the rivals' range, while its width still comes from the first
    // entry's power. A power of 200 with a shift of 0.05, for example, gives a centre of 210.
    const double centre = power * (1.0 + def.rivalShift);
    for (std::size_t i = 1; i < record["Opponents"].size(); ++i)
        EXPECT_NEAR(record["Opponents"][i]["attributes"]["AttributePower"].get<int>(), centre,
                    power * content_.rules.rivalPowerSpread + 1);
}

TEST_F(TournamentRules, LossesUpToTheTriesNeedAResetForItsFee) {
    ToFirstOfRotation();
    SetStage(content_.tournamentSchedule.minStage);
    json t = Current();
    ASSERT_EQ(Code(Join(t, 0)), 1);
    t = Current();
    const int first = t["milestones"][0]["id"];
    const std::string token = t["playToken"];
    const int tries = t["tries"];
    const int worst = t["milestones"][0]["minPosition"].get<int>() + 1;
    RunTable({{"no reset before the tries are lost", [&] { return Reset(t, 2); }, "{\"message_code\":0"}});
    // A loss does not use up the play token: the same one starts every try here, and the race
    // after the reset too.
    for (int lost = 1; lost <= tries; ++lost) {
        ASSERT_EQ(Code(Play(first, token)), 1);
        const json reply = json::parse(End(first, worst).body);
        EXPECT_EQ(reply["message_code"], 2);
        EXPECT_EQ(reply["data"]["loses"], lost);
    }
    const int price = content_.tournaments[0].resetPayments[0].price;
    SetBalances(id_, 0, price - 1);
    RunTable({
        {"every try lost", [&] { return Play(first, token); }, "{\"message_code\":3"},
        {"a wrong reset token", [&] { return Reset(t, 2, "0123456789abcdef0123456789abcdef"); }, "{\"message_code\":5"},
        {"a currency the reset does not take", [&] { return Reset(t, 0); }, "{\"message_code\":0"},
        {"the fee from the player's own balance", [&] { return Reset(t, 2); }, "{\"message_code\":2"},
        {"the reset",
         [&] {
             // Set to the exact price only here, so that the row above still meets a balance one
             // short; the reset then leaves 0.
             SetBalances(id_, 0, price);
             return Reset(t, 2);
         },
         "{\"message_code\":1"},
        {"racing on", [&] { return Play(first, token); }, "{\"message_code\":1"},
    });
    EXPECT_EQ(Profile("dev-a")["diamonds"], 0);
    // The last row left a race running. It does not count as a loss, so the 0 set by the reset
    // still stands.
    EXPECT_EQ(Current()["loses"], 0);
}

TEST_F(TournamentRules, AStartNeverEndedCountsNeitherWayAndClaimsCloseWithTheCollection) {
    ToFirstOfRotation();
    SetStage(content_.tournamentSchedule.minStage);
    json t = Current();
    ASSERT_EQ(Code(Join(t, 0)), 1);
    t = Current();
    const int first = t["milestones"][0]["id"];
    // A start whose track did not load: the next start replaces it.
    ASSERT_EQ(Code(Play(first, t["playToken"])), 1);
    ASSERT_EQ(Code(Play(first, t["playToken"])), 1);
    ASSERT_EQ(Code(End(first, 1)), 1);
    t = Current();
    EXPECT_EQ(t["wins"], 1);
    EXPECT_EQ(t["loses"], 0);
    // Past the end: no race; past the collection: no claim either.
    game_->AdvanceClock(t["dateEnd"].get<std::int64_t>() - game_->Now() + 10);
    EXPECT_EQ(Code(Play(t["milestones"][1]["id"], t["playToken"])), 0);
    // The win above is still unclaimed, so the refusal comes from the closed collection and not
    // from an earlier claim.
    game_->AdvanceClock(t["dateCollection"].get<std::int64_t>() - game_->Now() + 10);
    EXPECT_EQ(Code(Claim(t, first)), 2);
}

TEST(TournamentContent, TheServersResultTokenWordIsTheClients) {
    server::Content content;
    std::string error;
    ASSERT_TRUE(server::LoadContent(std::string(FIVESHOT_SOURCE_DATA_DIR) + "/server", content, error)) << error;
    // The word is part of the text hashed into a result token, so a token made with a different
    // word would not match. The tests above could not show such a difference, since ResultToken
    // takes the server's own word; this one compares it with the settings file.
    std::ifstream in(std::string(FIVESHOT_SOURCE_DATA_DIR) + "/settings/TournamentSettings.json");
    const json settings = json::parse(in);
    EXPECT_EQ(content.tournamentSchedule.resultTokenWord, settings["ResultTokenWord"]);
}

}  // namespace
