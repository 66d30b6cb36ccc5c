// The team scripts against the server: who may do what in a team, the chat, the team boxes, the
// computer-run teams, and the account reset.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server_fixture.h"

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// The chat's escapes read back as the client reads them: a backslash, "U" and eight hexadecimal
// digits stand for the character of that code point. (The client's own reader is client code,
// which this test program does not link twice.)
std::string Decoded(const std::string& wire) {
    std::string out;
    // The loop header has no step, because one round moves on by one character or by the ten of an
    // escape.
    for (std::size_t i = 0; i < wire.size();) {
        // An escape is ten characters long: the backslash, the U and eight digits. One cut short
        // by the end of the text is copied as it stands.
        if (wire.compare(i, 2, "\\U") != 0 || i + 10 > wire.size()) {
            out += wire[i++];
            continue;
        }
        // The digits are read in base 16, so "0001F600" gives 0x1F600. Text that does not start
        // with a number makes stoul throw, which fails the test.
        const auto cp = static_cast<std::uint32_t>(std::stoul(wire.substr(i + 2, 8), nullptr, 16));
        // From here the code point is written as UTF-8, where the number of bytes depends on its
        // size. Below 0x80 it is one byte, the same as ASCII.
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            // Two bytes: the upper five bits behind the mark 110, then the lower six behind 10.
            // The letter at 0xF8 becomes C3 B8.
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            // Three bytes, with four, six and six bits. The zero-width space at 0x200B becomes E2
            // 80 8B.
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            // Four bytes, with three, six, six and six bits. 0x1F600 becomes F0 9F 98 80, the
            // bytes that the chat test sends.
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
        i += 10;
    }
    return out;
}

class TeamRules : public ServerFixture {
protected:
    // Device and id are kept together but sent separately, so a test can send one player's device
    // with another player's id and expect a refusal.
    struct Someone {
        std::string device;
        int id = 0;
    };

    Someone Join(const std::string& name) {
        // The device comes from the name, so the names within a test must differ. The same name
        // would register the same device again.
        const std::string device = "dev-" + name;
        return {device, Register(device, name)};
    }

    // A request from `who`'s device: its fields, then the multi-login fields the client appends.
    server::ScriptReply Send(const Someone& who, const std::string& script, Fields fields) {
        // The sender is known by this device field. The ids in the other fields are only claims,
        // which the server has to check against it.
        fields.emplace_back("deviceID", who.device);
        fields.emplace_back("gloabalFirebaseID", "0");
        return game_->Handle({script, "POST", fields});
    }

    server::ScriptReply Create(const Someone& who, const std::string& name, int type = 0, int entry = 0) {
        // On success the body is the new team's id as text, which callers turn into a number; an
        // error text would make stoi throw. In the tests below, type 0 is an open team, 1 a closed
        // one and 2 one that is joined by request. The country sent is fixed at 1, which differs
        // from the 142 that Register gives its players.
        return Send(who, "CreateTeam.php",
                    {{"userID", std::to_string(who.id)}, {"teamName", name + "\xE2\x80\x8B"},
                     {"teamType", std::to_string(type)}, {"entryReq", std::to_string(entry)}, {"country", "1"},
                     {"logo", "4"}, {"description", "We race every day\xE2\x80\x8B"}});
    }

    // Read from a new profile on each call, so it shows the team as the last request left it.
    nlohmann::json MyTeam(const Someone& who) { return Profile(who.device)["myTeamInfo"]; }

    std::int64_t Count(const std::string& sql) {
        auto tx = game_->store().Begin();
        // The query must return a row, as COUNT does, because the first one is read unchecked. The
        // transaction ends without a commit, since there is nothing to keep.
        return tx->Query(sql)[0].Int(0);
    }

    void Sql(const std::string& sql) {
        // This goes past the rules of the scripts, for states that requests could not reach or
        // only slowly, such as a full team.
        auto tx = game_->store().Begin();
        tx->Exec(sql);
        tx->Commit();
    }

    nlohmann::json Chat(const Someone& who, int team) {
        // The room number is the team's id. Only a member gets the messages; a refusal is plain
        // text, and parse would throw on it.
        const auto reply = Send(who, "getChatMessages.php", {{"roomID", std::to_string(team)}});
        return nlohmann::json::parse(reply.body)["ChatMessages"];
    }
};

// One request and what the server must answer: a body that begins with `answer` (`status` 200),
// or the status alone for a request it cannot take.
struct Step {
    const char* rule;
    int actor;  // index into the cast
    const char* script;
    Fields fields;
    // Compared only when the status is 200, so steps that expect another status leave it empty.
    const char* answer;
    int status = 200;
};

