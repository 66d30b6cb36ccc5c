/*
 * Feeds match records with out-of-range numbers through parsing and then BoundMatchRecord, and
 * checks which values are corrected, to what, and what is reported. The tests build a record as
 * JSON, alter it where needed and parse its text with Read. BoundMatchRecord changes the MatchInfo
 * in place and returns a line for each corrected value, so an empty list stands for an untouched
 * record. The limits on missed targets come from RecordLimits, whose counts per range and in total
 * the last test checks on their own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "race/match_info.h"
#include "race/record_bounds.h"
#include "race_records.h"

namespace {

using race::MatchInfo;

// Two ranges of five targets: ten targets in all.
const race::RecordLimits kSprint{{5, 5}};

// A failed parse is reported with its error text but does not end the test, since ASSERT cannot be
// used in a function that returns a value. Callers therefore check the pointer before using it.
std::shared_ptr<MatchInfo> Read(const std::string& text) {
    std::string error;
    auto info = MatchInfo::FromJson(text, &error);
    EXPECT_TRUE(info) << error;
    return info;
}

TEST(RecordBounds, ASoundRecordIsLeftAsItIs) {
    auto info = Read(race_test::MatchRecord(2, 3).dump());
    ASSERT_TRUE(info);
    EXPECT_TRUE(race::BoundMatchRecord(*info, kSprint).empty());
    EXPECT_EQ(info->Opponents[1]->attributes.Speed, 5000);
    // The plan holds four entries although kSprint has two ranges: entries past the last range are
    // kept as long as they are within bounds.
    EXPECT_EQ(info->Opponents[1]->playerBehaviour.missedTargets, (std::vector<int>{1, 0, 2, 1}));
}

TEST(RecordBounds, AValueOutsideIsClampedWithOneLineNamingIt) {
    using Get = std::function<double(const MatchInfo&)>;
    struct Case {
        const char* pointer;  // where the hostile value goes
        const char* value;    // as JSON text (1e300 is beyond the float range and reads as infinity)
        const char* named;    // in the log line
        // Returns double so that int and float fields fit one table; an int converts to it
        // exactly.
        Get get;
        double expected;
    };
    auto npc = [](const MatchInfo& m) -> const race::OpponentInfo& { return *m.Opponents[1]; };
    // Attributes go to the nearest end: a Speed of 2147483647 becomes 12000 and a HoldBreath of -5
    // becomes 0. Missed targets are held to one range in a behaviour plan, 99 to 5, and to the sum
    // of both ranges in the split times, 1000 to 10. A nationality of 100000 and infinite times
    // fall back to 0, not to an upper limit.
    const Case cases[] = {
        {"/Opponents/1/attributes/Speed", "2147483647", "Opponents[1].attributes.Speed",
         [&](const MatchInfo& m) { return npc(m).attributes.Speed; }, 12000},
        {"/Opponents/1/attributes/HoldBreath", "-5", "attributes.HoldBreath",
         [&](const MatchInfo& m) { return npc(m).attributes.HoldBreath; }, 0},
        {"/Opponents/0/attributes/AttributePower", "2000000000", "Opponents[0].attributes.AttributePower",
         [](const MatchInfo& m) { return m.Opponents[0]->attributes.AttributePower; }, 110000},
        {"/Opponents/0/attributes/AttributePower", "-1", "AttributePower",
         [](const MatchInfo& m) { return m.Opponents[0]->attributes.AttributePower; }, 0},
        {"/Opponents/1/missedTargets", "2147483647", "Opponents[1].missedTargets",
         [&](const MatchInfo& m) { return npc(m).missedTargets; }, 10},
        {"/Opponents/1/playerBehaviour/missedTargets/0", "99", "playerBehaviour.missedTargets[0]",
         [&](const MatchInfo& m) { return npc(m).playerBehaviour.missedTargets[0]; }, 5},
        {"/Opponents/1/playerBehaviour/missedTargets/3", "-2147483648", "playerBehaviour.missedTargets[3]",
         [&](const MatchInfo& m) { return npc(m).playerBehaviour.missedTargets[3]; }, 0},
        {"/Opponents/1/fakeSplitTimeData/missedTargets/0", "1000", "fakeSplitTimeData.missedTargets[0]",
         [&](const MatchInfo& m) { return npc(m).fakeSplitTimeData.missedTargets[0]; }, 10},
        {"/Opponents/1/nationality", "100000", "nationality", [&](const MatchInfo& m) { return npc(m).nationality; },
         0},
        {"/Opponents/1/nationality", "-1", "nationality", [&](const MatchInfo& m) { return npc(m).nationality; }, 0},
        {"/Opponents/1/specialName", "-4", "specialName", [&](const MatchInfo& m) { return npc(m).specialName; }, 0},
        {"/Opponents/1/result", "-5", "Opponents[1].result", [&](const MatchInfo& m) { return npc(m).result; }, 0},
        {"/Opponents/1/result", "1e300", "Opponents[1].result", [&](const MatchInfo& m) { return npc(m).result; }, 0},
        {"/Opponents/1/PersonalBest", "-1", "PersonalBest", [&](const MatchInfo& m) { return npc(m).PersonalBest; }, 0},
        {"/Opponents/1/playerBehaviour/shootingTimeMax", "1e300", "playerBehaviour.shootingTimeMax",
         [&](const MatchInfo& m) { return npc(m).playerBehaviour.shootingTimeMax; }, 0},
        {"/Opponents/1/fakeSplitTimeData/time/3", "-100", "fakeSplitTimeData.time[3]",
         [&](const MatchInfo& m) { return npc(m).fakeSplitTimeData.time[3]; }, 0},
        {"/handicap", "-20", "handicap", [](const MatchInfo& m) { return m.handicap; }, 0},
        {"/handicap", "1e300", "handicap", [](const MatchInfo& m) { return m.handicap; }, 0},
        {"/maxNPCPlainSpeed", "-1e300", "maxNPCPlainSpeed", [](const MatchInfo& m) { return m.maxNPCPlainSpeed; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pointer) + " = " + c.value);
        // The hostile value goes in as text, so that numbers JSON writers cannot produce get in too.
        nlohmann::json record = race_test::MatchRecord(2, 1);
        // The marker is written out with its quotes, and the replacement removes all four
        // characters, so "Speed":"@@" becomes "Speed":2147483647, a bare number. It must not occur
        // elsewhere in the record, as only the first match is replaced.
        record[nlohmann::json::json_pointer(c.pointer)] = "@@";
        std::string text = record.dump();
        text.replace(text.find("\"@@\""), 4, c.value);
        auto info = Read(text);
        ASSERT_TRUE(info);
        const std::vector<std::string> lines = race::BoundMatchRecord(*info, kSprint);
        // Exactly one line shows both that the value was caught and that no other field was
        // reported. The conditional keeps the message from reading lines[0] of an empty list.
        ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? "" : lines[0]);
        EXPECT_NE(lines[0].find(c.named), std::string::npos) << lines[0];
        EXPECT_DOUBLE_EQ(c.get(*info), c.expected);
    }
}

TEST(RecordBounds, WithoutAPositiveTopOnlyNegativeAttributesAreRaised) {
    nlohmann::json record = race_test::MatchRecord(2, 1);
    record["maxAttributePower"] = 0;
    record["Opponents"][1]["attributes"]["Speed"] = 50000;
    record["Opponents"][1]["attributes"]["Stamina"] = -50000;
    auto info = Read(record.dump());
    ASSERT_TRUE(info);
    // The one line is for Stamina, raised from -50000 to 0. Speed stays at 50000 because a
    // maxAttributePower of 0 sets no upper limit.
    EXPECT_EQ(race::BoundMatchRecord(*info, kSprint).size(), 1u);
    EXPECT_EQ(info->Opponents[1]->attributes.Speed, 50000);
    EXPECT_EQ(info->Opponents[1]->attributes.Stamina, 0);
}

TEST(RecordBounds, PlansPastTheLastRangeAreBoundByTheLargestRange) {
    const race::RecordLimits limits{{3, 7}};
    EXPECT_EQ(limits.TargetsOfRange(0), 3);
    // Index 5 lies past the two ranges given, so the answer is the largest of them, 7.
    EXPECT_EQ(limits.TargetsOfRange(5), 7);
    EXPECT_EQ(limits.TotalTargets(), 10);
    EXPECT_EQ(race::RecordLimits{}.TotalTargets(), 0);
    // Adding two maximal ranges would exceed int, so the total has to stop at the largest int
    // instead of wrapping to a negative limit.
    const race::RecordLimits huge{{std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}};
    EXPECT_EQ(huge.TotalTargets(), std::numeric_limits<int>::max()) << "the sum cannot overflow";
}

}  // namespace
