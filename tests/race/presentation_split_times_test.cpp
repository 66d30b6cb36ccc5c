/*
 * Sends split times through race::GameEvents::OnCheckpoint and checks the table a race screen then
 * shows. Start builds the race and returns the control in its scene; it has to run before a test
 * indexes Checkpoint::checkpoints, which the race fills. Split makes one arrival, Invoke delivers
 * it for a checkpoint, and Shown reads the label texts back. Tests also look into cachedData,
 * which is keyed by checkpoint pointer and holds the entries, status and leader time behind the
 * rows. With IndividualRecord the computer skiers' entries are already there after Start, without
 * any event.
 */
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "presentation/preloaded_assets.h"
#include "presentation_fixture.h"
#include "race/checkpoint.h"
#include "race/opponent_info.h"
#include "race/split_time_row.h"
#include "race/split_times_control.h"
#include "support/log_capture.h"

namespace {

using race::SplitTimeData;
using race::SplitTimesControl;

// What one row of the table shows.
struct Row {
    std::string position, name, misses, time;
    bool operator==(const Row&) const = default;
};

// googletest prints a failed comparison through this operator, so a mismatch lists the rows as
// text. It has to stay in the namespace of Row to be found.
std::ostream& operator<<(std::ostream& os, const Row& r) {
    return os << "{" << r.position << ", " << r.name << ", " << r.misses << ", " << r.time << "}";
}

class SplitTimesTest : public race_test::PresentationTest {
protected:
    SplitTimesControl& Start(int discipline, nlohmann::json record) {
        StartRaceWithScreen(record, ShippedTrack(1, 0, static_cast<race::DisciplineType>(discipline)));
        SplitTimesControl* control = Scene().FindObjectOfType<SplitTimesControl>();
        EXPECT_NE(control, nullptr);
        EXPECT_FALSE(race::Checkpoint::checkpoints.empty());
        return *control;
    }

    // Each call makes a new OpponentInfo, so two calls never yield the same entry, even with equal
    // names and ids. A position left at 0 means the test expects the ranks to come from the times.
    SplitTimeData Split(const std::string& name, float time, int id, bool user = false, int position = 0,
                        int misses = 0) {
        auto entry = std::make_shared<race::OpponentInfo>();
        entry->name = name;
        entry->opponentID = id;
        entry->isUser = user;
        // The fixture holds a share of the entry, so it outlives the calling statement and stays
        // valid for as long as the table may read it.
        keep.push_back(entry);
        return SplitTimeData{entry, time, position, misses};
    }

    static std::vector<Row> Shown(const SplitTimesControl& control) {
        std::vector<Row> out;
        for (const auto& h : control.rows) {
            const race::SplitTimeRow* row = h.Get();
            // Goes by the active flag only. A row folded away by its scale still counts as shown.
            if (!row || !row->gameObject().activeSelf()) continue;
            out.push_back({row->positionText->text(), row->playerNameText->text(), row->missedTargets->text(),
                           row->playerTimeText->text()});
        }
        return out;
    }