TEST_F(TeamRules, RolesRequestsAndLimitsAreTheServersOwn) {
    // The steps name their actor by position in this list: 0 founds the team, 1 becomes assistant
    // and later captain, 2 is a plain member, 3 comes in by request, and 4 is kept out.
    std::vector<Someone> cast = {Join("Cap"), Join("Asst"), Join("Mem"), Join("Out"), Join("Late")};
    const Someone& cap = cast[0];
    const std::string T = Create(cap, "Ski Wolves").body;
    // The id is used as text in the requests below, so this makes sure that it is a number and not
    // an error message.
    ASSERT_GT(std::stoi(T), 0) << T;
    const std::string c = std::to_string(cap.id), a = std::to_string(cast[1].id), m = std::to_string(cast[2].id),
                      o = std::to_string(cast[3].id), l = std::to_string(cast[4].id);
    // Only the type and the entry stage vary; logo and description stay at values the server
    // accepts. A refused edit is then refused for its sender, type or stage.
    const auto edit = [&](const std::string& who, const std::string& type, const std::string& entry) {
        return Fields{{"userID", who}, {"teamID", T}, {"teamType", type}, {"entryReq", entry}, {"logo", "7"},
                      {"description", "New text"}};
    };
    // The steps form one story, and each needs the membership and roles left by those before it,
    // so moving one changes what others prove. A joinTeam request with team 0 takes the named
    // player out: with the sender's own id he leaves, with another's id that player is kicked.
    // Rule refusals are status 200 with an error text, a forged actor is 403, and fields that make
    // no sense are 400.
    const Step steps[] = {
        {"a name is taken whatever its letter case", 3, "CreateTeam.php",
         {{"userID", o}, {"teamName", "ski WOLVES"}, {"teamType", "0"}, {"entryReq", "0"}, {"country", "1"},
          {"logo", "1"}, {"description", ""}},
         "Team with that name already exists.Please choose other name."},
        {"a member creates no second team", 0, "CreateTeam.php",
         {{"userID", c}, {"teamName", "Second Team"}, {"teamType", "0"}, {"entryReq", "0"}, {"country", "1"},
          {"logo", "1"}, {"description", ""}},
         "Error"},
        {"a name needs four characters", 3, "CreateTeam.php",
         {{"userID", o}, {"teamName", "Abc\xE2\x80\x8B"}, {"teamType", "0"}, {"entryReq", "0"}, {"country", "1"},
          {"logo", "1"}, {"description", ""}},
         "Error"},
        {"an Open team is joined at once", 1, "joinTeam.php", {{"userID", a}, {"teamID", T}}, "OK"},
        {"an Open team is joined at once", 2, "joinTeam.php", {{"userID", m}, {"teamID", T}}, "OK"},
        {"a member joins no second team", 2, "joinTeam.php", {{"userID", m}, {"teamID", T}}, "Error"},
        {"a player joins only himself", 3, "joinTeam.php", {{"userID", m}, {"teamID", T}}, "", 403},
        {"a plain member promotes nobody", 2, "promoteMember.php",
         {{"userID", a}, {"teamID", T}, {"promoteToCaptain", "1"}}, "Error"},
        {"a plain member kicks nobody", 2, "joinTeam.php", {{"userID", a}, {"teamID", "0"}}, "Error"},
        {"the captain promotes a member to assistant", 0, "promoteMember.php",
         {{"userID", a}, {"teamID", T}, {"promoteToAssistant", "1"}}, "success"},
        {"an assistant is not promoted to assistant again", 0, "promoteMember.php",
         {{"userID", a}, {"teamID", T}, {"promoteToAssistant", "1"}}, "Error"},
        {"nobody acts on himself", 0, "promoteMember.php", {{"userID", c}, {"teamID", T}, {"promoteToMember", "1"}},
         "Error"},
        {"one role change a request", 0, "promoteMember.php",
         {{"userID", m}, {"teamID", T}, {"promoteToAssistant", "1"}, {"promoteToMember", "1"}}, "", 400},
        {"an assistant promotes nobody", 1, "promoteMember.php",
         {{"userID", m}, {"teamID", T}, {"promoteToAssistant", "1"}}, "Error"},
        {"an assistant edits the team", 1, "EditTeamInfo.php", edit(a, "0", "0"), "OK"},
        {"a plain member edits nothing", 2, "EditTeamInfo.php", edit(m, "1", "0"), "Error"},
        {"an assistant kicks no captain", 1, "joinTeam.php", {{"userID", c}, {"teamID", "0"}}, "Error"},
        {"the captain does not leave a team with members", 0, "joinTeam.php", {{"userID", c}, {"teamID", "0"}},
         "Error"},
        {"an assistant kicks a plain member", 1, "joinTeam.php", {{"userID", m}, {"teamID", "0"}}, "success"},
        {"a kicked member is out of the team", 2, "getChatMessages.php", {{"roomID", T}}, "Error"},
        {"a plain member leaves", 2, "joinTeam.php", {{"userID", m}, {"teamID", T}}, "OK"},
        {"...and leaves again", 2, "joinTeam.php", {{"userID", m}, {"teamID", "0"}}, "OK"},
        {"the captain makes the team a Request team", 0, "EditTeamInfo.php", edit(c, "2", "0"), "OK"},
        {"a Request team is not joined at once", 3, "joinTeam.php", {{"userID", o}, {"teamID", T}}, "Error"},
        {"a request to a Request team", 3, "sendTeamRequest.php", {{"userID", o}, {"teamID", T}}, "success"},
        {"one pending request at a time", 3, "sendTeamRequest.php", {{"userID", o}, {"teamID", T}}, "Error"},
        {"the requests of another team are not shown", 3, "getTeamRequests.php", {{"teamID", T}}, "Error"},
        {"the requests of the own team", 1, "getTeamRequests.php", {{"teamID", T}}, "{\"playerRequests\":[{"},
        {"a plain member decides no request", 4, "manageTeamRequest.php", {{"userID", o}, {"teamID", T}}, "Error"},
        {"the chat's actor is the session's player", 1, "manageTeamRequest.php",
         {{"playerID", c}, {"userID", o}, {"teamID", T}}, "", 403},
        {"an assistant accepts into his own team only", 1, "manageTeamRequest.php", {{"userID", o}, {"teamID", "1"}},
         "Error"},
        {"an assistant accepts a request", 1, "manageTeamRequest.php", {{"playerID", a}, {"userID", o}, {"teamID", T}},
         "success"},
        {"a request is decided once", 1, "manageTeamRequest.php", {{"userID", o}, {"teamID", T}}, "Error"},
        {"a request of a player at a low stage is refused", 0, "EditTeamInfo.php", edit(c, "2", "3"), "OK"},
        {"...at a low stage", 4, "sendTeamRequest.php", {{"userID", l}, {"teamID", T}}, "Error"},
        {"a Closed team takes no requests", 0, "EditTeamInfo.php", edit(c, "1", "0"), "OK"},
        {"...no requests", 4, "sendTeamRequest.php", {{"userID", l}, {"teamID", T}}, "Error"},
        {"an edit names a type, a stage and a logo that exist", 0, "EditTeamInfo.php", edit(c, "3", "0"), "", 400},
        {"the captain hands the team over", 0, "promoteMember.php",
         {{"userID", a}, {"teamID", T}, {"promoteToCaptain", "1"}}, "success"},
        {"the old captain now leaves", 0, "joinTeam.php", {{"userID", c}, {"teamID", "0"}}, "OK"},
        {"the new captain demotes nobody who is no assistant", 1, "promoteMember.php",
         {{"userID", o}, {"teamID", T}, {"promoteToMember", "1"}}, "Error"},
        {"the new captain kicks any member", 1, "joinTeam.php", {{"userID", o}, {"teamID", "0"}}, "success"},
        {"the captain leaves as the only member", 1, "joinTeam.php", {{"userID", a}, {"teamID", "0"}}, "OK"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.rule);
        // The request goes out from the actor's device, whatever player its fields name.
        const auto reply = Send(cast[static_cast<std::size_t>(step.actor)], step.script, step.fields);
        EXPECT_EQ(reply.status, step.status) << reply.body;
        if (step.status == 200) {
            EXPECT_EQ(reply.body.rfind(step.answer, 0), 0u) << reply.body;
        }
    }
    // The team went with its last member, its chat with it.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM teams WHERE name = 'Ski Wolves'"), 0);
    // The id is still known here although the team is gone, so messages left behind would be
    // found.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM chat_messages WHERE team_id = " + T), 0);
}

