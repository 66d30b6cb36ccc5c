#pragma once

#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/scene_manager.h"

// Opens scenes by name for developer panels and goes back by unloading the active one.
class SceneHandler : public engine::Component {
public:
    // The instance, created on first use on an object of its own kept across scene changes.
    static SceneHandler& instance();

    std::string previousSceneName;

    void Awake() override;
    // Remembers the active scene's name; a scene of that name already loaded only becomes
    // active, any other is loaded in `loadMode` and made active once loaded.
    void OpenScene(const std::string& sceneName, engine::LoadSceneMode loadMode);
    // Unloads the active scene.
    void GoBack();

private:
    engine::Routine OpenSceneIE(std::string sceneName, engine::LoadSceneMode loadMode);

    static inline engine::Handle<SceneHandler> instance_;
};
