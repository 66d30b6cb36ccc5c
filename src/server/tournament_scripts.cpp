// Tournaments: a rotation of tournaments one after the other, each running for its days and then
// open for claiming its rewards. A player joins by a fee, races the milestones in order, may lose
// a few races before a reset fee, and claims each won milestone's reward once.
//
// The client sends these requests with the player's `userID` alone, without the device's
// session: the tokens this server issued to that player for that tournament stand in for it, and
// the race end carries a token over the player, the milestone and the place.

#include <algorithm>
#include <optional>

#include "box_rules.h"
#include "boxes_shop/box_opening_data.h"
#include "competitions/tournament.h"
#include "engine/md5.h"
#include "game_server.h"
#include "home_social/race_result_data.h"
#include "players.h"
#include "profile/join_tournament_response.h"
#include "profile/play_tournament_response.h"
#include "profile/race_end_response.h"
#include "profile/reset_tournament_response.h"
#include "profile/reward_claim_response.h"

namespace server {
namespace {

using Json = engine::JsonFields;
using ordered_json = nlohmann::ordered_json;

// The `kind` PlayStart stores with a race in `competition_races` and PlayEnd looks it up by. The
// two must agree, or a started race is not found at its end.
constexpr int kTournamentRace = 2;

// One tournament of the schedule: the n-th (from 0) of the rotation's endless turns. Its id is n + 1.
struct Occurrence {
    // Counts on through the turns of the rotation without starting over, so the same definition
    // comes back under a new number and a new id, with standings of its own.
    std::int64_t number = 0;
    // Points into the content's tournament list, so an Occurrence must not outlive that list.
    const TournamentDef* def = nullptr;
    // Seconds on the same clock as `now`. Races run from `start` up to but not including `end`,
    // and rewards can be claimed up to but not including `collection`, which is also the start of
    // the next tournament.
    std::int64_t start = 0, end = 0, collection = 0;
    int Id() const { return static_cast<int>(number + 1); }
};

// The racing days and the claiming hours together: 3 days and 12 hours give 259200 + 43200 =
// 302400 seconds. The widening comes before the multiplication, so the products are formed in 64
// bits.
std::int64_t Length(const TournamentDef& def) {
    return std::int64_t{def.days} * 86400 + std::int64_t{def.collectHours} * 3600;
}

// Current divides by this sum, so the content must hold at least one tournament of a length above
// zero.
std::int64_t CycleLength(const Content& content) {
    std::int64_t total = 0;
    for (const auto& def : content.tournaments) total += Length(def);
    return total;
}

// Skips the whole turns with one multiplication and walks only the rest. With three tournaments of
// lengths 10, 20 and 30, number 4 is one turn (60) plus the first length (10), so it starts 70
// after the schedule's start. `number` must not be negative and the list must not be empty.
Occurrence At(const Content& content, std::int64_t number) {
    const auto size = static_cast<std::int64_t>(content.tournaments.size());
    Occurrence o;
    o.number = number;
    o.start = content.tournamentSchedule.start + number / size * CycleLength(content);
    for (std::int64_t i = 0; i < number % size; ++i)
        o.start += Length(content.tournaments[static_cast<std::size_t>(i)]);
    o.def = &content.tournaments[static_cast<std::size_t>(number % size)];
    o.end = o.start + std::int64_t{o.def->days} * 86400;
    o.collection = o.start + Length(*o.def);
    return o;
}

// The tournament from its start to the end of its collection at `now`; none before the first.
std::optional<Occurrence> Current(const Content& content, std::int64_t now) {
    // Jumps to the first tournament of the running turn, then steps forward to the one that holds
    // `now`. With lengths 10, 20 and 30 and `now` 75 after the start, one turn is complete, so the
    // search begins at number 3. That one closes at 70, and number 4, open until 90, is returned.
    const std::int64_t start = content.tournamentSchedule.start;
    if (now < start) return std::nullopt;
    const std::int64_t cycles = (now - start) / CycleLength(content);
    std::int64_t number = cycles * static_cast<std::int64_t>(content.tournaments.size());
    // The loop goes on while the collection has ended at or before `now`, so the very second a
    // collection ends already belongs to the next tournament. It stops within the turn, because
    // the turn's last collection ends after `now`.
    Occurrence o = At(content, number);
    while (o.collection <= now) o = At(content, ++number);
    return o;
}

// Before the schedule starts there is no current tournament, and the next one is number 0.
Occurrence Next(const Content& content, std::int64_t now) {
    const std::optional<Occurrence> current = Current(content, now);
    return At(content, current ? current->number + 1 : 0);
}

// Only the current and the next tournament take requests.
std::optional<Occurrence> Listed(const Content& content, std::int64_t now, std::int64_t id) {
    // A tournament drops out of reach the moment its collection ends, since Current then moves on.
    // The next one is found here too, although it has not started, so callers that need a running
    // tournament check the dates themselves.
    const std::optional<Occurrence> current = Current(content, now);
    if (current && current->Id() == id) return current;
    const Occurrence next = Next(content, now);
    if (next.Id() == id) return next;
    return std::nullopt;
}

// Tournament 7 at position 0 gives 701. The other requests take it apart again: 701 / 100 is the
// tournament and 701 % 100 - 1 the position. This holds for up to 99 milestones, as a hundredth
// would give 800, which reads as tournament 8.
int MilestoneId(int tournament, std::size_t position) { return tournament * 100 + static_cast<int>(position) + 1; }

// Builds 32 hex digits from two 64-bit values, four bits at a time from the lowest, so 16 digits
// use up each value.
std::string Token(ScriptContext& c) {
    static const char* kHex = "0123456789abcdef";
    std::string token;
    for (int half = 0; half < 2; ++half) {
        std::uint64_t bits = c.random();
        for (int i = 0; i < 16; ++i, bits >>= 4) token += kHex[bits & 15];
    }
    return token;
}

// The player a request names by `userID`; computer-run players take no part.
std::int64_t NamedPlayer(const ScriptContext& c) {
    // A missing or computer-run player ends the request by an exception, so the handlers that call
    // this first can go on with the id without a check of their own.
    const std::int64_t id = c.RequiredInt("userID", 1, INT32_MAX);
    if (c.tx.Query("SELECT 1 FROM players WHERE id = ? AND computer = 0", {id}).empty())
        throw ScriptStop{{403, "Error: no such player", "text/plain; charset=utf-8"}};
    return id;
}

// One player's state in one tournament. Without a stored row `known` stays false and the rest
// keeps its defaults, which read as not joined and nothing won.
struct Standing {
    bool known = false;
    std::string joinToken, resetToken, playToken;
    bool joined = false;
    int wins = 0, loses = 0;
    std::vector<int> won;  // by milestone position: 0 not won, 1 won, 2 won and claimed
};

// Joins the player's row and the won milestones into one Standing. It is a snapshot: a handler
// that writes afterwards has to load it again before it reports counts or the active milestone.
Standing LoadStanding(Transaction& tx, std::int64_t player, const Occurrence& o) {
    Standing s;
    // Sized before the early return below, so `won` has one entry for each milestone of the
    // definition even for an unknown player, and positions can index it.
    s.won.assign(o.def->milestones.size(), 0);
    const auto rows = tx.Query(
        "SELECT join_token, reset_token, play_token, joined, wins, loses FROM tournament_players "
        "WHERE player_id = ? AND tournament = ?",
        {player, std::int64_t{o.Id()}});
    if (rows.empty()) return s;
    s.known = true;
    s.joinToken = rows[0].Text(0);
    s.resetToken = rows[0].Text(1);
    s.playToken = rows[0].Text(2);
    s.joined = rows[0].Int(3) != 0;
    s.wins = rows[0].Int32(4);
    s.loses = rows[0].Int32(5);
    // A row here means the milestone was won; its `claimed` column only tells 1 from 2. Milestones
    // without a row stay 0.
    for (const Row& r :
         tx.Query("SELECT position, claimed FROM tournament_milestones WHERE player_id = ? AND tournament = ?",
                  {player, std::int64_t{o.Id()}})) {
        const auto at = static_cast<std::size_t>(r.Int(0));
        // A stored position beyond the definition's milestones is skipped rather than written past
        // the end.
        if (at < s.won.size()) s.won[at] = r.Int(1) != 0 ? 2 : 1;
    }
    return s;
}

// The milestone the player races next: the first one not won.
std::optional<std::size_t> NextToRace(const Standing& s) {
    // PlayStart starts no other milestone than this one, which is what makes the player win them
    // in order. Nothing is returned once all are won.
    for (std::size_t i = 0; i < s.won.size(); ++i)
        if (s.won[i] == 0) return i;
    return std::nullopt;
}

// PlayStart refuses a new race while this holds, so a won reward has to be claimed before the next
// milestone is raced.
bool Unclaimed(const Standing& s) { return std::find(s.won.begin(), s.won.end(), 1) != s.won.end(); }

// The milestone the client shows as active: a won one not claimed, else the next to race, else the last.
std::size_t ActivePosition(const Standing& s) {
    // For `won` of {2, 1, 0} the answer is 1, for {2, 0, 0} it is also 1, and for {2, 2, 2} it is
    // 2. There must be at least one milestone, or the fallback `size() - 1` wraps around.
    for (std::size_t i = 0; i < s.won.size(); ++i)
        if (s.won[i] == 1) return i;
    return NextToRace(s).value_or(s.won.size() - 1);
}

// Creates the player's row on the first listing, with the join and reset tokens. Join and Reset
// turn down a player without that row, so the data request has to come before them.
Tournament Listing(ScriptContext& c, std::int64_t player, const Occurrence& o, bool inProgress) {
    c.tx.Exec(
        "INSERT INTO tournament_players (player_id, tournament, join_token, reset_token) VALUES (?, ?, ?, ?) "
        "ON CONFLICT DO NOTHING",
        {player, std::int64_t{o.Id()}, Token(c), Token(c)});
    // Read back after the insert, because on a repeated listing the insert does nothing and the
    // tokens just drawn are dropped. The reply must carry the stored ones, which Join and Reset
    // compare with.
    const Standing s = LoadStanding(c.tx, player, o);
    Tournament entry;
    entry.inProgress = inProgress;
    entry.type = TournamentType::tournament;
    TournamentData& d = entry.data;
    // The place in the rotation, not the running number, so a returning tournament keeps its
    // picture: with three tournaments, number 7 gives "1".
    d.pictureId = std::to_string(o.number % static_cast<std::int64_t>(c.content.tournaments.size()));
    d.joinToken = s.joinToken;
    d.resetToken = s.resetToken;
    // The play token goes out to a joined player only; before that the field is empty.
    d.playToken = s.joined ? s.playToken : std::string();
    d.tournamentID = o.Id();
    d.tournamentName = o.def->name;
    d.isJoined = s.joined;
    d.tries = o.def->tries;
    d.dateStart = static_cast<int>(o.start);
    d.dateEnd = static_cast<int>(o.end);
    d.dateCollection = static_cast<int>(o.collection);
    d.loses = s.loses;
    d.wins = s.wins;
    // Both active fields come from this one position, so the id and the key name the same
    // milestone.
    const std::size_t active = ActivePosition(s);
    d.activeMilestoneId = MilestoneId(o.Id(), active);
    d.activeMilestoneKey = o.def->milestones[active].milestone;
    d.hasUnclaimedReward = Unclaimed(s);
    for (std::size_t i = 0; i < o.def->milestones.size(); ++i) {
        const TournamentMilestoneDef& def = o.def->milestones[i];
        MilestoneData m;
        m.id = MilestoneId(o.Id(), i);
        m.milestone = def.milestone;
        m.venueID = def.venueID;
        m.disciplineType = def.disciplineType;
        // Both 1 and 2 count as won; the claimed flag below is set for 2 alone.
        m.won = s.won[i] != 0;
        m.rewardClaimed = s.won[i] == 2;
        m.minPosition = def.minPosition;
        m.rewards.push_back(def.reward);
        m.arenaID = def.arenaID;
        d.milestones.push_back(std::move(m));
    }
    d.entryPayments = o.def->entryPayments;
    d.resetPayments = o.def->resetPayments;
    return entry;
}

// Lists the current tournament first, if there is one, then the next. Both go through Listing, so
// this request also writes: it can create two rows for a player.
ScriptReply Data(ScriptContext& c) {
    const std::int64_t player = NamedPlayer(c);
    ordered_json list = ordered_json::array();
    if (const std::optional<Occurrence> current = Current(c.content, c.now))
        list.push_back(Json::ToJson(Listing(c, player, *current, true)));
    list.push_back(Json::ToJson(Listing(c, player, Next(c.content, c.now), false)));
    return ScriptReply::Json(list.dump());
}

// A fee of `currency` among `payments`, taken from the player's own balance: the code that says
// why not, or none when paid. The codes of the join and the reset share their numbers 2 to 4.
std::optional<int> Pay(ScriptContext& c, std::int64_t player, const std::vector<PaymentInfo>& payments, int currency) {
    // If a currency stands in the list more than once, the last entry sets the price.
    const PaymentInfo* fee = nullptr;
    for (const PaymentInfo& p : payments)
        if (static_cast<int>(p.currency) == currency) fee = &p;
    // Code 0 stands for a currency this tournament does not offer. Each caller casts the number to
    // its own set of codes, so the numbers returned here must keep their meaning in both.
    if (!fee) return 0;
    switch (fee->currency) {
    case Currency::Free: return std::nullopt;
    case Currency::Coin:
        // The price goes in as a negative change: a fee of 50 asks for -50. A change that does not
        // go through becomes the refusal code.
        if (!ChangeBalance(c.tx, player, "coins", -fee->price)) return 4;
        return std::nullopt;
    case Currency::Gem:
        if (!ChangeBalance(c.tx, player, "diamonds", -fee->price)) return 2;
        return std::nullopt;
    case Currency::SeasonPass:
        // The pass only has to be owned; nothing is taken from the player.
        if (!LoadProfile(c.tx, player).SeasonPassOwner) return 3;
        return std::nullopt;
    }
    return 0;
}

// The short reply that sets nothing but the code and leaves the other fields at their defaults.
// The reply type is named by the caller, the code type is deduced.
template <class Reply, class Code>
ScriptReply Coded(Code code) {
    Reply reply;
    reply.message_code = code;
    return ScriptReply::Json(Json::Write(reply));
}

// Checks everything that can refuse the join before the fee is taken, so a refused player has not
// paid. The token, the joined flag and the dates each have a code of their own.
ScriptReply Join(ScriptContext& c) {
    using Codes = JoinTournamentResponse::JoinCodes;
    const std::int64_t player = NamedPlayer(c);
    const std::int64_t id = c.RequiredInt("tournamentID", 1, INT32_MAX);
    const std::string token = c.Required("joinToken");
    const int currency = static_cast<int>(c.RequiredInt("entryPaymentsCurrency", 0, 3));
    const std::optional<Occurrence> o = Listed(c.content, c.now, id);
    if (!o) return Coded<JoinTournamentResponse>(Codes::NoTournamentData);
    const Standing s = LoadStanding(c.tx, player, *o);
    if (!s.known || s.joinToken != token) return Coded<JoinTournamentResponse>(Codes::NotValidToken);
    if (s.joined) return Coded<JoinTournamentResponse>(Codes::DuplicateJoin);
    // Listed also lets through the next tournament, which has not started, and the current one
    // while its rewards are collected. Neither can be joined.
    if (c.now < o->start || c.now >= o->end) return Coded<JoinTournamentResponse>(Codes::OutOfDateStartAndDateEnd);
    if (LoadProfile(c.tx, player).max_stage < c.content.tournamentSchedule.minStage)
        return Coded<JoinTournamentResponse>(Codes::WrongUserStage);
    // The last check, as it may change the balance: past this line the player has paid and the
    // join is carried out.
    if (const std::optional<int> refused = Pay(c, player, o->def->entryPayments, currency))
        return Coded<JoinTournamentResponse>(static_cast<Codes>(*refused));
    JoinTournamentResponse reply;
    reply.message_code = Codes::Joined;
    JoinTournamentResponse::Data data;
    data.playToken = Token(c);
    // The play token sent back is the one stored here, since PlayStart compares the two.
    c.tx.Exec("UPDATE tournament_players SET joined = 1, play_token = ? WHERE player_id = ? AND tournament = ?",
              {data.playToken, player, id});
    // Position 0, as nothing can have been won before joining.
    data.activeMiletone = MilestoneId(o->Id(), 0);
    // Loaded after the payment, so the balances in the reply already have the fee taken off.
    const ServerProfile profile = LoadProfile(c.tx, player);
    data.coins = profile.coins;
    data.diamonds = profile.diamonds;
    reply.data = data;
    return ScriptReply::Json(Json::Write(reply));
}

// Buys a fresh set of tries. Only the losses go back to 0; the wins, the won milestones and the
// tokens stay as they are.
ScriptReply Reset(ScriptContext& c) {
    using Codes = ResetTournamentResponse::Codes;
    const std::int64_t player = NamedPlayer(c);
    const std::int64_t id = c.RequiredInt("tournamentID", 1, INT32_MAX);
    const std::string token = c.Required("resetToken");
    const int currency = static_cast<int>(c.RequiredInt("resetPaymentsCurrency", 0, 3));
    const std::optional<Occurrence> o = Listed(c.content, c.now, id);
    if (!o) return Coded<ResetTournamentResponse>(Codes::UnknownError);
    const Standing s = LoadStanding(c.tx, player, *o);
    if (!s.known || s.resetToken != token) return Coded<ResetTournamentResponse>(Codes::NotValidToken);
    // Only a joined player of a running tournament who has lost every try resets.
    if (!s.joined || s.loses < o->def->tries || c.now < o->start || c.now >= o->end)
        return Coded<ResetTournamentResponse>(Codes::UnknownError);
    // Comes after the other checks, so the fee is taken only when the losses are about to be
    // cleared.
    if (const std::optional<int> refused = Pay(c, player, o->def->resetPayments, currency))
        return Coded<ResetTournamentResponse>(static_cast<Codes>(*refused));
    c.tx.Exec("UPDATE tournament_players SET loses = 0 WHERE player_id = ? AND tournament = ?", {player, id});
    return Coded<ResetTournamentResponse>(Codes::Success);
}

// Checks that the player may race this milestone, records the race under the player, and answers
// with the match. PlayEnd accepts a result only against that record.
ScriptReply PlayStart(ScriptContext& c) {
    using Codes = PlayTournamentResponse::Codes;
    auto coded = [](Codes code) {
        return ScriptReply::Json(ordered_json{{"message_code", static_cast<int>(code)}}.dump());
    };
    const std::int64_t player = NamedPlayer(c);
    const std::int64_t milestone = c.RequiredInt("activeMilestoneId", 1, INT32_MAX);
    const std::string token = c.Required("playToken");
    // The request names no tournament, so it is read from the milestone: 703 / 100 gives 7. An id
    // below 100 gives 0, which no tournament has.
    const std::optional<Occurrence> o = Listed(c.content, c.now, milestone / 100);
    if (!o) return coded(Codes::NotSignedInTournament);
    const Standing s = LoadStanding(c.tx, player, *o);
    // Also covers a player without a row, whose standing has `joined` false.
    if (!s.joined) return coded(Codes::NotSignedInTournament);
    // An empty stored token is refused by itself, so it cannot be matched by an empty one in the
    // request.
    if (s.playToken.empty() || s.playToken != token) return coded(Codes::NotValidToken);
    // With 3 tries the third loss closes the races until Reset puts the count back to 0.
    if (s.loses >= o->def->tries) return coded(Codes::MustReset);
    // The race of the next milestone only, while the tournament runs and no won reward waits.
    const std::optional<std::size_t> next = NextToRace(s);
    // `!next` has to stand before the comparison that reads `*next`: once all milestones are won
    // there is nothing to read.
    if (c.now < o->start || c.now >= o->end || !next || Unclaimed(s) || MilestoneId(o->Id(), *next) != milestone)
        return coded(Codes::UnknownError);
    // Its discipline picks the number of entries from the rules. That number is stored with the
    // race and is the worst place PlayEnd accepts.
    const TournamentMilestoneDef& def = o->def->milestones[*next];
    // A start whose track does not load on the device is never ended: the next start replaces it,
    // and it counts neither as a win nor as a loss.
    c.tx.Exec(
        "INSERT INTO competition_races (player_id, kind, competition, part, discipline, entries, started_at) "
        "VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT(player_id) DO UPDATE SET kind = excluded.kind, "
        "competition = excluded.competition, part = excluded.part, discipline = excluded.discipline, "
        "entries = excluded.entries, started_at = excluded.started_at",
        {player, std::int64_t{kTournamentRace}, std::int64_t{o->Id()}, milestone, std::int64_t{def.disciplineType},
         std::int64_t{c.content.rules.entries[static_cast<std::size_t>(def.disciplineType)]}, c.now});
    // Each further arena moves the number on by two: `venueID` 1 with `arenaID` 3 gives 1 + 6 - 1
    // = 6.
    const int venue = def.venueID + 2 * def.arenaID - 1;
    const ordered_json reply = {{"message_code", static_cast<int>(Codes::Success)},
                                {"data", MatchRecord(c, player, def.disciplineType, venue, def.rivalShift)}};
    return ScriptReply::Json(reply.dump());
}

// Settles a started race in this order: find it, check the token and the report, remove it, then
// record the win or loss and pay the coins. The refusals come before the removal, so a refused
// report leaves the race open.
ScriptReply PlayEnd(ScriptContext& c) {
    using Codes = RaceEndResponse::Codes;
    const std::int64_t player = NamedPlayer(c);
    const std::int64_t milestone = c.RequiredInt("activeMilestoneId", 1, INT32_MAX);
    const std::int64_t position = c.RequiredInt("position", 1, 30);
    const std::string token = c.Required("resultToken");
    // A result that cannot be read is refused further down with the other checks on the report.
    // The time is tested there as `!(x >= 0)`, which also catches a value that is not a number,
    // where `x < 0` would let it pass.
    const engine::JsonResult<RaceResultData> result = Json::Read<RaceResultData>(c.Required("result"));
    const auto race =
        c.tx.Query("SELECT competition, entries FROM competition_races WHERE player_id = ? AND kind = ? AND part = ?",
                   {player, std::int64_t{kTournamentRace}, milestone});
    if (race.empty()) return Coded<RaceEndResponse>(Codes::UnknownError);
    // The hashed text is the content's word, the player, the milestone and the place, joined by
    // bars: word|42|701|2 for player 42 in second place at milestone 701. The order and the bars
    // must match the sender's exactly.
    const std::string expected =
        engine::Md5Hex(c.content.tournamentSchedule.resultTokenWord + "|" + std::to_string(player) + "|" +
                       std::to_string(milestone) + "|" + std::to_string(position));
    if (token != expected) return Coded<RaceEndResponse>(Codes::NotValidResultToken);
    // The report must agree with itself and with the race that was started.
    if (!result.HasValue() || result.value->myPosition != position || position > race[0].Int(1) ||
        !(result.value->result >= 0.0f) || result.value->result > c.content.rules.longestRace)
        return Coded<RaceEndResponse>(Codes::UnknownError);
    // Asks only that the tournament is still listed, so a race started shortly before the end can
    // still be reported while rewards are collected.
    const std::optional<Occurrence> o = Listed(c.content, c.now, race[0].Int(0));
    if (!o) return Coded<RaceEndResponse>(Codes::UnknownError);
    // Each start can be settled once: a second report of the same race finds no row and is refused
    // above, so it adds no win, loss or coins.
    c.tx.Exec("DELETE FROM competition_races WHERE player_id = ?", {player});
    // Milestone 703 gives position 2. The id equals the one stored by PlayStart, which took it
    // from the definition's own milestones.
    const auto at = static_cast<std::size_t>(milestone % 100 - 1);
    // `minPosition` is the worst place that still wins: with 3, third place wins and fourth loses.
    const bool won = position <= o->def->milestones[at].minPosition;
    if (won)
        c.tx.Exec(
            "INSERT INTO tournament_milestones (player_id, tournament, position) VALUES (?, ?, ?) "
            "ON CONFLICT DO NOTHING",
            {player, std::int64_t{o->Id()}, std::int64_t(at)});
    c.tx.Exec(won ? "UPDATE tournament_players SET wins = wins + 1 WHERE player_id = ? AND tournament = ?"
                  : "UPDATE tournament_players SET loses = loses + 1 WHERE player_id = ? AND tournament = ?",
              {player, std::int64_t{o->Id()}});
    // A tournament race pays the coins of its place; its trophies and stars stay out of the ladder.
    const int coins = c.content.rules.coinsByPlace[static_cast<std::size_t>(position - 1)];
    ChangeBalance(c.tx, player, "coins", coins);
    // Loaded again after the update, so the reply counts the race just settled.
    const Standing s = LoadStanding(c.tx, player, *o);
    RaceEndResponse reply;
    // `Failed` here means a lost race that was counted, not a refused request; the data is filled
    // in for both outcomes.
    reply.message_code = won ? Codes::Success : Codes::Failed;
    reply.data.trophies = "0";
    reply.data.coins = std::to_string(coins);
    reply.data.stars = "0";
    reply.data.wins = s.wins;
    reply.data.loses = s.loses;
    return ScriptReply::Json(Json::Write(reply));
}

// Marks the milestone as claimed, grants its reward by type, then hands out a new play token and
// the new active milestone.
ScriptReply Claim(ScriptContext& c) {
    using Codes = RewardClaimResponse::Codes;
    const std::int64_t player = NamedPlayer(c);
    const std::int64_t milestone = c.RequiredInt("actualMilestoneId", 1, INT32_MAX);
    const std::int64_t id = c.RequiredInt("tournamentID", 1, INT32_MAX);
    const std::optional<Occurrence> o = Listed(c.content, c.now, id);
    // For a remainder of 0, as in 700, this wraps to a huge number; the condition below refuses
    // that case before `at` is used as an index.
    const auto at = static_cast<std::size_t>(milestone % 100 - 1);
    // The missing tournament is tested first because the later parts read through `o`. The time
    // limit is the end of the collection, not of the races, so a reward can still be claimed after
    // the last race.
    if (!o || milestone / 100 != id || milestone % 100 == 0 || at >= o->def->milestones.size() || c.now < o->start ||
        c.now >= o->collection)
        return Coded<RewardClaimResponse>(Codes::Failed);
    Standing s = LoadStanding(c.tx, player, *o);
    if (!s.joined || s.won[at] == 0) return Coded<RewardClaimResponse>(Codes::Failed);
    // The update itself decides who gets the reward: `claimed = 0` lets it change one row the
    // first time and none after that, so a repeated claim stops here before anything is granted.
    if (c.tx.Exec("UPDATE tournament_milestones SET claimed = 1 WHERE player_id = ? AND tournament = ? AND "
                  "position = ? AND claimed = 0",
                  {player, id, std::int64_t(at)}) != 1)
        return Coded<RewardClaimResponse>(Codes::DoubleClaim);

    RewardClaimResponse reply;
    reply.message_code = Codes::Success;
    const RewardData& reward = o->def->milestones[at].reward;
    // Held within 1 to 13 before it selects cards and boxes.
    const int maxStage = std::clamp(LoadProfile(c.tx, player).max_stage, 1, 13);
    switch (reward.type) {
    case RewardType::Coin: ChangeBalance(c.tx, player, "coins", reward.amount); break;
    case RewardType::Gem: ChangeBalance(c.tx, player, "diamonds", reward.amount); break;
    case RewardType::Card: {
        // A card named by id is granted as it is; without an id, or with one the content does not
        // know, one is drawn from the pool below.
        const EquipmentInfo* card = reward.card && reward.card->id ? c.content.Card(*reward.card->id) : nullptr;
        if (!card) {
            // Any card of the rarity that the player's stages have unlocked.
            std::vector<const EquipmentInfo*> pool;
            for (const auto& e : c.content.cards)
                if (reward.card && e.rarity == reward.card->rarity.value_or(0) && e.unlock_stage <= maxStage)
                    pool.push_back(&e);
            // If the player's stages have unlocked no card of that rarity, the stage limit is
            // dropped and the whole rarity is drawn from.
            if (pool.empty())
                for (const auto& e : c.content.cards)
                    if (reward.card && e.rarity == reward.card->rarity.value_or(0)) pool.push_back(&e);
            if (pool.empty()) return ScriptReply::Refused("the reward names no card");
            card = pool[static_cast<std::size_t>(c.RandomInt(0, static_cast<int>(pool.size()) - 1))];
        }
        // The reply packs the gain into one text: card 12 gained 5 times and new to the player
        // becomes "12;5;0;1". The third field is always 0.
        const CardGained gain = GrantCard(c, player, *card, reward.amount);
        reply.data.rewardResultCard = std::to_string(gain.card_id) + ";" + std::to_string(gain.cards_gained) + ";0;" +
                                      (gain.new_card ? "1" : "0");
        break;
    }
    case RewardType::Chest: {
        // A box id takes precedence; only without one is the box looked up by its size and the
        // player's stage.
        const BoxPreview* box = nullptr;
        if (reward.chest && reward.chest->id) {
            for (const auto& b : c.content.boxes)
                if (b.ID == *reward.chest->id) box = &b;
        } else if (reward.chest && reward.chest->size) {
            box = c.content.Box(maxStage, *reward.chest->size);
        }
        if (!box) return ScriptReply::Refused("the reward names no box");
        BoxOpeningData reveal;
        // An amount of 0 or less still opens one box.
        for (int n = 0; n < std::max(1, reward.amount); ++n)
            reveal.Boxes.push_back(GrantBox(c, player, *box, maxStage));
        reply.data.rewardResultChest = reveal;
        break;
    }
    }
    // The claim passes the track on: a new play token for the next milestone's race.
    reply.data.playToken = Token(c);
    // Replaces the stored token, so PlayStart no longer accepts the one from before the claim; the
    // client has to take the new one from this reply.
    c.tx.Exec("UPDATE tournament_players SET play_token = ? WHERE player_id = ? AND tournament = ?",
              {reply.data.playToken, player, id});
    // Loaded again so that the claim counts: after the first of three milestones `won` is {2, 0,
    // 0} and the active one becomes position 1. After the last claim it stays at the last
    // milestone.
    s = LoadStanding(c.tx, player, *o);
    const std::size_t active = ActivePosition(s);
    reply.data.activeMilestoneId = MilestoneId(o->Id(), active);
    reply.data.activeMilestoneKey = o->def->milestones[active].milestone;
    return ScriptReply::Json(Json::Write(reply));
}

}  // namespace

// Enters the handlers under the names they are requested by; an entry already there under the same
// name is replaced.
void AddTournamentScripts(std::map<std::string, Script>& scripts) {
    scripts["tournamentData.php"] = Data;
    scripts["tournamentJoin.php"] = Join;
    scripts["tournamentReset.php"] = Reset;
    scripts["tournamentPlayStart.php"] = PlayStart;
    scripts["tournamentPlayEnd.php"] = PlayEnd;
    scripts["tournamentClaimReward.php"] = Claim;
}

}  // namespace server