TEST_F(TeamRules, AFullTeamTakesNobodyAndTheProfileShowsTheTeam) {
    // Three roles: the captain, a player who tries to join the full team, and one who asks by
    // request.
    const Someone cap = Join("Cap"), late = Join("Late"), asker = Join("Asker");
    const int team = std::stoi(Create(cap, "Full House").body);
    EXPECT_EQ(MyTeam(cap)["ID"], team);
    EXPECT_EQ(MyTeam(cap)["CaptainID"], cap.id);
    // 142 is the number in the nationality that Register sends, while Create sent 1.
    EXPECT_EQ(MyTeam(cap)["Country"], 142);  // the creator's own nation, not the one sent
    // Nineteen computer players fill the team up to twenty.
    Sql("INSERT INTO team_members (player_id, team_id, role, joined_at) SELECT id, " + std::to_string(team) +
        ", 0, 0 FROM players WHERE computer = 1 AND id NOT IN (SELECT player_id FROM team_members) LIMIT 19");
    // The captain and nineteen others make twenty, the size at which the next join is refused.
    EXPECT_EQ(MyTeam(cap)["MemberCount"], 20);
    EXPECT_EQ(Send(late, "joinTeam.php", {{"userID", std::to_string(late.id)}, {"teamID", std::to_string(team)}}).body,
              "Error: the team is full");
    // A full Request team still takes requests, but no accept.
    Send(cap, "EditTeamInfo.php", {{"userID", std::to_string(cap.id)}, {"teamID", std::to_string(team)},
                                   {"teamType", "2"}, {"entryReq", "0"}, {"logo", "2"}, {"description", ""}});
    // Asking is allowed because the limit is only applied when a request is accepted.
    EXPECT_EQ(Send(asker, "sendTeamRequest.php", {{"userID", std::to_string(asker.id)}, {"teamID", std::to_string(team)}})
                  .body,
              "success");
    EXPECT_EQ(Profile(asker.device)["teamRequest"], team);
    // The refused accept must not use up the request: it is still the last entry in the chat read
    // next.
    EXPECT_EQ(Send(cap, "manageTeamRequest.php", {{"userID", std::to_string(asker.id)}, {"teamID", std::to_string(team)}})
                  .body,
              "Error: the team is full");
    // The request shows in the chat as the requester's; a cancel takes it away again.
    const auto chat = Chat(cap, team);
    // Calling back on an empty array is undefined, so the test has to stop here if the chat is
    // empty.
    ASSERT_FALSE(chat.empty());
    EXPECT_EQ(chat.back()["MessageType"], "request");
    EXPECT_EQ(chat.back()["SenderInfo"]["ID"], asker.id);
    // As in joinTeam, team 0 means "none": here it withdraws the pending request.
    EXPECT_EQ(Send(asker, "sendTeamRequest.php", {{"userID", std::to_string(asker.id)}, {"teamID", "0"}}).body,
              "success");
    EXPECT_EQ(Profile(asker.device)["teamRequest"], 0);
    // With the request gone, an earlier message is the last one again, such as the notice of the
    // team's creation.
    EXPECT_NE(Chat(cap, team).back()["MessageType"], "request");

    // Another player's profile names his team, as the rankings do.
    const auto other = nlohmann::json::parse(
        Send(late, "getUserProfile.php", {{"userID", std::to_string(cap.id)}}).body);
    EXPECT_EQ(other["TeamName"], "Full House");
    EXPECT_EQ(other["TeamLogo"], 2);  // as the edit left it
    EXPECT_GT(other["TeamTotalTrophies"].get<int>(), 0);
    // A player without a team still gets the team fields, with 0 and an empty text in them.
    const auto lone = nlohmann::json::parse(Send(cap, "getUserProfile.php", {{"userID", std::to_string(late.id)}}).body);
    EXPECT_EQ(lone["TeamLogo"], 0);
    EXPECT_EQ(lone["TeamName"], "");
}

