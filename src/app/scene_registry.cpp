#include "app/scene_registry.h"

#include "engine/scene_manager.h"

namespace app {

void RegisterGameScenes(engine::SceneManager& scenes) {
  // Scene list: name, build index, builder. Keep one line per scene.
  // SCENES-BEGIN
  if (!scenes.IsRegistered("Registration")) scenes.RegisterScene("Registration", 0, nullptr);
  // SCENES-END
}

}  // namespace app
