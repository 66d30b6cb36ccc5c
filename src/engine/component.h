#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/handle.h"
#include "engine/object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class Runtime;

// Behaviour attached to a game object. The hooks run in a fixed order:
//   Awake      once, when the object is first active (or when the scene that holds it finishes loading)
//   OnEnable   each time the component becomes active and enabled
//   Start      once, before its first Update
//   FixedUpdate / Update / LateUpdate   every fixed step / frame while active and enabled
//   OnDisable  each time it stops being active and enabled (also before destruction)
//   OnDestroy  once, when it or its object is destroyed
// Parents go before children on the way in; children go first on the way out.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const { return *transform_; }
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const { return enableCalled_; }

    // Component lookups on the same object, forwarded for convenience.
    template <class T>
    T* GetComponent() const;

    // Routines owned by this component (see routine.h).
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base hooks do nothing; each notes that it ran, so the frame loop stops visiting a
    // component whose class has no hook of its own.
    virtual void Update() { baseHooksRan_ |= kBaseUpdate; }
    virtual void LateUpdate() { baseHooksRan_ |= kBaseLateUpdate; }
    virtual void FixedUpdate() { baseHooksRan_ |= kBaseFixedUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Runtime;
    friend class RoutineScheduler;

    void RunAwake();
    void RefreshEnabled();
    void RunDestroy();

    GameObject* owner_ = nullptr;
    Transform* transform_ = nullptr;  // the owner's, kept for the many reads per frame
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;
    bool started_ = false;
    bool destroyRan_ = false;
    static constexpr uint8_t kBaseFixedUpdate = 1, kBaseUpdate = 2, kBaseLateUpdate = 4;
    uint8_t baseHooksRan_ = 0;
    int32_t liveIndex_ = -1;                   // slot in the runtime's list of live behaviours
    int32_t passIndex_[4] = {-1, -1, -1, -1};  // slots in the runtime's lists of each frame pass
    std::vector<uint64_t> routines_;
};

}  // namespace engine
