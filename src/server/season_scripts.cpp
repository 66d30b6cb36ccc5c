// The season task track: a chain of tasks a season, progressed by races, each stage with a normal
// reward and a premium one for Season Pass owners.

#include <algorithm>
#include <ctime>

#include "boxes_shop/challange_box.h"
#include "boxes_shop/reward_code.h"
#include "competitions/season_recap.h"
#include "box_rules.h"
#include "game_server.h"
#include "players.h"

namespace server {
namespace {

using Json = engine::JsonFields;

constexpr int kSkipPrice = 100;  // diamonds
constexpr int kBowlPrice = 500;  // diamonds
// Trophies above this are halved at a season's end; the client shows the recap from here on.
constexpr int kResetAbove = 4000;

std::int64_t SeasonLength(const Content& content) { return std::int64_t{content.rules.seasonDays} * 86400; }

std::int64_t CurrentSeason(const ScriptContext& c) {
    return std::max<std::int64_t>(0, (c.now - c.content.rules.seasonStart) / SeasonLength(c.content));
}

struct TaskState {
    int number = 1;
    int progress = 0;
    std::int64_t unlockAt = 0;
    std::int64_t completedAt = 0;  // when the current task met its goal
};

// A task number past the track (a content file with fewer tasks than the season began with) reads
// as the last task.
TaskState LoadTask(Transaction& tx, const Content& content, std::int64_t player, std::int64_t season) {
    const auto rows = tx.Query(
        "SELECT number, progress, unlock_at, completed_at FROM season_tasks WHERE player_id = ? AND season = ?",
        {player, season});
    if (rows.empty()) return {};
    return {std::clamp(rows[0].Int32(0), 1, static_cast<int>(content.seasonTasks.size())), rows[0].Int32(1),
            rows[0].Int(2), rows[0].Int(3)};
}

void SaveTask(Transaction& tx, std::int64_t player, std::int64_t season, const TaskState& task) {
    tx.Exec("INSERT INTO season_tasks (player_id, season, number, progress, unlock_at, completed_at) "
            "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT(player_id, season) DO UPDATE SET number = excluded.number, "
            "progress = excluded.progress, unlock_at = excluded.unlock_at, completed_at = excluded.completed_at",
            {player, season, std::int64_t{task.number}, std::int64_t{task.progress}, task.unlockAt,
             task.completedAt});
}

const SeasonTask& TaskAt(const Content& content, int number) {
    return content.seasonTasks[static_cast<std::size_t>(std::clamp(number, 1, static_cast<int>(content.seasonTasks.size())) - 1)];
}

// The stage a task of number `number` reached: completed when behind the current one, or the
// current one with its goal met.
bool Completed(const Content& content, const TaskState& task, int number) {
    return number < task.number || (number == task.number && task.progress >= TaskAt(content, number).GoalAmount);
}

// On to the next task, which waits for its unlock time from the moment the one before it was
// completed; the last task stays where it is, complete.
void Advance(const Content& content, TaskState& task) {
    if (task.number >= static_cast<int>(content.seasonTasks.size())) return;
    ++task.number;
    task.progress = 0;
    task.unlockAt = task.completedAt + content.rules.taskWaitSeconds;
    task.completedAt = 0;
}

bool HasNormalReward(const Content& content, int number) {
    return ReadRewardCode(TaskAt(content, number).NormalReward, RewardDialect::SeasonTaskTrack).NamesSomething();
}

// The current task meets its goal. The track reads a completed current task as the one whose
// reward waits (the home button's "Reward ready!"), so it stays current until its normal reward
// is collected; a task without a normal reward has nothing to wait for and moves on at once (its
// premium reward stays collectable from the stage behind).
void Complete(const Content& content, TaskState& task, std::int64_t now) {
    task.progress = TaskAt(content, task.number).GoalAmount;
    task.completedAt = now;
    if (!HasNormalReward(content, task.number)) Advance(content, task);
}

::Challange Track(ScriptContext& c, std::int64_t player, std::int64_t season) {
    const TaskState task = LoadTask(c.tx, c.content, player, season);
    const SeasonTask& def = TaskAt(c.content, task.number);
    ::Challange track;
    track.Season = std::to_string(season + 1);
    track.ChallangeNumber = task.number;
    track.ChallangeID = def.ChallangeID;
    track.Description = def.Description;
    track.MyProgress = task.progress;
    track.GoalAmount = def.GoalAmount;
    track.RequiredSport = 1;
    track.RequiredDiscipline = def.RequiredDiscipline;
    track.UnlockAt = UtcText(task.unlockAt);
    track.SeasonEndtime = UtcText(c.content.rules.seasonStart + (season + 1) * SeasonLength(c.content));
    for (const auto& t : c.content.seasonTasks) {
        track.NormalRewards.push_back(t.NormalReward);
        track.PremiumRewards.push_back(t.PremiumReward);
    }
    track.NormalCollected.assign(c.content.seasonTasks.size(), 0);
    track.PremiumCollected.assign(c.content.seasonTasks.size(), 0);
    for (const Row& r : c.tx.Query("SELECT number, premium FROM season_rewards WHERE player_id = ? AND season = ?",
                                   {player, season})) {
        const auto at = static_cast<std::size_t>(r.Int(0) - 1);
        if (at < track.NormalCollected.size()) (r.Int(1) ? track.PremiumCollected : track.NormalCollected)[at] = 1;
    }
    track.seasonBowlBought =
        c.tx.Query("SELECT 1 FROM season_bowls WHERE player_id = ? AND season = ?", {player, season}).empty() ? 0 : 1;
    track.isCollected = track.NormalCollected[static_cast<std::size_t>(task.number - 1)] != 0;
    track.isPremiumCollected = track.PremiumCollected[static_cast<std::size_t>(task.number - 1)] != 0;
    return track;
}

ScriptReply GetTrack(ScriptContext& c) {
    const Player player = c.Session();
    const std::int64_t season = CurrentSeason(c);
    ChallangeBox box;
    box.Challange.push_back(Track(c, player.id, season));
    // Before the first season the previous track is an empty one: nothing on it can be collected.
    box.Challange.push_back(Track(c, player.id, season - 1));
    return ScriptReply::Json(Json::Write(box));
}

ScriptReply Collect(ScriptContext& c) {
    const Player player = c.Session();
    // `user_stage` and `premium` are the client's claims: the box stage is the server's own, and a
    // premium reward needs the pass on the server's side.
    c.Field("user_stage");
    const bool premium = c.RequiredInt("premium", 0, 1) == 1;
    const int number = static_cast<int>(c.RequiredInt("challange_stage", 1, static_cast<std::int64_t>(c.content.seasonTasks.size())));
    const std::int64_t current = CurrentSeason(c);
    const std::int64_t season = current - c.RequiredInt("season", 0, 1);
    if (season < 0) return ScriptReply::Refused("there was no season before this one");
    if (premium && !LoadProfile(c.tx, player.id).SeasonPassOwner)
        return ScriptReply::Refused("premium rewards need the Season Pass");
    TaskState state = LoadTask(c.tx, c.content, player.id, season);
    if (!Completed(c.content, state, number)) return ScriptReply::Refused("the task is not completed");
    const SeasonTask& task = TaskAt(c.content, number);
    const std::string& code = premium ? task.PremiumReward : task.NormalReward;
    const RewardCode reward = ReadRewardCode(code, RewardDialect::SeasonTaskTrack);
    if (!reward.NamesSomething()) return ScriptReply::Refused("the stage has no such reward");
    if (c.tx.Exec("INSERT INTO season_rewards (player_id, season, number, premium) VALUES (?, ?, ?, ?) "
                  "ON CONFLICT DO NOTHING",
                  {player.id, season, std::int64_t{number}, std::int64_t{premium ? 1 : 0}}) == 0)
        return ScriptReply::Refused("the reward was already collected");
    // The normal reward of the current season's completed task was what it waited for: the next
    // task becomes current. An ended season's track stays where the season left it.
    if (!premium && season == current && number == state.number) {
        Advance(c.content, state);
        SaveTask(c.tx, player.id, season, state);
    }
    switch (reward.kind) {
    case RewardKind::Coins: GrantReward(c, player.id, "c", reward.amount.value_or(0)); return ScriptReply::Text("");
    case RewardKind::Diamonds: GrantReward(c, player.id, "d", reward.amount.value_or(0)); return ScriptReply::Text("");
    // The track reads no card reply: the cards arrive with the next card download.
    case RewardKind::Card:
        GrantReward(c, player.id, "e" + std::to_string(reward.number), reward.amount.value_or(1));
        return ScriptReply::Text("");
    default: return ScriptReply::Text(GrantReward(c, player.id, code, 1));
    }
}

// A skip completes the current task for its diamonds; like a task completed by races it then
// waits for its reward to be collected.
ScriptReply Skip(ScriptContext& c) {
    const Player player = c.Session();
    const std::int64_t season = CurrentSeason(c);
    TaskState task = LoadTask(c.tx, c.content, player.id, season);
    if (task.unlockAt > c.now && !LoadProfile(c.tx, player.id).SeasonPassOwner)
        return ScriptReply::Refused("the task is not available yet");
    if (Completed(c.content, task, task.number)) return ScriptReply::Refused("the task is already completed");
    if (!ChangeBalance(c.tx, player.id, "diamonds", -kSkipPrice)) return ScriptReply::Refused("not enough diamonds");
    Complete(c.content, task, c.now);
    SaveTask(c.tx, player.id, season, task);
    return ScriptReply::Text("");
}

// The season-end reset, once a season, when the player is first seen in a new one: trophies above
// the reset line come down by half of what lies above it (with the stage that goes with them),
// the season's best starts from what is left, and a recap remembers the change until it is shown.
void ResetSeason(ScriptContext& c, std::int64_t player) {
    const std::int64_t season = CurrentSeason(c);
    const auto rows = c.tx.Query("SELECT trophies, stage, season_seen FROM players WHERE id = ?", {player});
    if (rows.empty() || rows[0].Int(2) >= season) return;
    const int oldTrophies = rows[0].Int32(0);
    const int oldStage = rows[0].Int32(1);
    // A player's first season has nothing to reset.
    if (rows[0].Int(2) >= 0 && oldTrophies > kResetAbove) {
        const int newTrophies = kResetAbove + (oldTrophies - kResetAbove) / 2;
        const int newStage = c.content.StageForTrophies(newTrophies);
        c.tx.Exec("UPDATE players SET trophies = ?, stage = ? WHERE id = ?",
                  {std::int64_t{newTrophies}, std::int64_t{newStage}, player});
        c.tx.Exec("INSERT INTO season_recaps (player_id, trophies_old, trophies_new, stage_old, stage_new) "
                  "VALUES (?, ?, ?, ?, ?) ON CONFLICT(player_id) DO UPDATE SET trophies_old = excluded.trophies_old, "
                  "trophies_new = excluded.trophies_new, stage_old = excluded.stage_old, stage_new = excluded.stage_new",
                  {player, std::int64_t{oldTrophies}, std::int64_t{newTrophies}, std::int64_t{oldStage},
                   std::int64_t{newStage}});
    }
    // The season's best starts again from the trophies the new season begins with.
    if (rows[0].Int(2) >= 0) c.tx.Exec("UPDATE players SET max_trophies = trophies WHERE id = ?", {player});
    c.tx.Exec("UPDATE players SET season_seen = ? WHERE id = ?", {season, player});
}

ScriptReply GetRecap(ScriptContext& c) {
    const Player player = c.Session();
    ResetSeason(c, player.id);
    const auto rows = c.tx.Query(
        "SELECT trophies_old, trophies_new, stage_old, stage_new FROM season_recaps WHERE player_id = ?", {player.id});
    if (rows.empty()) return ScriptReply::Text("");
    SeasonRecap recap;
    recap.TrophiesOld = rows[0].Int32(0);
    recap.TrophiesNew = rows[0].Int32(1);
    recap.StageOld = rows[0].Int32(2);
    recap.StageNew = rows[0].Int32(3);
    return ScriptReply::Json(Json::Write(recap));
}

ScriptReply ClearRecap(ScriptContext& c) {
    const Player player = c.Session();
    c.tx.Exec("DELETE FROM season_recaps WHERE player_id = ?", {player.id});
    return ScriptReply::Text("");
}

ScriptReply BuyBowl(ScriptContext& c) {
    const Player player = c.Session();
    // The bowl sells the previous season's task number only.
    if (c.RequiredInt("season", 0, 1) != 1) return ScriptReply::Refused("the bowl is sold for the previous season");
    const std::int64_t season = CurrentSeason(c) - 1;
    if (season < 0) return ScriptReply::Refused("there was no season before this one");
    const int n = LoadTask(c.tx, c.content, player.id, season).number;
    const int coins = n <= 35 ? 1000 * n - 1000 : 250 * n + 26000;
    if (coins <= 0) return ScriptReply::Refused("the bowl holds no coins");
    if (c.tx.Exec("INSERT INTO season_bowls (player_id, season) VALUES (?, ?) ON CONFLICT DO NOTHING",
                  {player.id, season}) == 0)
        return ScriptReply::Refused("the bowl was already bought this season");
    if (!ChangeBalance(c.tx, player.id, "diamonds", -kBowlPrice)) return ScriptReply::Refused("not enough diamonds");
    ChangeBalance(c.tx, player.id, "coins", coins);
    return ScriptReply::Text("");
}

}  // namespace

void AddTaskProgress(ScriptContext& c, std::int64_t player, int discipline, int place) {
    const std::int64_t season = CurrentSeason(c);
    TaskState task = LoadTask(c.tx, c.content, player, season);
    const SeasonTask& def = TaskAt(c.content, task.number);
    if (Completed(c.content, task, task.number)) return;
    // A task still waiting for its unlock time counts no race, except for Season Pass owners.
    if (task.unlockAt > c.now && !LoadProfile(c.tx, player).SeasonPassOwner) return;
    if (def.RequiredDiscipline != 0 && def.RequiredDiscipline != discipline) return;
    const bool counts = def.ChallangeID == 1 || (def.ChallangeID == 2 && place == 1) || (def.ChallangeID == 3 && place <= 3);
    if (!counts) return;
    if (++task.progress >= def.GoalAmount) Complete(c.content, task, c.now);
    SaveTask(c.tx, player, season, task);
}

void AddSeasonScripts(std::map<std::string, Script>& scripts) {
    scripts["getCurrentChallange.php"] = GetTrack;
    scripts["collectChallangeBox.php"] = Collect;
    scripts["skipChallange.php"] = Skip;
    scripts["getSeasonRecap.php"] = GetRecap;
    scripts["clearSeasonRecap.php"] = ClearRecap;
    scripts["buySeasonBowl.php"] = BuyBowl;
}

}  // namespace server
