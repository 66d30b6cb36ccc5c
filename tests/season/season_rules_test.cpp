// The rules of the season bowl, the recap's count-down and the trophy road's bars.

#include <gtest/gtest.h>

#include "competitions/season_bowl_script.h"
#include "competitions/season_recap_script.h"
#include "competitions/stage_progress_screen_script.h"

namespace {

TEST(SeasonBowl, CoinsGrowWithTheTaskNumber) {
    struct Case {
        int task, coins;
    };
    for (const Case c : {Case{0, -1000}, Case{1, 0}, Case{2, 1000}, Case{35, 34000}, Case{36, 35000}, Case{40, 36000},
                         Case{2000000000, 2000000000}})
        EXPECT_EQ(SeasonBowlScript::CoinsFor(c.task), c.coins) << c.task;
}

TEST(SeasonRecap, TicksAreTheDropUpToThirty) {
    EXPECT_EQ(SeasonRecapScript::Ticks(4200, 4000), 30);
    EXPECT_EQ(SeasonRecapScript::Ticks(4010, 4000), 10);
    // No drop (or a rise) gives no ticks, never a division by zero.
    EXPECT_EQ(SeasonRecapScript::Ticks(4000, 4000), 0);
    EXPECT_EQ(SeasonRecapScript::Ticks(4000, 4500), 0);
}

TEST(TrophyRoad, BarsFillBetweenTheStageStartAndTheNextStage) {
    EXPECT_FLOAT_EQ(StageProgressPrefabScript::Fill(900, 400, 800), 1.0f);
    EXPECT_FLOAT_EQ(StageProgressPrefabScript::Fill(600, 400, 800), 0.5f);
    EXPECT_FLOAT_EQ(StageProgressPrefabScript::Fill(300, 400, 800), 0.0f);
    // A stage whose far end equals its start: full once reached, never a division by zero.
    EXPECT_FLOAT_EQ(StageProgressPrefabScript::Fill(400, 400, 400), 1.0f);
    EXPECT_FLOAT_EQ(StageProgressPrefabScript::Fill(399, 400, 400), 0.0f);
}

}  // namespace
