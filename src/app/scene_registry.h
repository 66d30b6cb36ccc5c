#pragma once

namespace engine {
class SceneManager;
}

namespace app {

// Registers every scene of the game with its name and build index.
void RegisterGameScenes(engine::SceneManager& scenes);

}  // namespace app