    std::vector<std::shared_ptr<race::OpponentInfo>> keep;
};

TEST_F(SplitTimesTest, UserThirdOfFourRowsThenLaterArrivalsRefreshUntilTheTableIsFull) {
    testing_support::LogCapture log(true);
    SplitTimesControl& control = Start(2, race_test::MatchRecord(2, 1));
    // Four rows leave exactly one free after the first three arrivals.
    control.rowsToDisplay = 4;
    race::Checkpoint* cp = race::Checkpoint::checkpoints[0].Get();
    race::GameEvents::OnCheckpoint.Invoke(cp, Split("Ann", 70.0f, 1, false, 1));
    race::GameEvents::OnCheckpoint.Invoke(cp, Split("Bob", 72.0f, 2, false, 2));
    EXPECT_TRUE(Shown(control).empty()) << "nothing shows before the player's own split";
    // The entry marked as the user's opens the table, and the two stored earlier appear with it.
    // The leader's row has the full time, the others their gap: 75.5 - 70 gives +05.50.
    race::GameEvents::OnCheckpoint.Invoke(cp, Split("Me", 75.5f, 3, true, 3, 1));
    EXPECT_EQ(
        Shown(control),
        (std::vector<Row>{{"1", "Ann", "0", "01:10.00"}, {"2", "Bob", "0", "+02.00"}, {"3", "Me", "1", "+05.50"}}));
    EXPECT_EQ(control.cachedData[cp].status, race::SplitTimeTableStatus::Showing);
    EXPECT_FLOAT_EQ(control.cachedData[cp].leaderTime, 70.0f);

    // Rows are sorted by time but keep the position they were sent with: 71.0 falls between 70.0
    // and 72.0, so Cid stands second and is still numbered 4.
    race::GameEvents::OnCheckpoint.Invoke(cp, Split("Cid", 71.0f, 4, false, 4));
    const std::vector<Row> full{{"1", "Ann", "0", "01:10.00"},
                                {"4", "Cid", "0", "+01.00"},
                                {"2", "Bob", "0", "+02.00"},
                                {"3", "Me", "1", "+05.50"}};
    EXPECT_EQ(Shown(control), full);
    // At 60.0 Dan is faster than the leader, yet neither the rows nor the gaps change. His split
    // is stored all the same, hence five entries behind four rows.
    race::GameEvents::OnCheckpoint.Invoke(cp, Split("Dan", 60.0f, 5, false, 5));
    EXPECT_EQ(Shown(control), full) << "a fifth arrival finds no room";
    EXPECT_EQ(control.cachedData[cp].splitTimesData.size(), 5u);
}

TEST_F(SplitTimesTest, UserNinthOfTenKeepsTheLeadersAndTheirOwnRankInTheLastRow) {
    testing_support::LogCapture log(true);
    SplitTimesControl& control = Start(2, race_test::MatchRecord(2, 1));
    control.rowsToDisplay = 4;
    race::Checkpoint* cp = race::Checkpoint::checkpoints[1].Get();
    // Arrival order differs from time order; the user's time is the ninth.
    const float times[] = {64, 61, 69, 62, 68, 63, 66, 65};
    for (int i = 0; i < 8; ++i)
        race::GameEvents::OnCheckpoint.Invoke(cp, Split("R" + std::to_string(i), times[i], 10 + i));
    // Sorted, the times run 61 (R1), 62 (R3), 63 (R5), 64, 65, 66, 68, 69 and then 69.5, so eight
    // are faster. The first three rows go to the leaders and the last to the user as 9, with 69.5
    // - 61 = +08.50.
    race::GameEvents::OnCheckpoint.Invoke(cp, Split("Me", 69.5f, 1, true));
    race::GameEvents::OnCheckpoint.Invoke(cp, Split("Late", 80.0f, 30));
    EXPECT_EQ(Shown(control), (std::vector<Row>{{"1", "R1", "0", "01:01.00"},
                                                {"2", "R3", "0", "+01.00"},
                                                {"3", "R5", "0", "+02.00"},
                                                {"9", "Me", "0", "+08.50"}}));
}

TEST_F(SplitTimesTest, ASplitArrivingTwiceIsListedOnce) {
    testing_support::LogCapture log(true);
    SplitTimesControl& control = Start(2, race_test::MatchRecord(2, 1));
    race::Checkpoint* cp = race::Checkpoint::checkpoints[0].Get();
    // One SplitTimeData is sent twice, because a second call to Split would make a different
    // opponent.
    SplitTimeData me = Split("Me", 50.0f, 1, true, 1);
    race::GameEvents::OnCheckpoint.Invoke(cp, me);
    race::GameEvents::OnCheckpoint.Invoke(cp, me);
    EXPECT_EQ(control.cachedData[cp].splitTimesData.size(), 1u);
    EXPECT_TRUE(log.ContainsText("player data already in list. Skipping..."));
}

TEST_F(SplitTimesTest, ATableIsDiscardedAfterItsTimeAndShowsNoLaterArrival) {
    testing_support::LogCapture log(true);
    SplitTimesControl& control = Start(2, race_test::MatchRecord(2, 1));
    race::Checkpoint* cp = race::Checkpoint::checkpoints[0].Get();
    race::GameEvents::OnCheckpoint.Invoke(cp, Split("Me", 50.0f, 1, true, 1));
    // Just past the display time, so the status has changed while the row is still active and
    // Shown still returns it.
    frames.StepSeconds(control.tableDuration + 0.1);
    EXPECT_EQ(control.cachedData[cp].status, race::SplitTimeTableStatus::Discarded);
    race::GameEvents::OnCheckpoint.Invoke(cp, Split("Ann", 52.0f, 2, false, 2));
    EXPECT_EQ(Shown(control), (std::vector<Row>{{"1", "Me", "0", "50.00"}}));
    // Allows a quarter of a second per row and one second more for the rows to fold. The end is
    // seen in the vertical scale of 0, not in the active flag.
    frames.StepSeconds(0.25 * static_cast<double>(control.rows.size()) + 1.0);
    EXPECT_EQ(control.index, 1);
    EXPECT_FLOAT_EQ(control.rows[0]->transform().localScale().y, 0.0f);
}

// Individual: the computer skiers' splits come from their fake split data.
nlohmann::json IndividualRecord() {
    nlohmann::json record = race_test::MatchRecord(1, 3);
    auto& o = record["Opponents"];
    // Final times order them Ria, Sam, Tom; at the first checkpoint Tom is fastest.
    o[1]["name"] = "Sam";
    // Three miss counts against five times: the running sum is 1, 1, 3 and stays at 3 for the
    // splits without a count.
    o[1]["fakeSplitTimeData"] = {{"time", {100, 200, 300, 400, 520}}, {"missedTargets", {1, 0, 2}}};
    o[2]["name"] = "Ria";
    o[2]["fakeSplitTimeData"] = {{"time", {105, 210, 290, 380, 500}}, {"missedTargets", {0, 0, 0, 0, 1}}};
    o[3]["name"] = "Tom";
    o[3]["fakeSplitTimeData"] = {{"time", {90, 180}}, {"missedTargets", {0}}};
    return record;
}

TEST_F(SplitTimesTest, IndividualFakeSplitsCarryRunningMissesAndTheRecordTheirTotal) {
    testing_support::LogCapture log(true);
    SplitTimesControl& control = Start(1, IndividualRecord());
    const auto& cps = race::Checkpoint::checkpoints;
    // Must stop the test on failure, since the checks below index up to the fifth checkpoint.
    ASSERT_EQ(cps.size(), 5u);
    auto missesOf = [&](const std::string& name, size_t j) {
        for (const SplitTimeData& s : control.cachedData[cps[j].Get()].splitTimesData)
            if (s.opponentInfo->name == name) return s.missedTargets;
        // Tells a skier without a split here from one with 0 misses.
        return -1;
    };
    EXPECT_EQ(missesOf("Sam", 0), 1);
    EXPECT_EQ(missesOf("Sam", 1), 1);
    EXPECT_EQ(missesOf("Sam", 2), 3);
    EXPECT_EQ(missesOf("Sam", 4), 3);
    EXPECT_EQ(match->Opponents[1]->missedTargets, 3);
    // Ria's only miss belongs to her fifth split, so the total has to cover the whole list.
    EXPECT_EQ(match->Opponents[2]->missedTargets, 1);
    // A fake list shorter than the checkpoints gives no split at the later ones.
    EXPECT_EQ(missesOf("Tom", 1), 0);
    EXPECT_EQ(missesOf("Tom", 2), -1);
    EXPECT_EQ(control.cachedData[cps[2].Get()].splitTimesData.size(), 2u);
}

TEST_F(SplitTimesTest, IndividualTableWithFewOpponentsIsOrderedByTheTimeAtTheCheckpoint) {
    testing_support::LogCapture log(true);
    SplitTimesControl& control = Start(1, IndividualRecord());
    ASSERT_EQ(control.rowsToDisplay, 5);
    race::Checkpoint* cp = race::Checkpoint::checkpoints[0].Get();
    // The position sent is 1, but the row shows 3: here the number comes from the order by time.
    // Tom leads with 90, so the two times of 100 both read +10.00.
    race::GameEvents::OnCheckpoint.Invoke(cp, Split("Me", 100.0f, 100, true, 1, 0));
    // Stored in final-time order (Ria, Sam, Tom); shown by the time here, numbered, the
    // user's equal time behind the fake split that came first.
    EXPECT_EQ(Shown(control), (std::vector<Row>{{"1", "Tom", "0", "01:30.00"},
                                                {"2", "Sam", "1", "+10.00"},
                                                {"3", "Me", "0", "+10.00"},
                                                {"4", "Ria", "0", "+15.00"}}));
}

TEST_F(SplitTimesTest, ANationOrSpecialNameOutsideTheTablesShowsTheBlankEntry) {
    testing_support::LogCapture log(true);
    SplitTimesControl& control = Start(2, race_test::MatchRecord(2, 1));
    engine::GameObject& assetsObject = engine::GameObject::Create("PreloadedAssets");
    assetsObject.AddComponent<PreloadedAssets>();
    race::Checkpoint* cp = race::Checkpoint::checkpoints[0].Get();
    SplitTimeData me = Split("Me", 40.0f, 1, true, 1);
    me.opponentInfo->nationality = 999;
    me.opponentInfo->specialName = 77;
    SplitTimeData known = Split("Ann", 41.0f, 2, false, 2);
    // A nation inside the table, to show that the blank entry is used only for the unknown one.
    known.opponentInfo->nationality = 3;
    race::GameEvents::OnCheckpoint.Invoke(cp, known);
    race::GameEvents::OnCheckpoint.Invoke(cp, me);
    // Shown in arrival order: Ann's row, then the player's.
    const race::SplitTimeRow& row = *control.rows[1];
    EXPECT_EQ(row.playerNameText->text(), "Me");
    EXPECT_EQ(row.nationalityText->text(), "");
    EXPECT_EQ(row.playerNameText->gradientPreset, "");
    EXPECT_EQ(row.playerNameText->color, engine::Color(1.0f)) << "a special name is drawn white";
    EXPECT_EQ(row.nationalityFlag->sprite, nullptr);
    const race::SplitTimeRow& other = *control.rows[0];
    EXPECT_EQ(other.nationalityText->text(), PreloadedAssets::CountriesShort.At(3));
    // Without this the comparison above would also pass if both texts were empty.
    EXPECT_FALSE(other.nationalityText->text().empty());
    engine::GameObject::Destroy(&assetsObject);
}

}  // namespace
