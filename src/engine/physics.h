#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace engine {

class Collider;

// The result of a ray cast. A miss leaves no collider, the point (0, 0, 0) and a zero normal;
// game code relies on that point when it places an object on missed ground.
struct RaycastHit {
    Handle<Collider> collider;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
};

// A collider setting that decides which of the collision world's lists the collider belongs to
// (trigger volumes, bodies, solids for rays). Reads and assignments work as on the plain value;
// assigning a new value tells the world to sort its colliders again before the next step or ray.
class ColliderKinds {
public:
    static uint64_t Changes() { return changes_; }

protected:
    inline static uint64_t changes_ = 0;  // main thread only, as every collider
};

template <class T>
class ColliderKind : ColliderKinds {
public:
    ColliderKind(T value) : value_(value) {}
    ColliderKind(const ColliderKind&) = default;
    ColliderKind& operator=(const ColliderKind& other) { return *this = other.value_; }
    ColliderKind& operator=(T value) {
        if (value != value_) {
            value_ = value;
            ++changes_;
        }
        return *this;
    }
    operator T() const { return value_; }

private:
    T value_;
};

enum class ColliderShape {
    Box,            // axis-aligned box: `center` and `size` in local units (rotation is not applied)
    Sphere,         // `center` and `radius` in local units, scaled by the largest scale axis
    GroundProfile,  // a surface of heights along world x, extruded across z: the ground of a track
};

// A collider on a game object. Solid colliders answer ray casts; trigger colliders answer
// none and instead report bodies that pass through them. A body is a collider with
// `detectsTriggers` set (a kinematic mover): triggers see only bodies, so static scenery that
// happens to overlap a volume raises nothing.
class Collider : public Component {
public:
    ColliderKind<ColliderShape> shape = ColliderShape::Box;
    ColliderKind<bool> isTrigger = false;
    ColliderKind<bool> detectsTriggers = false;
    Vector3 center{0.0f};
    Vector3 size{1.0f};
    float radius = 0.5f;
    // Ground profile: (x, height) points in ascending x, relative to the object's position;
    // the surface covers z in [zMin, zMax] relative to the object.
    std::vector<Vector2> profile;
    float zMin = -1.0e6f;
    float zMax = 1.0e6f;

    static Collider& AddBox(GameObject& object, const Vector3& center, const Vector3& size, bool isTrigger);
    static Collider& AddSphere(GameObject& object, const Vector3& center, float radius, bool isTrigger);
    static Collider& AddGround(GameObject& object, std::vector<Vector2> profile, float zMin, float zMax);

    // World-space bounds (for boxes and spheres; a ground profile gives its extent).
    Vector3 WorldMin() const;
    // Both corners at once (one walk up the parent chain).
    void WorldBounds(Vector3& lo, Vector3& hi) const;
    Vector3 WorldMax() const;
    // Ray against this collider alone; `direction` must be normalised.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit) const;
    // Height of the ground profile at world x, when x lies on it.
    bool GroundHeightAt(float worldX, float& height) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics;
    Vector3 lastCenter_{0.0f};
    bool hasLastCenter_ = false;
    // The last bounds of a box or sphere, with what they were worked out from: a collider that
    // has not moved (most volumes of a scene) gives them again without walking its parents. The
    // settings are compared bit for bit: the same bits give the same bounds.
    struct BoundsKey {
        ColliderShape shape = ColliderShape::Box;
        Vector3 center{0.0f}, size{0.0f};
        float radius = 0.0f;
    };
    struct KeptBounds {
        uint64_t stamp = 0;  // 0: none kept
        BoundsKey key;
        Vector3 lo{0.0f}, hi{0.0f};
    };
    // Whether the kept bounds are still this collider's.
    bool KeptBoundsHold() const;
    mutable KeptBounds kept_;
    // Ground profile: the segment the last straight up or down ray fell inside.
    mutable size_t rayHint_ = 0;
};

// The scene's collision world: ray casts against solid colliders by layer, and trigger enter /
// exit calls. Step() runs once per fixed step after FixedUpdate; a body that crossed a thin
// volume between two steps still enters and leaves it, because the test sweeps the body's box
// from its previous position.
class Physics {
public:
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                        uint32_t layerMask = kDefaultRaycastLayers);

    // Layers by name: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI",
    // 8 "Path"; SetLayerName adds others. -1 for an unknown name.
    static int NameToLayer(const std::string& name);
    static void SetLayerName(int layer, const std::string& name);
    static uint32_t GetMask(std::initializer_list<const char*> names);

    static void Step();
    // Forgets every collider, contact and layer name (tests, scene teardown).
    static void Reset();

    static size_t ColliderCount();

private:
    friend class Collider;
    static void Register(Collider* collider);
    static void Unregister(Collider* collider);
};

}  // namespace engine
