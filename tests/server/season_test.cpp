/*
 * Checks the season track, the computer players and the end of a season through script requests.
 * The suites register Ann on dev-a, set her up by racing or by writing rows in the store, move the
 * game clock on when a wait has to pass, and then read the track, profile or ranking back. A
 * season's number is worked out from the clock, the season start and the season length, and the
 * tests do the same sum to know what to expect. In two of the table tests a row leans on what an
 * earlier row did, so their order counts.
 */
#include <gtest/gtest.h>

#include <functional>

#include "server/players.h"
#include "server_fixture.h"

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

class SeasonTrackRules : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        id_ = Register("dev-a", "Ann");
    }
    server::ScriptReply Post(const std::string& script, Fields f = {}) {
        f.insert(f.begin(), {"userID", std::to_string(id_)});
        f.push_back({"deviceID", "dev-a"});
        f.push_back({"gloabalFirebaseID", "0"});
        return game_->Handle({script, "POST", f});
    }
    // The text goes into the statement as it stands, so it must be valid SQL assignments; the
    // player id is bound. The commit makes the change visible to the next request.
    void Set(const std::string& assignments) {
        auto tx = game_->store().Begin();
        tx->Exec("UPDATE players SET " + assignments + " WHERE id = ?", {std::int64_t{id_}});
        tx->Commit();
    }
    // A start without a paid field uses the free match, and ending it earns the next, so Race can
    // be called repeatedly. A failed ASSERT leaves Race but not the calling test, which is marked
    // as failed and runs on.
    void Race(int discipline, int place) {
        ASSERT_EQ(Post("PMduel.php", {{"sport", "1"}, {"venue", "1"}, {"discipline", std::to_string(discipline)}}).status,
                  200);
        ASSERT_EQ(Post("endPMduel.php", {{"result", "300"}, {"difference", "0"}, {"myPosition", std::to_string(place)},
                                         {"targetsMissed", "0"}, {"checkRecords", "1"}, {"teamID", "0"}})
                      .status,
                  200);
    }
    // Index 0 is the current season and 1 the one before.
    nlohmann::json Track(int season = 0) {
        return nlohmann::json::parse(Post("getCurrentChallange.php").body)["Challange"].at(static_cast<std::size_t>(season));
    }
    // The stage is the task's number counted from 1, premium picks the kind of reward, and season
    // counts back from the current one as in Track.
    server::ScriptReply Collect(int stage, int premium, int season = 0) {
        return Post("collectChallangeBox.php", {{"user_stage", "13"}, {"premium", std::to_string(premium)},
                                                {"challange_stage", std::to_string(stage)},
                                                {"season", std::to_string(season)}});
    }
    int id_ = 0;
};

