#pragma once

// Opening the modal screens and windows of the loaded scenes directly, as far as the drawing
// and the hit test see them, for the checks that look at every one of them.

#include <string>
#include <vector>

#include "app/client.h"
#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "presentation/ui_window.h"

namespace home_test {

using engine::GameObject;

inline GameObject* FindIn(GameObject& o, const std::string& name) {
    if (o.name() == name) return &o;
    for (const auto& child : o.children())
        if (GameObject* found = FindIn(*child, name)) return found;
    return nullptr;
}

// The object of that name in the scene, active or not.
inline GameObject* FindInScene(app::Client& client, const std::string& scene, const std::string& name) {
    for (engine::Scene* s : client.runtime().scenes().LoadedScenes()) {
        if (s->name() != scene) continue;
        for (GameObject* root : s->GetRootGameObjects())
            if (GameObject* found = FindIn(*root, name)) return found;
    }
    return nullptr;
}

inline bool Within(const GameObject* o, const GameObject& root) {
    for (; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

// Opens a modal the way its screen does, as far as the drawing and the hit test see it: the
// object and every holder above it switched on, each window among them shown. What it
// switched on and showed is put back by Close.
class Opened {
public:
    explicit Opened(GameObject& root) {
        std::vector<GameObject*> chain;
        for (GameObject* o = &root; o; o = o->parent()) chain.push_back(o);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            GameObject* o = *it;
            if (!o->activeSelf()) {
                o->SetActive(true);
                switchedOn_.push_back(o);
            }
            if (UIWindow* w = o->GetComponent<UIWindow>(); w && !w->isShown) {
                w->ApplyVisualState(WindowStatus::Shown, false);
                shown_.push_back(w);
            }
        }
    }
    void Close() {
        for (UIWindow* w : shown_) w->ApplyVisualState(WindowStatus::Hidden, false);
        for (auto it = switchedOn_.begin(); it != switchedOn_.end(); ++it) (*it)->SetActive(false);
    }

private:
    std::vector<GameObject*> switchedOn_;
    std::vector<UIWindow*> shown_;
};


}  // namespace home_test
