// Teams: search and creation, joining, requests, roles, the team's edit form, the chat and the
// weekly team competition with its two team boxes. The requests name the member acted on, not
// the actor: the actor is always the player of the sending device, and his rights come from the
// server's own records of the team.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>

#include "box_rules.h"
#include "boxes_shop/box_opening_data.h"
#include "game_server.h"
#include "home_social/team_records.h"
#include "players.h"
#include "teams.h"

namespace server {
namespace {

using Json = engine::JsonFields;

constexpr int kMemberLimit = TeamInfo::MemberLimit;
constexpr int kLogos = 30;
// The numbers are stored in team_members.role, and their order matters: member lists and the
// choice of a new captain sort by role downwards, so a higher role must keep the higher number.
constexpr int kRoleMember = 0;
constexpr int kRoleAssistant = 1;
constexpr int kRoleCaptain = 2;
// Team types 0 and 2 are the ones a player can enter, by JoinTeam and by SendTeamRequest. Type 1
// takes neither, and FindTeams leaves it out when just joinable teams are wanted.
constexpr int kOpen = 0;
constexpr int kRequest = 2;
// The chat keeps each room's newest messages and answers with the newest of them.
constexpr int kChatKept = 500;
constexpr int kChatShown = 100;
// These limits count code points and not bytes; TextAllowed applies them.
constexpr std::size_t kMaxNameCharacters = 24;
constexpr std::size_t kMaxDescriptionCharacters = 250;
constexpr std::size_t kMaxMessageCharacters = 500;
constexpr const char* kNameTaken = "Team with that name already exists.Please choose other name.";

// The weekly competition: week k runs from Monday 00:00 UTC for six days, and its seventh is the
// day its boxes are collected, before the next one starts.
constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kWeek = 7 * kDay;
// The Unix epoch fell on a Thursday, so whole weeks counted from 0 would change on Thursdays.
// Counting from this Monday moves the change to where the competition needs it.
constexpr std::int64_t kFirstMonday = 4 * kDay;  // 1970-01-05

// One competition week. The number is what team_members.quest and team_boxes.quest store to tell
// one week's points and boxes from another's. info points into the Content and must not outlive
// it; it is null when the content has no team competitions.
struct Quest {
    std::int64_t number = 0;  // the week
    std::int64_t start = 0;
    std::int64_t end = 0;  // racing ends; collecting goes on to start + kWeek
    const TeamCompetitionInfo* info = nullptr;
};

// Ten days after kFirstMonday the number is 10 / 7 = 1, the start lies 7 days after that Monday
// and the end 13. The competitions take turns: with three of them, week 4 shows the one at index
// 1. AddTeamContribution repeats the arithmetic because it has no Content, so a change here
// belongs there as well.
Quest QuestAt(const Content& content, std::int64_t now) {
    Quest quest;
    quest.number = (now - kFirstMonday) / kWeek;
    quest.start = kFirstMonday + quest.number * kWeek;
    quest.end = quest.start + kWeek - kDay;
    if (!content.teamQuests.empty())
        quest.info = &content.teamQuests[static_cast<std::size_t>(quest.number) % content.teamQuests.size()];
    return quest;
}

// Gives the index of the last value reached and stops at the first one missed, so StageValues must
// rise. With 0, 100 and 250 a total of 120 gives 1. A total below the first value also gives 0,
// which CollectTeamBox takes as no reward.
int RewardStageOf(const TeamCompetitionInfo& quest, int total) {
    int stage = 0;
    for (std::size_t i = 0; i < quest.StageValues.size(); ++i) {
        if (total < quest.StageValues[i]) break;
        stage = static_cast<int>(i);
    }
    return stage;
}

// --- text ---------------------------------------------------------------------------------------

// The code points of well-formed UTF-8 (no surrogates, no overlong forms); none for anything else.
std::optional<std::vector<std::uint32_t>> CodePoints(const std::string& text) {
    std::vector<std::uint32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The lead byte says how many bytes follow and holds the top bits of the code point. A
        // stray continuation byte matches none of the forms and makes the whole text invalid.
        int extra = 0;
        std::uint32_t cp = 0;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            cp = b & 0x07;
        } else {
            return std::nullopt;
        }
        // i + extra is the index of the character's last byte. A three-byte character begun at 0
        // in a text of two bytes gives 2 >= 2 and is refused before anything is read past the end.
        if (i + static_cast<std::size_t>(extra) >= text.size()) return std::nullopt;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((c & 0xC0) != 0x80) return std::nullopt;
            // Each following byte adds six bits: for "é", 0xC3 leaves 0x03 and 0xA9 adds 0x29,
            // which makes 0xE9.
            cp = (cp << 6) | (c & 0x3F);
        }
        static constexpr std::uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        // kLeast holds the smallest code point that needs so many following bytes. The pair 0xC0
        // 0xAF would give 0x2F, which fits one byte, so it is refused; otherwise one character
        // could be spelled in several ways.
        if (cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        points.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return points;
}

// A typed text as the client sends it: without the zero-width spaces its display adds at the end,
// and without blanks around it.
std::string Typed(std::string text) {
    static const std::string zwsp = "\xE2\x80\x8B";
    bool trimmed = true;
    // Blanks and zero-width spaces may alternate at the end, and taking off one can uncover the
    // other, so the passes go on until one removes nothing.
    while (trimmed) {
        trimmed = false;
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
            text.pop_back();
            trimmed = true;
        }
        if (text.size() >= zwsp.size() && text.compare(text.size() - zwsp.size(), zwsp.size(), zwsp) == 0) {
            text.resize(text.size() - zwsp.size());
            trimmed = true;
        }
    }
    // At the front just blanks and tabs are removed. A text of nothing else comes back empty,
    // which the callers' lower limits then judge.
    const auto first = text.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first);
}

