/*
 * Starts a sprint race with its start screen and then drives the shooting panels by hand, calling
 * their methods or raising race events instead of having a skier shoot. The checks read the scene
 * objects the player would see: texts, sprites, active switches, positions, colours and scales.
 * The fixture starts the race and finds panels by their path in the scene, so a test has to start
 * the race before it looks one up. State switches are read straight after the call, while animated
 * values are read after enough frames for the movement to end.
 */
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "presentation_fixture.h"
#include "race/local_player.h"
#include "race/shooting_range.h"
#include "race/shootings_counter_ui.h"
#include "race/shootings_history.h"
#include "race/shots_info_panel.h"
#include "race/stages_controller.h"
#include "support/log_capture.h"

namespace {

using race::ShotsInfoPanel;

class ShootingPanelsTest : public race_test::PresentationTest {
protected:
    // The reference belongs to the running race, so it is good only while that race's scene is
    // loaded.
    race::GameplayManager& Start() {
        race::GameplayManager& m =
            StartRaceWithScreen(race_test::MatchRecord(2, 1), ShippedTrack(1, 0, race::DisciplineType::Sprint));
        frames.Step();
        return m;
    }
    ShotsInfoPanel& Shots() {
        return *Object("Shooting/ShootingInfo/ShootingPanel/ShotsInfo").GetComponent<ShotsInfoPanel>();
    }

