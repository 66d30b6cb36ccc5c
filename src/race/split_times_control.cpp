/*
 * Collects splits per checkpoint and shows them in one set of rows that all tables share. Start
 * builds the rows, then the checkpoint tables, then, in Individual races, feeds the computer
 * skiers' fake splits through OnCheckPoint, the same path the checkpoint event takes. The user's
 * split moves a table from OnHold to Showing, and DiscardTable later ends it as Discarded.
 * rowIndex is the cursor into the shared rows: ShowTable resets it and ShowSingleRow advances it.
 */
#include "race/split_times_control.h"

#include "engine/log.h"
#include "engine/tween.h"
#include "race/checkpoint.h"
#include "race/game_events.h"
#include "race/gameplay_manager.h"
#include "race/opponent_info.h"
#include "race/split_time_row.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>

namespace race {

namespace {

// Clamps to the range of int, so an oversized sum becomes the largest int and does not wrap to a
// negative count.
int Narrow(std::int64_t count) {
    return static_cast<int>(
        std::clamp<std::int64_t>(count, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Stable, so skiers with equal times keep the order in which they were stored.
void SortByTime(std::vector<SplitTimeData>& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const SplitTimeData& a, const SplitTimeData& b) { return a.time < b.time; });
}

bool IsUser(const SplitTimeData& s) { return s.opponentInfo && s.opponentInfo->isUser; }

// The caller must have checked opponentInfo; AddFakeSplits filters its list for that before
// sorting.
float FinalFakeTime(const PlayerData& p) {
    const auto& times = p.opponentInfo->fakeSplitTimeData.time;
    // Without any fake time the skier ranks behind every skier that has one.
    return times.empty() ? std::numeric_limits<float>::infinity() : times.back();
}

}  // namespace

bool SplitTimesControl::IsIndividual() const {
    const GameplayManager* manager = GameplayManager::instance();
    return manager && manager->disciplineData.disciplineType == DisciplineType::Individual;
}

void SplitTimesControl::OnEnable() {
    events_.Add(GameEvents::OnCheckpoint, this,
                [this](Checkpoint* c, const SplitTimeData& data) { OnCheckPoint(c, data); });
}

void SplitTimesControl::OnDisable() { events_.Clear(); }

void SplitTimesControl::Start() {
    const GameplayManager* manager = GameplayManager::instance();
    // A table needs a row to show the player's own split in.
    rowsToDisplay = std::max(1, manager ? manager->disciplineData.splitTimesToShow : rowsToDisplay);
    engine::GameObject* holder = rowsHolder.Get();
    for (int i = 0; i < rowsToDisplay && rowPrefab; ++i) {
        engine::GameObject& object = engine::GameObject::Instantiate(rowPrefab, holder ? holder : &gameObject());
        object.SetActive(false);
        if (SplitTimeRow* row = object.GetComponent<SplitTimeRow>()) rows.emplace_back(row);
    }
    // Has to come before AddFakeSplits, which walks the checkpoint list and stores into the tables
    // made here.
    FindCheckpoints();
    if (IsIndividual()) AddFakeSplits();
}

// Replaces every table with a fresh one, so splits collected before the call are lost.
void SplitTimesControl::FindCheckpoints() {
    checkpoints = checkpointSource ? checkpointSource() : Checkpoint::checkpoints;
    cachedData.clear();
    for (const auto& c : checkpoints) cachedData[c.Get()] = CheckpointData{};
}

void SplitTimesControl::AddFakeSplits() {
    const GameplayManager* manager = GameplayManager::instance();
    if (!manager) return;
    std::vector<const PlayerData*> computers;
    for (const auto& p : manager->playersData)
        if (p && p->opponentInfo && !p->opponentInfo->isUser) computers.push_back(p.get());
    // Sorted by last fake time, so each table receives the computer skiers in their final order.
    std::stable_sort(computers.begin(), computers.end(),
                     [](const PlayerData* a, const PlayerData* b) { return FinalFakeTime(*a) < FinalFakeTime(*b); });
    for (const PlayerData* p : computers) {
        const FakeSplitTimeData& fake = p->opponentInfo->fakeSplitTimeData;
        // Sums of the record's counts are taken wide: a long list of large counts cannot overflow.
        const auto total = std::accumulate(fake.missedTargets.begin(), fake.missedTargets.end(), std::int64_t{0});
        // The total covers the whole record, even counts beyond the last checkpoint.
        p->opponentInfo->missedTargets = Narrow(total);
        std::int64_t running = 0;
        for (size_t j = 0; j < checkpoints.size(); ++j) {
            // Counts add up along the track: misses of 1, 0 and 2 give splits with 1, 1 and 3.
            // Past the end of the list the last sum is kept.
            if (j < fake.missedTargets.size()) running += fake.missedTargets[j];
            // A record with fewer fake times than checkpoints has no split at the later ones.
            if (j >= fake.time.size()) continue;
            // The position stays 0 here; SortList numbers the skiers when the table is shown.
            SplitTimeData split;
            split.opponentInfo = p->opponentInfo;
            split.missedTargets = Narrow(running);
            split.time = fake.time[j];
            if (Checkpoint* checkpoint = checkpoints[j].Get()) OnCheckPoint(checkpoint, split);
        }
    }
}

// Stores the split first and then decides whether to show it. A second split of the same
// opponentID at one checkpoint is logged and dropped; a split without opponent info skips that
// test.
void SplitTimesControl::OnCheckPoint(Checkpoint* checkpoint, const SplitTimeData& data) {
    // A checkpoint that was not known at the start gets its table like any other.
    CheckpointData& table = cachedData[checkpoint];
    const int id = data.opponentInfo ? data.opponentInfo->opponentID : 0;
    for (const SplitTimeData& s : table.splitTimesData)
        if (s.opponentInfo && data.opponentInfo && s.opponentInfo->opponentID == id) {
            engine::Log::Error("player data already in list. Skipping...");
            return;
        }
    table.splitTimesData.push_back(data);
    // A discarded table goes on collecting splits but is not shown again.
    if (table.status == SplitTimeTableStatus::Discarded) return;
    const bool individual = IsIndividual();
    const int count = static_cast<int>(table.splitTimesData.size());
    if (IsUser(data) && table.status == SplitTimeTableStatus::OnHold) {
        table.status = SplitTimeTableStatus::Showing;
        // In Individual races the stored order is that of the fake splits' final times, so
        // only the sorted list gives the right leader and positions there.
        std::vector<SplitTimeData> sorted =
            individual || count > rowsToDisplay ? SortList(table.splitTimesData) : table.splitTimesData;
        ShowTable(checkpoint, std::move(sorted), false);
    }
    // The user's own split was shown just above, so only others refresh the table. With
    // rowsToDisplay at 5, the fifth split still refreshes it and the sixth does not.
    if (table.status == SplitTimeTableStatus::Showing && !IsUser(data) && count <= rowsToDisplay) {
        std::vector<SplitTimeData> sorted = individual ? SortList(table.splitTimesData) : table.splitTimesData;
        // Orders the rows by time but keeps the positions the splits arrived with, unlike
        // SortList, which renumbers them.
        if (!individual) SortByTime(sorted);
        rowIndex = 0;
        ShowTable(checkpoint, std::move(sorted), true);
    }
}

// Works on a copy: sorts it, numbers positions from 1 and cuts it to rowsToDisplay. Equal times
// still get different positions.
std::vector<SplitTimeData> SplitTimesControl::SortList(const std::vector<SplitTimeData>& data) const {
    std::vector<SplitTimeData> s = data;
    SortByTime(s);
    int k = -1;
    for (size_t i = 0; i < s.size(); ++i) {
        s[i].position = static_cast<int>(i) + 1;
        if (k < 0 && IsUser(s[i])) k = static_cast<int>(i);
    }
    const size_t shown = std::min(s.size(), static_cast<size_t>(std::max(rowsToDisplay, 0)));
    std::vector<SplitTimeData> out(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(shown));
    // A user below the cut takes the last row. With 3 rows and the user sixth, k is 5, so the rows
    // show positions 1, 2 and 6.
    if (k >= rowsToDisplay && !out.empty()) out.back() = s[static_cast<size_t>(k)];
    return out;
}

void SplitTimesControl::ShowTable(const Checkpoint* checkpoint, std::vector<SplitTimeData> sortedData,
                                  bool refreshExistingTable) {
    rowIndex = 0;
    if (sortedData.empty()) return;
    CheckpointData& table = cachedData[checkpoint];
    table.leaderTime = sortedData[0].time;
    SortByTime(table.splitTimesData);
    for (size_t a = 0; a < sortedData.size() && static_cast<int>(a) <= rowsToDisplay; ++a) {
        // The first row carries the leader's own time, the others their distance to it: times of
        // 61.0 and 63.5 give 61.0 and 2.5.
        const float gap = a == 0 ? table.leaderTime : sortedData[a].time - table.leaderTime;
        ShowSingleRow(sortedData[a], std::fabs(gap), refreshExistingTable);
    }
    // Only the first showing starts the timer, so refreshes do not lengthen the table's stay.
    if (!refreshExistingTable) engine::StartCoroutine(*this, DiscardTable(checkpoint));
}

// Expects ShowTable to have reset rowIndex. Entries beyond the last row are dropped, and a row
// that no longer exists still uses up its place, so the rest keep theirs.
void SplitTimesControl::ShowSingleRow(const SplitTimeData& data, float time, bool refreshExistingTable) {
    if (rowIndex < 0 || static_cast<size_t>(rowIndex) >= rows.size()) return;
    if (SplitTimeRow* row = rows[static_cast<size_t>(rowIndex)].Get()) {
        const float leader = 0.0f;
        row->DisplayRow(data, time, leader, rowIndex == 0, !refreshExistingTable);
        row->gameObject().SetActive(true);
    }
    ++rowIndex;
}

engine::Routine SplitTimesControl::DiscardTable(const Checkpoint* checkpoint) {
    co_await engine::WaitSeconds{tableDuration};
    // Marked before the rows fold, so a split arriving during the folding cannot refresh the
    // table.
    cachedData[checkpoint].status = SplitTimeTableStatus::Discarded;
    // The loop is suspended between rows, so the vector must not be changed while it runs.
    for (auto& handle : rows) {
        if (SplitTimeRow* row = handle.Get()) {
            engine::Transform* t = &row->transform();
            engine::Tweens::To([t] { return t->localScale().y; },
                               [t](float y) {
                                   engine::Vector3 s = t->localScale();
                                   s.y = y;
                                   t->SetLocalScale(s);
                               },
                               0.0f, SplitTimeRow::kGrowTime)
                .SetTarget(&row->gameObject());
        }
        // Shorter than kGrowTime, so the folds overlap: each row starts when the one before it is
        // halfway.
        co_await engine::WaitSeconds{0.25f};
    }
    ++index;
    rowIndex = 0;
}

}  // namespace race
