// The team layer's replies as the team screens show them: the search results of findTeams.php, the
// chat of getChatMessages.php (its escapes decoded, its times as ages), the join requests of
// getTeamRequests.php, and a player's profile of getUserProfile.php in the profile window.

#include <string>

#include "cards/profile_script.h"
#include "cards/profile_window_builder.h"
#include "competitions/ranking_user_data.h"
#include "engine/game_object.h"
#include "engine/json_fields.h"
#include "engine/ui/label.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/record_checks.h"
#include "home_social/team_detail_script.h"
#include "home_social/team_records.h"
#include "home_social/team_rules.h"
#include "home_social/team_screen_script.h"
#include "home_social/team_search_script.h"

namespace {

// Passes one input through the escape decoder and then through four Show functions, each reading
// it as a different record type and returning early when there is no value. The search, chat and
// request functions each build one parent object with its labels, reuse it for at most this many
// entries and destroy it at the end. The profile function builds a whole window instead and fills
// it once. The functions share no objects, so their order does not matter to the checks.
constexpr std::size_t kRowsShown = 48;

// Puts the label on a new child of the given parent; callers keep only the label and destroy the
// parent when they are done.
engine::Label& Text(engine::GameObject& parent, const char* name) {
    return engine::GameObject::Create(name, &parent).AddComponent<engine::Label>();
}

// A text another player wrote is shown as written: its markup is not read.
void CheckShownAsWritten(const engine::Label* label, const std::string& written) {
    // A missing label is passed over. A name such as "<b>A</b>" must come back as all eight
    // characters, not as a bold "A".
    if (label) fuzz::Check(label->PlainText() == written, "a player's text is shown as written");
}

void ShowSearch(const std::string& input) {
    engine::JsonResult<TeamInfoRoot> read = engine::JsonFields::Read<TeamInfoRoot>(input);
    if (!read.HasValue()) return;
    fuzz::CheckRoundTrip(*read.value);
    // The row is created only after the reading has yielded a value, so the early return above
    // leaves no object behind.
    engine::GameObject& row = engine::GameObject::Create("SearchResult");
    TeamSearchResult& result = row.AddComponent<TeamSearchResult>();
    result.TeamNameText = &Text(row, "TeamNameText");
    result.MemberCountText = &Text(row, "MemberCountText");
    result.TrophiesText = &Text(row, "TrophiesText");
    const auto& teams = read.value->TeamsInfo;
    for (std::size_t i = 0; i < teams.size() && i < kRowsShown; ++i) {
        const TeamInfo& team = teams[i];
        // Both flags are tried in both states, which gives four calls for each team.
        for (const bool canJoin : {false, true})
            for (const bool myCountry : {false, true}) (void)team_rules::ShownBySearch(team, canJoin, myCountry, 13, 12);
        // The same row is filled again for each team, so the check below also shows that nothing
        // of the previous team's name remains.
        result.ShowTeamInfo(team, static_cast<int>(i));
        CheckShownAsWritten(result.TeamNameText.Get(), team.Name);
        (void)team_rules::ActionButtonFor(team, team, team.CaptainID, 13, team.ID);
        (void)team_rules::ActionButtonFor(team, TeamInfo{}, 42, 1, team.ID);
        // The member loop has its own limit: 48 teams of 48 members make at most 2304 menu
        // lookups, however long the lists are.
        for (std::size_t m = 0; m < team.Members.size() && m < kRowsShown; ++m)
            (void)team_rules::MemberMenuFor(team, team.CaptainID, team.Members[m]);
        (void)team.GetTeamCaptain();
        (void)team.AmIAssistant(team.CaptainID);
    }
    engine::GameObject::Destroy(&row);
}

void ShowChat(const std::string& input) {
    engine::JsonResult<ChatMessagesRoot> read = engine::JsonFields::Read<ChatMessagesRoot>(input);
    if (!read.HasValue()) return;
    fuzz::CheckRoundTrip(*read.value);
    engine::GameObject& bubble = engine::GameObject::Create("ChatMessage");
    ChatMessageScript& chat = bubble.AddComponent<ChatMessageScript>();
    chat.NameText = &Text(bubble, "NameText");
    chat.NameTextMe = &Text(bubble, "NameTextMe");
    chat.Message = &Text(bubble, "Message");
    chat.TimeText = &Text(bubble, "TimeText");
    // The windows, the buttons and the request message are bare objects without labels; only the
    // message label's text is checked below.
    chat.SenderWindow = &engine::GameObject::Create("SenderWindow", &bubble);
    chat.MyWindow = &engine::GameObject::Create("MyWindow", &bubble);
    chat.Buttons = &engine::GameObject::Create("Buttons", &bubble);
    chat.RequestMessage = &engine::GameObject::Create("RequestMessage", &bubble);
    const auto& messages = read.value->ChatMessages;
    for (std::size_t i = 0; i < messages.size() && i < kRowsShown; ++i) {
        chat.SetMessageContent(messages[i]);
        // A message with a backslash may hold an escape, and its decoded label then rightly
        // differs from the stored text, so only messages without one are compared.
        if (messages[i].Message.find('\\') == std::string::npos)
            CheckShownAsWritten(chat.Message.Get(), messages[i].Message);
    }
    engine::GameObject::Destroy(&bubble);
}

void ShowRequests(const std::string& input) {
    engine::JsonResult<TeamRequests> read = engine::JsonFields::Read<TeamRequests>(input);
    if (!read.HasValue()) return;
    fuzz::CheckRoundTrip(*read.value);
    engine::GameObject& rowObject = engine::GameObject::Create("RequestRow");
    TeamMemberRow& row = rowObject.AddComponent<TeamMemberRow>();
    row.MemberNameText = &Text(rowObject, "MemberNameText");
    row.TeamContributionText = &Text(rowObject, "TeamContributionText");
    const auto& requests = read.value->playerRequests;
    for (std::size_t i = 0; i < requests.size() && i < kRowsShown; ++i) {
        // The row is filled twice from the same request, first with the flag off and then with it
        // on, so the second call meets a row already in use.
        row.ShowMemberInfo(requests[i], false);
        row.ShowMemberInfo(requests[i], true);
    }
    engine::GameObject::Destroy(&rowObject);
}

void ShowProfile(const std::string& input) {
    engine::JsonResult<RankingUserData> read = engine::JsonFields::Read<RankingUserData>(input);
    if (!read.HasValue()) return;
    engine::GameObject& holder = engine::GameObject::Create("ProfileGO");
    ProfileScript& window = ProfileWindowBuilder::Build(holder);
    // The holder is made active before the profile is shown, so the window is filled while it is
    // live.
    holder.SetActive(true);
    window.ShowProfile(*read.value);
    engine::GameObject::Destroy(&holder);
}

}  // namespace

FIVESHOT_FUZZ_TARGET(teams) {
    const std::string decoded = team_rules::DecodeUTF16(input);
    // Without a backslash there is nothing to decode, so the decoder must return the input byte
    // for byte.
    if (input.find('\\') == std::string::npos) fuzz::Check(decoded == input, "a text without escapes stays as it is");
    ShowSearch(input);
    ShowChat(input);
    ShowRequests(input);
    ShowProfile(input);
}