TEST_F(SeasonTrackRules, RacesProgressTheTaskWhichThenWaitsForTheNextOnesUnlock) {
    const auto& tasks = content_.seasonTasks;
    // The steps below fit these particular tasks. The ASSERTs stop the test when the content has
    // changed, instead of letting it fail later for a reason hard to see.
    ASSERT_GE(tasks.size(), 3u);
    ASSERT_EQ(tasks[0].ChallangeID, 3);  // a podium finish in any discipline, no normal reward
    ASSERT_EQ(tasks[0].GoalAmount, 1);
    ASSERT_EQ(tasks[0].NormalReward, "0");
    ASSERT_EQ(tasks[1].ChallangeID, 2);  // a win, a box to collect
    ASSERT_EQ(tasks[1].RequiredDiscipline, 0);
    ASSERT_EQ(tasks[1].GoalAmount, 1);
    auto track = Track();
    EXPECT_EQ(track["ChallangeNumber"], 1);
    EXPECT_EQ(track["MyProgress"], 0);
    EXPECT_EQ(track["NormalRewards"].size(), tasks.size());
    const std::int64_t length = std::int64_t{content_.rules.seasonDays} * 86400;
    // Whole seasons since the start, counted from 0, while the track shows the number counted from
    // 1. With seasons of 30 days, day 65 gives 65 / 30 = 2, so the current track says 3 and the
    // previous one 2.
    const std::int64_t season = (game_->Now() - content_.rules.seasonStart) / length;
    EXPECT_EQ(track["Season"], std::to_string(season + 1));
    EXPECT_EQ(Track(1)["Season"], std::to_string(season));

    Race(1, 5);  // off the podium: no progress
    EXPECT_EQ(Track()["MyProgress"], 0);
    Race(2, 3);  // task 1 done; with nothing to collect the track moves on to task 2
    track = Track();
    EXPECT_EQ(track["ChallangeNumber"], 2);
    EXPECT_EQ(track["MyProgress"], 0);
    Race(1, 1);  // a win while the next task waits for its unlock time counts nothing
    EXPECT_EQ(Track()["MyProgress"], 0);
    // Moves the game's clock, so nothing sleeps. Exactly the wait is enough: the unlock moment
    // itself counts as open.
    game_->AdvanceClock(content_.rules.taskWaitSeconds);
    Race(1, 1);
    // Task 2 is done and stays the current one, at its goal, until its box is collected.
    track = Track();
    EXPECT_EQ(track["ChallangeNumber"], 2);
    EXPECT_EQ(track["MyProgress"], track["GoalAmount"]);
    EXPECT_EQ(track["NormalCollected"][1], 0);
    EXPECT_EQ(Collect(2, 0).body.rfind("{\"Boxes\"", 0), 0u);
    track = Track();
    EXPECT_EQ(track["ChallangeNumber"], 3);
    EXPECT_EQ(track["MyProgress"], 0);
    EXPECT_EQ(track["NormalCollected"][1], 1);
}

