/*
 * Keeps the object tree: lists of unique_ptr own the nodes, raw parent and scene pointers lead
 * back up, and a move has to update both sides. Components wake only while their scene is loaded
 * and their object is active in the hierarchy, so adding a component, changing the active flag and
 * moving an object each check for that. Destruction has two stages: hooks run and the object is
 * marked destroyed at once, while the memory is handed to the runtime's destroy queue.
 */
#include "engine/game_object.h"

#include <algorithm>
#include <cassert>

#include "engine/runtime.h"
#include "engine/scene.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene), transform_(*this) {}

GameObject::~GameObject() {
    // Children and components are freed with their owner; their ids go with them.
    children_.clear();
    // Cleared after the children; left to the members' own destructors, the components would go
    // first, being declared last.
    components_.clear();
}

GameObject& GameObject::Create(std::string name, GameObject* parent) {
    if (parent) {
        // The constructor is private, so make_unique cannot reach it.
        auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), parent->scene_));
        owned->parent_ = parent;
        owned->transform_.parent_ = &parent->transform_;
        GameObject& ref = *owned;
        parent->children_.push_back(std::move(owned));
        return ref;
    }
    return Create(Runtime::Get().scenes().SceneForNewObjects(), std::move(name));
}

GameObject& GameObject::Create(Scene& scene, std::string name) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), &scene));
    GameObject& ref = *owned;
    scene.roots_.push_back(std::move(owned));
    return ref;
}

GameObject& GameObject::Instantiate(const Prefab& prefab, GameObject* parent) { return prefab(parent); }

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    // Only this object's own life is tested; for the ancestors the active flags alone count.
    return IsAlive();
}

// Links and stores the component before waking it, so its Awake can already reach its owner and be
// found by GetComponent. In a scene not yet loaded, or on an inactive object, it is only stored
// and wakes with a later activation.
void GameObject::Attach(std::unique_ptr<Component> component) {
    assert(IsAlive() && "a component was added to a destroyed object");
    Component* c = component.get();
    c->owner_ = this;
    c->transform_ = &transform_;
    components_.push_back(std::move(component));
    if (scene_ && scene_->isLoaded() && activeInHierarchy()) {
        c->RunAwake();
        c->RefreshEnabled();
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || !IsAlive()) return;
    activeSelf_ = active;
    // Before the scene is loaded only the flag changes; no hooks run.
    if (!scene_ || !scene_->isLoaded()) return;
    if (active) PropagateActivation();
    else PropagateDeactivation();
}

void GameObject::PropagateActivation() {
    if (!IsAlive() || !activeInHierarchy()) return;
    // Index loops: hooks may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->IsAlive()) continue;
        c->RunAwake();
        if (!IsAlive()) return;  // Awake may destroy its own object
        c->RefreshEnabled();
        if (!IsAlive()) return;
    }
    // Hooks in one child may destroy or move its siblings, so the loop walks a snapshot of
    // handles: a destroyed child reads unset, and one moved elsewhere fails the parent test.
    std::vector<Handle<GameObject>> children;
    children.reserve(children_.size());
    for (auto& c : children_) children.emplace_back(c.get());
    for (auto& c : children)
        if (GameObject* o = c.Get(); o && o->parent_ == this) o->PropagateActivation();
}

// Runs in the reverse order of activation: children before components, each list from last to
// first.
void GameObject::PropagateDeactivation() {
    for (size_t i = children_.size(); i-- > 0;) children_[i]->PropagateDeactivation();
    for (size_t i = components_.size(); i-- > 0;)
        if (components_[i]->IsAlive()) components_[i]->RefreshEnabled();
}

