#pragma once

namespace engine {
class Scene;
}

// Builders of the scenes the start-up road passes: "Registration" (build index 0),
// the loading scene with the player object, the sign-in components, the text store,
// the colour table, the loading screen and the error panel; and "tutorial_scene_1"
// (6), which the road reaches and whose screens its own subsystem fills. The home
// scene's builder is the home screen's own.
void BuildRegistrationScene(engine::Scene& scene);
void BuildTutorialScene(engine::Scene& scene);
