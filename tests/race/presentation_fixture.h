#pragma once

#include "engine/scene.h"
#include "engine/ui/label.h"
#include "race/hud_panel.h"
#include "race/race_hud_builder.h"
#include "race_fixture.h"

#include <string>

namespace race_test {

// A race scene with its race screen: the scene's own builder, plus the race screen when that
// builder does not make one.
class PresentationTest : public RaceTest {
protected:
    race::GameplayManager& StartRaceWithScreen(const nlohmann::json& record,
                                               std::shared_ptr<const nlohmann::json> track) {
        std::string error;
        match = race::MatchInfo::FromJson(record.dump(), &error);
        EXPECT_TRUE(match) << error;
        match->trackToSpawn = std::move(track);
        race::MatchInfo::instance = match;
        auto& scenes = runtime().scenes();
        scenes.RegisterScene("RaceScene", 5, [](engine::Scene& s) {
            race::RaceSceneBuilder::Build(s);
            if (!s.FindObjectOfType<race::HudPanel>()) race::RaceHudBuilder::Build();
        });
        scenes.LoadSceneAsync("RaceScene");
        frames.StepUntil([] { return race::GameplayManager::instance() && race::GameplayManager::instance()->track; },
                         5);
        race::GameplayManager* manager = race::GameplayManager::instance();
        EXPECT_NE(manager, nullptr);
        return *manager;
    }

    engine::Scene& Scene() { return *runtime().scenes().GetActiveScene(); }

    // An object of the race screen by its path under the HUD's canvas or, for the shooting and
    // boost controls and the penalty panels, under the controls' canvas ("Shooting/...").
    engine::GameObject& Object(const std::string& path) {
        engine::GameObject* o = nullptr;
        for (const char* root : {"RaceCanvas", "RaceControls"}) {
            engine::GameObject* canvas = engine::GameObject::Find(root);
            EXPECT_NE(canvas, nullptr) << root;
            if (canvas && (o = canvas->FindChild(path))) break;
        }
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }

    std::string Text(const std::string& path) {
        engine::Label* label = Object(path).GetComponent<engine::Label>();
        return label ? label->text() : std::string("<no label>");
    }
};

}  // namespace race_test
