#pragma once

namespace engine {
class Scene;
}

// Builders of the scenes the start-up road passes: "Registration" (build index 0),
// the loading scene with the player object, the sign-in components, the text store,
// the colour table, the loading screen and the error panel; "Homescreen" (1) and
// "tutorial_scene_1" (6), which the road reaches and whose screens their own
// subsystems fill.
void BuildRegistrationScene(engine::Scene& scene);
void BuildHomescreenScene(engine::Scene& scene);
void BuildTutorialScene(engine::Scene& scene);
