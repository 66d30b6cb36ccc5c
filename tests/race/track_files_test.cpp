#include <gtest/gtest.h>

#include "engine/assets.h"
#include "race/arenas_holder.h"
#include "race/game_data_holder.h"
#include "race/match_info.h"
#include "race/track_asset.h"

namespace {

using race::DisciplineType;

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
    EXPECT_GE(checked, 8 * 14);
}

TEST(ShippedTracks, RangesFollowTheDisciplinesOrderOfProneAndStanding) {
    using S = race::StageType;
    struct Case {
        DisciplineType type;
        std::vector<S> stages;
    };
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
        t.shootingRanges[1].stands.pop_back();
        EXPECT_TRUE(contains(t.Validate(&sprint), "fewer stands than spawn points"));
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

}  // namespace