// A player's text for a team (name, description, message): well-formed UTF-8 of `low` to `high`
// characters without control characters (a line break allowed where `lines`). Markup and SQL are
// text like any other: stored as sent and sent back as text.
bool TextAllowed(const std::string& text, std::size_t low, std::size_t high, bool lines) {
    // A code point takes at most four bytes, so this turns away no text that the count below would
    // accept, and a very long one is refused without being decoded. A team name may thus have 96
    // bytes.
    if (text.size() > high * 4) return false;
    const auto points = CodePoints(text);
    if (!points || points->size() < low || points->size() > high) return false;
    // Besides the ASCII control characters this refuses 0x7F and the range 0x80 to 0x9F. With
    // `lines` set the line feed passes, but a tab or a carriage return still does not.
    for (std::uint32_t cp : *points)
        if ((cp < 0x20 && !(lines && cp == '\n')) || cp == 0x7F || (cp >= 0x80 && cp < 0xA0)) return false;
    return true;
}

// Gives the key for name_key, so "Cup" and "CUP" are one team name. SeedComputerTeams also looks
// up players with it, whose keys NameKey in startup_scripts.cpp made, so both must fold alike.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// --- records ------------------------------------------------------------------------------------

struct Membership {
    // Team 0 means no team, and the role then says nothing. Callers test the team before they
    // trust the role.
    std::int64_t team = 0;
    int role = kRoleMember;
};

Membership MembershipOf(Transaction& tx, std::int64_t player) {
    const auto rows = tx.Query("SELECT team_id, role FROM team_members WHERE player_id = ?", {player});
    if (rows.empty()) return {};
    return {rows[0].Int(0), rows[0].Int32(1)};
}

int MemberCount(Transaction& tx, std::int64_t team) {
    // COUNT gives one row even for a team that does not exist, so the first row can be read
    // without a test and the answer is then 0.
    return tx.Query("SELECT COUNT(*) FROM team_members WHERE team_id = ?", {team})[0].Int32(0);
}

std::string PlayerName(Transaction& tx, std::int64_t player) {
    const auto rows = tx.Query("SELECT user_name FROM players WHERE id = ?", {player});
    return rows.empty() ? std::string() : rows[0].Text(0);
}

// A player's columns from `at` on: id, name, nationality, level, trophies, avatar, team, role,
// quest, contribution, joined_at (the last five null for a player outside a team).
TeamPlayerInfo PlayerInfo(const Row& r, std::int64_t questNumber, std::int64_t questEnd, std::size_t at = 0) {
    TeamPlayerInfo info;
    info.ID = r.Int32(at);
    info.Name = r.Text(at + 1);
    info.Nationality = r.Int32(at + 2);
    info.Level = r.Int32(at + 3);
    info.Trophies = r.Int32(at + 4);
    info.Avatar = r.Int32(at + 5);
    // The team columns come from a LEFT JOIN and are null outside a team; they turn into team 0
    // and an ordinary member's role.
    info.TeamID = r.IsNull(at + 6) ? 0 : r.Int32(at + 6);
    const int role = r.IsNull(at + 7) ? kRoleMember : r.Int32(at + 7);
    info.IsTeamCaptain = role == kRoleCaptain;
    info.IsTeamAssistant = role == kRoleAssistant;
    // The stored points count just for the week stored with them. AddTeamContribution does not
    // clear old ones when a week ends: a row with quest 10 and 40 points simply reads as 0 in week
    // 11.
    info.TeamQuestContribution = !r.IsNull(at + 8) && r.Int(at + 8) == questNumber ? r.Int32(at + 9) : 0;
    // A member takes part if he joined before the racing ended; one who joins on the collecting
    // day does not.
    info.TeamQuestIsParticipating = !r.IsNull(at + 10) && r.Int(at + 10) < questEnd;
    // The box flags are not among the player's columns. TeamsFromRows fills them from two columns
    // of its own, and for requests and chat senders they stay 0.
    info.TeamBoxCollected = 0;
    info.PremiumTeamBoxCollected = 0;
    return info;
}

// PlayerInfo reads these eleven columns by position, so their order is fixed. A query that adds
// its own columns after them finds the first at index 11, as GetChatMessages does.
constexpr const char* kPlayerColumns =
    "p.id, p.user_name, p.nationality, p.level, p.trophies, p.avatar, tm.team_id, tm.role, tm.quest, "
    "tm.contribution, tm.joined_at";

// Teams with their members, in one query: the team's columns, the member's, and his two box
// flags of the competition (bound first); members in the order captain, assistants, members,
// each by trophies.
constexpr const char* kTeamSelect =
    "SELECT t.id, t.name, t.description, t.logo, t.entry_req, t.country, t.team_type, p.id, p.user_name, "
    "p.nationality, p.level, p.trophies, p.avatar, tm.team_id, tm.role, tm.quest, tm.contribution, tm.joined_at, "
    "EXISTS (SELECT 1 FROM team_boxes b WHERE b.player_id = p.id AND b.quest = ? AND b.premium = 0), "
    "EXISTS (SELECT 1 FROM team_boxes b WHERE b.player_id = p.id AND b.quest = ? AND b.premium = 1) ";
// LEFT joins, so a team without members still gives one row, with a null player. The blanks at
// both ends are needed because the SQL pieces are simply strung together.
constexpr const char* kTeamJoins =
    " LEFT JOIN team_members tm ON tm.team_id = t.id LEFT JOIN players p ON p.id = tm.player_id ";
// The id settles equal trophies, so the order stays the same from one request to the next.
constexpr const char* kMemberOrder = "tm.role DESC, p.trophies DESC, p.id";