TEST_F(TeamRules, TheChatKeepsItsOrderItsSendersAndItsTextAsText) {
    const Someone cap = Join("Cap"), mate = Join("Mate"), out = Join("Out");
    // Markup and SQL in a team name are a name like any other.
    const std::string name = "<i>W</i>'; DROP TABLE t";
    // The creation must work with this name, since an error text instead of an id would make stoi
    // throw.
    const int team = std::stoi(Create(cap, name).body);
    Send(mate, "joinTeam.php", {{"userID", std::to_string(mate.id)}, {"teamID", std::to_string(team)}});
    // The pointers lead to cap and mate above, which live to the end of the test. The later checks
    // also compare these pointers to tell the two senders apart.
    const std::vector<std::pair<const Someone*, std::string>> sent = {
        {&cap, "Robert'); DROP TABLE chat_messages;--"},
        {&mate, "<color=red>big</color> <script>alert(1)</script>"},
        {&cap, "Sn\xC3\xB8 og \xF0\x9F\x98\x80 100%"},
        // Typed as it stands: the backslash is text, not the start of an escape.
        {&mate, "a \\U0001F600 b"},
    };
    for (const auto& [who, text] : sent)
        EXPECT_EQ(Send(*who, "sendChatMessage.php", {{"roomID", std::to_string(team)}, {"senderID", std::to_string(who->id)},
                                                     {"message", text + "\xE2\x80\x8B"}})
                      .body,
                  "OK");
    const auto chat = Chat(mate, team);
    // The creation and the join notices, then the messages in the order sent, each with its sender.
    ASSERT_EQ(chat.size(), 2 + sent.size());
    EXPECT_EQ(chat[0]["MessageType"], "info");
    EXPECT_EQ(Decoded(chat[0]["Message"]), name + " was created");
    // Compared without decoding, because plain letters and spaces travel as they are.
    EXPECT_EQ(chat[1]["Message"], "Mate joined the team");
    for (std::size_t i = 0; i < sent.size(); ++i) {
        SCOPED_TRACE(sent[i].second);
        // The first two entries are the notices, so message i stands at position 2 + i.
        const auto& message = chat[2 + i];
        EXPECT_EQ(message["MessageType"], "message");
        EXPECT_EQ(message["SenderInfo"]["ID"], sent[i].first->id);
        EXPECT_EQ(message["SenderInfo"]["Name"], sent[i].first == &cap ? "Cap" : "Mate");
        EXPECT_EQ(message["SenderInfo"]["IsTeamCaptain"], sent[i].first == &cap);
        const std::string wire = message["Message"];
        // Only printable ASCII travels as it is; the client's decoding gives the text back whole.
        for (unsigned char ch : wire) EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << wire;
        // The fourth text is the hard one. Its typed backslash must itself travel as an escape, or
        // decoding would turn "\U0001F600" into one character and the texts would differ.
        EXPECT_EQ(Decoded(wire), sent[i].second);
    }
    // Position 4 is the third message, whose last symbol lies outside ASCII and must travel as an
    // escape.
    EXPECT_NE(std::string(chat[4]["Message"]).find("\\U0001F600"), std::string::npos);
    EXPECT_EQ(MyTeam(cap)["Name"], name);
    // The table also holds the chats of the computer teams. Taking those away must leave exactly
    // what the chat showed, so no message was stored twice or kept back from the reader.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM chat_messages"), static_cast<std::int64_t>(chat.size()) +
                                                               Count("SELECT COUNT(*) FROM chat_messages WHERE "
                                                                     "team_id <> " + std::to_string(team)));

    // Nobody posts into another team's room, nor as another player; an empty message is no message.
    EXPECT_EQ(Send(out, "sendChatMessage.php",
                   {{"roomID", std::to_string(team)}, {"senderID", std::to_string(out.id)}, {"message", "hi"}})
                  .body,
              "Error: not your team");
    EXPECT_EQ(Send(mate, "sendChatMessage.php",
                   {{"roomID", std::to_string(team)}, {"senderID", std::to_string(cap.id)}, {"message", "hi"}})
                  .status,
              403);
    // A text of nothing but the zero-width space is empty once the server has dropped it.
    EXPECT_EQ(Send(mate, "sendChatMessage.php", {{"roomID", std::to_string(team)}, {"senderID", std::to_string(mate.id)},
                                                 {"message", "\xE2\x80\x8B"}})
                  .body.rfind("Error", 0),
              0u);
    // None of the three refused messages was stored.
    EXPECT_EQ(Chat(mate, team).size(), chat.size());
}

