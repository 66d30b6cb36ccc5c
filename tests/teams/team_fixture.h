/*
 * Supplies a scripted team back end and the helpers that drive the client through the team scene.
 * RouteTeams installs handlers that share one TeamState with the test: profile and chat replies
 * are built from it on each request, and a sent chat message is added to it, so the next chat load
 * returns it. TeamFlow owns that state and changes it through locking setters. A change reaches
 * the client with its next request, not before. The JSON is joined as plain text, so strings
 * passed in must already be fit for it.
 */
#pragma once

// The team scene end to end: the real client, headless, against the fake game server, driven
// through its buttons; the fake server keeps a small team state between requests.

#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "home/home_fixture.h"
#include "home_social/team_player_info.h"

namespace team_test {

using home_test::FakeServer;
using home_test::Reply;

// What the fake server knows of the player's team; guarded, since the server answers on its thread.
struct TeamState {
    // Not recursive: a handler that already holds it must not call SetTeam, SetCoins or another
    // setter of TeamFlow, which lock it again. Handlers that the tests add call those setters
    // without holding it.
    std::mutex mutex;
    std::string team;               // the myTeamInfo JSON, empty: no team
    std::vector<std::string> chat;  // ChatMessage JSON entries, oldest first
    int profileLoads = 0;
    int coins = 250;
    bool seasonPass = true;
    double profileDelay = 0.0;  // real seconds the profile reply is held back
};

// `extra` is inserted just before the closing brace, so it has to begin with a comma when it is
// not empty. A `teamId` of 0 describes a player without a team, as in the join request that
// RouteTeams serves.
inline std::string Member(int id, const std::string& name, bool captain, bool assistant, int contribution = 0,
                          int teamId = 5, const std::string& extra = "") {
    return R"({"ID": )" + std::to_string(id) + R"(, "Name": ")" + name + R"(", "TeamID": )" + std::to_string(teamId) +
           R"(, "Trophies": 300, "Avatar": 2, "TeamQuestContribution": )" + std::to_string(contribution) +
           R"(, "TeamQuestIsParticipating": true, "IsTeamCaptain": )" + (captain ? "true" : "false") +
           R"(, "IsTeamAssistant": )" + (assistant ? "true" : "false") + extra + "}";
}

// Team 5 "Birk", the player (42) its captain, with an assistant (7) and a plain member (8).
inline std::string CaptainTeam(int members = 3, const std::string& quest = "") {
    // `members` changes the stated MemberCount alone; the list holds the same three people
    // whatever it is. Their contributions, 50 + 150 + 50, match the TotalQuestContribution of 250,
    // and the competition tests compute their stage from that total. `quest` is one JSON object,
    // or empty for a team without a competition.
    return R"({"ID": 5, "Name": "Birk", "Description": "Fast <b>skiers</b>", "Logo": 2, "MemberCount": )" +
           std::to_string(members) + R"(, "EntryReq": 0, "Country": 12, "TeamType": 2, "CaptainID": 42,
           "CombinedTrophies": 1500, "TotalQuestContribution": 250, "TeamQuest": [)" +
           quest + R"(],
           "Members": [)" +
           Member(42, "Kari", true, false, 50) + ", " + Member(7, "Ola", false, true, 150) + ", " +
           Member(8, "Per", false, false, 50) + "]}";
}

// The sender's flags and name come from `sender`, while the team is Member's default, 5. The
// message goes in unescaped, so a caller writes quotes and backslashes the way JSON needs them.
inline std::string ChatEntry(const TeamPlayerInfo& sender, const std::string& message, const std::string& type,
                             const std::string& timestamp) {
    return R"({"SenderInfo": )" + Member(sender.ID, sender.Name, sender.IsTeamCaptain, sender.IsTeamAssistant) +
           R"(, "Message": ")" + message + R"(", "Timestamp": ")" + timestamp + R"(", "MessageType": ")" + type + "\"}";
}

// Declared early because a handler in RouteTeams calls it. The default argument stands here and
// must not be repeated at the definition.
inline std::string NowText(long secondsAgo = 0);