std::vector<TeamInfo> TeamsFromRows(const std::vector<Row>& rows, const Content& content, std::int64_t now) {
    const Quest quest = QuestAt(content, now);
    std::vector<TeamInfo> teams;
    for (const Row& r : rows) {
        // A new team begins when the id changes from one row to the next, so the rows of a team
        // must be adjacent. A query whose order mixed teams would list a team several times.
        if (teams.empty() || teams.back().ID != r.Int32(0)) {
            TeamInfo team;
            team.ID = r.Int32(0);
            team.Name = r.Text(1);
            team.Description = r.Text(2);
            team.Logo = r.Int32(3);
            team.EntryReq = r.Int32(4);
            team.Country = r.Int32(5);
            team.TeamType = r.Int32(6);
            // The content's competition is copied and given this week's dates. Without one the
            // TeamQuest list stays empty, which CollectTeamBox checks before it reads the first
            // entry.
            if (quest.info) {
                TeamCompetitionInfo competition = *quest.info;
                competition.StartDateTime = UtcText(quest.start);
                competition.EndDateTime = UtcText(quest.end);
                team.TeamQuest.push_back(std::move(competition));
            }
            teams.push_back(std::move(team));
        }
        if (r.IsNull(7)) continue;  // a team without members
        TeamInfo& team = teams.back();
        // The member's columns start at 7 and number eleven, so the two box flags stand at 18 and
        // 19. A column added to kTeamSelect before them moves these numbers.
        TeamPlayerInfo member = PlayerInfo(r, quest.number, quest.end, 7);
        member.TeamBoxCollected = r.Int(18) != 0 ? 1 : 0;
        member.PremiumTeamBoxCollected = r.Int(19) != 0 ? 1 : 0;
        if (member.IsTeamCaptain) team.CaptainID = member.ID;
        // The totals are summed here and not in SQL, and before the member is moved into the list,
        // after which his values can no longer be relied on.
        team.CombinedTrophies += member.Trophies;
        team.TotalQuestContribution += member.TeamQuestContribution;
        team.Members.push_back(std::move(member));
        team.MemberCount = static_cast<int>(team.Members.size());
    }
    return teams;
}

// The whole team record as the client reads it.
std::optional<TeamInfo> LoadTeam(Transaction& tx, const Content& content, std::int64_t teamId, std::int64_t now) {
    // The week is bound twice, once for each box flag, and before the team id, because the
    // placeholders in kTeamSelect come first in the finished text.
    const std::int64_t week = QuestAt(content, now).number;
    std::vector<TeamInfo> teams = TeamsFromRows(
        tx.Query(std::string(kTeamSelect) + "FROM teams t" + kTeamJoins + "WHERE t.id = ? ORDER BY " + kMemberOrder,
                 {week, week, teamId}),
        content, now);
    if (teams.empty()) return std::nullopt;
    return std::move(teams.front());
}

// Adds one line to a team's chat and then trims the room, so the table stays bounded without a
// separate clean-up. The kind is "info", "message" or "request"; DeleteRequest finds its lines by
// the last of these.
void PostToChat(Transaction& tx, std::int64_t team, std::int64_t sender, const std::string& kind,
                const std::string& text, std::int64_t at) {
    tx.Exec("INSERT INTO chat_messages (team_id, sender_id, kind, message, at) VALUES (?, ?, ?, ?, ?)",
            {team, sender, kind, text, at});
    // The offset skips the newest 500 messages and names the 501st, which goes together with all
    // older ones. With 500 or fewer the inner query gives null, the comparison is never true and
    // nothing is deleted.
    tx.Exec(
        "DELETE FROM chat_messages WHERE team_id = ? AND id <= (SELECT id FROM chat_messages WHERE team_id = ? "
        "ORDER BY id DESC LIMIT 1 OFFSET ?)",
        {team, team, std::int64_t{kChatKept}});
}

// A join request lives in two places, its row and its line in the chat, and both have to go
// together or the chat would show a request that no longer exists. Without a pending request this
// does nothing.
void DeleteRequest(Transaction& tx, std::int64_t player) {
    tx.Exec("DELETE FROM chat_messages WHERE sender_id = ? AND kind = 'request'", {player});
    tx.Exec("DELETE FROM team_requests WHERE player_id = ?", {player});
}

// The team's own row goes last, because the connection enforces foreign keys and rows that refer
// to a team must be gone before it. The team_boxes rows are kept: they belong to the player and
// the week, so a new team does not let him collect again.
void DeleteTeam(Transaction& tx, std::int64_t team) {
    tx.Exec("DELETE FROM chat_messages WHERE team_id = ?", {team});
    tx.Exec("DELETE FROM team_requests WHERE team_id = ?", {team});
    tx.Exec("DELETE FROM team_members WHERE team_id = ?", {team});
    tx.Exec("DELETE FROM teams WHERE id = ?", {team});
}

// The way into a team for founders, joiners and accepted requesters. It ends the player's pending
// request, whichever team that was for. The caller must already have made sure that he is in no
// team and that there is room.
void AddMember(ScriptContext& c, std::int64_t team, std::int64_t player, int role) {
    DeleteRequest(c.tx, player);
    c.tx.Exec("INSERT INTO team_members (player_id, team_id, role, joined_at) VALUES (?, ?, ?, ?)",
              {player, team, std::int64_t{role}, c.now});
}

// Zero is let through on purpose: as a team id it means leave, kick, cancel or reject, depending
// on the script.
std::int64_t Id(ScriptContext& c, const std::string& field) { return c.RequiredInt(field, 0, INT32_MAX); }

// A missing field counts as false, and so does any text other than these three.
bool Flag(ScriptContext& c, const std::string& field) {
    const auto value = c.Field(field);
    return value && (*value == "True" || *value == "true" || *value == "1");
}

// A requirement of n admits stages from n + 1 on. With 12 entries in the content the highest is
// 10, which asks for stage 11, the last index of the list. The size is turned into an int before
// the subtraction, since an unsigned one would wrap around for a short list.
int LastEntryReq(const Content& content) { return std::max(0, static_cast<int>(content.stages.size()) - 2); }

// --- scripts ------------------------------------------------------------------------------------