TEST_F(TeamRules, HostileRequestsGetAnErrorAndChangeNothing) {
    const Someone cap = Join("Cap"), out = Join("Out");
    const int team = std::stoi(Create(cap, "Calm Team").body);
    // 1 << 20 is 1048576 characters.
    const std::string huge(1 << 20, 'x');
    const std::string T = std::to_string(team), c = std::to_string(cap.id), o = std::to_string(out.id);
    // Text that breaks a limit or an encoding is answered with an error text, while a missing,
    // doubled or malformed field gets 400. In the broken message, C3 announces a two-byte
    // character but 28 is a plain bracket and cannot continue it. The last two searches must find
    // nothing: run as SQL the first would match each team, and so would a bare percent sign used
    // as a LIKE pattern.
    const Step steps[] = {
        {"a 1 MB team name", 1, "CreateTeam.php",
         {{"userID", o}, {"teamName", huge}, {"teamType", "0"}, {"entryReq", "0"}, {"country", "1"}, {"logo", "1"},
          {"description", ""}},
         "Error"},
        {"a 1 MB description", 1, "CreateTeam.php",
         {{"userID", o}, {"teamName", "Big Team"}, {"teamType", "0"}, {"entryReq", "0"}, {"country", "1"},
          {"logo", "1"}, {"description", huge}},
         "Error"},
        {"a 1 MB message", 0, "sendChatMessage.php", {{"roomID", T}, {"senderID", c}, {"message", huge}}, "Error"},
        {"a 1 MB search", 1, "findTeams.php", {{"searchString", huge}}, "Error"},
        {"a 1 MB edit", 0, "EditTeamInfo.php",
         {{"userID", c}, {"teamID", T}, {"teamType", "0"}, {"entryReq", "0"}, {"logo", "1"}, {"description", huge}},
         "Error"},
        {"a message that is no UTF-8", 0, "sendChatMessage.php",
         {{"roomID", T}, {"senderID", c}, {"message", "bad \xC3\x28 text"}}, "Error"},
        {"a control character in a name", 1, "CreateTeam.php",
         {{"userID", o}, {"teamName", "Bell\x07Team"}, {"teamType", "0"}, {"entryReq", "0"}, {"country", "1"},
          {"logo", "1"}, {"description", ""}},
         "Error"},
        {"another player's id creates nothing", 1, "CreateTeam.php",
         {{"userID", c}, {"teamName", "Forged Team"}, {"teamType", "0"}, {"entryReq", "0"}, {"country", "1"},
          {"logo", "1"}, {"description", ""}},
         "", 403},
        {"another player's id edits nothing", 1, "EditTeamInfo.php",
         {{"userID", c}, {"teamID", T}, {"teamType", "1"}, {"entryReq", "0"}, {"logo", "1"}, {"description", ""}},
         "", 403},
        {"another team's chat is not read", 1, "getChatMessages.php", {{"roomID", T}}, "Error"},
        {"another player's box is not collected", 1, "CollectTeamBox.php", {{"userID", c}, {"premium", "0"}}, "",
         403},
        {"a team id given twice", 1, "joinTeam.php", {{"userID", o}, {"teamID", T}, {"teamID", "0"}}, "", 400},
        {"a team id that is no number", 1, "joinTeam.php", {{"userID", o}, {"teamID", "1 OR 1=1"}}, "", 400},
        {"a missing team id", 1, "joinTeam.php", {{"userID", o}}, "", 400},
        {"a logo out of range", 0, "EditTeamInfo.php",
         {{"userID", c}, {"teamID", T}, {"teamType", "0"}, {"entryReq", "0"}, {"logo", "999"}, {"description", ""}},
         "", 400},
        {"a search with SQL finds what it says", 1, "findTeams.php", {{"searchString", "' OR 1=1 --"}},
         "{\"TeamsInfo\":[]}"},
        {"a search with LIKE wildcards finds what it says", 1, "findTeams.php", {{"searchString", "%"}},
         "{\"TeamsInfo\":[]}"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.rule);
        const auto reply = Send(step.actor == 0 ? cap : out, step.script, step.fields);
        // Only the start of the body is printed, so a failure cannot fill the log with a megabyte
        // of text.
        EXPECT_EQ(reply.status, step.status) << reply.body.substr(0, 200);
        if (step.status == 200) {
            EXPECT_EQ(reply.body.rfind(step.answer, 0), 0u) << reply.body.substr(0, 200);
        }
    }
    // An unknown device is nobody.
    EXPECT_EQ(Send({"dev-nobody", 0}, "getChatMessages.php", {{"roomID", T}}).status, 403);
    // One team made by players: none of the refused creations left a row behind. The computer
    // teams are not counted.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM teams WHERE computer = 0"), 1);
    // The forged edit asked for type 1, so a 0 shows that it changed nothing.
    EXPECT_EQ(MyTeam(cap)["TeamType"], 0);
    // Only the notice of the team's creation, so neither the huge nor the broken message got in.
    EXPECT_EQ(Chat(cap, team).size(), 1u);
}

