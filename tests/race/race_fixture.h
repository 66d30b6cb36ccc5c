/*
 * Runs a real race scene frame by frame inside a test and keeps its error reports in memory. A
 * test takes a track from ShippedTrack, hands it with a match record to StartRace, then steps
 * frames and inspects the skiers the spawner made. Match, services and event hub are reached
 * through process-wide state, which SetUp and TearDown reset so that one test's race does not
 * reach into the next.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/physics.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "race/arenas_holder.h"
#include "race/game_data_holder.h"
#include "race/game_events.h"
#include "race/gameplay_manager.h"
#include "race/match_info.h"
#include "race/player.h"
#include "race/race_scene_builder.h"
#include "race/race_services.h"
#include "race/spawner.h"
#include "race/track.h"
#include "race_records.h"
#include "support/engine_fixture.h"

namespace race_test {

// Records the race's reports instead of sending them.
class RecordingServices : public race::RaceServices {
public:
    std::vector<std::string> reports;
    // Null until a test assigns it, so by default the race is offered no backup track.
    std::shared_ptr<const nlohmann::json> backup;
    void LogEngineError(const std::string& text) override { reports.push_back(text); }
    bool HasPlayerManager() const override { return true; }
    std::shared_ptr<const nlohmann::json> BackupTrack() const override { return backup; }
    // Searching backwards from position 0 can match only at the start of a text: "TRACK" counts
    // "TRACK in MatchInfo" but not "No TRACK", and an empty prefix counts every report.
    size_t Count(const std::string& prefix) const {
        size_t n = 0;
        for (const auto& r : reports)
            if (r.rfind(prefix, 0) == 0) ++n;
        return n;
    }
};

// A fresh runtime with physics stepped by the frame loop, the race hubs empty and the
// shipped catalogues loaded anew.
class RaceTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Physics::Reset();
        race::GameEvents::Clear();
        race::GameDataHolder::SetInstance(nullptr);
        race::ArenasHolder::SetInstance(nullptr);
        // A fixed seed makes the random draws repeat whichever tests ran before.
        engine::Random::InitState(11);
        // This hands out a plain pointer to a member, so TearDown has to withdraw it before the
        // fixture object is destroyed.
        race::RaceServices::SetCurrent(&services);
    }
    void TearDown() override {
        race::MatchInfo::instance.reset();
        race::RaceServices::SetCurrent(nullptr);
        EngineTest::TearDown();
        engine::Physics::Reset();
        race::GameEvents::Clear();
    }

    // No frames run here, so the loop itself polls the asset system until the load is done.
    static std::shared_ptr<const nlohmann::json> ShippedTrack(int arena, int venue, race::DisciplineType type) {
        auto load = engine::Assets::LoadTrackAsync(race::MatchInfo::TrackAssetKey(arena, venue, type));
        while (!load->IsDone()) engine::Assets::Poll();
        EXPECT_TRUE(load->Succeeded()) << load->Error();
        return std::make_shared<const nlohmann::json>(load->Json());
    }

    // Loads the race scene for `record` on `track` and runs its first frame (the set-up).
    race::GameplayManager& StartRace(const nlohmann::json& record, std::shared_ptr<const nlohmann::json> track) {
        std::string error;
        match = race::MatchInfo::FromJson(record.dump(), &error);
        EXPECT_TRUE(match) << error;
        // Track and match are in place before the scene is requested, because its set-up runs
        // within the frames stepped below.
        match->trackToSpawn = std::move(track);
        race::MatchInfo::instance = match;
        auto& scenes = runtime().scenes();
        scenes.RegisterScene("RaceScene", 5, [](engine::Scene& s) { race::RaceSceneBuilder::Build(s); });
        scenes.LoadSceneAsync("RaceScene");
        // Waiting for the manager alone is not enough: one without a track has not been set up
        // yet.
        frames.StepUntil([] { return race::GameplayManager::instance() && race::GameplayManager::instance()->track; },
                         5);
        race::GameplayManager* manager = race::GameplayManager::instance();
        EXPECT_NE(manager, nullptr);
        return *manager;
    }

    // Empty while no race is set up. Dead handles are left out, so an index here can differ from
    // the one in the spawner's list.
    std::vector<race::Player*> Skiers() const {
        std::vector<race::Player*> out;
        race::GameplayManager* manager = race::GameplayManager::instance();
        if (!manager || !manager->track || !manager->track->spawner) return out;
        for (auto& h : manager->track->spawner->created)
            if (h) out.push_back(h.Get());
        return out;
    }

    RecordingServices services;
    std::shared_ptr<race::MatchInfo> match;
};

}  // namespace race_test