// Routes the start-up road and the team scripts; `state` answers the profile and the chat.
inline void RouteTeams(FakeServer& server, const std::shared_ptr<TeamState>& state) {
    home_test::RouteKnownPlayer(server, "{}");
    // Each handler keeps its own shared_ptr, so the state lives as long as the server can still
    // answer.
    server.Route("getPlayerProfile.php", [state](const FakeServer::Request&) {
        std::lock_guard lock(state->mutex);
        // Counted when the request is handled, before any delay of the reply. A higher count shows
        // that the client asked again, not that it has the new profile.
        ++state->profileLoads;
        std::string profile = R"({"userID": 42, "user_name": "Kari", "nationality": 12, "language": "en",
            "coins": )" + std::to_string(state->coins) + R"(, "diamonds": 7, "level": 3, "avatar": 3, "stage": 3, "max_stage": 3,
            "biathlon_trophies": 520, "SeasonPassOwner": )" +
                              std::string(state->seasonPass ? "true" : "false");
        // Without a team the key is left out altogether; it is not sent as an empty object.
        if (!state->team.empty()) profile += R"(, "myTeamInfo": )" + state->team;
        return Reply::Ok(profile + "}").Delayed(state->profileDelay);
    });
    server.Route("getChatMessages.php", [state](const FakeServer::Request&) {
        std::lock_guard lock(state->mutex);
        std::string list;
        for (const std::string& m : state->chat) list += (list.empty() ? "" : ", ") + m;
        return Reply::Ok(R"({"ChatMessages": [)" + list + "]}");
    });
    server.Route("sendChatMessage.php", [state](const FakeServer::Request& r) {
        std::lock_guard lock(state->mutex);
        // The sender is player 42 whatever senderID the request carries; just the message text is
        // taken from the request.
        TeamPlayerInfo me;
        me.ID = 42;
        me.Name = "Kari";
        std::string text = r.Field("message");
        // Stored as the server writes it: the display's zero-width space as its escape.
        const std::string zw = "\xE2\x80\x8B";
        // The literal holds two backslashes before U0000200B. JSON decoding leaves one, so the
        // client receives the escape as text and has to turn it back into the character. The loop
        // ends because the replacement does not contain the bytes searched for.
        for (size_t at; (at = text.find(zw)) != std::string::npos;) text.replace(at, zw.size(), "\\\\U0000200B");
        // Each quote becomes a backslash and a quote. The step of 2 passes over both; without it
        // the same quote would be found again for ever.
        for (size_t at = 0; (at = text.find('"', at)) != std::string::npos; at += 2) text.replace(at, 1, "\\\"");
        state->chat.push_back(ChatEntry(me, text, "message", NowText()));
        return Reply::Ok("");
    });
    // The two scripts report success differently: EditTeamInfo.php with OK, manageTeamRequest.php
    // with an empty body.
    for (const char* script : {"manageTeamRequest.php", "EditTeamInfo.php"})
        server.Route(script, Reply::Ok(std::string(script) == "EditTeamInfo.php" ? "OK" : ""));
    server.Route("promoteMember.php", Reply::Ok("success"));
    server.Route("getTeamRequests.php",
                 Reply::Ok(R"({"playerRequests": [)" + Member(9, "Siri", false, false, 0, 0) + "]}"));
}

// The time is in UTC. A negative argument gives a time to come: NowText(-3600) is an hour from
// now, which the tests use for a competition still running.
inline std::string NowText(long secondsAgo) {
    const std::time_t t = std::time(nullptr) - secondsAgo;
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &tm);
    return buffer;
}

class TeamFlow : public home_test::HomeFlow {
protected:
    // Pass this object to RouteTeams; the setters below have no effect on a server routed with
    // another one.
    std::shared_ptr<TeamState> state = std::make_shared<TeamState>();

    // An empty string takes the team away. The client notices at its next profile load.
    void SetTeam(const std::string& team) {
        std::lock_guard lock(state->mutex);
        state->team = team;
    }
    void AddChat(const std::string& entry) {
        std::lock_guard lock(state->mutex);
        state->chat.push_back(entry);
    }
    void DelayProfile(double seconds) {
        std::lock_guard lock(state->mutex);
        state->profileDelay = seconds;
    }
    void SetSeasonPass(bool owned) {
        std::lock_guard lock(state->mutex);
        state->seasonPass = owned;
    }
    void SetCoins(int coins) {
        std::lock_guard lock(state->mutex);
        state->coins = coins;
    }
    int ProfileLoads() {
        std::lock_guard lock(state->mutex);
        return state->profileLoads;
    }

    // From home into the team scene, settled.
    void OpenTeams(app::Client& client) {
        // A failed ASSERT leaves this helper and not the calling test, which goes on with its next
        // line.
        ASSERT_TRUE(Tap(client, "TeamsButton"));
        ASSERT_TRUE(RunUntil(client, [&] { return client.ActiveSceneName() == "Teams"; })) << trace.str();
        RunFor(client, 0.3);
    }

    static bool Type(app::Client& client, const std::string& name, const std::string& text) {
        engine::InputField* input = nullptr;
        // The condition also stores the field it finds. An input may appear some frames after the
        // tap that opens its form, so the search is repeated for up to 5 seconds before giving up
        // with false.
        if (!RunUntil(
                client, [&] { return (input = app::ScriptDriver::TypeTarget(name)) != nullptr; }, 5.0))
            return false;
        input->SubmitText(text);
        return true;
    }

    // `count` is the total since the log of requests was last cleared, not the number of new ones:
    // a second wait on the same script asks for 2. The wait ends when the request has reached the
    // server, so tests let the client run on before they look at the effect of the reply.
    bool WaitRequests(app::Client& client, const std::string& path, size_t count, double seconds = 10.0) {
        return RunUntil(
            client, [&] { return server.RequestsTo(path).size() >= count; }, seconds);
    }

    // The active labels under the named object, by their own names.
    static std::string LabelUnder(const std::string& object, const std::string& label) {
        engine::GameObject* root = engine::GameObject::Find(object);
        engine::GameObject* child = root ? root->FindChild(label) : nullptr;
        const engine::Label* text = child ? child->GetComponent<engine::Label>() : nullptr;
        return text ? text->text() : std::string("<none>");
    }
};

}  // namespace team_test