TEST_F(TeamRules, TeamBoxesGoOncePerCompetitionToMembersWhoRacedAtTheStageReached) {
    // The captain races and the other only joins, which later separates a contributor from a mere
    // member.
    const Someone cap = Join("Cap"), idle = Join("Idle");
    const int team = std::stoi(Create(cap, "Box Hunters").body);
    Send(idle, "joinTeam.php", {{"userID", std::to_string(idle.id)}, {"teamID", std::to_string(team)}});
    const auto collect = [&](const Someone& who, int premium) {
        return Send(who, "CollectTeamBox.php", {{"userID", std::to_string(who.id)}, {"premium", std::to_string(premium)}});
    };
    // Races of the captain bring the team up to its first reward stage.
    const auto quest = MyTeam(cap)["TeamQuest"][0];
    // StageValues[1] is the contribution at which the team reaches its first reward.
    const int first = quest["StageValues"][1];
    // The total is read from the server before each race, so the loop stops as soon as the stage
    // is reached. The limit of 20 keeps it from running forever if races do not count.
    for (int raced = 0; MyTeam(cap)["TotalQuestContribution"].get<int>() < first && raced < 20; ++raced) {
        // Refilled before each race, so the entry payment cannot run out on the way.
        SetBalances(cap.id, 0, 100);
        const auto start = Send(cap, "PMduel.php", {{"userID", std::to_string(cap.id)}, {"sport", "1"}, {"venue", "1"},
                                                    {"discipline", "2"}, {"paid", "d1"}});
        ASSERT_EQ(start.status, 200) << start.body;
        // The team id 12345 is not the captain's team. His own team's total must rise all the
        // same, so the server goes by membership and not by this field.
        ASSERT_EQ(Send(cap, "endPMduel.php", {{"userID", std::to_string(cap.id)}, {"result", "300"}, {"difference", "0"},
                                               {"myPosition", "1"}, {"targetsMissed", "0"}, {"checkRecords", "1"},
                                               {"teamID", "12345"}})
                      .status,
                  200);
    }
    const auto mine = MyTeam(cap);
    // The loop may also have ended at its limit, and without the first stage the box checks below
    // would mean nothing.
    ASSERT_GE(mine["TotalQuestContribution"].get<int>(), first);
    EXPECT_GT(mine["Members"][0]["TeamQuestContribution"].get<int>(), 0);
    EXPECT_EQ(mine["Members"][0]["TeamBoxCollected"], 0);
    // While the competition runs and is not complete, no box.
    EXPECT_EQ(collect(cap, 0).body, "Error: the competition is still running");

    // The collecting day: the seventh of the competition's week.
    const std::int64_t now = game_->Now();
    // The Unix epoch began on a Thursday, so the first Monday starts four days later.
    const std::int64_t monday = 4 * 86400;
    // The division drops the part of the week already gone, which gives this week's Monday, and
    // six days more give its Sunday. With now at 1800000000, 2975 whole weeks have passed since
    // the first Monday, so this Monday is 1799625600 and the Sunday 1800144000.
    const std::int64_t collectingDay = monday + (now - monday) / (7 * 86400) * (7 * 86400) + 6 * 86400;
    // One minute past midnight, clear of the boundary itself. In the example above the clock moves
    // by 144060 seconds.
    game_->AdvanceClock(collectingDay - now + 60);
    EXPECT_EQ(collect(idle, 0).body, "Error: you did not contribute to this competition");
    // This refusal must not count as collecting, because the same premium box is given out further
    // down.
    EXPECT_EQ(collect(cap, 1).body, "Error: the premium team box needs the Season Pass");
    const auto box = nlohmann::json::parse(collect(cap, 0).body);
    ASSERT_EQ(box["Boxes"].size(), 1u);
    // The free box has size 4 and the premium box size 5, so the size shows which of the two was
    // given.
    EXPECT_EQ(box["Boxes"][0]["box_size"], 4);
    EXPECT_EQ(collect(cap, 0).body, "Error: this box was collected already");
    EXPECT_EQ(MyTeam(cap)["Members"][0]["TeamBoxCollected"], 1);
    Sql("UPDATE players SET season_pass = 1 WHERE id = " + std::to_string(cap.id));
    // The free box is already taken, so this shows that the two are counted separately, each once
    // per competition.
    EXPECT_EQ(nlohmann::json::parse(collect(cap, 1).body)["Boxes"][0]["box_size"], 5);
    EXPECT_EQ(collect(cap, 1).body, "Error: this box was collected already");
    // Races of the collecting day count for no competition.
    const int total = MyTeam(cap)["TotalQuestContribution"];
    SetBalances(cap.id, 0, 100);
    Send(cap, "PMduel.php", {{"userID", std::to_string(cap.id)}, {"sport", "1"}, {"venue", "1"}, {"discipline", "2"},
                             {"paid", "d1"}});
    Send(cap, "endPMduel.php", {{"userID", std::to_string(cap.id)}, {"result", "300"}, {"difference", "0"},
                                {"myPosition", "1"}, {"targetsMissed", "0"}, {"checkRecords", "1"}, {"teamID", "0"}});
    EXPECT_EQ(MyTeam(cap)["TotalQuestContribution"], total);
    // The next competition starts from nothing.
    game_->AdvanceClock(86400);
    EXPECT_EQ(MyTeam(cap)["TotalQuestContribution"], 0);
    // The mark for the collected box is reset too, or the captain could not collect in the new
    // week.
    EXPECT_EQ(MyTeam(cap)["Members"][0]["TeamBoxCollected"], 0);
}