TEST_F(SeasonTrackRules, ARewardIsCollectedOnceForACompletedTaskAndPremiumOnlyWithThePass) {
    Race(1, 1);  // task 1 completed
    const auto& first = content_.seasonTasks[0];
    ASSERT_EQ(first.NormalReward, "0");
    ASSERT_EQ(first.PremiumReward[0], 'd');
    const int diamonds = std::stoi(first.PremiumReward.substr(1));
    struct Case {
        const char* what;
        const char* setup;
        int stage, premium, season;
        int status;
        const char* body;
        int diamonds;
    };
    // Run in this order on one player: the pass granted in the second row stays for the rows after
    // it, and the third row is refused because the second one collected. The setup puts diamonds
    // back to 0 in each row, so the last column equals what that row paid out. The last two rows
    // ask for something outside the track's range and get 400, while the other refusals answer 200
    // with an error text.
    const std::vector<Case> cases = {
        {"premium without the pass", "diamonds = 0, season_pass = 0", 1, 1, 0, 200,
         "Error: premium rewards need the Season Pass", 0},
        {"premium with the pass", "diamonds = 0, season_pass = 1", 1, 1, 0, 200, "", diamonds},
        {"premium again", "diamonds = 0", 1, 1, 0, 200, "Error: the reward was already collected", 0},
        {"a stage without a normal reward", "diamonds = 0", 1, 0, 0, 200, "Error: the stage has no such reward", 0},
        {"a task not completed", "diamonds = 0", 2, 0, 0, 200, "Error: the task is not completed", 0},
        {"the previous season's task not completed", "diamonds = 0", 1, 1, 1, 200, "Error: the task is not completed",
         0},
        {"a stage past the track", "diamonds = 0", 36, 0, 0, 400, "Error:", 0},
        {"a season before the previous one", "diamonds = 0", 1, 1, 2, 400, "Error:", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Set(c.setup);
        const auto reply = Collect(c.stage, c.premium, c.season);
        EXPECT_EQ(reply.status, c.status);
        EXPECT_EQ(reply.body.rfind(c.body, 0), 0u) << reply.body;
        EXPECT_EQ(Profile("dev-a")["diamonds"].get<int>(), c.diamonds);
    }
    EXPECT_EQ(Track()["PremiumCollected"][0], 1);

    // Task 2's normal reward is a box, revealed once the task is done.
    ASSERT_EQ(content_.seasonTasks[1].NormalReward.rfind("br", 0), 0u);
    // Completing task 1 made task 2 wait, and no time has passed since, so without this step the
    // win below would not count.
    game_->AdvanceClock(content_.rules.taskWaitSeconds);
    Race(1, 1);
    const auto reply = Collect(2, 0);
    ASSERT_EQ(reply.body.rfind("{\"Boxes\"", 0), 0u) << reply.body;
    EXPECT_EQ(Track()["NormalCollected"][1], 1);
    EXPECT_EQ(Collect(2, 0).body, "Error: the reward was already collected");
}

TEST_F(SeasonTrackRules, ASkipCostsItsDiamondsAndWaitsForTheUnlock) {
    Race(1, 1);  // task 2 waits for its unlock time now
    Set("diamonds = 500");
    EXPECT_EQ(Post("skipChallange.php").body, "Error: the task is not available yet");
    game_->AdvanceClock(content_.rules.taskWaitSeconds);
    // 99 and 100 stand on both sides of the price: one short is refused, the exact amount is
    // accepted and leaves 0.
    Set("diamonds = 99");
    EXPECT_EQ(Post("skipChallange.php").body, "Error: not enough diamonds");
    EXPECT_EQ(Track()["ChallangeNumber"], 2);
    Set("diamonds = 100");
    EXPECT_EQ(Post("skipChallange.php").body, "");
    EXPECT_EQ(Profile("dev-a")["diamonds"], 0);
    // The skipped task counts as completed: it stays current until its reward is collected.
    auto track = Track();
    EXPECT_EQ(track["ChallangeNumber"], 2);
    EXPECT_EQ(track["MyProgress"], track["GoalAmount"]);
    EXPECT_EQ(Collect(2, 0).body.rfind("{\"Boxes\"", 0), 0u);
    EXPECT_EQ(Track()["ChallangeNumber"], 3);
}

// The order of the track, rule by rule: where the player's task stands, one request, the reply and
// where the task stands after it.
TEST_F(SeasonTrackRules, ACompletedTaskStaysCurrentUntilItsRewardIsCollected) {
    // The rows expect exact times such as now + wait, so the game clock must stay where it is for
    // the whole table; no row moves it.
    const std::int64_t now = game_->Now();
    const std::int64_t wait = content_.rules.taskWaitSeconds;
    const std::int64_t season =
        (now - content_.rules.seasonStart) / (std::int64_t{content_.rules.seasonDays} * 86400);
    const int last = static_cast<int>(content_.seasonTasks.size());
    const auto& tasks = content_.seasonTasks;
    // The tasks the rows lean on: 2 a box for one win, 3 nothing for two finishes, 4 a box.
    ASSERT_EQ(tasks[1].NormalReward.rfind("br", 0), 0u);
    ASSERT_EQ(tasks[1].GoalAmount, 1);
    ASSERT_EQ(tasks[2].NormalReward, "0");
    ASSERT_EQ(tasks[2].ChallangeID, 1);
    ASSERT_EQ(tasks[3].NormalReward.rfind("br", 0), 0u);
    ASSERT_EQ(tasks[static_cast<std::size_t>(last - 1)].NormalReward, "0");
    ASSERT_EQ(tasks[static_cast<std::size_t>(last - 1)].ChallangeID, 2);

    // A zero unlockAt means that no wait is set, and a zero completedAt that the task is still
    // open.
    struct Where {
        int number, progress;
        std::int64_t unlockAt = 0, completedAt = 0;
    };
    struct Row {
        const char* rule;
        Where before;
        // Deferred, because the table is built before the loop has put the player's task into the
        // row's starting state.
        std::function<server::ScriptReply()> request;
        const char* reply;  // the reply's beginning; null: not looked at (a race's end)
        Where after;        // its `unlockAt` is the track's UnlockAt
        int seasonBack = 0;  // 1: the previous season's track
        const char* setup = "diamonds = 100, season_pass = 0";
        int diamondsAfter = 100;
    };
    // Makes a request to run later, and holds place by value since race has returned by then. It
    // does not assert the start as Race does, because the inner function has to return the reply
    // of the end.
    auto race = [this](int place) {
        return [this, place] {
            Post("PMduel.php", {{"sport", "1"}, {"venue", "1"}, {"discipline", "1"}});
            return Post("endPMduel.php", {{"result", "300"}, {"difference", "0"}, {"myPosition", std::to_string(place)},
                                          {"targetsMissed", "0"}, {"checkRecords", "1"}, {"teamID", "0"}});
        };
    };
    auto collect = [this](int stage, int premium, int seasonBack = 0) {
        return [=, this] { return Collect(stage, premium, seasonBack); };
    };
    auto skip = [this] { return Post("skipChallange.php"); };
    // Two rows traced: task 3 stands at 1 of 2 finishes, so fifth place completes it; with no
    // reward to collect the track moves to task 4 at progress 0, unlocking at now + wait. A reward
    // for a task completed at now - wait gives (now - wait) + wait = now, so the next task is open
    // at once. A skip costs 100, hence 0 diamonds after the two that succeed.
    const std::vector<Row> rows = {
        {"a race that meets the goal leaves the task current, at its goal", {2, 0}, race(1), nullptr, {2, 1}},
        {"a completed task counts no more races", {2, 1, 0, now}, race(1), nullptr, {2, 1}},
        {"a task without a normal reward moves on as it is completed", {3, 1}, race(5), nullptr, {4, 0, now + wait}},
        {"the last task stays completed", {last, tasks.back().GoalAmount - 1}, race(1), nullptr,
         {last, tasks.back().GoalAmount}},
        {"its normal reward makes the next task current, waiting from the completion", {2, 1, 0, now}, collect(2, 0),
         "{\"Boxes\"", {3, 0, now + wait}},
        {"a reward collected late finds the next task unlocked", {2, 1, 0, now - wait}, collect(2, 0), "{\"Boxes\"",
         {3, 0, now}},
        {"the premium reward leaves the completed task current", {2, 1, 0, now}, collect(2, 1), "", {2, 1}, 0,
         "diamonds = 100, season_pass = 1"},
        {"a past stage's reward moves nothing", {5, 0}, collect(4, 0), "{\"Boxes\"", {5, 0}},
        {"an ended season's track stays where the season left it", {2, 1, 0, now}, collect(2, 0, 1), "{\"Boxes\"",
         {2, 1}, 1},
        {"a skip completes the current task, which waits for its reward", {2, 0}, skip, "", {2, 1}, 0,
         "diamonds = 100, season_pass = 0", 0},
        {"a skipped task without a normal reward moves on", {3, 0}, skip, "", {4, 0, now + wait}, 0,
         "diamonds = 100, season_pass = 0", 0},
        {"a completed task is not skipped", {2, 1, 0, now}, skip, "Error: the task is already completed", {2, 1}},
        {"a task waiting for its unlock is not skipped", {2, 0, now + 1}, skip, "Error: the task is not available yet",
         {2, 0, now + 1}},
        {"a skip needs its diamonds", {2, 0}, skip, "Error: not enough diamonds", {2, 0}, 0,
         "diamonds = 99, season_pass = 0", 99},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        {
            // Both tables are cleared so that no row sees the progress or the collected rewards of
            // the one before. The block ends this transaction before Set begins another.
            auto tx = game_->store().Begin();
            tx->Exec("DELETE FROM season_tasks WHERE player_id = ?", {std::int64_t{id_}});
            tx->Exec("DELETE FROM season_rewards WHERE player_id = ?", {std::int64_t{id_}});
            tx->Exec("INSERT INTO season_tasks (player_id, season, number, progress, unlock_at, completed_at) "
                     "VALUES (?, ?, ?, ?, ?, ?)",
                     {std::int64_t{id_}, season - row.seasonBack, std::int64_t{row.before.number},
                      std::int64_t{row.before.progress}, row.before.unlockAt, row.before.completedAt});
            tx->Commit();
        }
        Set(row.setup);
        const server::ScriptReply reply = row.request();
        if (row.reply) {
            EXPECT_EQ(reply.body.rfind(row.reply, 0), 0u) << reply.body;
        }
        const auto track = Track(row.seasonBack);
        EXPECT_EQ(track["ChallangeNumber"], row.after.number);
        EXPECT_EQ(track["MyProgress"], row.after.progress);
        EXPECT_EQ(track["UnlockAt"], server::UtcText(row.after.unlockAt));
        EXPECT_EQ(Profile("dev-a")["diamonds"], row.diamondsAfter);
    }
}

}  // namespace

