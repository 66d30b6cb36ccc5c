#include <gtest/gtest.h>

#include "engine/random.h"
#include "presentation_fixture.h"
#include "race/model_materials.h"
#include "race/opponent_info.h"
#include "support/log_capture.h"

namespace {

struct Entry {
    int opponentID;
    int position;
    float result;
    int missedTargets;
    bool operator==(const Entry&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Entry& e) {
    return os << "{" << e.opponentID << ", " << e.position << ", " << e.result << ", " << e.missedTargets << "}";
}

class PresentationOutcomeTest : public race_test::PresentationTest {
protected:
    // One whole race of `record`, with or without the race screen, the decoration and the
    // skiers' dressing; the entries' results as the race wrote them back.
    std::vector<Entry> Race(const nlohmann::json& record, bool withPresentation, int* dressedSkiers) {
        // Both races start at the same phase of the fixed physics step against the frames
        // (a fixed step of 1/50 s meets the 1/60 s frames every 6 frames).
        while (runtime().frameCount() % 60 != 0) frames.Step();
        engine::Random::InitState(11);
        std::string error;
        match = race::MatchInfo::FromJson(record.dump(), &error);
        EXPECT_TRUE(match) << error;
        match->trackToSpawn = ShippedTrack(1, 0, race::DisciplineType::Sprint);
        race::MatchInfo::instance = match;
        auto& scenes = runtime().scenes();
        scenes.RegisterScene("RaceScene", 5, [withPresentation](engine::Scene& s) {
            race::RaceSceneBuilder::Build(s);
            if (withPresentation) return;
            for (const char* name : {"RaceCanvas", "Decor"})
                if (engine::GameObject* o = engine::GameObject::Find(name)) engine::GameObject::Destroy(o);
            // The skiers' dressing is the builder's last set-up step on the placed track.
            if (race::GameplayManager* manager = s.FindObjectOfType<race::GameplayManager>())
                manager->trackReadyListeners.pop_back();
        });
        scenes.LoadSceneAsync("RaceScene");
        frames.StepUntil([] { return race::GameplayManager::instance() && race::GameplayManager::instance()->track; },
                         5);
        *dressedSkiers = 0;
        for (race::Player* s : Skiers())
            if (s->GetComponent<race::ModelMaterials>()) ++*dressedSkiers;
        auto finished = [&] {
            const auto skiers = Skiers();
            for (race::Player* s : skiers)
                if (s->playerState != race::GameState::FINISHED) return false;
            return true;
        };
        EXPECT_TRUE(frames.StepUntil(finished, 60 * 60 * 30));
        std::vector<Entry> out;
        for (const auto& e : match->Opponents) out.push_back({e->opponentID, e->position, e->result, e->missedTargets});
        scenes.UnloadSceneAsync("RaceScene");
        frames.Step(3);
        race::GameEvents::Clear();
        race::MatchInfo::instance.reset();
        return out;
    }
};

TEST_F(PresentationOutcomeTest, TheRaceScreenAndTheSkiersLooksChangeNoResult) {
    testing_support::LogCapture log(true);
    const nlohmann::json record = race_test::MatchRecord(2, 3);
    int dressedWith = 0, dressedWithout = 0;
    const std::vector<Entry> without = Race(record, false, &dressedWithout);
    const std::vector<Entry> with = Race(record, true, &dressedWith);
    EXPECT_EQ(dressedWith, 4);
    EXPECT_EQ(dressedWithout, 0);
    ASSERT_EQ(with.size(), 4u);
    for (const Entry& e : with) EXPECT_GT(e.result, 0.0f) << e;
    EXPECT_EQ(with, without);
}

}  // namespace