TEST_F(TeamRules, ComputerTeamsAreSeededOnceWithMembersAndChatForANewPlayerToJoin) {
    // Counted before a player registers, so these numbers hold only what the server set up when it
    // started.
    const std::int64_t teams = Count("SELECT COUNT(*) FROM teams WHERE computer = 1");
    const std::int64_t members = Count("SELECT COUNT(*) FROM team_members");
    const std::int64_t lines = Count("SELECT COUNT(*) FROM chat_messages");
    EXPECT_EQ(teams, static_cast<std::int64_t>(content_.computerTeams.size()));
    // More members than teams means that at least one team has more than its captain.
    EXPECT_GT(members, teams);
    EXPECT_GT(lines, 0);
    // This is a restart on the same database file, so the server meets the teams it stored before.
    Open();  // the next start seeds nothing twice
    EXPECT_EQ(Count("SELECT COUNT(*) FROM teams"), teams);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM team_members"), members);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM chat_messages"), lines);

    // A new Norwegian player at stage 1 finds the teams he may join, and joins one.
    const Someone kari = Join("Kari");
    // The request claims nationality 1 and stage 13, neither of which fits a new Norwegian player.
    // The single team found must come from what the server knows about him, since his own stage
    // and nation decide.
    const auto found = nlohmann::json::parse(Send(kari, "findTeams.php",
                                                  {{"searchString", "\xE2\x80\x8B"}, {"canJoin", "True"},
                                                   {"myCountry", "True"}, {"nationality", "1"}, {"stage", "13"},
                                                   {"myTeamID", "0"}, {"limit", "10"}})
                                          .body)["TeamsInfo"];
    ASSERT_EQ(found.size(), 1u) << found.dump();
    EXPECT_EQ(found[0]["Name"], "Fjord Foxes");
    EXPECT_EQ(found[0]["Country"], 142);
    const auto& foxes = found[0];
    // The members are listed by role, with the captain first and an assistant after him.
    EXPECT_EQ(foxes["Members"][0]["IsTeamCaptain"], true);
    EXPECT_EQ(foxes["CaptainID"], foxes["Members"][0]["ID"]);
    EXPECT_EQ(foxes["Members"][1]["IsTeamAssistant"], true);
    // Without filters every team is listed, by combined trophies; a search text narrows the list.
    const auto all = nlohmann::json::parse(Send(kari, "findTeams.php", {{"searchString", ""}, {"canJoin", "False"},
                                                                         {"myCountry", "False"}, {"limit", "50"}})
                                               .body)["TeamsInfo"];
    // The limit of 50 must be at least the number of computer teams, or the list would be cut
    // short and this would fail.
    EXPECT_EQ(all.size(), content_.computerTeams.size());
    // Starts at 1 to compare each team with the one before it. Equal totals are allowed.
    for (std::size_t i = 1; i < all.size(); ++i)
        EXPECT_GE(all[i - 1]["CombinedTrophies"].get<int>(), all[i]["CombinedTrophies"].get<int>());
    // Capitals find "Nordic Pines", so the search ignores letter case. The filters are left out of
    // this request, so they are optional.
    const auto pines = nlohmann::json::parse(Send(kari, "findTeams.php", {{"searchString", "PINES"}}).body)["TeamsInfo"];
    ASSERT_EQ(pines.size(), 1u);
    EXPECT_EQ(pines[0]["Name"], "Nordic Pines");
    // Being listed does not mean being open to him: the entry stage is checked again when he
    // joins.
    EXPECT_EQ(Send(kari, "joinTeam.php", {{"userID", std::to_string(kari.id)}, {"teamID", std::to_string(pines[0]["ID"].get<int>())}})
                  .body,
              "Error: your stage is too low");

    // The rankings name each ranked player's team.
    const auto ranking = nlohmann::json::parse(
        Send(kari, "getNationRanking.php", {{"userID", std::to_string(kari.id)}, {"nationality", "142"}}).body);
    // Counts the ranked members of the one team, to be compared with its member count. They all
    // have to appear, so a member missing from the ranking fails the test.
    int inFoxes = 0;
    for (const auto& row : ranking["PlayerInfo"])
        if (row["TeamName"] == "Fjord Foxes") {
            ++inFoxes;
            EXPECT_EQ(row["TeamLogo"], foxes["Logo"]);
            EXPECT_EQ(row["TeamTotalTrophies"], foxes["CombinedTrophies"]);
        }
    EXPECT_EQ(inFoxes, foxes["MemberCount"].get<int>());
    const int id = foxes["ID"];
    EXPECT_EQ(Send(kari, "joinTeam.php", {{"userID", std::to_string(kari.id)}, {"teamID", std::to_string(id)}}).body, "OK");
    const auto chat = Chat(kari, id);
    // The first and the last message are read below, so both must exist.
    ASSERT_GE(chat.size(), 2u);
    EXPECT_EQ(chat[0]["SenderInfo"]["Name"], "Ola Nordby");
    EXPECT_EQ(chat[0]["Message"], "Welcome to the Fjord Foxes!");
    EXPECT_EQ(chat.back()["Message"], "Kari joined the team");
    // These are texts and are compared character by character. That gives the order in time as
    // long as the parts have a fixed width and the largest unit comes first.
    EXPECT_LT(chat[0]["Timestamp"].get<std::string>(), chat.back()["Timestamp"].get<std::string>());
}

