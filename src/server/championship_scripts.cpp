// Championships: four rounds each, one after the other, and a new championship every round's
// length, so that one is always in its first round. A player enters the one in its first round
// when they have no other to play in, races each discipline of a round with a few attempts, and
// the group is ranked by the total time; the best places go on to the next round.

#include <algorithm>
#include <array>
#include <optional>
#include <random>

#include "box_rules.h"
#include "boxes_shop/box_opening_data.h"
#include "competitions/championship_data.h"
#include "game_server.h"
#include "players.h"

namespace server {
namespace {

using Json = engine::JsonFields;

// Value of the `kind` column in competition_races. PlayStart writes it and PlayEnd looks for it,
// so both must use the same one.
constexpr int kChampionshipRace = 1;

// In seconds. The hours are widened to 64 bits before multiplying, so the product is not computed
// in int.
std::int64_t RoundLength(const Content& content) { return std::int64_t{content.championship.roundHours} * 3600; }

// Championship k's round r (1 to 4) runs from the start of k's first round plus r - 1 round lengths.
std::int64_t RoundStart(const Content& content, std::int64_t k, int round) {
    // With 24-hour rounds, round 3 of championship 2 starts 4 days after `start`, the same moment
    // as round 1 of championship 4. Up to four championships thus overlap, each in a different
    // round.
    return content.championship.start + (k + round - 1) * RoundLength(content);
}
std::int64_t RoundEnd(const Content& content, std::int64_t k, int round) {
    // Equal to the start of the following round. Callers treat this moment as already ended.
    return RoundStart(content, k, round) + RoundLength(content);
}
std::int64_t OfferEnd(const Content& content, std::int64_t k, int round) {
    // Advancement stays on sale for some hours after the round's end, while the next round is
    // already running.
    return RoundEnd(content, k, round) + std::int64_t{content.championship.advancementHours} * 3600;
}

// The championship in its first round at `now`; none before the first one.
std::optional<std::int64_t> OpenChampionship(const Content& content, std::int64_t now) {
    // Needed because integer division rounds towards zero: a moment shortly before the start would
    // otherwise come out as championship 0.
    if (now < content.championship.start) return std::nullopt;
    return (now - content.championship.start) / RoundLength(content);
}

// The server's id of a round, unique over all championships.
std::int64_t RoundId(std::int64_t k, int round) { return k * 4 + round; }

// A player's row for one round of one championship. The arrays have five places so that
// disciplines 1 to 4 index them directly; place 0 is unused.
struct Entry {
    std::int64_t id = 0;  // also the group's id
    int round = 0;
    // Attempts started, whether or not a result followed.
    std::array<int, 5> played{};
    // Best time in seconds; 0 means no result yet, which Raced, TimesSet and the update in PlayEnd
    // all rely on.
    std::array<double, 5> time{};
    // Set by BuyRound when the player pays for the next round.
    bool advanced = false;
    bool collected = false;

