#pragma once

namespace engine {
class Scene;
}

// Builders of the scenes the start-up road passes: "Registration" (build index 0),
// the loading scene with the player object, the sign-in components, the text store,
// the colour table, the loading screen and the error panel. The home and tutorial
// scenes' builders are their own subsystems'.
void BuildRegistrationScene(engine::Scene& scene);