TEST_F(TeamRules, AResetTakesTheWholeAccountAndLeavesTheTeamToTheOthers) {
    const Someone cap = Join("Cap"), mate = Join("Mate");
    const int team = std::stoi(Create(cap, "Reset Team").body);
    Send(mate, "joinTeam.php", {{"userID", std::to_string(mate.id)}, {"teamID", std::to_string(team)}});
    // Gives the captain a stored message of his own, so there is one for the reset to delete.
    Send(cap, "sendChatMessage.php", {{"roomID", std::to_string(team)}, {"senderID", std::to_string(cap.id)},
                                      {"message", "bye"}});
    // The reset proves the player by his device; a bare id resets nobody.
    EXPECT_EQ(Call("resetAccount.php", {{"userID", std::to_string(cap.id)}}).status, 400);
    // The mate's device with the captain's id: the account belongs to the device, so this is
    // refused as forged. Both refusals come before the real reset, while there is still an account
    // to protect.
    EXPECT_EQ(Send(mate, "resetAccount.php", {{"userID", std::to_string(cap.id)}}).status, 403);
    EXPECT_EQ(Send(cap, "resetAccount.php", {{"userID", std::to_string(cap.id)}}).body, "OK");
    // After the reset the device leads to no player. The answer is an error text and not a new
    // account.
    EXPECT_EQ(Call("getPlayerProfile.php", {{"firebaseID", "0"}, {"deviceID", cap.device}, {"initial", "1"},
                                            {"gloabalFirebaseID", "0"}})
                  .body,
              "Error: Player with specified ID not found");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM players WHERE id = " + std::to_string(cap.id)), 0);
    // The rows that point to the player go with him, in the cards as in the chat.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM cards WHERE player_id = " + std::to_string(cap.id)), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM chat_messages WHERE sender_id = " + std::to_string(cap.id)), 0);
    // The captain left a team that still had a member. It must keep its id, count one player less
    // and have the remaining member as captain.
    const auto left = MyTeam(mate);
    EXPECT_EQ(left["ID"], team);
    EXPECT_EQ(left["MemberCount"], 1);
    EXPECT_EQ(left["CaptainID"], mate.id);
    // The device starts over: it registers anew.
    EXPECT_GT(Register(cap.device, "Cap"), 0);
}

TEST_F(TeamRules, TheSmallScriptsAnswer) {
    // These scripts are called without a userID or a device, so they work for someone who has no
    // account yet.
    EXPECT_EQ(Call("test.php", {}).body, "OK");
    // A missing translation comes from the language's file, else the English one, else nothing.
    EXPECT_EQ(Call("getMissingTranslation.php", {{"key", "reload"}, {"language", "de"}}).body,
              content_.translations.at("DE").at("reload"));
    // No file exists for this language, so the English text is used.
    EXPECT_EQ(Call("getMissingTranslation.php", {{"key", "reload"}, {"language", "xx"}}).body, "Reload");
    // An unknown key is answered with an empty text, while leaving the key out, as in the next
    // request, is a malformed request.
    EXPECT_EQ(Call("getMissingTranslation.php", {{"key", "no such key"}, {"language", "en"}}).body, "");
    EXPECT_EQ(Call("getMissingTranslation.php", {{"language", "en"}}).status, 400);
}

}  // namespace