    // Asks for a result in at least one discipline. Attempts that were started and given up do not
    // count.
    bool Raced() const { return time[1] > 0 || time[2] > 0 || time[3] > 0 || time[4] > 0; }
};

// Reads columns by position: 0 is the id, 1 to 4 the attempts, 5 to 8 the times, then the two
// flags. A change to the SELECT list must be matched in the indices below.
std::optional<Entry> LoadEntry(Transaction& tx, std::int64_t player, std::int64_t k, int round) {
    const auto rows = tx.Query(
        "SELECT id, played_1, played_2, played_3, played_4, time_1, time_2, time_3, time_4, advanced, collected "
        "FROM championship_entries WHERE player_id = ? AND championship = ? AND round = ?",
        {player, k, std::int64_t{round}});
    if (rows.empty()) return std::nullopt;
    const Row& r = rows[0];
    Entry entry;
    entry.id = r.Int(0);
    entry.round = round;
    for (int d = 1; d <= 4; ++d) {
        entry.played[static_cast<std::size_t>(d)] = r.Int32(static_cast<std::size_t>(d));
        entry.time[static_cast<std::size_t>(d)] = r.Real(static_cast<std::size_t>(d + 4));
    }
    entry.advanced = r.Int(9) != 0;
    entry.collected = r.Int(10) != 0;
    return entry;
}

// May be repeated freely: an insert that conflicts with an existing row is dropped, so the
// attempts and times already in it survive. CarryOn depends on this, as it runs on many requests.
void Enter(Transaction& tx, std::int64_t player, std::int64_t k, int round) {
    tx.Exec("INSERT INTO championship_entries (player_id, championship, round) VALUES (?, ?, ?) ON CONFLICT DO NOTHING",
            {player, k, std::int64_t{round}});
}

bool HasPass(Transaction& tx, std::int64_t player, std::int64_t k) {
    return !tx.Query("SELECT 1 FROM championship_passes WHERE player_id = ? AND championship = ?", {player, k}).empty();
}

// With 3 attempts, 2 more from the pass and 4 played, 1 is left. The pass belongs to the
// championship, so it adds its attempts in each round and discipline.
int AttemptsLeft(const ChampionshipRules& rules, const Entry& entry, bool pass, int discipline) {
    return rules.attempts + (pass ? rules.passAttempts : 0) - entry.played[static_cast<std::size_t>(discipline)];
}

int TimesSet(const ParticipantInfo& p) {
    int n = 0;
    for (int d = 1; d <= 4; ++d) n += p.DisciplineTime(d) > 0 ? 1 : 0;
    return n;
}

// Discipline 4 is the default branch, so callers have to pass 1 to 4; another number would land
// there as well.
void SetTime(ParticipantInfo& p, int discipline, float seconds) {
    switch (discipline) {
    case 1: p.discipline1Time = seconds; break;
    case 2: p.discipline2Time = seconds; break;
    case 3: p.discipline3Time = seconds; break;
    default: p.discipline4Time = seconds; break;
    }
}

void SetAttempts(ParticipantInfo& p, int discipline, int left) {
    switch (discipline) {
    case 1: p.discipline1Attempts = left; break;
    case 2: p.discipline2Attempts = left; break;
    case 3: p.discipline3Attempts = left; break;
    default: p.discipline4Attempts = left; break;
    }
}

// The group of an entry in ranking order: the player and computer-run participants. Their names
// and times follow from the group's id alone, so the group is the same on every request: a pace
// either way of the content's reference times, a little quicker each round. Participants with
// more disciplines raced rank first, then the lower total time.
std::vector<ParticipantInfo> Group(const ScriptContext& c, std::int64_t player, const Entry& entry, bool pass) {
    const ChampionshipRules& rules = c.content.championship;
    // Pointers into the content's own strings, which spares copying every name for each group.
    std::vector<const std::string*> names;
    for (const auto& [nation, list] : c.content.rivalNames)
        for (const std::string& name : list) names.push_back(&name);
    // Seeding with the entry's id replays the same sequence on each call. The order of draws is
    // part of the result: one more draw would shift the names and times of everyone after it.
    std::mt19937_64 draw(static_cast<std::uint64_t>(entry.id) * 0x9E3779B97F4A7C15ull + 17);
    auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(draw); };
    // With a roundPace of 0.02, round 1 runs at 1.0 and round 3 at 0.96 of the reference times.
    const double roundPace = 1.0 - rules.roundPace * (entry.round - 1);