namespace {

class ComputerPlayers : public ServerFixture {};

TEST_F(ComputerPlayers, AreSeededOnceIntoTheRankingsAndNoDeviceActsForThem) {
    const int id = Register("dev-a", "Ann");
    auto ranking = [&] {
        return nlohmann::json::parse(Call("getNationRanking.php", {{"userID", std::to_string(id)}, {"nationality", "142"},
                                                                   {"deviceID", "dev-a"}, {"gloabalFirebaseID", "0"}})
                                         .body);
    };
    const auto first = ranking();
    // The ranking of nation 142 holds its seeded names and Ann, hence the + 1 below.
    const std::size_t norwegians = content_.rivalNames.at(142).size();
    ASSERT_EQ(first["PlayerInfo"].size(), norwegians + 1);
    // Starts at the largest int so that the first row passes; equal trophies are allowed, a rise
    // is not.
    int trophiesBefore = std::numeric_limits<int>::max();
    for (const auto& row : first["PlayerInfo"]) {
        EXPECT_LE(row["Trophies"].get<int>(), trophiesBefore);
        trophiesBefore = row["Trophies"].get<int>();
    }
    Open();  // a restart seeds nothing twice and changes nobody
    EXPECT_EQ(ranking(), first);
    // A computer player has no device: nobody can take it over by its name or sign-in id.
    const int computer = first["PlayerInfo"][0]["UserID"] == id ? first["PlayerInfo"][1]["UserID"].get<int>()
                                                               : first["PlayerInfo"][0]["UserID"].get<int>();
    // The id 0 is what players register with here, so it must not pick anyone; the 403 below shows
    // that dev-x cannot act for the computer player.
    EXPECT_EQ(Call("setActiveDeviceID.php", {{"firebaseID", "0"}, {"deviceID", "dev-x"}}).body, "");
    EXPECT_EQ(Call("getPlayerBoxes.php", {{"userID", std::to_string(computer)}, {"deviceID", "dev-x"}}).status, 403);
    EXPECT_EQ(Call("register.php", {{"user_name", content_.rivalNames.at(142)[0] + "\xE2\x80\x8B"}, {"deviceID", "dev-c"},
                                    {"nationality", "Norway;142"}, {"firebaseID", "0"}, {"avatar", "3"}})
                  .body.rfind("Error:", 0),
              0u);
}

}  // namespace

