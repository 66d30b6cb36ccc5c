#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "home_social/team_info.h"

// The team scene's rules, apart from the screens that show them: who may do what in a
// team, what the detail page's one action button offers, which search results are shown,
// and the texts worked out from the records.
namespace team_rules {

constexpr const char* kZeroWidthSpace = "\xE2\x80\x8B";

// The player leads the team: its captain (by `CaptainID`) or an assistant.
bool IsCaptain(const TeamInfo& team, int userID);
bool IsLeader(const TeamInfo& team, int userID);
// A reply in which the server turns a request down ("Error: ..."); a success has no such prefix.
bool IsRefusal(const std::string& reply);

// What the action button of a team's page does.
enum class TeamAction { None, Leave, Join, Request, CancelRequest };
struct ActionButton {
    std::string key;                       // localisation key of the label; empty keeps the label as it was
    std::string label;                     // the label's text in English
    TeamAction action = TeamAction::None;  // the click action; None keeps the earlier ones
    bool replaceActions = false;           // the earlier click actions go
    bool usable = true;
};
// The button for the team `shown`, seen by a player at `stage` in `myTeam` (ID 0 or below:
// none) with a pending join request to team `teamRequest` (0: none).
ActionButton ActionButtonFor(const TeamInfo& shown, const TeamInfo& myTeam, int userID, int stage, int teamRequest);

// The member menu that a row of the player's own team opens for `member`.
struct MemberMenu {
    bool shown = false;
    bool promoteToCaptain = false;
    bool promoteToAssistant = false;
    bool demote = false;
    bool kick = false;
};
MemberMenu MemberMenuFor(const TeamInfo& myTeam, int userID, const TeamPlayerInfo& member);

// Whether the search lists a team, by its two filters.
bool ShownBySearch(const TeamInfo& team, bool canJoin, bool myCountry, int stage, int nationality);

// The create form sends a name only when it has more than 3 characters (the zero-width
// space that the name's display adds is not counted).
bool TeamNameLongEnough(const std::string& name);

// The reward stage that a team total reaches: the last index of `StageValues` whose value
// the total has reached, walked from index 0 and stopped at the first value above it;
// `start` when no value is reached.
int RewardStage(const std::vector<int>& stageValues, int total, int start = 0);

// A chat message's age as shown: "N days ago", "N hours ago", "N minutes ago" or
// "N seconds ago" (the plural for 1 as well).
std::string TimeAgo(std::int64_t ageSeconds);

// The chat's escapes (a backslash, U and eight hexadecimal digits) replaced by their
// characters, in UTF-8. An escape whose eight characters are not all hexadecimal digits,
// or that names no character (a surrogate or above U+10FFFF), stays as it is.
std::string DecodeUTF16(const std::string& text);

// The text of a typed input as its display holds it: the typed text and a zero-width space.
std::string DisplayText(const std::string& typed);

// A member count as shown: "12/20".
std::string MemberCountText(int count);

}  // namespace team_rules