ScriptReply FindTeams(ScriptContext& c) {
    const Player player = c.Session();
    const std::string search = Typed(c.Field("searchString").value_or(""));
    if (search.size() > 200) return ScriptReply::Refused("the search text is too long");
    const bool canJoin = Flag(c, "canJoin");
    const bool myCountry = Flag(c, "myCountry");
    const std::int64_t limit = c.Field("limit") ? c.RequiredInt("limit", 1, 50) : 10;
    // The filters use the server's own stage and nation; the client's copies only mirror them.
    c.Field("nationality");
    c.Field("stage");
    c.Field("myTeamID");
    const ServerProfile me = LoadProfile(c.tx, player.id);
    // The search matches anywhere in the name and goes by the lower-case key. The wildcards of
    // LIKE are escaped so that they match themselves: "50%" becomes "%50\%%". An empty search
    // gives "%%" and matches all names.
    std::string pattern = "%";
    for (char ch : Lower(search)) {
        if (ch == '%' || ch == '_' || ch == '\\') pattern += '\\';
        pattern += ch;
    }
    pattern += '%';
    const std::int64_t week = QuestAt(c.content, c.now).number;
    // The inner query picks the teams and the outer one adds their members: a LIMIT on the joined
    // rows would count members and cut a team short. Each (? = 0 OR ...) is switched off by
    // binding 0. The values are bound in the order of the text, so the two weeks for kTeamSelect
    // come after the limit. The outer order repeats total and id, which keeps each team's rows
    // together for TeamsFromRows.
    const auto rows = c.tx.Query(
        std::string("WITH found AS (SELECT t.id AS id, COALESCE(SUM(p.trophies), 0) AS total FROM teams t") +
            kTeamJoins +
            "WHERE t.name_key LIKE ? ESCAPE '\\' AND (? = 0 OR t.country = ?) AND (? = 0 OR (t.team_type <> 1 AND "
            "t.entry_req + 1 <= ?)) GROUP BY t.id HAVING (? = 0 OR COUNT(tm.player_id) < ?) ORDER BY total DESC, t.id "
            "LIMIT ?) " +
            kTeamSelect + "FROM found f JOIN teams t ON t.id = f.id" + kTeamJoins + "ORDER BY f.total DESC, t.id, " +
            kMemberOrder,
        {pattern, std::int64_t{myCountry}, std::int64_t{me.nationality}, std::int64_t{canJoin}, std::int64_t{me.stage},
         std::int64_t{canJoin}, std::int64_t{kMemberLimit}, limit, week, week});
    TeamInfoRoot found;
    found.TeamsInfo = TeamsFromRows(rows, c.content, c.now);
    return ScriptReply::Json(Json::Write(found));
}

