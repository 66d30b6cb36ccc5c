// The trophy road's rewards, the home screen's badges and the player's language.

#include <cctype>

#include "box_rules.h"
#include "game_server.h"
#include "players.h"

namespace server {
namespace {

ScriptReply CollectStageReward(ScriptContext& c) {
    const Player player = c.Session();
    const int stageId = static_cast<int>(c.RequiredInt("stage", 1, static_cast<std::int64_t>(c.content.stages.size()) - 1));
    const StageInfo& stage = c.content.stages[static_cast<std::size_t>(stageId)].info;
    const int milestones = static_cast<int>(stage.RewardMilestones.size());
    // Entry 0 is the trophy count at which the stage begins; the rewards are the entries after it.
    if (milestones < 2) return ScriptReply::Refused("the stage has no rewards");
    const auto k = static_cast<std::size_t>(c.RequiredInt("reward_index", 1, milestones - 1));
    if (LoadProfile(c.tx, player.id).biathlon_max_trophies < stage.RewardMilestones[k])
        return ScriptReply::Refused("the milestone has not been reached");
    // The primary key makes a second collection a no-op, so it is refused rather than granted twice.
    if (c.tx.Exec("INSERT INTO stage_rewards (player_id, stage, milestone) VALUES (?, ?, ?) ON CONFLICT DO NOTHING",
                  {player.id, std::int64_t{stageId}, static_cast<std::int64_t>(k)}) == 0)
        return ScriptReply::Refused("the reward was already collected");
    return ScriptReply::Text(GrantReward(c, player.id, stage.RewardTypes[k], stage.RewardAmounts[k]));
}

ScriptReply ClearNotification(ScriptContext& c) {
    const Player player = c.Session();
    // 1 the shop badge, 2 the cards badge; 3, the upgrades count, is worked out from the cards and
    // has no flag to clear.
    switch (c.RequiredInt("notificationID", 1, 3)) {
    case 1: c.tx.Exec("UPDATE players SET shop_notification = 0 WHERE id = ?", {player.id}); break;
    case 2: c.tx.Exec("UPDATE players SET cards_notification = 0 WHERE id = ?", {player.id}); break;
    default: break;
    }
    return ScriptReply::Text("");
}

ScriptReply ChangeLanguage(ScriptContext& c) {
    const Player player = c.Session();
    const std::string language = c.Required("language");
    // A language code: two to eight ASCII letters ("en", "de", "ptbr").
    bool letters = language.size() >= 2 && language.size() <= 8;
    for (unsigned char ch : language) letters = letters && std::isalpha(ch) && ch < 0x80;
    if (!letters) return ScriptReply::BadRequest("language must be a code of letters");
    c.tx.Exec("UPDATE players SET language = ? WHERE id = ?", {language, player.id});
    return ScriptReply::Text("");
}

}  // namespace

void AddProgressScripts(std::map<std::string, Script>& scripts) {
    scripts["collectStageReward.php"] = CollectStageReward;
    scripts["clearNotification.php"] = ClearNotification;
    scripts["changeLanguage.php"] = ChangeLanguage;
}

}  // namespace server
