#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"

namespace engine {

// A loaded scene: its name and build index and the root objects it owns.
class Scene {
public:
    Scene(std::string name, int buildIndex, int handle);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    // A number that identifies this load of the scene; a reload gets a new one.
    int handle() const { return handle_; }
    // True once its builder has run and until it starts unloading.
    bool isLoaded() const { return loaded_; }

    std::vector<GameObject*> GetRootGameObjects() const;

    // Components of type T on the scene's objects, in tree order (parents first).
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& root : roots_)
            if (root->IsAlive()) root->GetComponentsInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& root : roots_)
            if (root->IsAlive())
                if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    GameObject* FindRoot(const std::string& name) const;

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Runtime;

    std::string name_;
    int buildIndex_;
    int handle_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
