// The race's set-up aids that no race code calls: the developer set-up's track holder, the
// penalty display's copy, the stand-alone target row and the stand description.
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "race/stage_data.h"
#include "race/target.h"
#include "race/target_stage_controller.h"
#include "race/track.h"
#include "race/track_controller.h"
#include "race_fixture.h"
#include "support/log_capture.h"

#include <nlohmann/json.hpp>

namespace {

using race::DisciplineType;

class TrackAidsTest : public race_test::RaceTest {};

TEST_F(TrackAidsTest, CreateAssetGivesAnEmptyObjectNamedByTheTrackKey) {
    struct Case {
        int arena, venue;
        DisciplineType type;
        const char* name;
    };
    // The name joins arena, venue and the type's name with underscores. The two cases swap 1 and
    // 0, so exchanged arguments would show.
    for (const Case& c : {Case{1, 0, DisciplineType::Individual, "Assets/Tracks/1_0_Individual.json"},
                          Case{0, 1, DisciplineType::MassStart, "Assets/Tracks/0_1_MassStart.json"}}) {
        engine::GameObject& holder = race::Track::CreateAsset(c.arena, c.venue, c.type);
        EXPECT_EQ(holder.name(), c.name);
        EXPECT_TRUE(holder.components().empty()) << "nothing is loaded into it";
        EXPECT_EQ(holder.childCount(), 0u);
        EXPECT_EQ(holder.parent(), nullptr);
        EXPECT_EQ(holder.scene(), runtime().scenes().GetActiveScene());
    }
}

TEST_F(TrackAidsTest, GetPenaltyTrackPlacesACopyOfTheTemplateOutOfSight) {
    race::TrackController& controller =
        engine::GameObject::Create("TrackController").AddComponent<race::TrackController>();
    EXPECT_EQ(controller.GetPenaltyTrack(), nullptr) << "no template, no copy";
    int built = 0;
    // The template is a function that builds the display under the parent it is given. It counts
    // its calls through a reference to `built`, which shows that each request builds anew.
    controller.penaltyController = [&built](engine::GameObject* parent) -> engine::GameObject& {
        ++built;
        engine::GameObject& root = engine::GameObject::Create("PenaltyTrack", parent);
        engine::GameObject::Create("Loop", &root);
        return root;
    };
    engine::GameObject* first = controller.GetPenaltyTrack();
    engine::GameObject* second = controller.GetPenaltyTrack();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second) << "each call places a copy of its own";
    EXPECT_EQ(built, 2);
    // Both copies share one fixed position, and finding the child shows that the whole tree was
    // built, not just its root.
    for (engine::GameObject* copy : {first, second}) {
        EXPECT_EQ(copy->transform().position(), engine::Vector3(0.0f, 200.0f, -500.0f));
        EXPECT_NE(copy->FindChild("Loop"), nullptr);
    }
}

TEST_F(TrackAidsTest, TargetStageControllerStepsToTheLastTargetAndStaysThere) {
    testing_support::LogCapture log(true);
    engine::GameObject& row = engine::GameObject::Create("Row");
    race::TargetStageController& stage = row.AddComponent<race::TargetStageController>();
    for (int i = 0; i < 3; ++i)
        stage.targets.emplace_back(
            &engine::GameObject::Create("Target " + std::to_string(i), &row).AddComponent<race::Target>());
    // The stage picks its first target during this frame, so the targets have to be added before
    // it.
    frames.Step();
    EXPECT_EQ(stage.currentTargetIndex, 0);
    EXPECT_EQ(stage.currentTarget.Get(), stage.targets[0].Get());

    // With three targets, two calls move on to 1 and 2. The third and fourth return false and
    // leave the last target current, so calling again after the end does no harm.
    const bool expected[] = {true, true, false, false};
    const int index[] = {1, 2, 2, 2};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(stage.SetNextTarget(), expected[i]) << "step " << i;
        EXPECT_EQ(stage.currentTargetIndex, index[i]) << "step " << i;
        EXPECT_EQ(stage.currentTarget.Get(), stage.targets[static_cast<size_t>(index[i])].Get()) << "step " << i;
    }
    // Checked before the empty stage is made, because that one writes this very message to the
    // same log.
    EXPECT_FALSE(log.ContainsText("No targets added on this stage"));

    race::TargetStageController& empty =
        engine::GameObject::Create("Empty").AddComponent<race::TargetStageController>();
    frames.Step();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "No targets added on this stage"));
    EXPECT_FALSE(empty.currentTarget);
    // Without targets the first call already returns false, and the index stays 0 although there
    // is nothing at 0.
    EXPECT_FALSE(empty.SetNextTarget());
    EXPECT_EQ(empty.currentTargetIndex, 0);
}

TEST(StageDataRecord, ReadsItsTwoFieldsAndKeepsDefaultsForMissingKeys) {
    const race::StageData prone = race::StageData::FromJson(nlohmann::json{{"stageType", 1}, {"targetsCount", 5}});
    EXPECT_EQ(prone.stageType, race::StageType::PRONE);
    EXPECT_EQ(prone.targetsCount, 5);
    // With no stageType key the record falls back to STAND, while the count that is present is
    // still read.
    const race::StageData partial = race::StageData::FromJson(nlohmann::json{{"targetsCount", 3}});
    EXPECT_EQ(partial.stageType, race::StageType::STAND);
    EXPECT_EQ(partial.targetsCount, 3);
    // An array has no keys at all. It is read like a record with everything missing and gives a
    // count of 0 instead of an exception.
    const race::StageData none = race::StageData::FromJson(nlohmann::json::array());
    EXPECT_EQ(none.targetsCount, 0);
}

}  // namespace
