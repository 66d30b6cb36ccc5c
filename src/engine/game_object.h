#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace engine {

class Scene;
class GameObject;

// A template object: a function that builds a fresh copy under a parent.
using Prefab = std::function<GameObject&(GameObject* parent)>;

// A node of the object tree: a name, a tag, a layer, an active flag, a transform,
// children and components. A scene owns its root objects; an object owns its
// children and components. Keep a Handle, never a raw pointer, across frames.
class GameObject final : public Object {
public:
    ~GameObject() override;

    // Creates an object under `parent`, or as a root of the scene being built,
    // else of the active scene.
    static GameObject& Create(std::string name, GameObject* parent = nullptr);
    static GameObject& Create(Scene& scene, std::string name);
    // Runs the prefab's builder under `parent`; its components wake as usual.
    static GameObject& Instantiate(const Prefab& prefab, GameObject* parent = nullptr);
    // Destroys the object: OnDisable/OnDestroy run now (children first), every
    // handle reads unset now, the memory goes at the frame's destroy flush.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    // Moves a root object to the scene that survives every scene change.
    static void DontDestroyOnLoad(GameObject* object);
    // First active object of that name in the loaded scenes.
    static GameObject* Find(const std::string& name);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    int layer() const { return layer_; }
    void SetLayer(int layer) {
        if (layer != layer_) ++layerChanges_;
        layer_ = layer;
    }
    // How many layer changes every object has had so far: those who keep objects sorted by layer
    // (the ray casts' lists) sort again when it moves.
    static uint64_t LayerChanges() { return layerChanges_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const { return parent_; }
    // Moves this object under `parent` (nullptr: a root of its scene).
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    GameObject& GetChild(size_t i) const { return *children_[i]; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    // Child by name, or by a path of names separated by '/'.
    GameObject* FindChild(const std::string& path) const;
    Scene* scene() const { return scene_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }

    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children_)
            if (child->IsAlive())
                if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (const auto& child : children_)
            if (child->IsAlive()) child->GetComponentsInChildren(out, includeInactive);
    }

    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    friend class SceneManager;
    friend class Runtime;
    friend class Transform;  // the sibling order

    GameObject(std::string name, Scene* scene);
    void Attach(std::unique_ptr<Component> component);
    // Wakes and enables the subtree's components after a change of activity.
    void PropagateActivation();
    void PropagateDeactivation();
    void RunDestroyHooks();
    void SetSceneRecursive(Scene* scene);
    void FlushDestroyed();
    // The list this object is kept in: its parent's children or its scene's roots.
    std::vector<std::unique_ptr<GameObject>>& Siblings();

    inline static uint64_t layerChanges_ = 0;  // main thread only, as every object
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroyQueued_ = false;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    Transform transform_;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace engine