ScriptReply CreateTeam(ScriptContext& c) {
    const Player player = c.Session();
    const std::string name = Typed(c.Required("teamName"));
    const std::int64_t type = c.RequiredInt("teamType", 0, 2);
    const std::int64_t entry = c.RequiredInt("entryReq", 0, LastEntryReq(c.content));
    const std::int64_t logo = c.RequiredInt("logo", 1, kLogos);
    const std::string description = Typed(c.Field("description").value_or(""));
    // A new team's country is its creator's nation, as the server knows it.
    c.Field("country");
    if (!TextAllowed(name, 4, kMaxNameCharacters, false))
        return ScriptReply::Refused("a team name has 4 to 24 characters");
    if (!TextAllowed(description, 0, kMaxDescriptionCharacters, true))
        return ScriptReply::Refused("the description is too long or holds control characters");
    if (MembershipOf(c.tx, player.id).team != 0) return ScriptReply::Refused("you are already in a team");
    // Compared by key, so a name that differs just in capitals counts as taken; the name itself is
    // stored as typed.
    if (!c.tx.Query("SELECT id FROM teams WHERE name_key = ?", {Lower(name)}).empty())
        return ScriptReply::Text(kNameTaken);
    const ServerProfile me = LoadProfile(c.tx, player.id);
    c.tx.Exec(
        "INSERT INTO teams (name, name_key, description, logo, entry_req, country, team_type, created_at) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {name, Lower(name), description, logo, entry, std::int64_t{me.nationality}, type, c.now});
    // Read at once, because the inserts in AddMember and PostToChat may replace the last row id.
    // The id is also the script's reply, as plain text.
    const std::int64_t team = c.tx.LastInsertId();
    AddMember(c, team, player.id, kRoleCaptain);
    PostToChat(c.tx, team, player.id, "info", name + " was created", c.now);
    return ScriptReply::Text(std::to_string(team));
}

// Join (the sender's own `userID` and a team), leave (his own `userID` and team 0) or kick
// (another member's `userID` and team 0).
ScriptReply JoinTeam(ScriptContext& c) {
    // The sender is taken from his device, because userID may name another member here. Comparing
    // the two tells a kick from the player's own joining or leaving.
    const Player actor = c.DevicePlayer();
    const std::int64_t target = Id(c, "userID");
    const std::int64_t teamId = Id(c, "teamID");
    const Membership mine = MembershipOf(c.tx, actor.id);
    if (target != actor.id) {
        if (teamId != 0) return {403, "Error: a player joins a team only himself", "text/plain; charset=utf-8"};
        const Membership theirs = MembershipOf(c.tx, target);
        // The test for team 0 is needed: two players who are both in no team have equal team
        // numbers and would otherwise pass as team mates.
        if (mine.team == 0 || theirs.team != mine.team) return ScriptReply::Refused("the player is not in your team");
        // The captain may remove anyone else, an assistant just ordinary members, and a member
        // nobody.
        const bool allowed = mine.role == kRoleCaptain || (mine.role == kRoleAssistant && theirs.role == kRoleMember);
        if (!allowed) return ScriptReply::Refused("you may not remove this member");
        c.tx.Exec("DELETE FROM team_members WHERE player_id = ?", {target});
        PostToChat(c.tx, mine.team, actor.id, "info", PlayerName(c.tx, target) + " was removed from the team", c.now);
        return ScriptReply::Text("success");
    }
    if (teamId == 0) {
        if (mine.team == 0) return ScriptReply::Refused("you are in no team");
        const int members = MemberCount(c.tx, mine.team);
        // A team with members always keeps a captain, so he must first pass the role on through
        // PromoteMember. Alone in the team he may go, and the team ends with him.
        if (mine.role == kRoleCaptain && members > 1)
            return ScriptReply::Refused("the captain hands the team over before he leaves");
        // The last member takes the team with him, its chat included, so no farewell line is
        // posted in that case.
        if (members == 1) {
            DeleteTeam(c.tx, mine.team);
        } else {
            c.tx.Exec("DELETE FROM team_members WHERE player_id = ?", {actor.id});
            PostToChat(c.tx, mine.team, actor.id, "info", PlayerName(c.tx, actor.id) + " left the team", c.now);
        }
        return ScriptReply::Text("OK");
    }
    if (mine.team != 0) return ScriptReply::Refused("you are already in a team");
    const auto rows = c.tx.Query("SELECT team_type, entry_req FROM teams WHERE id = ?", {teamId});
    if (rows.empty()) return ScriptReply::Refused("no such team");
    if (rows[0].Int(0) != kOpen) return ScriptReply::Refused("this team is not open");
    // A requirement of 0 admits stage 1, and one of 3 asks for stage 4. FindTeams applies the same
    // + 1 in its filter, so the two must agree or it would offer teams that refuse the player.
    if (LoadProfile(c.tx, actor.id).stage < rows[0].Int(1) + 1) return ScriptReply::Refused("your stage is too low");
    // The count stays true until the member is added: the store begins with BEGIN IMMEDIATE and
    // runs one transaction at a time, so two players cannot both take the last place.
    if (MemberCount(c.tx, teamId) >= kMemberLimit) return ScriptReply::Refused("the team is full");
    AddMember(c, teamId, actor.id, kRoleMember);
    PostToChat(c.tx, teamId, actor.id, "info", PlayerName(c.tx, actor.id) + " joined the team", c.now);
    return ScriptReply::Text("OK");
}

// A join request to a Request team, or (team 0) the cancel of the pending one.
ScriptReply SendTeamRequest(ScriptContext& c) {
    const Player player = c.Session();
    const std::int64_t teamId = Id(c, "teamID");
    if (teamId == 0) {
        // Cancelling without a pending request is refused, so the reply tells whether there was
        // something to cancel.
        if (PendingTeamRequest(c.tx, player.id) == 0) return ScriptReply::Refused("no request to cancel");
        DeleteRequest(c.tx, player.id);
        return ScriptReply::Text("success");
    }
    if (MembershipOf(c.tx, player.id).team != 0) return ScriptReply::Refused("you are already in a team");
    // One request at a time: PendingTeamRequest and ManageTeamRequest both work with a single team
    // for each player.
    if (PendingTeamRequest(c.tx, player.id) != 0) return ScriptReply::Refused("a request is already pending");
    const auto rows = c.tx.Query("SELECT team_type, entry_req FROM teams WHERE id = ?", {teamId});
    if (rows.empty()) return ScriptReply::Refused("no such team");
    if (rows[0].Int(0) != kRequest) return ScriptReply::Refused("this team takes no requests");
    if (LoadProfile(c.tx, player.id).stage < rows[0].Int(1) + 1) return ScriptReply::Refused("your stage is too low");
    // Whether the team has room is not asked here but on acceptance, as places may open or fill in
    // between. The row holds the request and the chat line shows it to the team; DeleteRequest
    // removes both.
    c.tx.Exec("INSERT INTO team_requests (player_id, team_id, at) VALUES (?, ?, ?)", {player.id, teamId, c.now});
    PostToChat(c.tx, teamId, player.id, "request", PlayerName(c.tx, player.id) + " asks to join the team", c.now);
    return ScriptReply::Text("success");
}

ScriptReply GetTeamRequests(ScriptContext& c) {
    const Player player = c.Session();
    const std::int64_t teamId = Id(c, "teamID");
    const Membership mine = MembershipOf(c.tx, player.id);
    if (mine.team == 0 || mine.team != teamId) return ScriptReply::Refused("not your team");
    const Quest quest = QuestAt(c.content, c.now);
    TeamRequests requests;
    // Requesters are in no team, so the LEFT JOIN leaves their team columns null and PlayerInfo
    // turns those into zeros; an inner join would drop them all. The oldest request comes first.
    for (const Row& r : c.tx.Query(std::string("SELECT ") + kPlayerColumns +
                                       " FROM team_requests q JOIN players p ON p.id = q.player_id LEFT JOIN "
                                       "team_members tm ON tm.player_id = p.id WHERE q.team_id = ? ORDER BY q.at, p.id",
                                   {teamId}))
        requests.playerRequests.push_back(PlayerInfo(r, quest.number, quest.end));
    return ScriptReply::Json(Json::Write(requests));
}

// Accept (the leader's own team) or reject (team 0) the request of `userID`.
ScriptReply ManageTeamRequest(ScriptContext& c) {
    const Player actor = c.DevicePlayer();
    // playerID may be missing, but if it is sent it must be the device's own player, compared as
    // text.
    if (const auto claimed = c.Field("playerID"); claimed && *claimed != std::to_string(actor.id))
        return {403, "Error: the request names another player", "text/plain; charset=utf-8"};
    const std::int64_t requester = Id(c, "userID");
    const std::int64_t teamId = Id(c, "teamID");
    const Membership mine = MembershipOf(c.tx, actor.id);
    if (mine.team == 0 || mine.role == kRoleMember) return ScriptReply::Refused("only the team's leaders decide");
    if (teamId != 0 && teamId != mine.team) return ScriptReply::Refused("not your team");
    // Also covers a requester with nothing pending: that gives 0, and mine.team is not 0 at this
    // point. A request to another team is refused in the same way.
    if (PendingTeamRequest(c.tx, requester) != mine.team) return ScriptReply::Refused("the request is gone");
    if (teamId == 0) {
        DeleteRequest(c.tx, requester);
        return ScriptReply::Text("success");
    }
    // (Joining or founding another team ends a player's request, so the requester has no team.)
    if (MemberCount(c.tx, mine.team) >= kMemberLimit) return ScriptReply::Refused("the team is full");
    // AddMember deletes the request along with its chat line, so accepting needs no clean-up of
    // its own.
    AddMember(c, mine.team, requester, kRoleMember);
    PostToChat(c.tx, mine.team, actor.id, "info", PlayerName(c.tx, requester) + " joined the team", c.now);
    return ScriptReply::Text("success");
}

ScriptReply PromoteMember(ScriptContext& c) {
    const Player actor = c.DevicePlayer();
    const std::int64_t target = Id(c, "userID");
    const std::int64_t teamId = Id(c, "teamID");
    const bool toCaptain = Flag(c, "promoteToCaptain");
    const bool toAssistant = Flag(c, "promoteToAssistant");
    const bool toMember = Flag(c, "promoteToMember");
    // Exactly one flag must be set. None and several are both refused, so the order of the
    // branches below never decides which change is made.
    if (int{toCaptain} + int{toAssistant} + int{toMember} != 1)
        return ScriptReply::BadRequest("one of promoteToCaptain, promoteToAssistant, promoteToMember");
    const Membership mine = MembershipOf(c.tx, actor.id);
    if (mine.team == 0 || mine.team != teamId || mine.role != kRoleCaptain)
        return ScriptReply::Refused("only the captain changes roles");
    const Membership theirs = MembershipOf(c.tx, target);
    // The captain cannot change his own role directly, which would leave the team without one; he
    // steps down by naming a successor.
    if (target == actor.id || theirs.team != mine.team) return ScriptReply::Refused("not a member you can change");
    if (toCaptain) {
        // The two updates belong together and leave the team with one captain: the old one becomes
        // an assistant, and the new one may have been a member or an assistant before.
        c.tx.Exec("UPDATE team_members SET role = ? WHERE player_id = ?", {std::int64_t{kRoleAssistant}, actor.id});
        c.tx.Exec("UPDATE team_members SET role = ? WHERE player_id = ?", {std::int64_t{kRoleCaptain}, target});
        PostToChat(c.tx, mine.team, actor.id, "info", PlayerName(c.tx, target) + " is the new captain", c.now);
    } else if (toAssistant) {
        if (theirs.role != kRoleMember) return ScriptReply::Refused("the member is already an assistant");
        c.tx.Exec("UPDATE team_members SET role = ? WHERE player_id = ?", {std::int64_t{kRoleAssistant}, target});
    } else {
        if (theirs.role != kRoleAssistant) return ScriptReply::Refused("only an assistant is demoted");
        c.tx.Exec("UPDATE team_members SET role = ? WHERE player_id = ?", {std::int64_t{kRoleMember}, target});
    }
    return ScriptReply::Text("success");
}

// Writes the four settings together, so the form has to send all of them. The name is not among
// them. A raised entry requirement affects later joins and requests; the present members stay.
ScriptReply EditTeamInfo(ScriptContext& c) {
    const Player player = c.Session();
    const std::int64_t teamId = Id(c, "teamID");
    const std::int64_t type = c.RequiredInt("teamType", 0, 2);
    const std::int64_t entry = c.RequiredInt("entryReq", 0, LastEntryReq(c.content));
    const std::int64_t logo = c.RequiredInt("logo", 1, kLogos);
    const std::string description = Typed(c.Required("description"));
    const Membership mine = MembershipOf(c.tx, player.id);
    if (mine.team == 0 || mine.team != teamId || mine.role == kRoleMember)
        return ScriptReply::Refused("only the captain and the assistants edit the team");
    if (!TextAllowed(description, 0, kMaxDescriptionCharacters, true))
        return ScriptReply::Refused("the description is too long or holds control characters");
    c.tx.Exec("UPDATE teams SET team_type = ?, entry_req = ?, logo = ?, description = ? WHERE id = ?",
              {type, entry, logo, description, teamId});
    return ScriptReply::Text("OK");
}

ScriptReply GetChatMessages(ScriptContext& c) {
    const Player player = c.Session();
    const std::int64_t room = Id(c, "roomID");
    const Membership mine = MembershipOf(c.tx, player.id);
    if (mine.team == 0 || mine.team != room) return ScriptReply::Refused("not your team");
    const Quest quest = QuestAt(c.content, c.now);
    ChatMessagesRoot chat;
    // The inner query takes the newest 100 messages by falling id and the outer one turns them
    // round, so the reply runs from oldest to newest. Sorting upwards with the limit alone would
    // give the oldest ones.
    const auto rows = c.tx.Query(
        std::string("SELECT ") + kPlayerColumns +
            ", m.kind, m.message, m.at FROM (SELECT * FROM chat_messages WHERE team_id = ? ORDER BY id DESC LIMIT ?) m "
            "JOIN players p ON p.id = m.sender_id LEFT JOIN team_members tm ON tm.player_id = p.id ORDER BY m.id",
        {room, std::int64_t{kChatShown}});
    for (const Row& r : rows) {
        ChatMessage message;
        message.SenderInfo = PlayerInfo(r, quest.number, quest.end);
        // A sender who has left the team carries no role in it.
        if (message.SenderInfo.TeamID != room)
            message.SenderInfo.IsTeamCaptain = message.SenderInfo.IsTeamAssistant = false;
        // The three message columns follow the eleven of kPlayerColumns. The text is stored as
        // typed and escaped just here, on its way out.
        message.MessageType = r.Text(11);
        message.Message = EscapeChatText(r.Text(12));
        message.Timestamp = UtcText(r.Int(13));
        chat.ChatMessages.push_back(std::move(message));
    }
    return ScriptReply::Json(Json::Write(chat));
}

ScriptReply SendChatMessage(ScriptContext& c) {
    const Player player = c.Session();
    const std::int64_t room = Id(c, "roomID");
    // Compared as text with the session's player, so the id must be written plainly: "007" is not
    // player 7.
    if (c.Required("senderID") != std::to_string(player.id))
        return {403, "Error: the message names another sender", "text/plain; charset=utf-8"};
    const std::string text = Typed(c.Required("message"));
    const Membership mine = MembershipOf(c.tx, player.id);
    if (mine.team == 0 || mine.team != room) return ScriptReply::Refused("not your team");
    if (!TextAllowed(text, 1, kMaxMessageCharacters, true))
        return ScriptReply::Refused("a message has 1 to 500 characters of text");
    PostToChat(c.tx, room, player.id, "message", text, c.now);
    return ScriptReply::Text("OK");
}

// The team box of the competition on show: while it runs, once the team has completed it; on
// its collecting day, to every member who contributed. Each box once, the premium one only with
// the Season Pass, from the reward stage the team reached.
ScriptReply CollectTeamBox(ScriptContext& c) {
    const Player player = c.Session();
    const bool premium = c.RequiredInt("premium", 0, 1) == 1;
    const Membership mine = MembershipOf(c.tx, player.id);
    if (mine.team == 0) return ScriptReply::Refused("you are in no team");
    const std::optional<TeamInfo> team = LoadTeam(c.tx, c.content, mine.team, c.now);
    if (!team || team->TeamQuest.empty()) return ScriptReply::Refused("no team competition");
    const Quest quest = QuestAt(c.content, c.now);
    const TeamCompetitionInfo& info = team->TeamQuest[0];
    const TeamPlayerInfo me = team->GetMyInfo(static_cast<int>(player.id));
    // With 500 points required, a team at 480 is refused on a Wednesday, but on the Sunday the
    // test no longer applies and the stage reached decides. A team that completes the competition
    // early may collect at once.
    if (c.now < quest.end && team->TotalQuestContribution < info.TotalRequired)
        return ScriptReply::Refused("the competition is still running");
    // The points are those of this week: PlayerInfo has already set older ones to 0.
    if (me.TeamQuestContribution <= 0) return ScriptReply::Refused("you did not contribute to this competition");
    const ServerProfile profile = LoadProfile(c.tx, player.id);
    if (premium && !profile.SeasonPassOwner) return ScriptReply::Refused("the premium team box needs the Season Pass");
    const int stage = RewardStageOf(info, team->TotalQuestContribution);
    if (stage <= 0) return ScriptReply::Refused("the team reached no reward stage");
    const BoxPreview* preview = c.content.Box(stage, premium ? 5 : 4);
    if (!preview) return ScriptReply::Refused("no box for this stage");
    // This INSERT is what allows each box once: a second try meets the existing row, changes
    // nothing and returns 0. It comes after the other refusals, so none of them uses up the box,
    // and before GrantBox, so nothing is granted twice.
    if (c.tx.Exec("INSERT INTO team_boxes (player_id, quest, premium) VALUES (?, ?, ?) ON CONFLICT DO NOTHING",
                  {player.id, quest.number, std::int64_t{premium}}) == 0)
        return ScriptReply::Refused("this box was collected already");
    BoxOpeningData data;
    data.Boxes.push_back(GrantBox(c, player.id, *preview, profile.max_stage));
    return ScriptReply::Json(Json::Write(data));
}

}  // namespace

