// The order of a race's results and what the match end reads from it.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "race/match_results.h"

namespace {

using race::OpponentInfo;

// The defaults describe a computer entry without misses. A result above zero is a finishing time;
// zero or less means the entry did not finish.
std::shared_ptr<OpponentInfo> Entry(float result, bool user = false, int missed = 0) {
    auto e = std::make_shared<OpponentInfo>();
    e->result = result;
    e->isUser = user;
    e->missedTargets = missed;
    return e;
}

std::vector<float> Results(const std::vector<std::shared_ptr<OpponentInfo>>& entries) {
    std::vector<float> out;
    // A missing entry is a null pointer, so it is written as -1000, a number that none of the
    // cases uses as a result.
    for (const auto& e : entries) out.push_back(e ? e->result : -1000.0f);
    return out;
}

TEST(MatchResults, MissingEntriesFirstFinishersByTimeNonFinishersLast) {
    struct Case {
        const char* what;
        std::vector<std::shared_ptr<OpponentInfo>> entries;
        std::vector<float> sorted;  // -1000 marks a missing entry
        float best;
        int place;
        float difference;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<Case> cases;
    // The local 95.2 comes behind 93.1, so its place is 2 and the difference is its own result
    // minus the best, about 2.1.
    cases.push_back({"local second",
                     {Entry(95.2f, true, 3), Entry(93.1f), Entry(0.0f), Entry(101.0f)},
                     {93.1f, 95.2f, 101.0f, 0.0f},
                     93.1f,
                     2,
                     95.2f - 93.1f});
    // Both finishers come first, which puts the local entry third. Its result of 0 minus the best
    // of 70 gives -70, so a negative difference here does not mean a win.
    cases.push_back({"local did not finish",
                     {Entry(0.0f, true), Entry(80.0f), Entry(-5.0f), Entry(70.0f)},
                     {70.0f, 80.0f, 0.0f, -5.0f},
                     70.0f,
                     3,
                     -70.0f});
    // With no finisher the best result stays at its starting value of 999999, and the difference
    // becomes 0 - 999999.
    cases.push_back({"nobody finished", {Entry(0.0f), Entry(0.0f, true)}, {0.0f, 0.0f}, 999999.0f, 2, -999999.0f});
    cases.push_back(
        {"a missing entry", {Entry(50.0f, true), nullptr, Entry(40.0f)}, {-1000.0f, 40.0f, 50.0f}, 40.0f, 3, 10.0f});
    // Without a local entry the standing keeps place 1 and result 0, so the difference is 0 - 40.
    cases.push_back({"no local entry", {Entry(50.0f), Entry(40.0f)}, {40.0f, 50.0f}, 40.0f, 1, -40.0f});
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The call sorts the list it is given, which is why the cases are not const and the order
        // is read only afterwards.
        const race::MatchStanding standing = race::SortAndStand(c.entries);
        const std::vector<float> got = Results(c.entries);
        ASSERT_EQ(got.size(), c.sorted.size());
        // The order among non-finishers is not defined: compare finishers and count the rest.
        for (size_t i = 0; i < got.size(); ++i)
            if (c.sorted[i] > 0.0f || c.sorted[i] == -1000.0f) EXPECT_FLOAT_EQ(got[i], c.sorted[i]) << i;
            else EXPECT_LE(got[i], 0.0f) << i;
        EXPECT_FLOAT_EQ(standing.bestResult, c.best);
        EXPECT_EQ(standing.place, c.place);
        EXPECT_NEAR(standing.difference(), c.difference, 1e-3f);
    }
    // A result that is no number counts as not finished and keeps the order sound.
    std::vector<std::shared_ptr<OpponentInfo>> odd = {Entry(nan, true), Entry(60.0f), Entry(nan), Entry(30.0f)};
    const race::MatchStanding standing = race::SortAndStand(odd);
    EXPECT_FLOAT_EQ(odd[0]->result, 30.0f);
    EXPECT_FLOAT_EQ(odd[1]->result, 60.0f);
    // Either of the two entries without a number may come third, so only the lower bound is
    // certain. The standing reports such a local result as 0, which keeps it out of later
    // arithmetic.
    EXPECT_GE(standing.place, 3);
    EXPECT_FLOAT_EQ(standing.result, 0.0f);
}

TEST(MatchResults, TheLocalEntryGivesItsMissedTargetsAndTheRecordCheck) {
    std::vector<std::shared_ptr<OpponentInfo>> entries = {Entry(95.2f, true, 3), Entry(93.1f)};
    const race::MatchStanding standing = race::SortAndStand(entries);
    EXPECT_EQ(standing.missedTargets, 3);
    // A stored best of 0 means none exists, so a finish counts as a record. Otherwise the time
    // must be lower: 95.2 beats 100 but not 90.
    EXPECT_TRUE(standing.checkRecords(0.0f)) << "no personal best yet";
    EXPECT_TRUE(standing.checkRecords(100.0f));
    EXPECT_FALSE(standing.checkRecords(90.0f));
}

}  // namespace