namespace {

class SeasonEndRules : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        id_ = Register("dev-a", "Ann");
        season_ = (game_->Now() - content_.rules.seasonStart) / (std::int64_t{content_.rules.seasonDays} * 86400);
    }
    server::ScriptReply Post(const std::string& script, Fields f = {}) {
        f.insert(f.begin(), {"userID", std::to_string(id_)});
        f.push_back({"deviceID", "dev-a"});
        f.push_back({"gloabalFirebaseID", "0"});
        return game_->Handle({script, "POST", f});
    }
    // Runs a complete statement with nothing bound. Seeded computer players share the players
    // table, so an update there needs its own condition to leave them alone.
    void Sql(const std::string& sql) {
        auto tx = game_->store().Begin();
        tx->Exec(sql);
        tx->Commit();
    }
    int id_ = 0;
    std::int64_t season_ = 0;
};

TEST_F(SeasonEndRules, ASeasonsEndHalvesTheTrophiesAboveTheLineOnceAndTheRecapShowsUntilCleared) {
    // A season_seen one behind the current season makes the next request find a season that has
    // ended. Half of what lies above the line goes: with the line at 4000, 5000 becomes 4000 +
    // 1000 / 2 = 4500.
    Sql("UPDATE players SET trophies = 5000, max_trophies = 5200, stage = 13, max_stage = 13, season_seen = " +
        std::to_string(season_ - 1) + " WHERE computer = 0");
    const auto recap = nlohmann::json::parse(Post("getSeasonRecap.php").body);
    EXPECT_EQ(recap["TrophiesOld"], 5000);
    EXPECT_EQ(recap["TrophiesNew"], 4500);
    EXPECT_EQ(recap["StageOld"], 13);
    EXPECT_EQ(recap["StageNew"], content_.StageForTrophies(4500));
    auto profile = Profile("dev-a");
    EXPECT_EQ(profile["biathlon_trophies"], 4500);
    EXPECT_EQ(profile["biathlon_max_trophies"], 4500);  // the season's best starts again
    EXPECT_EQ(nlohmann::json::parse(Post("getSeasonRecap.php").body), recap);  // shown until cleared
    EXPECT_EQ(Profile("dev-a")["biathlon_trophies"], 4500);  // once a season
    EXPECT_EQ(Post("clearSeasonRecap.php").body, "");
    EXPECT_EQ(Post("getSeasonRecap.php").body, "");

    // Below the line nothing comes down and no recap shows.
    Sql("UPDATE players SET trophies = 3000, max_trophies = 3500, season_seen = " + std::to_string(season_ - 1) +
        " WHERE computer = 0");
    EXPECT_EQ(Post("getSeasonRecap.php").body, "");
    profile = Profile("dev-a");
    EXPECT_EQ(profile["biathlon_trophies"], 3000);
    // The season's best drops from 3500 to the current trophies, even though those stay as they
    // were and no recap shows.
    EXPECT_EQ(profile["biathlon_max_trophies"], 3000);
}