// A player outside any team gets a default TeamInfo and not an error, so Profile can put the
// result into its reply without a test.
TeamInfo LoadPlayerTeam(Transaction& tx, const Content& content, std::int64_t playerId, std::int64_t now) {
    const Membership mine = MembershipOf(tx, playerId);
    if (mine.team == 0) return TeamInfo{};
    return LoadTeam(tx, content, mine.team, now).value_or(TeamInfo{});
}

// Gives 0 when nothing is pending, which no team has as its id. The scripts use this both to ask
// whether there is a request and to see which team it is for.
int PendingTeamRequest(Transaction& tx, std::int64_t playerId) {
    const auto rows = tx.Query("SELECT team_id FROM team_requests WHERE player_id = ?", {playerId});
    return rows.empty() ? 0 : rows[0].Int32(0);
}

// A cheaper view than LoadTeam, for rankings: two small queries and no member list. An unknown
// team gives the default summary.
TeamSummary SummaryOfTeam(Transaction& tx, const Content& content, std::int64_t teamId, std::int64_t now) {
    TeamSummary summary;
    const auto rows = tx.Query("SELECT id, name, logo FROM teams WHERE id = ?", {teamId});
    if (rows.empty()) return summary;
    summary.id = rows[0].Int32(0);
    summary.name = rows[0].Text(1);
    summary.logo = rows[0].Int32(2);
    const Quest quest = QuestAt(content, now);
    // These sums must follow the same rules as TeamsFromRows, where points of another week count
    // as 0, or the ranking and the team page would disagree. A sum over no rows is null, which
    // COALESCE turns into 0; the query always gives one row.
    const auto totals = tx.Query(
        "SELECT COALESCE(SUM(p.trophies), 0), COALESCE(SUM(CASE WHEN tm.quest = ? THEN tm.contribution ELSE 0 END), 0) "
        "FROM team_members tm JOIN players p ON p.id = tm.player_id WHERE tm.team_id = ?",
        {quest.number, teamId});
    summary.combinedTrophies = totals[0].Int32(0);
    // Without a competition rewardStage keeps its default.
    if (quest.info) summary.rewardStage = RewardStageOf(*quest.info, totals[0].Int32(1));
    return summary;
}

