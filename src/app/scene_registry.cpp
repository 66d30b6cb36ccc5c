#include "app/scene_registry.h"

#include "engine/scene_manager.h"
#include "profile/startup_scenes.h"

namespace app {

void RegisterGameScenes(engine::SceneManager& scenes) {
  // Scene list: name, build index, builder. Keep one line per scene.
  // SCENES-BEGIN
  if (!scenes.IsRegistered("Registration")) scenes.RegisterScene("Registration", 0, BuildRegistrationScene);
  if (!scenes.IsRegistered("Homescreen")) scenes.RegisterScene("Homescreen", 1, BuildHomescreenScene);
  if (!scenes.IsRegistered("tutorial_scene_1")) scenes.RegisterScene("tutorial_scene_1", 6, BuildTutorialScene);
  // SCENES-END
}

}  // namespace app