TEST_F(SeasonEndRules, TheBowlSellsThePreviousSeasonsCoinsOnceForItsDiamonds) {
    // Inserts the previous season's task on the first call and changes its number on later ones,
    // since player and season together are the conflict key.
    auto setTask = [&](int number) {
        Sql("INSERT INTO season_tasks (player_id, season, number) VALUES (" + std::to_string(id_) + ", " +
            std::to_string(season_ - 1) + ", " + std::to_string(number) +
            ") ON CONFLICT(player_id, season) DO UPDATE SET number = excluded.number");
    };
    struct Case {
        const char* what;
        int task, diamonds;
        const char* season;
        const char* body;
        int coinsGained, diamondsAfter;
    };
    // The order matters for the last row, which is refused because the row before it bought the
    // bowl. The price is 500: 499 falls short and 500 leaves 0. Task 5 brings 4000 coins, task 1
    // none.
    const std::vector<Case> cases = {
        {"task 1 holds no coins", 1, 1000, "1", "Error: the bowl holds no coins", 0, 1000},
        {"the current season", 5, 1000, "0", "Error: the bowl is sold for the previous season", 0, 1000},
        {"short of the price", 5, 499, "1", "Error: not enough diamonds", 0, 499},
        {"task 5", 5, 500, "1", "", 4000, 0},
        {"a second bowl", 36, 1000, "1", "Error: the bowl was already bought this season", 0, 1000},
    };
    // A running total: it starts from the coins Ann has now and grows by what a row gains, so a
    // refused row must leave her coins unchanged.
    int coins = Profile("dev-a")["coins"].get<int>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setTask(c.task);
        Sql("UPDATE players SET diamonds = " + std::to_string(c.diamonds) + " WHERE computer = 0");
        EXPECT_EQ(Post("buySeasonBowl.php", {{"season", c.season}}).body, c.body);
        const auto profile = Profile("dev-a");
        coins += c.coinsGained;
        EXPECT_EQ(profile["coins"].get<int>(), coins);
        EXPECT_EQ(profile["diamonds"].get<int>(), c.diamondsAfter);
    }
    const auto track = nlohmann::json::parse(Post("getCurrentChallange.php").body)["Challange"];
    // The purchase is recorded with the previous season, at index 1, and not with the current one.
    EXPECT_EQ(track[1]["seasonBowlBought"], 1);
    EXPECT_EQ(track[0]["seasonBowlBought"], 0);
}

}  // namespace
