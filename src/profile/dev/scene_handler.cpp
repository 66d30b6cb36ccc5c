/*
 * Switches between scenes through one shared handler, found by a static handle. OpenScene either
 * activates a scene that is already loaded or starts OpenSceneIE, which waits for the load before
 * activating it. The handler runs that coroutine.
 */
#include "profile/dev/scene_handler.h"

#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "profile/dev/developer_access.h"

SceneHandler& SceneHandler::instance() {
    // The handle is asked on each call; when it yields no handler, a new object is made.
    if (SceneHandler* live = instance_.Get()) {
        return *live;
    }
    engine::GameObject& object = engine::GameObject::Create("SceneHandler");
    engine::GameObject::DontDestroyOnLoad(&object);
    SceneHandler& handler = object.AddComponent<SceneHandler>();
    instance_ = &handler;
    return handler;
}

void SceneHandler::Awake() {
    if (!DeveloperAccess::Admit(*this, "SceneHandler")) {
        return;
    }
    // The first admitted handler keeps the place; a later one does not replace it.
    if (!instance_) {
        instance_ = this;
    }
}

void SceneHandler::OpenScene(const std::string& sceneName, engine::LoadSceneMode loadMode) {
    engine::SceneManager& scenes = engine::Runtime::Get().scenes();
    if (engine::Scene* active = scenes.GetActiveScene()) {
        // Recorded before the switch, while the old scene is still active. Without an active scene
        // the earlier name stays.
        previousSceneName = active->name();
    }
    if (engine::Scene* loaded = scenes.GetSceneByName(sceneName)) {
        scenes.SetActiveScene(loaded);
        return;
    }
    engine::StartCoroutine(*this, OpenSceneIE(sceneName, loadMode));
}

// The name is taken by value, since the coroutine may outlive the caller's string.
engine::Routine SceneHandler::OpenSceneIE(std::string sceneName, engine::LoadSceneMode loadMode) {
    engine::SceneManager& scenes = engine::Runtime::Get().scenes();
    auto load = scenes.LoadSceneAsync(sceneName, loadMode);
    co_await engine::WaitFor(load);
    // After a failed load, or one without a scene, the active scene is left as it was.
    if (load->Succeeded() && load->scene() != nullptr) {
        scenes.SetActiveScene(load->scene());
    }
}

void SceneHandler::GoBack() {
    engine::SceneManager& scenes = engine::Runtime::Get().scenes();
    if (engine::Scene* active = scenes.GetActiveScene()) {
        scenes.UnloadSceneAsync(active);
    }
}