void AddTeamContribution(Transaction& tx, std::int64_t playerId, int points, std::int64_t now) {
    if (points <= 0) return;
    // The same week arithmetic as in QuestAt, whose number PlayerInfo later compares with the
    // stored quest.
    const std::int64_t week = (now - kFirstMonday) / kWeek;
    // Points made on the seventh day, when boxes are collected, are dropped and not carried into
    // the next week.
    if (now >= kFirstMonday + week * kWeek + kWeek - kDay) return;
    // The first points of a week replace the old sum: a row with quest 10 and 40 points that gets
    // 15 in week 11 holds 15, and 5 more make 20. SQL reads the old row on the right-hand sides,
    // so setting quest in the same statement does not disturb the CASE. A player outside a team
    // has no row, and nothing happens.
    tx.Exec(
        "UPDATE team_members SET contribution = CASE WHEN quest = ? THEN contribution + ? ELSE ? END, quest = ? "
        "WHERE player_id = ?",
        {week, std::int64_t{points}, std::int64_t{points}, week, playerId});
}

// Takes a player out of all team records. The membership is read before its row is deleted,
// because the team and role are needed afterwards to settle what becomes of the team.
void RemoveFromTeams(Transaction& tx, std::int64_t playerId) {
    const Membership mine = MembershipOf(tx, playerId);
    tx.Exec("DELETE FROM team_members WHERE player_id = ?", {playerId});
    if (mine.team != 0) {
        // Counted after the deletion, so 0 means he was the last one.
        if (MemberCount(tx, mine.team) == 0) {
            DeleteTeam(tx, mine.team);
        } else if (mine.role == kRoleCaptain) {
            // The team must not stay without a captain. An assistant comes before a member, then
            // whoever joined first, then the lower id.
            tx.Exec(
                "UPDATE team_members SET role = ? WHERE player_id = (SELECT player_id FROM team_members WHERE "
                "team_id = ? ORDER BY role DESC, joined_at, player_id LIMIT 1)",
                {std::int64_t{kRoleCaptain}, mine.team});
        }
    }
    // These run for a player without a team as well: he may have a pending request, old messages
    // in teams he left, or boxes collected.
    tx.Exec("DELETE FROM team_requests WHERE player_id = ?", {playerId});
    tx.Exec("DELETE FROM chat_messages WHERE sender_id = ?", {playerId});
    tx.Exec("DELETE FROM team_boxes WHERE player_id = ?", {playerId});
}

