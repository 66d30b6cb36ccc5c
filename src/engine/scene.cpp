/*
 * Looks up a scene's root objects, passing over those no longer alive, which can stay in roots_
 * until the destroy flush; FindRoot returns the first match in list order.
 */
#include "engine/scene.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex, int handle)
    : name_(std::move(name)), buildIndex_(buildIndex), handle_(handle) {}

Scene::~Scene() { roots_.clear(); }

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (const auto& r : roots_)
        if (r->IsAlive()) out.push_back(r.get());
    return out;
}

GameObject* Scene::FindRoot(const std::string& name) const {
    for (const auto& r : roots_)
        if (r->IsAlive() && r->name() == name) return r.get();
    return nullptr;
}

}  // namespace engine