// Moves the object between owning lists, then wakes or disables its subtree if its activity
// changed. With A over B over C, putting A under C climbs C, B, A, meets itself and leaves the
// tree as it was.
void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this || !IsAlive()) return;
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // no cycles
    // Read before the links change, since the new parent gives the same local values another world
    // pose. Scale is not carried over.
    const Vector3 worldPos = transform_.position();
    const Quaternion worldRot = transform_.rotation();
    const bool wasActive = activeInHierarchy();

    std::vector<std::unique_ptr<GameObject>>& from = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    assert(it != from.end());
    // Ownership is taken out first; erasing a slot that still owned this object would free it in
    // the middle of its own method.
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);

    parent_ = parent;
    transform_.parent_ = parent ? &parent->transform_ : nullptr;
    transform_.TouchAll();
    if (parent) {
        SetSceneRecursive(parent->scene_);
        parent->children_.push_back(std::move(self));
    } else {
        scene_->roots_.push_back(std::move(self));
    }
    if (worldPositionStays) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
    }
    if (scene_ && scene_->isLoaded()) {
        const bool nowActive = activeInHierarchy();
        if (nowActive && !wasActive) PropagateActivation();
        if (!nowActive && wasActive) PropagateDeactivation();
    }
}

std::vector<std::unique_ptr<GameObject>>& GameObject::Siblings() {
    return parent_ ? parent_->children_ : scene_->roots_;
}

void GameObject::SetSceneRecursive(Scene* scene) {
    // Every node stores its scene, so a move has to rewrite the whole subtree.
    scene_ = scene;
    for (auto& c : children_) c->SetSceneRecursive(scene);
}

// Takes one name per level: "a/b/c" looks for "a" here and passes "b/c" on. If the first "a" has
// no such descendant, the next child named "a" is tried. Inactive children are found too.
GameObject* GameObject::FindChild(const std::string& path) const {
    const auto slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (const auto& c : children_) {
        if (!c->IsAlive() || c->name_ != head) continue;
        if (slash == std::string::npos) return c.get();
        if (GameObject* found = c->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void GameObject::RunDestroyHooks() {
    for (size_t i = children_.size(); i-- > 0;)
        if (!children_[i]->destroyQueued_) {
            // Marks the child so that a later Destroy on it does nothing; it is not queued itself,
            // as its memory goes with its parent.
            children_[i]->destroyQueued_ = true;
            children_[i]->RunDestroyHooks();
        }
    for (size_t i = components_.size(); i-- > 0;) components_[i]->RunDestroy();
    MarkDestroyed();
}

void GameObject::Destroy(GameObject* object) {
    if (!object || object->destroyQueued_) return;
    // Set before the hooks run, so a hook that destroys this same object again returns at once.
    object->destroyQueued_ = true;
    object->RunDestroyHooks();
    Runtime::Get().QueueDestroy(object);
}

void GameObject::Destroy(Component* component) {
    if (!component || !component->IsAlive()) return;
    component->RunDestroy();
    Runtime::Get().QueueDestroy(component);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object || !object->IsAlive()) return;
    GameObject* root = object;
    while (root->parent_) root = root->parent_;
    Scene& kept = Runtime::Get().scenes().KeptScene();
    if (root->scene_ == &kept) return;
    auto& from = root->scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [root](const auto& p) { return p.get() == root; });
    if (it == from.end()) return;
    std::unique_ptr<GameObject> owned = std::move(*it);
    from.erase(it);
    // Must be read before the scene pointer is rewritten to the kept scene.
    const bool wasLive = root->scene_ && root->scene_->isLoaded();
    root->SetSceneRecursive(&kept);
    kept.roots_.push_back(std::move(owned));
    // Kept while its scene was still being built: it wakes now, as it would have
    // with the rest of that scene.
    if (!wasLive) root->PropagateActivation();
}

// Searches depth first, parents before children, with the kept scene last. An inactive object
// hides its whole subtree.
GameObject* GameObject::Find(const std::string& name) {
    SceneManager& sm = Runtime::Get().scenes();
    std::vector<Scene*> scenes = sm.LoadedScenes();
    scenes.push_back(&sm.KeptScene());
    std::function<GameObject*(GameObject&)> search = [&](GameObject& o) -> GameObject* {
        if (!o.activeInHierarchy()) return nullptr;
        if (o.name_ == name) return &o;
        for (auto& c : o.children_)
            if (GameObject* f = search(*c)) return f;
        return nullptr;
    };
    for (Scene* s : scenes)
        for (auto& r : s->roots_)
            if (GameObject* f = search(*r)) return f;
    return nullptr;
}

}  // namespace engine