void SeedComputerTeams(Transaction& tx, const Content& content, std::int64_t now) {
    for (const ComputerTeam& seed : content.computerTeams) {
        // A team whose name exists is skipped whole, as the INSERT then changes nothing and
        // returns 0. Running this again therefore adds no second copy, and a player's team of that
        // name is left alone.
        if (tx.Exec("INSERT INTO teams (name, name_key, description, logo, entry_req, country, team_type, computer, "
                    "created_at) VALUES (?, ?, ?, ?, ?, ?, ?, 1, ?) ON CONFLICT(name_key) DO NOTHING",
                    {seed.name, Lower(seed.name), seed.description, std::int64_t{seed.logo},
                     std::int64_t{seed.entryReq}, std::int64_t{seed.country}, std::int64_t{seed.type}, now}) == 0)
            continue;
        const std::int64_t team = tx.LastInsertId();
        std::vector<std::int64_t> members;
        for (std::size_t i = 0; i < seed.members.size(); ++i) {
            // A name a person took first is no computer player; nor is one already in a team.
            const auto rows = tx.Query(
                "SELECT id FROM players WHERE name_key = ? AND computer = 1 AND id NOT IN (SELECT player_id FROM "
                "team_members)",
                {Lower(seed.members[i])});
            // A 0 holds the place of a member who was not found, so that positions here stay those
            // of seed.members: the chat lines name their sender by that position.
            members.push_back(rows.empty() ? 0 : rows[0].Int(0));
            if (rows.empty()) continue;
            // The order in the content gives the roles: the first is captain, the second
            // assistant, the rest members. Nobody moves up when one of them is missing.
            const int role = i == 0 ? kRoleCaptain : i == 1 ? kRoleAssistant : kRoleMember;
            tx.Exec("INSERT INTO team_members (player_id, team_id, role, joined_at) VALUES (?, ?, ?, ?)",
                    {members.back(), team, std::int64_t{role}, now});
        }
        if (members.empty() || members[0] == 0) {
            // Without its captain the team cannot stand.
            DeleteTeam(tx, team);
            continue;
        }
        const auto lines = static_cast<std::int64_t>(seed.chat.size());
        for (std::int64_t i = 0; i < lines; ++i) {
            // `from` must be a valid position in the team's member list, as it is not checked
            // here. A line whose sender was not found is left out.
            const std::int64_t sender = members[static_cast<std::size_t>(seed.chat[static_cast<std::size_t>(i)].from)];
            if (sender == 0) continue;
            // The lines lie an hour apart and end an hour before now: three of them are dated 3, 2
            // and 1 hours back. They are posted in that order, so the ids, by which the chat is
            // sorted, rise with the times.
            PostToChat(tx, team, sender, "message", seed.chat[static_cast<std::size_t>(i)].text,
                       now - (lines - i) * 3600);
        }
    }
}

// Turns a text into printable ASCII for the chat reply: other characters become \U and eight hex
// digits, so "é" is sent as \U000000E9 and a line feed as \U0000000A. Text that is not valid UTF-8
// still gives a result, byte by byte.
std::string EscapeChatText(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    const auto points = CodePoints(utf8);
    if (!points) {
        // Not text: every byte outside printable ASCII becomes the replacement character.
        for (unsigned char b : utf8)
            out += (b >= 0x20 && b < 0x7F && b != '\\') ? std::string(1, static_cast<char>(b)) : "\\U0000FFFD";
        return out;
    }
    for (std::uint32_t cp : *points) {
        // The backslash is escaped too. Otherwise a player who typed \U and eight digits himself
        // could not be told from a real escape.
        if (cp >= 0x20 && cp < 0x7F && cp != '\\') {
            out += static_cast<char>(cp);
        } else {
            // An escape has ten characters and the closing zero, which fit into twelve.
            char escape[12];
            std::snprintf(escape, sizeof escape, "\\U%08X", cp);
            out += escape;
        }
    }
    return out;
}

// The map compares names exactly, and these mix capitals: "CreateTeam.php" but "joinTeam.php".
// Each must stay as the client asks for it.
void AddTeamScripts(std::map<std::string, Script>& scripts) {
    scripts["findTeams.php"] = FindTeams;
    scripts["CreateTeam.php"] = CreateTeam;
    scripts["joinTeam.php"] = JoinTeam;
    scripts["sendTeamRequest.php"] = SendTeamRequest;
    scripts["getTeamRequests.php"] = GetTeamRequests;
    scripts["manageTeamRequest.php"] = ManageTeamRequest;
    scripts["promoteMember.php"] = PromoteMember;
    scripts["EditTeamInfo.php"] = EditTeamInfo;
    scripts["getChatMessages.php"] = GetChatMessages;
    scripts["sendChatMessage.php"] = SendChatMessage;
    scripts["CollectTeamBox.php"] = CollectTeamBox;
}

}  // namespace server
