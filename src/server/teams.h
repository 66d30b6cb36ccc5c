#pragma once

#include <cstdint>
#include <string>

#include "home_social/team_info.h"
#include "store.h"

namespace server {

struct Content;

// A player's team as the profile carries it (`myTeamInfo`); ID 0 when the player has none.
TeamInfo LoadPlayerTeam(Transaction& tx, const Content& content, std::int64_t playerId, std::int64_t now);

// The team of the player's pending join request, 0 for none (the profile's `teamRequest`).
int PendingTeamRequest(Transaction& tx, std::int64_t playerId);

// What the rankings and another player's profile show of the player's team.
struct TeamSummary {
    int id = 0;
    std::string name;
    int logo = 0;
    int combinedTrophies = 0;
    int rewardStage = 0;  // reached in the running competition
};
TeamSummary SummaryOfTeam(Transaction& tx, const Content& content, std::int64_t teamId, std::int64_t now);

// A race's points for the player's team in the running competition (none outside a team, or in
// the competition's collecting day).
void AddTeamContribution(Transaction& tx, std::int64_t playerId, int points, std::int64_t now);

// Takes the player out of every team record before the account goes: a captain's team passes to
// its next leader, an emptied team goes with its chat; his requests and messages go too.
void RemoveFromTeams(Transaction& tx, std::int64_t playerId);

// Seeds the computer-run teams of the content, each once, when its name is free: its computer
// players as members and its chat lines. Every start may call it.
void SeedComputerTeams(Transaction& tx, const Content& content, std::int64_t now);

// A chat text as the client reads it: every character outside printable ASCII, and the
// backslash, as a backslash, "U" and eight hexadecimal digits of its code point.
std::string EscapeChatText(const std::string& utf8);

}  // namespace server
