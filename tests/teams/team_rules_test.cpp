// The team scene's rules apart from its screens: the action button, the member menu, the
// search filters, the name rule, the reward stage, the chat texts, the rankings header and
// the profile's card order.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cards/profile_script.h"
#include "competitions/ranking_screen_script.h"
#include "home_social/team_rules.h"

namespace {

using team_rules::TeamAction;

// Builds a team with just the fields the rules read. The defaults ask for no entry stage and name
// 900 as captain, so the player is captain only where a test passes kMe. MemberCount is set on its
// own and Members stays empty, so a rule that walks the list needs it filled in by the test.
TeamInfo Team(int id, int type, int members, int entryReq = 0, int captain = 900) {
    TeamInfo team;
    team.ID = id;
    team.TeamType = type;
    team.MemberCount = members;
    team.EntryReq = entryReq;
    team.CaptainID = captain;
    return team;
}

TeamPlayerInfo Member(int id, bool captain = false, bool assistant = false) {
    TeamPlayerInfo m;
    m.ID = id;
    m.IsTeamCaptain = captain;
    m.IsTeamAssistant = assistant;
    return m;
}

// The player's own id. It differs from the default captain 900 and from the plain member 7, so no
// row makes the player one of them by accident.
constexpr int kMe = 42;

TEST(TeamActionButton, OtherTeamsByTypeStageLimitRequestAndMembership) {
    struct Case {
        const char* what;
        TeamInfo shown;
        int myTeam;
        int stage;
        int request;
        std::string label;
        TeamAction action;
        bool usable;
    };
    // TeamType 0 is open, 2 takes requests and 1 is closed. The stage must be greater than
    // EntryReq: a requirement of 2 lets stage 3 in and keeps stage 2 out. Twenty members block a
    // join but not a request. A request id other than 0 turns the label into CANCEL REQUEST for
    // all three types, even where the stage alone would refuse the player.
    const std::vector<Case> cases = {
        {"open team", Team(7, 0, 5), 0, 1, 0, "JOIN", TeamAction::Join, true},
        {"request team", Team(7, 2, 5), 0, 1, 0, "REQUEST", TeamAction::Request, true},
        {"closed team", Team(7, 1, 5), 0, 1, 0, "CLOSED", TeamAction::None, false},
        {"stage equal to the requirement", Team(7, 0, 5, 2), 0, 3, 0, "JOIN", TeamAction::Join, true},
        {"one stage lower", Team(7, 0, 5, 2), 0, 2, 0, "JOIN", TeamAction::Join, false},
        {"full open team", Team(7, 0, 20), 0, 1, 0, "JOIN", TeamAction::Join, false},
        {"full request team still takes requests", Team(7, 2, 20), 0, 1, 0, "REQUEST", TeamAction::Request, true},
        {"pending request on a closed team", Team(7, 1, 5), 0, 1, 9, "CANCEL REQUEST", TeamAction::CancelRequest, true},
        {"pending request beats the stage", Team(7, 0, 5, 5), 0, 1, 9, "CANCEL REQUEST", TeamAction::CancelRequest,
         true},
        {"in a team: open team", Team(7, 0, 5), 3, 1, 0, "JOIN", TeamAction::Join, false},
        {"in a team: request pending", Team(7, 2, 5), 3, 1, 9, "CANCEL REQUEST", TeamAction::CancelRequest, false},
        {"in a team: closed team with a request", Team(7, 1, 5), 3, 1, 9, "CANCEL REQUEST", TeamAction::CancelRequest,
         true},
    };
    for (const Case& c : cases) {
        // Only the ID matters here: 0 stands for no team, and 3 is a team other than the shown 7,
        // so no row reaches the rule for the player's own team.
        TeamInfo mine;
        mine.ID = c.myTeam;
        const auto button = team_rules::ActionButtonFor(c.shown, mine, kMe, c.stage, c.request);
        EXPECT_EQ(button.label, c.label) << c.what;
        EXPECT_EQ(button.action, c.action) << c.what;
        EXPECT_EQ(button.usable, c.usable) << c.what;
    }
    // A closed team keeps the click actions it had.
    TeamInfo none;
    EXPECT_FALSE(team_rules::ActionButtonFor(Team(7, 1, 5), none, kMe, 1, 0).replaceActions);
}

TEST(TeamActionButton, OwnTeamLeavesUnlessTheCaptainHasOthersInIt) {
    struct Case {
        const char* what;
        int captain;
        int members;
        bool leave;
    };
    // A captain may leave only when the count is exactly 1. A count of 0 refuses as well, so a
    // team whose members were not counted is not taken for one with the captain alone in it.
    const std::vector<Case> cases = {{"captain alone", kMe, 1, true},
                                     {"captain with others", kMe, 5, false},
                                     {"member", 900, 5, true},
                                     {"no members counted", kMe, 0, false}};
    for (const Case& c : cases) {
        // The same team goes in as the shown one and as the player's own; the equal IDs are what
        // select the leave rule instead of the join rules.
        const TeamInfo team = Team(3, 0, c.members, 0, c.captain);
        const auto button = team_rules::ActionButtonFor(team, team, kMe, 1, 0);
        EXPECT_EQ(button.usable, c.leave) << c.what;
        EXPECT_EQ(button.action == TeamAction::Leave, c.leave) << c.what;
        // The label is checked only where leaving is allowed. The refused rows pin just that the
        // button is unusable and that its action is not Leave.
        if (c.leave) {
            EXPECT_EQ(button.label, "LEAVE TEAM");
        }
    }
}

TEST(MemberMenu, TheRightsTableByRole) {
    struct Case {
        const char* what;
        bool iAmCaptain;
        bool iAmAssistant;
        TeamPlayerInfo member;
        team_rules::MemberMenu menu;  // shown, captain, assistant, demote, kick
    };
    // Empty braces expect a menu left in its default state. Promotion to assistant and demotion
    // exclude each other: a plain member can be promoted, an assistant demoted. An assistant can
    // only kick, and only plain members, and nobody gets a menu on himself.
    const std::vector<Case> cases = {
        {"captain on a plain member", true, false, Member(7), {true, true, true, false, true}},
        {"captain on an assistant", true, false, Member(7, false, true), {true, true, false, true, true}},
        {"captain on himself", true, false, Member(kMe, true), {}},
        {"assistant on a plain member", false, true, Member(7), {true, false, false, false, true}},
        {"assistant on an assistant", false, true, Member(7, false, true), {}},
        {"assistant on the captain", false, true, Member(900, true), {}},
        {"assistant on himself", false, true, Member(kMe, false, true), {}},
        {"plain member on a plain member", false, false, Member(7), {}},
    };
    for (const Case& c : cases) {
        // CaptainID and the IsTeamCaptain flags are switched together, so the team names one
        // captain whichever way a rule looks it up: 42 when the player leads, otherwise 900.
        TeamInfo team = Team(3, 0, 4, 0, c.iAmCaptain ? kMe : 900);
        team.Members = {Member(900, !c.iAmCaptain), Member(kMe, c.iAmCaptain, c.iAmAssistant), Member(7)};
        // The clicked member is passed apart from the list, where 7 is always plain. The rows for
        // a captain on a plain member and on an assistant use the same team, so their different
        // menus can come only from the flags of the clicked record.
        const auto menu = team_rules::MemberMenuFor(team, kMe, c.member);
        EXPECT_EQ(menu.shown, c.menu.shown) << c.what;
        EXPECT_EQ(menu.promoteToCaptain, c.menu.promoteToCaptain) << c.what;
        EXPECT_EQ(menu.promoteToAssistant, c.menu.promoteToAssistant) << c.what;
        EXPECT_EQ(menu.demote, c.menu.demote) << c.what;
        EXPECT_EQ(menu.kick, c.menu.kick) << c.what;
    }
}

TEST(TeamSearchFilter, CanJoinAndMyCountry) {
    struct Case {
        const char* what;
        TeamInfo team;
        bool canJoin;
        bool myCountry;
        bool shown;
    };
    // Takes the team by value, so the country is set on a copy and each row can wrap a Team call
    // in place.
    auto country = [](TeamInfo t, int c) {
        t.Country = c;
        return t;
    };
    // Stage 3 passes an EntryReq of 2 and fails one of 3, the same limit as on the action button.
    // Nation 12 is the player's own; 5 is a foreign one.
    const int stage = 3, nation = 12;
    // Each switch only removes teams, and with both on a team must pass both. My country alone
    // says nothing about joining, so a closed team with 20 members still shows. For can join, 19
    // members leave room and 20 do not.
    const std::vector<Case> cases = {
        {"both off: closed and full teams too", country(Team(1, 1, 20), 5), false, false, true},
        {"can join: open with room", country(Team(1, 0, 19), 5), true, false, true},
        {"can join: full", country(Team(1, 0, 20), 5), true, false, false},
        {"can join: closed", country(Team(1, 1, 3), 5), true, false, false},
        {"can join: stage equal to the requirement", country(Team(1, 2, 3, 2), 5), true, false, true},
        {"can join: one stage lower", country(Team(1, 2, 3, 3), 5), true, false, false},
        {"my country: other nation", country(Team(1, 0, 3), 5), false, true, false},
        {"my country: own nation", country(Team(1, 1, 20), 12), false, true, true},
        {"both: own nation with room", country(Team(1, 0, 3), 12), true, true, true},
        {"both: other nation with room", country(Team(1, 0, 3), 5), true, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(team_rules::ShownBySearch(c.team, c.canJoin, c.myCountry, stage, nation), c.shown) << c.what;
}

TEST(TeamNameRule, LongerThanThreeCharactersWithoutTheDisplaysSpace) {
    EXPECT_FALSE(team_rules::TeamNameLongEnough(""));
    EXPECT_FALSE(team_rules::TeamNameLongEnough("Ski"));
    // DisplayText appends a zero-width space, which is one character and three bytes in UTF-8.
    // "Ski" then has four characters and six bytes, so a plain count of either kind would accept
    // it; the rule has to leave that character out first.
    EXPECT_FALSE(team_rules::TeamNameLongEnough(team_rules::DisplayText("Ski")));
    EXPECT_FALSE(team_rules::TeamNameLongEnough("Sk\xC3\xB8"));  // three characters, four bytes
    EXPECT_TRUE(team_rules::TeamNameLongEnough("Skis"));
    EXPECT_TRUE(team_rules::TeamNameLongEnough(team_rules::DisplayText("Skis")));
    EXPECT_EQ(team_rules::DisplayText("Skis"), "Skis\xE2\x80\x8B");
}

TEST(TeamRewardStage, FromStageValues) {
    // The stage is the index of the last value the total has reached: 150 lies between 100 and 200
    // and gives 1. A total beyond the table stays at the last index, so 5000 gives 10.
    const std::vector<int> values = {0, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000};
    const std::vector<std::pair<int, int>> cases = {{0, 0},   {99, 0},    {100, 1},  {150, 1},
                                                    {200, 2}, {1000, 10}, {5000, 10}};
    for (const auto& [total, stage] : cases) EXPECT_EQ(team_rules::RewardStage(values, total), stage) << total;
    // Below the first value the walk stops at once and the stage stays where it stood.
    EXPECT_EQ(team_rules::RewardStage({50, 100}, 10, 0), 0);
    // The same values and total as above with another current stage. Getting 4 back shows that the
    // third argument is returned, not a fixed 0.
    EXPECT_EQ(team_rules::RewardStage({50, 100}, 10, 4), 4);
    EXPECT_EQ(team_rules::RewardStage({}, 500, 0), 0);
}

TEST(ChatTimeAgo, DaysHoursMinutesOrSeconds) {
    // Only the largest whole unit is shown, rounded down: 90 seconds give 1 minute, and 23 * 3600
    // + 3599 = 86399 is one second short of a day, so it stays at 23 hours. The unit keeps its
    // plural even for 1. A negative age, as when the sender's clock runs ahead, counts as 0
    // seconds.
    const std::vector<std::pair<long, std::string>> cases = {
        {0, "0 seconds ago"},        {59, "59 seconds ago"},        {90, "1 minutes ago"},
        {59 * 60, "59 minutes ago"}, {3600, "1 hours ago"},         {23 * 3600 + 3599, "23 hours ago"},
        {25 * 3600, "1 days ago"},   {3 * 86400 + 5, "3 days ago"}, {-30, "0 seconds ago"}};
    for (const auto& [age, text] : cases) EXPECT_EQ(team_rules::TimeAgo(age), text) << age;
}

TEST(ChatEscapes, DecodedWhereTheyNameACharacterAndKeptOtherwise) {
    // An escape is a backslash, a capital U and eight hex digits in either letter case. What
    // follows the eighth digit is ordinary text, which is why the t between two escapes survives.
    // Anything that does not name a character passes through unchanged, with its backslash.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain text", "plain text"},
        {"hi \\U0001F600!", "hi \xF0\x9F\x98\x80!"},
        {"\\U000000e9t\\U000000E9", "\xC3\xA9t\xC3\xA9"},
        {"\\U00000041\\U00000042", "AB"},
        {"\\U0000zz41 stays", "\\U0000zz41 stays"},  // letters beyond f
        {"\\U00110000 stays", "\\U00110000 stays"},  // above U+10FFFF
        {"\\U0000D83D stays", "\\U0000D83D stays"},  // a surrogate
        {"\\UFFFFFFFF stays", "\\UFFFFFFFF stays"},
        {"\\U0001F6 short", "\\U0001F6 short"},
        {"\\u0001F600 lower u", "\\u0001F600 lower u"},
        {"end \\U", "end \\U"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(team_rules::DecodeUTF16(in), out) << in;
}

TEST(RankingsHeader, MedalsAndDashes) {
    struct Case {
        int position;
        int trophies;
        std::string text;
    };
    // The trophies are looked at before the position: with 0 trophies even position 2 gives a
    // dash. Otherwise 1 to 3 give no text, 4 to 199 give the number, and from 200 on a dash stands
    // in its place.
    const std::vector<Case> cases = {{1, 500, ""},    {2, 500, ""},    {3, 500, ""},        {4, 500, " 4."},
                                     {57, 0, "-"},    {2, 0, "-"},     {199, 500, " 199."}, {200, 500, "-"},
                                     {250, 500, "-"}, {1234, 500, "-"}};
    for (const Case& c : cases)
        EXPECT_EQ(RankingScreenScript::HeaderPositionText(c.position, c.trophies), c.text) << c.position;
    // Rows count from 0 where the header counts from 1, so index 2 is still third place without
    // text and index 3 is the first to show a number, " 4.".
    EXPECT_EQ(RankingScreenScript::RowPositionText(0), "");
    EXPECT_EQ(RankingScreenScript::RowPositionText(2), "");
    EXPECT_EQ(RankingScreenScript::RowPositionText(3), " 4.");
}

TEST(ProfileCardOrder, OwnedThenRarityThenLevel) {
    auto card = [](int id, bool owns, int rarity, int level) {
        EquipmentInfo c;
        c.ID = id;
        c.owns = owns;
        c.rarity = rarity;
        c.level = level;
        return c;
    };
    std::vector<EquipmentInfo> cards = {card(1, false, 4, 1), card(2, true, 3, 1), card(3, true, 1, 1),
                                        card(4, true, 4, 1), card(5, true, 3, 2)};
    // The owned cards come first: 4 with rarity 4, then 5 before 2, which share rarity 3 but have
    // levels 2 and 1, then 3 with rarity 1. Card 1 is last in spite of its rarity 4, because it is
    // not owned. The stable sort would keep cards that compare equal in their given order.
    std::stable_sort(cards.begin(), cards.end(), PersonComparer{});
    std::vector<int> ids;
    for (const auto& c : cards) ids.push_back(c.ID);
    EXPECT_EQ(ids, (std::vector<int>{4, 5, 2, 3, 1}));
}

}  // namespace
