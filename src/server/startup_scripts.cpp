// The start-up road: version check, device, country, catalogues, profile, registration, and the
// small writes around them.

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>

#include "boxes_shop/all_box_data.h"
#include "boxes_shop/box_preview_database.h"
#include "competitions/ranking_data.h"
#include "competitions/stage_progress.h"
#include "fiveshot_version.h"
#include "game_server.h"
#include "players.h"
#include "teams.h"

namespace server {
namespace {

using Json = engine::JsonFields;

// Profile's plain-text answer for a device without a player. Register refuses a device that
// already has a row in devices, so this answer marks the state from which a registration can go
// through.
constexpr const char* kNotFound = "Error: Player with specified ID not found";

// A name as the client sends it: trimmed of the zero-width space it appends, then three to
// twenty characters of letters, digits, spaces, '_', '-' or '.' (no markup, no control
// characters; bytes of other scripts' letters pass).
bool NameAllowed(const std::string& name) {
    // The byte length is tested before anything is counted: twenty characters of three bytes each
    // just fill the 60. Names in four-byte characters meet this bound before the character limit,
    // as fifteen of them take 60 bytes and a sixteenth is refused here.
    if (name.size() < 3 || name.size() > 60) return false;
    std::size_t characters = 0;
    // The bytes are read as unsigned: where char is signed, a byte from 0x80 up would be negative,
    // fall under the c < 0x20 test and get every name with a non-ASCII letter refused.
    for (unsigned char c : name) {
        // UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts
        // characters: "é" is 0xC3 0xA9 and adds one. The sequences themselves are not checked for
        // being well formed.
        if ((c & 0xC0) != 0x80) ++characters;
        // This works as a list of refused bytes, so whatever is not named here passes. A further
        // character to keep out of names has to be added to it.
        if (c < 0x20 || c == 0x7F || c == '<' || c == '>' || c == '&' || c == '"' || c == '\'' || c == '\\') return false;
    }
    // The lower limit is tested again in characters: "éa" has three bytes and passes the first
    // test, but it is two characters and fails here.
    return characters >= 3 && characters <= 20;
}

// The form in which player names are compared: "Anna" and "ANNA" share one key. Register both
// looks up and stores name_key through this function, and SeedComputerTeams finds players by
// name_key through Lower in team_scripts.cpp, so the two must fold letters in the same way. The
// lambda takes an unsigned char because std::tolower is undefined for negative values.
std::string NameKey(const std::string& name) {
    std::string key = name;
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

std::string StripZeroWidthSpace(std::string name) {
    static const std::string zwsp = "\xE2\x80\x8B";
    // The size test comes first because name.size() - zwsp.size() would wrap around on a shorter
    // name. The loop takes off several marks in a row at the end; one inside the name stays.
    while (name.size() >= zwsp.size() && name.compare(name.size() - zwsp.size(), zwsp.size(), zwsp) == 0)
        name.resize(name.size() - zwsp.size());
    return name;
}

// Each supported version is followed by a semicolon and the server's own version comes last
// without one: with A and B supported and C its own, the reply is "A;B;C". An empty list leaves
// the own version alone.
ScriptReply CheckVersion(ScriptContext& c) {
    std::string versions;
    for (const auto& v : c.content.rules.supportedVersions) versions += v + ";";
    return ScriptReply::Text(versions + FIVESHOT_VERSION);
}

// A new device takes over the player of its sign-in id; the device it replaces meets the
// multi-login reply from then on.
ScriptReply SetActiveDevice(ScriptContext& c) {
    // Each way out of this script gives the same empty reply, so the caller cannot tell from it
    // whether a player was found.
    const std::string firebase = c.Required("firebaseID");
    const std::string device = c.Required("deviceID");
    // "0" is what Register stores for a player without a sign-in id, so several players may carry
    // it. Looking it up would hand the device one of them at random.
    if (firebase.empty() || firebase == "0" || device.empty()) return ScriptReply::Text("");
    const auto rows = c.tx.Query("SELECT id FROM players WHERE firebase_id = ? AND computer = 0", {firebase});
    if (rows.empty()) return ScriptReply::Text("");
    const std::int64_t id = rows[0].Int(0);
    // Both writes are needed. Profile finds the player through the devices row and then compares
    // active_device with the sender: without the first write the new device would get the
    // multi-login reply, without the second it would not be found at all.
    c.tx.Exec("UPDATE players SET active_device = ? WHERE id = ?", {device, id});
    // A device may already belong to another player, in which case its row moves to this one. The
    // replaced device keeps its own row, which is why it is told of the multi-login and not that
    // its player is missing.
    c.tx.Exec("INSERT INTO devices (device_id, player_id) VALUES (?, ?) "
              "ON CONFLICT(device_id) DO UPDATE SET player_id = excluded.player_id",
              {device, id});
    return ScriptReply::Text("");
}

// Answers with the rules' country text and nationality index, joined by a semicolon. Register
// takes this same form back in its nationality field and cuts it at the last semicolon, so the two
// change together.
ScriptReply What(ScriptContext& c) {
    return ScriptReply::Text(c.content.rules.country + ";" + std::to_string(c.content.rules.nationality));
}

ScriptReply BoxPreviews(ScriptContext& c) {
    // The catalogue of boxes is the content's alone: written once.
    return ScriptReply::Json(c.fragments.Get("previews", [&c] {
        // The key above is a constant because nothing of the player enters this text. A value that
        // differs between players would have to become part of the key, or one player's text would
        // be served to another.
        BoxPreviewDatabase database;
        database.BoxPreviews = c.content.boxes;
        return Json::Write(database);
    }));
}

// Looks the device up itself because its two failures need different replies: an unknown device
// may register, a replaced one must learn that another device has taken over. Both are sent as
// plain text where a success is JSON.
ScriptReply Profile(ScriptContext& c) {
    const std::string device = c.Required("deviceID");
    const auto rows =
        c.tx.Query("SELECT p.id, p.active_device FROM devices d JOIN players p ON p.id = d.player_id WHERE d.device_id = ?",
                   {device});
    if (rows.empty()) return ScriptReply::Text(kNotFound);
    if (rows[0].Text(1) != device) return ScriptReply::Text("MultiLogin Detected");
    // The profile is put together from three loads in the same transaction. For a player without a
    // team myTeamInfo is a default TeamInfo, and teamRequest is 0 when no join request is pending.
    ServerProfile profile = LoadProfile(c.tx, rows[0].Int(0));
    profile.myTeamInfo = LoadPlayerTeam(c.tx, c.content, rows[0].Int(0), c.now);
    profile.teamRequest = PendingTeamRequest(c.tx, rows[0].Int(0));
    return ScriptReply::Json(Json::Write(profile));
}

// Creates the player, his device row and his starting cards. The tests all come before the first
// INSERT, so a refused registration has written nothing.
ScriptReply Register(ScriptContext& c) {
    const std::string name = StripZeroWidthSpace(c.Required("user_name"));
    const std::string device = c.Required("deviceID");
    const std::string country = c.Required("nationality");
    const std::string firebase = c.Field("firebaseID").value_or("0");
    const std::int64_t avatar = c.RequiredInt("avatar", 0, 1000);
    if (device.empty() || device.size() > 200) return ScriptReply::BadRequest("deviceID");
    // A device starts with one player. The INSERT into devices below has no conflict clause, so
    // without this test a known device would end in a StoreError and not in a readable refusal.
    if (!c.tx.Query("SELECT player_id FROM devices WHERE device_id = ?", {device}).empty())
        return ScriptReply::Refused("this device already has an account");
    if (!NameAllowed(name)) return ScriptReply::Refused("the name must have 3 to 20 letters, digits or spaces");
    // The comparison goes by key, so "anna" is refused once "Anna" exists, while user_name keeps
    // the letters as typed.
    if (!c.tx.Query("SELECT id FROM players WHERE name_key = ?", {NameKey(name)}).empty())
        return ScriptReply::Refused("username is already taken");
    // The country lookup's whole text comes back: "display text;nationality index".
    int nationality = c.content.rules.nationality;
    // The last semicolon is the one that counts, as the display text may hold others:
    // "Some;where;12" gives 12. Without a semicolon the rules' nationality stays.
    if (const auto semicolon = country.rfind(';'); semicolon != std::string::npos) {
        try {
            // A number outside the range is moved to its edge, 999 to 300 and -5 to 0. Text that
            // is no number, or one too large for int, makes std::stoi throw before the assignment,
            // so the rules' nationality stays in that case too.
            nationality = std::clamp(std::stoi(country.substr(semicolon + 1)), 0, 300);
        } catch (const std::exception&) {
        }
    }
    const auto& rules = c.content.rules;
    // Columns not named here, such as trophies and level, take what the schema gives them. An
    // empty sign-in id is stored as "0", the value that SetActiveDevice refuses to look up.
    c.tx.Exec(
        "INSERT INTO players (firebase_id, active_device, user_name, name_key, nationality, avatar, coins, diamonds, "
        "created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {firebase.empty() ? std::string("0") : firebase, device, name, NameKey(name), std::int64_t{nationality}, avatar,
         std::int64_t{rules.startCoins}, std::int64_t{rules.startDiamonds}, c.now});
    // Read before the next INSERT, since that may replace the connection's last row id and the
    // device and cards would then be tied to the wrong player.
    const std::int64_t id = c.tx.LastInsertId();
    c.tx.Exec("INSERT INTO devices (device_id, player_id) VALUES (?, ?)", {device, id});
    for (int card : rules.startCards)
        c.tx.Exec("INSERT INTO cards (player_id, card_id, level, count, loadout) VALUES (?, ?, 1, 0, '1234')",
                  {id, std::int64_t{card}});
    return ScriptReply::Text("Success");
}

// Ties the player to a sign-in id. SetActiveDevice later finds him by it, which is how he moves to
// another device.
ScriptReply SetFirebaseId(ScriptContext& c) {
    const Player player = c.Session();
    const std::string firebase = c.Required("firebaseID");
    if (firebase.size() > 200) return ScriptReply::BadRequest("firebaseID");
    c.tx.Exec("UPDATE players SET firebase_id = ? WHERE id = ?", {firebase, player.id});
    return ScriptReply::Text("Success! SetFirebaseID");
}

// `whole` (a reply written with an empty list under `key`) with the written `items` in that list.
std::string Spliced(std::string whole, const std::string& key, const std::vector<std::string>& items) {
    // The match is on the exact text the writer gives for an empty list, without blanks, and the
    // first occurrence in the reply is used. A writer that spaced its output differently would not
    // be matched.
    const std::string empty = "\"" + key + "\":[]";
    const auto at = whole.find(empty);
    // The empty result is the sign for the callers, Equipment and Ranking, to write the whole
    // reply in the ordinary way.
    if (at == std::string::npos) return {};
    std::string list;
    std::size_t size = 0;
    for (const auto& item : items) size += item.size() + 1;
    list.reserve(size);
    for (const auto& item : items) {
        // The comma depends on the list having text already, so the items must not be empty
        // strings; written JSON objects never are.
        if (!list.empty()) list += ',';
        list += item;
    }
    // Inserts just before the closing bracket. With the key "a" the pattern is six characters
    // long, so if it is found at 10 the bracket stands at 10 + 6 - 1 = 15.
    whole.insert(at + empty.size() - 1, list);
    return whole;
}

ScriptReply Equipment(ScriptContext& c) {
    // A new device sees the catalogue with nothing owned: the tutorial's cards live in the client.
    const std::optional<Player> player = c.SessionOrNewDevice();
    // Player id 0 stands for nobody here.
    AllEquipmentData cards = LoadCards(c.tx, c.content, player ? player->id : 0);
    // Each card is written once for its level, count and loadout: most of the catalogue is the
    // same for every player (not owned) and changes seldom for one.
    std::vector<std::string> written;
    written.reserve(cards.equipList.size());
    for (const EquipmentInfo& card : cards.equipList) {
        // The separator keeps neighbouring numbers apart: level 1 with count 23 and level 12 with
        // count 3 would both read "123" without it. If another field of a card comes to differ
        // between players, it has to join this key.
        const std::string key = "card\x1f" + std::to_string(card.ID) + "\x1f" + std::to_string(card.level) + "\x1f" +
                                std::to_string(card.cards) + "\x1f" + card.loadout;
        written.push_back(c.fragments.Get(key, [&card] { return Json::Write(card); }));
    }
    // The cards are kept aside for the fallback below, and the list in the reply is emptied so
    // that Json::Write leaves the empty list Spliced looks for. This must follow the loop above,
    // which still reads the cards.
    const std::vector<EquipmentInfo> list = std::move(cards.equipList);
    cards.equipList.clear();
    std::string reply = Spliced(Json::Write(cards), "equipList", written);
    // Reached when Spliced found no place for the cards: they are put back and the reply is
    // written whole, slower but with the same content.
    if (reply.empty()) {
        cards.equipList = list;
        reply = Json::Write(cards);
    }
    return ScriptReply::Json(std::move(reply));
}

ScriptReply Boxes(ScriptContext& c) {
    const Player player = c.Session();
    AllBoxData boxes;
    // A slot without a row does not appear in the reply, so a box is known by its Slot and not by
    // its place in the list. A player without boxes gets an empty list.
    const auto rows = c.tx.Query(
        "SELECT slot, box_id, stage, size, stars, videos, unlock_at FROM box_slots WHERE player_id = ? ORDER BY slot",
        {player.id});
    for (const Row& r : rows) {
        BoxData box;
        box.Slot = r.Int32(0);
        box.Sport = 1;
        box.ID = r.Int32(1);
        box.Stage = r.Int32(2);
        box.Size = r.Int32(3);
        box.Stars = r.Int32(4);
        box.VideosWatched = r.Int32(5);
        // The unlock moment itself; a box not yet started carries 0 and the marker moment.
        box.Unlock_time = static_cast<int>(r.Int(6));
        box.DateTime = r.Int(6) > 0 ? UtcText(r.Int(6)) : std::string("1000-01-01 00:00:00");
        boxes.boxList.push_back(box);
    }
    return ScriptReply::Json(Json::Write(boxes));
}

std::string StageTable(ScriptContext& c, const std::vector<Row>& collected, const std::vector<Row>& bests);

// Both queries run on each request, because their rows make up the key; what a known key saves is
// building and writing the table.
ScriptReply Stages(ScriptContext& c) {
    const Player player = c.Session();
    const std::vector<Row> collected =
        c.tx.Query("SELECT stage, milestone FROM stage_rewards WHERE player_id = ?", {player.id});
    const std::vector<Row> bests =
        c.tx.Query("SELECT venue, discipline, seconds FROM personal_bests WHERE player_id = ?", {player.id});
    // The stage table is the content's with the player's collected rewards and bests: written
    // once for each set of them.
    std::string key = "stages";
    // A player who collected milestone 0 of stage 2 gets "2.0" here. The \x1e after the loop marks
    // where the rewards end and the bests begin.
    for (const Row& r : collected) key += "\x1f" + r.Text(0) + "." + r.Text(1);
    key += "\x1e";
    for (const Row& r : bests) {
        char seconds[32];
        // Seventeen significant digits tell any two doubles apart. With std::to_string's six
        // decimals two bests such as 10.1234561 and 10.1234564 would share a key, and the older
        // text would come back. The longest result has 24 characters and fits the buffer.
        std::snprintf(seconds, sizeof seconds, "%.17g", r.Real(2));
        key += "\x1f" + r.Text(0) + "." + r.Text(1) + "." + seconds;
    }
    return ScriptReply::Json(c.fragments.Get(key, [&] { return StageTable(c, collected, bests); }));
}

// Starts from the content's stages, clears the player's fields and then lays his rows over them.
// It may depend on nothing but the content and these two row sets, since Stages builds its key
// from just those rows.
std::string StageTable(ScriptContext& c, const std::vector<Row>& collected, const std::vector<Row>& bests) {
    StageProgress progress;
    for (const auto& stage : c.content.stages) {
        StageInfo info = stage.info;
        // One flag for each milestone, and below one time for each of the five disciplines of a
        // venue; 0 stands for not collected and for no best yet.
        info.RewardsCollected.assign(info.RewardMilestones.size(), 0);
        info.Venue1pb.assign(5, 0.0f);
        info.Venue2pb.assign(5, 0.0f);
        progress.StageInfo.push_back(std::move(info));
    }
    for (const Row& r : collected) {
        // A negative number turns into a huge one in this cast, so the single upper test below
        // covers both ends. Rows for a stage or milestone that the content does not have are
        // passed over.
        const auto s = static_cast<std::size_t>(r.Int(0));
        const auto m = static_cast<std::size_t>(r.Int(1));
        if (s < progress.StageInfo.size() && m < progress.StageInfo[s].RewardsCollected.size())
            progress.StageInfo[s].RewardsCollected[m] = 1;
    }
    for (const Row& r : bests) {
        const int venue = r.Int32(0);
        // Two venues make a stage: 3 and 4 both give stage 2, as (3 + 1) / 2 and (4 + 1) / 2 are 2
        // in whole numbers. The odd venue goes to Venue1pb, the even one to Venue2pb.
        const auto stage = static_cast<std::size_t>((venue + 1) / 2);
        const auto discipline = static_cast<std::size_t>(r.Int(1));
        // The vectors above have five entries, so a discipline past 4 would write beyond their
        // end.
        if (stage >= progress.StageInfo.size() || discipline > 4) continue;
        auto& pb = venue % 2 != 0 ? progress.StageInfo[stage].Venue1pb : progress.StageInfo[stage].Venue2pb;
        pb[discipline] = static_cast<float>(r.Real(2));
    }
    return Json::Write(progress);
}

// One ranked player, with his team (`TeamLogo` 0: none); a team shared by several rows is
// summed up once.
RankingUserData RankingRow(ScriptContext& c, const Row& r, std::map<std::int64_t, TeamSummary>& teams) {
    // The columns are read by position, 0 to 8 in the order of kRankingColumns, so the two must be
    // changed together.
    RankingUserData user;
    user.UserID = r.Int32(0);
    user.Name = r.Text(1);
    user.Nationality = r.Int32(2);
    user.Avatar = r.Int32(3);
    user.Trophies = r.Int32(4);
    user.MaxStage = r.Int32(5);
    user.Level = std::to_string(r.Int(6));
    user.BestSeasonTrophies = r.Int32(7);
    // No season history is kept: the season-best trophies are those of the running season.
    const auto& rules = c.content.rules;
    const std::int64_t seasonSeconds = std::int64_t{rules.seasonDays} * 86400;
    // Seasons are numbered from 1. With seasons of 30 days, 45 days after the start gives 45 / 30
    // = 1 and so season "2"; a moment before the start is held at season "1". The rules'
    // seasonDays must not be 0, as it is divided by here.
    user.BestSeasonNr = std::to_string(std::max<std::int64_t>(0, (c.now - rules.seasonStart) / seasonSeconds) + 1);
    // team_id is null for a player outside any team, and his team fields then keep their defaults.
    if (!r.IsNull(8)) {
        auto found = teams.find(r.Int(8));
        if (found == teams.end()) found = teams.emplace(r.Int(8), SummaryOfTeam(c.tx, c.content, r.Int(8), c.now)).first;
        user.TeamLogo = found->second.logo;
        user.TeamName = found->second.name;
        user.TeamTotalTrophies = found->second.combinedTrophies;
        user.TeamLastBox = std::to_string(found->second.rewardStage);
    }
    return user;
}

// Holds the columns together with the FROM part, so a caller puts SELECT before it and its WHERE
// after it. The LEFT JOIN keeps players without a team, and one row for each player rests on his
// having at most one membership.
constexpr const char* kRankingColumns =
    "p.id, p.user_name, p.nationality, p.avatar, p.trophies, p.max_stage, p.level, p.max_trophies, tm.team_id "
    "FROM players p LEFT JOIN team_members tm ON tm.player_id = p.id";

ScriptReply Ranking(ScriptContext& c) {
    const Player player = c.Session();
    const std::int64_t nation = c.RequiredInt("nationality", 0, 1000);
    // Equal trophies are ordered by id. The position query below breaks ties in the same way, so a
    // player's position agrees with his place in the list.
    static const std::string kTop = std::string("SELECT ") + kRankingColumns +
                                    " WHERE p.nationality = ? ORDER BY p.trophies DESC, p.id LIMIT 100";
    RankingData ranking;
    std::map<std::int64_t, TeamSummary> teams;
    std::vector<RankingUserData> users;
    std::vector<std::string> written;
    const std::vector<Row> rows = c.tx.Query(kTop, {nation});
    for (const Row& r : rows) {
        // The row is built even when its text is already known, because the key needs the season
        // and team values. The users are also kept for the fallback at the end.
        users.push_back(RankingRow(c, r, teams));
        const RankingUserData& user = users.back();
        // A row is written once for its values: the player's columns, the season and the team's
        // summary, which other members' races change.
        std::string key = "rank";
        for (std::size_t column = 0; column < r.values.size(); ++column) key += "\x1f" + r.Text(column);
        key += "\x1e" + user.BestSeasonNr + "\x1f" + std::to_string(user.TeamLogo) + "\x1f" + user.TeamName + "\x1f" +
               std::to_string(user.TeamTotalTrophies) + "\x1f" + user.TeamLastBox;
        written.push_back(c.fragments.Get(key, [&user] { return Json::Write(user); }));
    }
    // Counts the players of the asked nation who stand ahead and adds one. With trophies 50, 40
    // and 40 for ids 7, 2 and 9, player 9 has two ahead of him and is third. The nation is the one
    // asked for, so for a foreign one this is the place he would take there.
    const auto mine = c.tx.Query(
        "SELECT COUNT(*) FROM players o, players me WHERE me.id = ? AND o.nationality = ? AND "
        "(o.trophies > me.trophies OR (o.trophies = me.trophies AND o.id < me.id))",
        {player.id, nation});
    ranking.MyPosition = mine.empty() ? 0 : mine[0].Int32(0) + 1;
    std::string reply = Spliced(Json::Write(ranking), "PlayerInfo", written);
    if (reply.empty()) {
        ranking.PlayerInfo = std::move(users);
        reply = Json::Write(ranking);
    }
    return ScriptReply::Json(std::move(reply));
}

ScriptReply UserProfile(ScriptContext& c) {
    // The one script whose userID names another player: the sender is the device's player.
    const std::string device = c.Required("deviceID");
    const auto sender = c.tx.Query("SELECT p.active_device FROM devices d JOIN players p ON p.id = d.player_id "
                                   "WHERE d.device_id = ?",
                                   {device});
    if (sender.empty()) return {403, "Error: this device has no player", "text/plain; charset=utf-8"};
    if (sender[0].Text(0) != device) return ScriptReply::Text("MultiLogin Detected");
    // The upper limit matches RankingUserData, which receives the id as a 32-bit number.
    const std::int64_t other = c.RequiredInt("userID", 1, INT32_MAX);
    const auto rows = c.tx.Query(std::string("SELECT ") + kRankingColumns + " WHERE p.id = ?", {other});
    if (rows.empty()) return ScriptReply::Refused("no such player");
    // RankingRow wants a map to share teams between rows; with a single row it just starts empty.
    std::map<std::int64_t, TeamSummary> teams;
    return ScriptReply::Json(Json::Write(RankingRow(c, rows[0], teams)));
}

// Asks for no session, so an error met before registration can be logged as well. The player is
// then -1, as he is when userID is missing or no number.
ScriptReply LogError(ScriptContext& c) {
    std::int64_t player = -1;
    if (const auto id = c.Field("userID")) {
        try {
            player = std::stoll(*id);
        } catch (const std::exception&) {
        }
    }
    std::string message = c.Field("error_message").value_or("");
    // An overlong message is cut and not refused, so its beginning still reaches the log.
    if (message.size() > 16384) message.resize(16384);
    // Inserted before the clean-up, so that MAX(id) counts the new entry: once it has id 10500,
    // the entries up to 500 go.
    c.tx.Exec("INSERT INTO error_log (player_id, message, at) VALUES (?, ?, ?)", {player, message, c.now});
    // The log keeps its newest entries only.
    c.tx.Exec("DELETE FROM error_log WHERE id <= (SELECT MAX(id) FROM error_log) - 10000");
    return ScriptReply::Text("");
}

ScriptReply NotificationToken(ScriptContext& c) {
    const Player player = c.Session();
    std::string token = c.Required("notification_token");
    // Refused and not cut as in LogError, because part of a token is of no use. The UPDATE
    // replaces the former token, so a player has one at a time.
    if (token.size() > 4096) return ScriptReply::BadRequest("notification_token");
    c.tx.Exec("UPDATE players SET notification_token = ? WHERE id = ?", {token, player.id});
    return ScriptReply::Text("");
}

// The content already holds this table as text, so it is passed on without being written anew.
ScriptReply Colours(ScriptContext& c) { return ScriptReply::Json(c.content.colourTable); }

ScriptReply News(ScriptContext&) { return ScriptReply::Json(R"({"active": 0, "news": []})"); }

}  // namespace

// Ties each request name to its function. The map compares names exactly, so capitals count, and a
// name given twice would keep the later function.
void AddStartupScripts(std::map<std::string, Script>& scripts) {
    scripts["checkVersion_android.php"] = CheckVersion;
    scripts["setActiveDeviceID.php"] = SetActiveDevice;
    scripts["what.php"] = What;
    scripts["getBoxesPreviews.php"] = BoxPreviews;
    scripts["getPlayerProfile.php"] = Profile;
    scripts["register.php"] = Register;
    scripts["setFirebaseID.php"] = SetFirebaseId;
    scripts["getEquipment.php"] = Equipment;
    scripts["getPlayerBoxes.php"] = Boxes;
    scripts["getStageRewards.php"] = Stages;
    scripts["getNationRanking.php"] = Ranking;
    scripts["getUserProfile.php"] = UserProfile;
    scripts["logError.php"] = LogError;
    scripts["setNotificationToken.php"] = NotificationToken;
    scripts["CountryColors.JSON"] = Colours;
    scripts["flashNews.php"] = News;
}

}  // namespace server