    // The target row as (small target, cartridge, miss marker) switches.
    static std::string Row(const ShotsInfoPanel& p) {
        std::string out;
        // One index walks all three lists, so cartridges and miss markers must be at least as many
        // as the small targets. A slot not yet shot at reads "TB-", a hit one "---" and a missed
        // one "T-X".
        for (size_t i = 0; i < p.smallTargets.size(); ++i) {
            out += p.smallTargets[i]->gameObject().activeSelf() ? 'T' : '-';
            out += p.bullets[i]->activeSelf() ? 'B' : '-';
            out += p.hitInfo[i]->activeSelf() ? 'X' : '-';
            out += ' ';
        }
        return out;
    }
};

TEST_F(ShootingPanelsTest, HitsAndMissesMarkTheTargetRowAndAResetClearsIt) {
    testing_support::LogCapture log(true);
    race::GameplayManager& manager = Start();
    race::StagesController* stages = manager.stagesControl.Get();
    // The range is set by hand because no skier has reached one; index 0 goes with the title
    // "Shooting: 1".
    stages->currentPlayerRange = stages->GetAllShootingRanges()[0];
    ShotsInfoPanel& shots = Shots();
    shots.SetPanel();
    EXPECT_EQ(Text("Shooting/ShootingInfo/ShootingPanel/ShotsInfo/RangeName"), "Shooting: 1");
    // The expected pictures follow the range's own stage type, so the check holds whether the
    // track begins with a standing or a prone range.
    const bool stand = stages->currentPlayerRange->stageType == race::StageType::STAND;
    EXPECT_EQ(shots.bigTarget->sprite->name, stand ? "StandingBigTarget" : "ProneBigTarget");
    EXPECT_EQ(shots.smallTargets[0]->sprite->name, stand ? "StandingSmallTarget" : "ProneSmallTarget");
    EXPECT_EQ(Row(shots), "TB- TB- TB- TB- TB- ");
    shots.HitTarget(0);
    shots.MissedCurrentTarget(1);
    shots.HitTarget(2);
    shots.MissedCurrentTarget(3);
    // Slots 0 and 2 were hit and lose both target and cartridge; slots 1 and 3 were missed, so the
    // target stays and the marker replaces the cartridge; slot 4 is untouched.
    EXPECT_EQ(Row(shots), "--- T-X --- T-X TB- ");
    shots.MissedCurrentTarget(7);  // a shot past the row switches nothing
    // Puts a mark on the big target so that the reset has one to remove.
    shots.ShowHitMark({0, 0, 0}, true);
    shots.ResetPanel();
    EXPECT_EQ(Row(shots), "TB- TB- TB- TB- TB- ");
    EXPECT_TRUE(shots.hitMarks.empty());
    // The list of marks is empty at once, but the big target's children are counted only after a
    // frame has passed.
    frames.Step();
    EXPECT_EQ(shots.bigTarget->gameObject().childCount(), 0u);
}

TEST_F(ShootingPanelsTest, HitMarksSitWhereTheShotStruckOlderOnesFadeAndAMissIsRed) {
    testing_support::LogCapture log(true);
    Start();
    ShotsInfoPanel& shots = Shots();
    shots.SetPanel();
    engine::RectTransform& big = engine::RectTransform::Of(shots.bigTarget->gameObject());
    // The offsets below depend on this size: half of 280 is the 140 at which a mark is held.
    EXPECT_EQ(big.size(), engine::Vector2(280.0f, 280.0f));
    const engine::Vector3 centre = shots.bigTarget->transform().position();
    shots.ShowHitMark({0.0f, 0.0f, 0.0f}, true);
    shots.ShowHitMark({0.06f, -0.027f, 0.0f}, false);
    shots.ShowHitMark({-0.054f, 0.0f, 0.0f}, true);
    ASSERT_EQ(shots.hitMarks.size(), 3u);
    auto at = [&](size_t i) { return shots.hitMarks[i]->transform().position() - centre; };
    EXPECT_EQ(at(0), engine::Vector3(0.0f));
    // 0.06 lies past the picture's edge and is held there; half the range is a quarter across.
    EXPECT_NEAR(at(1).x, 140.0f, 1e-3f);
    // An offset of 0.054 reaches the edge, so -0.027 / 0.054 * 140 gives -70.
    EXPECT_NEAR(at(1).y, -70.0f, 1e-3f);
    EXPECT_NEAR(at(2).x, -140.0f, 1e-3f);
    const engine::Color red{1.0f, 0.0f, 0.0f, 2.0f / 3.0f};
    // With three marks the opacity rises from oldest to newest as 1/3, 2/3 and 1; the miss in the
    // middle turns red but keeps its share of the fade.
    EXPECT_FLOAT_EQ(shots.hitMarks[0]->color.a, 1.0f / 3.0f);
    EXPECT_EQ(shots.hitMarks[1]->color, red);
    // Converting to a Vector3 drops the alpha, so this compares the white tint alone.
    EXPECT_EQ(engine::Vector3(shots.hitMarks[2]->color), engine::Vector3(1.0f));
    EXPECT_FLOAT_EQ(shots.hitMarks[2]->color.a, 1.0f);
}

TEST_F(ShootingPanelsTest, TheShootingRecordShowsTheSkierAndPopsInEachRangesMisses) {
    testing_support::LogCapture log(true);
    race::GameplayManager& manager = Start();
    race::ShootingsHistory& history =
        *Object("Shooting/ShootingInfo/ShootingPanel/ShootingsHistory").GetComponent<race::ShootingsHistory>();
    EXPECT_EQ(Text("Shooting/ShootingInfo/ShootingPanel/ShootingsHistory/PlayerName"), "Local");
    // The skier's nation has no flag here: the record shows no blank patch for it.
    const engine::Image& flag =
        *Object("Shooting/ShootingInfo/ShootingPanel/ShootingsHistory/Flag").GetComponent<engine::Image>();
    EXPECT_EQ(flag.enabled(), flag.sprite != nullptr);
    manager.localPlayer->currentPosition = 2;
    history.SetPanel();
    EXPECT_EQ(Text("Shooting/ShootingInfo/ShootingPanel/ShootingsHistory/Position"), "2");
    engine::RectTransform& panel = engine::RectTransform::Of(history.gameObject());
    // Taken before any outcome is added, so the later check measures growth: two accepted ranges
    // add two cell widths and index 9 adds none.
    const float width = panel.width();
    history.UpdateRangeOutcome(0, 0);
    history.UpdateRangeOutcome(1, 3);
    history.UpdateRangeOutcome(9, 1);  // beyond the cells: nothing
    // Gives the pop-in time to finish, since the cell's scale is expected to be back at 1.
    frames.StepSeconds(1.1);
    EXPECT_NEAR(panel.width(), width + 2 * race::ShootingsHistory::kCellWidth, 1e-3f);
    EXPECT_EQ(Text("Shooting/ShootingInfo/ShootingPanel/ShootingsHistory/Range1/Misses"), "0");
    // Outcomes are indexed from 0 but the cells are named from 1, so the outcome for index 1 shows
    // in Range2.
    EXPECT_EQ(Text("Shooting/ShootingInfo/ShootingPanel/ShootingsHistory/Range2/Misses"), "3");
    EXPECT_TRUE(Object("Shooting/ShootingInfo/ShootingPanel/ShootingsHistory/Range2").activeSelf());
    EXPECT_FALSE(Object("Shooting/ShootingInfo/ShootingPanel/ShootingsHistory/Range3").activeSelf());
    EXPECT_NEAR(Object("Shooting/ShootingInfo/ShootingPanel/ShootingsHistory/Range2").transform().localScale().x, 1.0f,
                1e-3f);
}

TEST_F(ShootingPanelsTest, TheRangeBarHasAnIconPerRangeAndChecksThemOffAsRangesEnd) {
    testing_support::LogCapture log(true);
    race::GameplayManager& manager = Start();
    race::ShootingsCounterUi& bar = *Object("ShootingsCounter").GetComponent<race::ShootingsCounterUi>();
    const auto& ranges = manager.stagesControl->GetAllShootingRanges();
    // Stops the test here if the track differs, because the code below reads the first range and
    // expects two check marks.
    ASSERT_EQ(ranges.size(), 2u);
    for (size_t i = 0; i < bar.targets.size(); ++i) {
        EXPECT_EQ(bar.targets[i]->gameObject().activeSelf(), i < ranges.size()) << i;
        // A slot in use starts with its check mark shrunk to nothing, ready to grow; a slot
        // without a range is switched off and its mark keeps full scale.
        EXPECT_EQ(bar.checkMarks[i]->transform().localScale(), engine::Vector3(i < ranges.size() ? 0.0f : 1.0f));
    }
    const std::shared_ptr<race::GameDataHolder> data = race::GameDataHolder::instance();
    EXPECT_EQ(bar.targets[0]->sprite->name,
              ranges[0]->stageType == race::StageType::PRONE ? data->proneTargetIcon : data->standTargetIcon);
    // Sends more endings than the race has ranges, so the bar must also take the surplus ones.
    for (int i = 0; i < 5; ++i) race::GameEvents::OnShootingEnded.Invoke();
    frames.StepSeconds(1.0);
    EXPECT_EQ(bar.index, 4);
    EXPECT_EQ(bar.checkMarks[0]->transform().localScale(), engine::Vector3(1.0f));
    EXPECT_EQ(bar.checkMarks[1]->transform().localScale(), engine::Vector3(1.0f));

    // Closing comes first so that the zoom event has a hidden bar to bring back; each slide gets
    // 1.1 seconds to end before the height is read.
    bar.Close();
    frames.StepSeconds(1.1);
    EXPECT_FLOAT_EQ(bar.transform().localPosition().y, bar.hiddenPosition.y);
    race::GameEvents::OnCameraZoomed.Invoke();
    frames.StepSeconds(1.1);
    EXPECT_FLOAT_EQ(bar.transform().localPosition().y, bar.showedPosition.y);
}

}  // namespace