    std::vector<ParticipantInfo> group;
    // Starts at 1 to leave one place for the player. Rivals get negative ids, which keeps them
    // apart from positive player ids.
    for (int i = 1; i < rules.groupSize; ++i) {
        ParticipantInfo rival;
        rival.id = -i;
        rival.userName = *names[static_cast<std::size_t>(draw() % names.size())];
        // Drawn once per rival and shared by the four disciplines, so a strong rival is strong
        // throughout. The noise below varies each discipline by up to a quarter of that spread.
        const double strength = uniform(-rules.timeSpread, rules.timeSpread);
        for (int d = 1; d <= 4; ++d) {
            const double noise = uniform(-rules.timeSpread / 4, rules.timeSpread / 4);
            // A reference of 60 s at pace 0.96 with strength 0.05 and noise -0.01 gives 60 * 0.96
            // * 1.04 = 59.904, stored as 59.90.
            const double seconds =
                rules.referenceTimes[static_cast<std::size_t>(d)] * roundPace * (1.0 + strength + noise);
            SetTime(rival, d, static_cast<float>(std::round(seconds * 100) / 100));
        }
        group.push_back(rival);
    }
    ParticipantInfo me;
    me.isUser = true;
    me.id = static_cast<int>(player);
    const auto name = c.tx.Query("SELECT user_name FROM players WHERE id = ?", {player});
    me.userName = name.empty() ? std::string() : name[0].Text(0);
    for (int d = 1; d <= 4; ++d) {
        // A discipline without a result stays at 0 and adds nothing to the total.
        SetTime(me, d, static_cast<float>(entry.time[static_cast<std::size_t>(d)]));
        SetAttempts(me, d, std::max(0, AttemptsLeft(rules, entry, pass, d)));
    }
    group.push_back(me);
    for (ParticipantInfo& p : group)
        p.totalTime = p.discipline1Time + p.discipline2Time + p.discipline3Time + p.discipline4Time;
    // The number of times goes first because a missing one shortens the total: a player with a
    // single time of 50 s would otherwise beat rivals with four times. The sort is stable and the
    // player was added last, so in a full tie the rival keeps the better place.
    std::stable_sort(group.begin(), group.end(), [](const ParticipantInfo& a, const ParticipantInfo& b) {
        if (TimesSet(a) != TimesSet(b)) return TimesSet(a) > TimesSet(b);
        return a.totalTime < b.totalTime;
    });
    for (std::size_t place = 0; place < group.size(); ++place) {
        // Coins depend on round and place, so each round's list needs an entry for every place in
        // the group. The box depends on the round alone.
        group[place].coin_reward = rules.coinRewards[static_cast<std::size_t>(entry.round - 1)][place];
        group[place].box_reward = rules.boxRewards[static_cast<std::size_t>(entry.round - 1)];
    }
    return group;
}

// Counted from 1. Group adds the player to every group it builds; the last place is the answer for
// a list without one.
int PlaceOfPlayer(const std::vector<ParticipantInfo>& group) {
    for (std::size_t i = 0; i < group.size(); ++i)
        if (group[i].isUser) return static_cast<int>(i) + 1;
    return static_cast<int>(group.size());
}

// Whether an ended round (1 to 3) takes the player on to the next one: advancement bought, the
// pass, or a place among the qualifiers after racing.
bool Qualified(const ScriptContext& c, std::int64_t player, const Entry& entry, bool pass) {
    // Round 4 has no successor, so neither pass nor purchase matters there. The function does not
    // look at the clock: CarryOn, GetData and BuyRound check that the round has ended before they
    // ask.
    if (entry.round >= 4) return false;
    // Both count without racing, and answering here saves building the group.
    if (entry.advanced || pass) return true;
    // Raced is needed on its own: in a group no larger than the number of qualifiers, even a
    // player without a time would have a qualifying place.
    return entry.Raced() && PlaceOfPlayer(Group(c, player, entry, pass)) <= c.content.championship.qualifiers;
}

std::optional<std::int64_t> LatestChampionship(Transaction& tx, std::int64_t player) {
    const auto rows = tx.Query("SELECT MAX(championship) FROM championship_entries WHERE player_id = ?", {player});
    // MAX over no rows still returns one row, holding NULL, so the null test is what detects a
    // player who never entered.
    if (rows.empty() || rows[0].IsNull(0)) return std::nullopt;
    return rows[0].Int(0);
}

// A qualified player has a place in the next round's group once the round has ended.
void CarryOn(ScriptContext& c, std::int64_t player, std::int64_t k) {
    const bool pass = HasPass(c.tx, player, k);
    // Ascending order lets one call carry a player through several rounds, since a row entered in
    // one pass is loaded in the next. A pass holder with only a round 1 entry who returns after
    // round 3 gets rounds 2, 3 and 4 at once.
    for (int round = 1; round <= 3; ++round) {
        const std::optional<Entry> entry = LoadEntry(c.tx, player, k, round);
        if (!entry || c.now < RoundEnd(c.content, k, round)) continue;
        if (Qualified(c, player, *entry, pass)) Enter(c.tx, player, k, round + 1);
    }
}

// The player's championship: the latest one entered while it holds anything more for the player
// (a round to race, advancement on offer, a reward to collect); else the one in its first round,
// which the player enters.
std::optional<std::int64_t> CurrentChampionship(ScriptContext& c, std::int64_t player) {
    const std::optional<std::int64_t> latest = LatestChampionship(c.tx, player);
    if (latest) {
        // Must run before the highest round is read, or a round the player has just qualified for
        // would be missed.
        CarryOn(c, player, *latest);
        const auto last = c.tx.Query(
            "SELECT MAX(round) FROM championship_entries WHERE player_id = ? AND championship = ?", {player, *latest});
        const int round = last[0].Int32(0);
        // After rounds 1 to 3 the championship is held until the offer ends; round 4 has no offer
        // and stops at its own end. With 12 hours of advancement, a player whose last round is 2
        // keeps it for 12 hours past that round.
        const std::int64_t over = round < 4 ? OfferEnd(c.content, *latest, round) : RoundEnd(c.content, *latest, round);
        bool uncollected = false;
        for (int r = 1; r <= round; ++r) {
            const std::optional<Entry> entry = LoadEntry(c.tx, player, *latest, r);
            // A raced round with its reward still waiting keeps the championship current however
            // long ago it ended, until Collect marks it.
            uncollected = uncollected || (entry && entry->Raced() && !entry->collected);
        }
        if (c.now < over || uncollected) return latest;
    }
    const std::optional<std::int64_t> open = OpenChampionship(c.content, c.now);
    if (!open) return latest;
    if (latest && *latest >= *open) return latest;
    // Asking for the data is what enters the player; there is no separate request for it.
    Enter(c.tx, player, *open, 1);
    return open;
}

// The championship a request names, as k from 0: the `championshipID` is k + 1.
std::int64_t NamedChampionship(const ScriptContext& c) { return c.RequiredInt("championshipID", 1, 1000000000) - 1; }

ScriptReply GetData(ScriptContext& c) {
    const Player player = c.Session();
    ChampionshipData data;
    const std::optional<std::int64_t> k = CurrentChampionship(c, player.id);
    // Before the first championship there is nothing to enter, so the reply is the default data.
    if (!k) return ScriptReply::Json(Json::Write(data));
    const ChampionshipRules& rules = c.content.championship;
    const bool pass = HasPass(c.tx, player.id, *k);
    data.championshipID = static_cast<int>(*k + 1);
    data.championshipPass = pass;
    for (int round = 1; round <= 4; ++round) {
        RoundInfo info;
        info.id = static_cast<int>(RoundId(*k, round));
        // Venues are used in turn across rounds and championships. With 5 venues, round 3 of
        // championship 2 gives 10 % 5 = 0, the first one. PlayStart uses the same formula, so the
        // race takes place at the venue announced here.
        info.resortID = rules.venues[static_cast<std::size_t>((*k * 4 + round - 1) %
                                                              static_cast<std::int64_t>(rules.venues.size()))];
        info.startTimeString = UtcText(RoundStart(c.content, *k, round));
        info.endTimeString = UtcText(RoundEnd(c.content, *k, round));
        // Rounds the player has no place in are still listed with venue and times, but without a
        // group.
        if (const std::optional<Entry> entry = LoadEntry(c.tx, player.id, *k, round)) {
            info.groupID = static_cast<int>(entry->id);
            // The clock is tested first, so an interim place in a running round is not reported as
            // qualified.
            info.isUserQualified = c.now >= RoundEnd(c.content, *k, round) && Qualified(c, player.id, *entry, pass);
            info.user_reward_collected = entry->collected;
            info.participant = Group(c, player.id, *entry, pass);
        }
        data.round.push_back(std::move(info));
    }
    return ScriptReply::Json(Json::Write(data));
}

ScriptReply PlayStart(ScriptContext& c) {
    const Player player = c.Session();
    const std::int64_t k = NamedChampionship(c);
    const int round = static_cast<int>(c.RequiredInt("round", 1, 4));
    const int discipline = static_cast<int>(c.RequiredInt("discipline", 1, 4));
    // A round may have begun without the player asking for the data since, in which case their
    // entry for it is created here before it is looked up.
    CarryOn(c, player.id, k);
    const std::optional<Entry> entry = LoadEntry(c.tx, player.id, k, round);
    if (!entry) return ScriptReply::Refused("the player has no place in this round");
    if (c.now <= RoundStart(c.content, k, round) || c.now >= RoundEnd(c.content, k, round))
        return ScriptReply::Refused("the round is not running");
    if (AttemptsLeft(c.content.championship, *entry, HasPass(c.tx, player.id, k), discipline) <= 0)
        return ScriptReply::Refused("no attempt left in this discipline");
    // The attempt counts from the start: a race given up is an attempt spent.
    const std::string played = "played_" + std::to_string(discipline);
    c.tx.Exec("UPDATE championship_entries SET " + played + " = " + played + " + 1 WHERE id = ?", {entry->id});
    const ChampionshipRules& rules = c.content.championship;
    const int venue =
        rules.venues[static_cast<std::size_t>((k * 4 + round - 1) % static_cast<std::int64_t>(rules.venues.size()))];
    // Each player has one started race at a time: a new start overwrites the previous one, whose
    // result PlayEnd then no longer finds.
    c.tx.Exec(
        "INSERT INTO competition_races (player_id, kind, competition, part, discipline, entries, started_at) "
        "VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT(player_id) DO UPDATE SET kind = excluded.kind, "
        "competition = excluded.competition, part = excluded.part, discipline = excluded.discipline, "
        "entries = excluded.entries, started_at = excluded.started_at",
        {player.id, std::int64_t{kChampionshipRace}, k, std::int64_t{round}, std::int64_t{discipline},
         std::int64_t{c.content.rules.entries[static_cast<std::size_t>(discipline)]}, c.now});
    return ScriptReply::Json(MatchRecord(c, player.id, discipline, venue).dump());
}

ScriptReply PlayEnd(ScriptContext& c) {
    const Player player = c.Session();
    const std::int64_t k = NamedChampionship(c);
    const int round = static_cast<int>(c.RequiredInt("round", 1, 4));
    const int discipline = static_cast<int>(c.RequiredInt("discipline", 1, 4));
    const std::optional<double> result = c.OptionalNumber("result");
    if (!result) return ScriptReply::BadRequest("missing field result");
    const auto race = c.tx.Query(
        "SELECT 1 FROM competition_races WHERE player_id = ? AND kind = ? AND competition = ? AND part = ? AND "
        "discipline = ?",
        {player.id, std::int64_t{kChampionshipRace}, k, std::int64_t{round}, std::int64_t{discipline}});
    if (race.empty()) return ScriptReply::Refused("no race of this round and discipline was started");
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too.
    if (!(*result > 0.0) || *result > c.content.rules.longestRace) return ScriptReply::Refused("result out of range");
    // Removing the row makes one start good for one result. It follows the range check, so that
    // check does not use up the started race.
    c.tx.Exec("DELETE FROM competition_races WHERE player_id = ?", {player.id});
    // A discipline's time is the best of its attempts.
    const std::string time = "time_" + std::to_string(discipline);
    // Zero counts as no time: from 0, a result of 61.2 is stored, then 60.5 replaces it, and a
    // later 62.0 changes nothing. The result is bound twice, for the comparison and for the new
    // value.
    c.tx.Exec("UPDATE championship_entries SET " + time + " = CASE WHEN " + time + " = 0 OR ? < " + time +
                  " THEN ? ELSE " + time + " END WHERE player_id = ? AND championship = ? AND round = ?",
              {*result, *result, player.id, k, std::int64_t{round}});
    return ScriptReply::Text("");
}

ScriptReply Collect(ScriptContext& c) {
    const Player player = c.Session();
    const std::int64_t k = NamedChampionship(c);
    // Here `round` carries the id from RoundId, not 1 to 4 as in the other requests: 11 in
    // championship 2 gives 11 - 8 = 3. An id from another championship falls outside 1 to 4 and is
    // refused below.
    const std::int64_t round = c.RequiredInt("round", 1, 4000000004) - k * 4;
    const std::int64_t group = c.RequiredInt("groupID", 1, INT64_MAX);
    if (round < 1 || round > 4) return ScriptReply::Refused("the round is not one of this championship");
    const std::optional<Entry> entry = LoadEntry(c.tx, player.id, k, static_cast<int>(round));
    if (!entry || entry->id != group) return ScriptReply::Refused("the group is not the player's");
    if (c.now < RoundEnd(c.content, k, static_cast<int>(round))) return ScriptReply::Refused("the round has not ended");
    if (!entry->Raced()) return ScriptReply::Refused("the player did not race in this round");
    // Test and mark are one statement, and the changed row count tells whether this request was
    // the one to mark it. A repeated request changes no row and gets no second reward.
    if (c.tx.Exec("UPDATE championship_entries SET collected = 1 WHERE id = ? AND collected = 0", {entry->id}) != 1)
        return ScriptReply::Refused("the reward was already collected");
    const ChampionshipRules& rules = c.content.championship;
    // The rivals are rebuilt from the entry's id, so the place is worked out against the same
    // group that GetData shows.
    const int place = PlaceOfPlayer(Group(c, player.id, *entry, HasPass(c.tx, player.id, k)));
    const int coins = rules.coinRewards[static_cast<std::size_t>(round - 1)][static_cast<std::size_t>(place - 1)];
    // Boxes are looked up by stage, and the clamp keeps the player's highest stage within 1 to 13.
    const int maxStage = std::clamp(LoadProfile(c.tx, player.id).max_stage, 1, 13);
    const BoxPreview* box = c.content.Box(maxStage, rules.boxRewards[static_cast<std::size_t>(round - 1)]);
    if (!box) return ScriptReply::Refused("the round's box is not in the catalogue");
    ChangeBalance(c.tx, player.id, "coins", coins);
    BoxOpeningData reveal;
    reveal.Boxes.push_back(GrantBox(c, player.id, *box, maxStage));
    // Adds the place's coins to the figure in the reply; the balance itself was already changed
    // above.
    reveal.Boxes.back().coins += coins;
    return ScriptReply::Json(Json::Write(reveal));
}

ScriptReply BuyPass(ScriptContext& c) {
    const Player player = c.Session();
    const std::int64_t k = NamedChampionship(c);
    // An empty optional differs from every k, so a player who never entered is refused here as
    // well. An older championship is refused even if one of its rounds is still running.
    if (LatestChampionship(c.tx, player.id) != k || c.now >= RoundEnd(c.content, k, 4))
        return ScriptReply::Refused("the pass is sold for the player's running championship");
    // A second purchase inserts no row and is turned away before any diamonds are taken.
    if (c.tx.Exec("INSERT INTO championship_passes (player_id, championship) VALUES (?, ?) ON CONFLICT DO NOTHING",
                  {player.id, k}) != 1)
        return ScriptReply::Refused("the pass is already owned");
    if (!ChangeBalance(c.tx, player.id, "diamonds", -c.content.championship.passPrice))
        return ScriptReply::Refused("not enough diamonds");
    // No round is entered here. The next CarryOn finds the pass and adds the rounds it opens.
    return ScriptReply::Text("");
}

ScriptReply BuyRound(ScriptContext& c) {
    const Player player = c.Session();
    const std::int64_t k = NamedChampionship(c);
    const int round = static_cast<int>(c.RequiredInt("round", 1, 4));
    if (round == 4) return ScriptReply::Refused("there is no round after the last");
    const std::optional<Entry> entry = LoadEntry(c.tx, player.id, k, round);
    if (!entry) return ScriptReply::Refused("the player has no place in this round");
    // Together with the next check this limits the sale to the time from the round's end up to the
    // offer's end.
    if (c.now < RoundEnd(c.content, k, round)) return ScriptReply::Refused("the round has not ended");
    if (c.now >= OfferEnd(c.content, k, round)) return ScriptReply::Refused("advancement is no longer sold");
    // Keeps diamonds from being spent on a place the player already has, through ranking, the pass
    // or an earlier purchase of this round.
    if (Qualified(c, player.id, *entry, HasPass(c.tx, player.id, k)))
        return ScriptReply::Refused("the player already goes on to the next round");
    if (!ChangeBalance(c.tx, player.id, "diamonds",
                       -c.content.championship.roundPrices[static_cast<std::size_t>(round)]))
        return ScriptReply::Refused("not enough diamonds");
    // The flag makes Qualified true for this round from now on. The next round is entered straight
    // away, and when CarryOn later tries the same insert it is dropped as a conflict.
    c.tx.Exec("UPDATE championship_entries SET advanced = 1 WHERE id = ?", {entry->id});
    Enter(c.tx, player.id, k, round + 1);
    return ScriptReply::Text("");
}

}  // namespace

// These names are the requests clients send. GetData comes first in play, as it enters the player
// and hands out the championship, round and group ids the others expect.
void AddChampionshipScripts(std::map<std::string, Script>& scripts) {
    scripts["getChampionshipData.php"] = GetData;
    scripts["championshipPlayStart.php"] = PlayStart;
    scripts["championshipPlayEnd.php"] = PlayEnd;
    scripts["championshipCollectReward.php"] = Collect;
    scripts["championshipBuyPass.php"] = BuyPass;
    scripts["championshipBuyRound.php"] = BuyRound;
}

}  // namespace server
