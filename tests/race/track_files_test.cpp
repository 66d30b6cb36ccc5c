/*
 * Checks race tracks from key to validated layout: a key made from arena, venue and discipline is
 * loaded through the asset system, parsed by FromJson and judged by Validate. The first tests walk
 * the tracks named by the arena and discipline catalogues. Later ones break a layout: Validate
 * must then report a matching problem, and FromJson must return null with a reason. Edits to a
 * loaded track go into a copy after the unedited source has passed, so a report can be traced to
 * the edit.
 */
#include <gtest/gtest.h>

#include "engine/assets.h"
#include "race/arenas_holder.h"
#include "race/game_data_holder.h"
#include "race/match_info.h"
#include "race/track_asset.h"

namespace {

using race::DisciplineType;

// Turns the asynchronous load into a blocking one by polling until it is done. Null means that the
// load or the parse failed, with the reason in error, which is written through and so must not be
// null.
std::shared_ptr<race::TrackAsset> LoadShipped(const std::string& key, std::string* error) {
    auto load = engine::Assets::LoadTrackAsync(key);
    while (!load->IsDone()) engine::Assets::Poll();
    if (!load->Succeeded()) {
        *error = load->Error();
        return nullptr;
    }
    return race::TrackAsset::FromJson(load->Json(), error);
}

TEST(ShippedTracks, EveryKeyTheGameCanAskForIsASoundTrack) {
    // Dropping both shared holders first keeps data left by an earlier test out of this one;
    // instance() is then expected to supply a filled holder again.
    race::GameDataHolder::SetInstance(nullptr);
    race::ArenasHolder::SetInstance(nullptr);
    auto catalogue = race::GameDataHolder::instance();
    auto arenas = race::ArenasHolder::instance();
    ASSERT_TRUE(catalogue);
    ASSERT_TRUE(arenas);
    ASSERT_EQ(catalogue->disciplineData.size(), 4u);
    ASSERT_NE(arenas->GetArena(0), nullptr) << "the tutorial's arena";
    ASSERT_NE(arenas->GetArena(1), nullptr) << "the backup track's arena";
    int checked = 0;
    for (const auto& arena : arenas->arenas) {
        ASSERT_EQ(arena.venues.size(), 2u) << arena.data.arenaName;
        for (int venue = 0; venue < 2; ++venue) {
            for (const auto& discipline : catalogue->disciplineData) {
                const std::string key = race::MatchInfo::TrackAssetKey(arena.data.id, venue, discipline.disciplineType);
                std::string error;
                auto track = LoadShipped(key, &error);
                // A null track ends the test here because the lines below dereference it. The
                // EXPECT checks after it let the remaining keys run.
                ASSERT_TRUE(track) << key << ": " << error;
                EXPECT_EQ(track->type, discipline.disciplineType) << key;
                EXPECT_EQ(track->component, arena.data.id == 0 ? "TutorialTrack" : "Track") << key;
                const auto problems = track->Validate(&discipline);
                EXPECT_TRUE(problems.empty()) << key << ": " << (problems.empty() ? "" : problems.front());
                const size_t ranges = discipline.disciplineType == DisciplineType::Sprint ? 2u : 4u;
                EXPECT_EQ(track->shootingRanges.size(), ranges) << key;
                ++checked;
            }
        }
    }
    // Four disciplines at two venues give 8 keys per arena, so this demands at least 14 arenas, or
    // 112 tracks. Without it an empty arena list would pass with nothing checked.
    EXPECT_GE(checked, 8 * 14);
}

TEST(ShippedTracks, RangesFollowTheDisciplinesOrderOfProneAndStanding) {
    using S = race::StageType;
    struct Case {
        DisciplineType type;
        std::vector<S> stages;
    };
    // Individual alternates the two positions, while Pursuit and MassStart shoot prone twice and
    // then standing twice. All three have four ranges, so a count alone could not tell the layouts
    // apart.
    const Case cases[] = {{DisciplineType::Individual, {S::PRONE, S::STAND, S::PRONE, S::STAND}},
                          {DisciplineType::Sprint, {S::PRONE, S::STAND}},
                          {DisciplineType::Pursuit, {S::PRONE, S::PRONE, S::STAND, S::STAND}},
                          {DisciplineType::MassStart, {S::PRONE, S::PRONE, S::STAND, S::STAND}}};
    for (const Case& c : cases) {
        std::string error;
        auto track = LoadShipped(race::MatchInfo::TrackAssetKey(2, 1, c.type), &error);
        ASSERT_TRUE(track) << error;
        std::vector<S> stages;
        for (const auto& r : track->shootingRanges) stages.push_back(r.stageType);
        EXPECT_EQ(stages, c.stages) << race::DisciplineName(c.type);
        // Individual carries no penalty volumes; the others carry one per range, for example 2 for
        // Sprint and 4 for Pursuit.
        const bool laps = c.type != DisciplineType::Individual;
        EXPECT_EQ(track->penaltyTriggers.size(), laps ? c.stages.size() : 0u);
    }
}

TEST(TrackValidation, NamesTheFaultsOfABrokenLayout) {
    std::string error;
    auto good = LoadShipped(race::MatchInfo::TrackAssetKey(1, 0, DisciplineType::Sprint), &error);
    ASSERT_TRUE(good) << error;
    race::DisciplineData sprint;
    sprint.disciplineType = DisciplineType::Sprint;
    sprint.penaltyType = race::PenaltyType::PenaltyLap;
    // The unedited track must give no problems, otherwise the cases below could find a text that
    // was there before their edit.
    ASSERT_TRUE(good->Validate(&sprint).empty());

    auto contains = [](const std::vector<std::string>& problems, const std::string& part) {
        for (const auto& p : problems)
            if (p.find(part) != std::string::npos) return true;
        return false;
    };
    {
        race::TrackAsset t = *good;
        std::swap(t.shootingRanges[0], t.shootingRanges[1]);
        EXPECT_TRUE(contains(t.Validate(&sprint), "is not after the previous range"));
    }
    {
        race::TrackAsset t = *good;
        // Taking away one stand is enough to fall below the spawn points, so the loaded range has
        // exactly as many stands as there are spawn points.
        t.shootingRanges[1].stands.pop_back();
        EXPECT_TRUE(contains(t.Validate(&sprint), "fewer stands than spawn points"));
    }
    {
        race::TrackAsset t = *good;
        t.shootingRanges[1].stands = {};
        EXPECT_TRUE(contains(t.Validate(&sprint), "range 1 has fewer stands than spawn points"));
    }
    {
        race::TrackAsset t = *good;
        t.shootingRanges[0].stands[3].targets.clear();
        EXPECT_TRUE(contains(t.Validate(&sprint), "stand 3 has no targets"));
    }
    {
        race::TrackAsset t = *good;
        t.finishLine.min.x = t.shootingRanges.back().position.x - 1;
        EXPECT_TRUE(contains(t.Validate(&sprint), "finish line is not after the last range"));
    }
    {
        race::TrackAsset t = *good;
        t.penaltyTriggers.pop_back();
        EXPECT_TRUE(contains(t.Validate(&sprint), "range 1 is not followed by exactly one penalty volume"));
    }
    {
        // Here the track stays as it is and the discipline changes: penalty volumes that suit a
        // Sprint contradict a time penalty, so Validate has to judge a track against the
        // discipline it is given.
        race::DisciplineData individual = sprint;
        individual.penaltyType = race::PenaltyType::TimePenalty;
        individual.disciplineType = DisciplineType::Individual;
        EXPECT_TRUE(contains(good->Validate(&individual), "time-penalty discipline carries penalty volumes"));
    }
}

TEST(TrackFile, BrokenFilesFailWithAReason) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // The texts are well-formed JSON, since parse would throw on anything else. The fault lies in
    // the content, such as a spawn point of two numbers instead of three.
    const Case cases[] = {
        {R"({"spawner": {"spawnPoints": [[0, 1]]}})", "spawn point"},
        {R"({"startingLine": {"box": [0, 1, 2]}})", "box"},
        {R"({"shootingRanges": [{"position": [1, 2]}]})", "position"},
        {R"({"ground": {"profile": [[0, "high"]]}})", "ground profile"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(race::TrackAsset::FromJson(nlohmann::json::parse(c.json), &error)) << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(race::TrackAsset::FromJson(nlohmann::json::array(), &error));
}

TEST(TrackFile, AFileBreakingTheFormatIsRefusedWithAReasonAndNothingThrown) {
    auto load = engine::Assets::LoadTrackAsync(race::MatchInfo::TrackAssetKey(1, 0, DisciplineType::Sprint));
    while (!load->IsDone()) engine::Assets::Poll();
    ASSERT_TRUE(load->Succeeded()) << load->Error();
    const nlohmann::json shipped = load->Json();
    std::string error;
    ASSERT_TRUE(race::TrackAsset::FromJson(shipped, &error)) << error;

    using J = nlohmann::json;
    struct Case {
        const char* pointer;
        J value;
        const char* reason;
    };
    // The loop pads the list with copies of its first entry until it is one over the limit. The
    // expected text says 17, so the limit is 16, and the same goes for the ranges below.
    J tooManyTargets = shipped["shootingRanges"][0]["stands"][0]["targets"];
    while (tooManyTargets.size() <= race::TrackAsset::kMaxTargets) tooManyTargets.push_back(tooManyTargets[0]);
    J tooManyRanges = shipped["shootingRanges"];
    while (tooManyRanges.size() <= race::TrackAsset::kMaxRanges) tooManyRanges.push_back(tooManyRanges[0]);
    const Case cases[] = {
        {"/shootingRanges/0/stands/2/width", 1000000000, "range 0 stand 2 width is 1000000000"},
        {"/shootingRanges/0/stands/0/height", race::TrackAsset::kMaxAimGrid + 1, "stand 0 height"},
        {"/shootingRanges/1/stands/0/spacing", -1, "spacing is -1"},
        {"/shootingRanges/1/width", 2147483647, "range 1 width"},
        {"/shootingRanges/0/stands/0/targets", tooManyTargets, "targets holds 17"},
        {"/shootingRanges", tooManyRanges, "shooting ranges holds 17"},
        {"/shootingRanges/0/proximity/0/alert", 7, "unknown proximity alert 7"},
        {"/shootingRanges/1/stageType", 3, "unknown stage type 3"},
        {"/type", 9, "track type 9"},
        {"/spawner/spawnPoints/0", J::array({"a", 1, 0}), "spawn point is not three numbers"},
        {"/spawner/spawnPoints", "many", "\"spawnPoints\" is not an array"},
        {"/ground/profile", "flat", "ground profile is not an array"},
        {"/ground/zRange", J::array({1}), "zRange"},
        {"/shootingRanges/0/position", J::array({1e30, 0, 0}), "range 0 lies beyond the sane range"},
        {"/shootingRanges/0/stands/1/width", "wide", "width"},
        {"/shootingRanges/0/stands/1/targets/0/origin", "here", "origin"},
        {"/shootingRanges/0/stands", 5, "stands"},
        {"/finishLine/finishPositions/0/rotY", J::array(), "rotY"},
        {"/checkpoints/0/box", J::array({0, 0, 0, 1, 1, "x"}), "box"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer);
        J broken = shipped;
        // On a mutable document this lookup adds a missing member instead of failing, so a pointer
        // has to name something the file already has for the case to replace a real value.
        broken[J::json_pointer(c.pointer)] = c.value;
        std::string reason;
        std::shared_ptr<race::TrackAsset> track;
        // The assignment sits inside the macro so that the result can be checked afterwards. An
        // exception would also leave track null, so the null check alone could not tell the two
        // apart.
        EXPECT_NO_THROW(track = race::TrackAsset::FromJson(broken, &reason));
        EXPECT_FALSE(track);
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    }
}

}  // namespace
