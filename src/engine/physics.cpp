#include "engine/physics.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <map>

#include "engine/game_object.h"
#include "engine/transform.h"

namespace engine {

namespace {

std::map<int, std::string> DefaultLayers() {
    return {{0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"}, {8, "Path"}};
}

struct Contact {
    Handle<Collider> trigger;
    Handle<Collider> body;
    bool seen = false;
};

// A trigger volume with its world bounds as of this step; `order` is its place in the joining
// order, by which its calls are made.
struct Volume {
    Handle<Collider> handle;
    uint32_t order = 0;
    bool live = false;
    Vector3 lo{0.0f}, hi{0.0f};
};

struct Event {
    Handle<Collider> trigger, body;
    bool enter;
};

// The solids of the layers of one mask, in joining order.
struct RaySolids {
    uint32_t mask = 0;
    std::vector<Handle<Collider>> colliders;
};

struct World {
    std::vector<Handle<Collider>> colliders;  // every usable collider, in the order it joined
    std::vector<Contact> contacts;
    uint64_t joins = 1;  // moves on every join and leave

    // The step's lists, sorted out of `colliders` again when one joins or leaves or a kind changes.
    uint64_t stepJoins = 0, stepKinds = 0;
    std::vector<Volume> volumes;  // in joining order
    std::vector<Handle<Collider>> bodies;
    // The volumes with finite x bounds by their low x, each with the highest high x up to it, so
    // a body finds the volumes its path along x reaches without looking at the others; those
    // with bounds that are not finite are tried by every body.
    bool placed = false;
    std::vector<uint32_t> alongX;
    std::vector<float> reachX;
    std::vector<uint32_t> unplaced;
    float extentX = 0.0f;  // the largest |x| of the placed bounds
    std::vector<uint32_t> candidates;
    std::vector<Event> events;

    // The rays' lists by mask, dropped when a collider joins or leaves or a kind or a layer changes.
    uint64_t rayJoins = 0, rayKinds = 0, rayLayers = 0;
    std::vector<RaySolids> raySolids;
};

// Constant-initialised: ready before any other static starts, and no guard on every ray.
constinit World theWorld;

World& TheWorld() { return theWorld; }

std::map<int, std::string>& LayerNames() {
    static std::map<int, std::string> names = DefaultLayers();
    return names;
}

bool Usable(const Collider* c) { return c && c->IsAlive() && c->isActiveAndEnabled(); }

bool SameBits(const Vector3& a, const Vector3& b) {
    return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
           std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y) &&
           std::bit_cast<uint32_t>(a.z) == std::bit_cast<uint32_t>(b.z);
}

// `t.TransformPoint(local)`. That takes the point through this transform and then every one above;
// when the first of these lands exactly on the object's own local position (a collider centred
// on its object) the rest is the walk that gives the object's world position, which the
// transform keeps between moves: the same number, mostly without the walk.
Vector3 WorldPoint(const Transform& t, const Vector3& local) {
    const Vector3& own = t.localPosition();
    if (SameBits(t.localRotation() * (local * t.localScale()) + own, own)) return t.position();
    return t.TransformPoint(local);
}

// Segment p0 -> p1 against the box [lo, hi]: true when any point of the segment lies inside.
bool SegmentTouchesBox(const Vector3& p0, const Vector3& p1, const Vector3& lo, const Vector3& hi) {
    float t0 = 0.0f, t1 = 1.0f;
    for (int a = 0; a < 3; ++a) {
        const float d = p1[a] - p0[a];
        if (d == 0.0f) {
            if (p0[a] < lo[a] || p0[a] > hi[a]) return false;
            continue;
        }
        float ta = (lo[a] - p0[a]) / d;
        float tb = (hi[a] - p0[a]) / d;
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

// Ray against an axis-aligned box by slabs; the origin inside the box is no hit.
bool RayBox(const Vector3& o, const Vector3& d, const Vector3& lo, const Vector3& hi, float maxDistance, float& tHit,
            Vector3& normal) {
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    int nearAxis = -1;
    float nearSign = 0.0f;
    for (int a = 0; a < 3; ++a) {
        if (d[a] == 0.0f) {
            if (o[a] < lo[a] || o[a] > hi[a]) return false;
            continue;
        }
        float ta = (lo[a] - o[a]) / d[a];
        float tb = (hi[a] - o[a]) / d[a];
        float sign = -1.0f;  // entering through the low face: the normal points to -axis
        if (ta > tb) {
            std::swap(ta, tb);
            sign = 1.0f;
        }
        if (ta > tNear) {
            tNear = ta;
            nearAxis = a;
            nearSign = sign;
        }
        tFar = std::min(tFar, tb);
        if (tNear > tFar) return false;
    }
    if (nearAxis < 0 || tNear < 0.0f || tNear > maxDistance) return false;
    tHit = tNear;
    normal = Vector3(0.0f);
    normal[nearAxis] = nearSign;
    return true;
}

void Deliver(GameObject& target, Collider& other, bool enter) {
    std::vector<Handle<Component>> receivers;
    for (const auto& c : target.components())
        if (c->IsAlive() && c->isActiveAndEnabled()) receivers.emplace_back(c.get());
    for (auto& h : receivers) {
        Component* c = h.Get();
        if (!c || !c->isActiveAndEnabled() || !other.IsAlive()) continue;
        if (enter) c->OnTriggerEnter(other);
        else c->OnTriggerExit(other);
    }
}

}  // namespace

Collider& Collider::AddBox(GameObject& object, const Vector3& c, const Vector3& s, bool trigger) {
    Collider& col = object.AddComponent<Collider>();
    col.shape = ColliderShape::Box;
    col.center = c;
    col.size = s;
    col.isTrigger = trigger;
    return col;
}

Collider& Collider::AddSphere(GameObject& object, const Vector3& c, float r, bool trigger) {
    Collider& col = object.AddComponent<Collider>();
    col.shape = ColliderShape::Sphere;
    col.center = c;
    col.radius = r;
    col.isTrigger = trigger;
    return col;
}

Collider& Collider::AddGround(GameObject& object, std::vector<Vector2> points, float zLo, float zHi) {
    Collider& col = object.AddComponent<Collider>();
    col.shape = ColliderShape::GroundProfile;
    col.profile = std::move(points);
    col.zMin = zLo;
    col.zMax = zHi;
    return col;
}

void Collider::OnEnable() {
    hasLastCenter_ = false;
    Physics::Register(this);
}

void Collider::OnDisable() { Physics::Unregister(this); }

bool Collider::KeptBoundsHold() const {
    // The transform first: a body that moved fails there at once.
    return kept_.stamp != 0 && !transform().ChangedSince(kept_.stamp) && kept_.key.shape == shape &&
           SameBits(kept_.key.center, center) && SameBits(kept_.key.size, size) &&
           std::bit_cast<uint32_t>(kept_.key.radius) == std::bit_cast<uint32_t>(radius);
}

void Collider::WorldBounds(Vector3& lo, Vector3& hi) const {
    if (shape == ColliderShape::GroundProfile) {
        lo = WorldMin();
        hi = WorldMax();
        return;
    }
    if (KeptBoundsHold()) {
        lo = kept_.lo;
        hi = kept_.hi;
        return;
    }
    const Transform& t = transform();
    const uint64_t stamp = Transform::ChangeCount();
    const Vector3 scale = glm::abs(t.lossyScale());
    const Vector3 c = WorldPoint(t, center);
    const Vector3 half =
        shape == ColliderShape::Box ? size * scale * 0.5f : Vector3(radius * std::max({scale.x, scale.y, scale.z}));
    lo = c - half;
    hi = c + half;
    kept_ = KeptBounds{stamp, BoundsKey{shape, center, size, radius}, lo, hi};
}

Vector3 Collider::WorldMin() const {
    const Transform& t = transform();
    const Vector3 scale = glm::abs(t.lossyScale());
    switch (shape) {
    case ColliderShape::Box: return t.TransformPoint(center) - size * scale * 0.5f;
    case ColliderShape::Sphere: {
        const float r = radius * std::max({scale.x, scale.y, scale.z});
        return t.TransformPoint(center) - Vector3(r);
    }
    case ColliderShape::GroundProfile: {
        const Vector3 p = t.position();
        if (profile.empty()) return p;
        float lowest = profile.front().y;
        for (const auto& v : profile) lowest = std::min(lowest, v.y);
        return Vector3(p.x + profile.front().x, p.y + lowest, p.z + zMin);
    }
    }
    return t.position();
}

Vector3 Collider::WorldMax() const {
    const Transform& t = transform();
    const Vector3 scale = glm::abs(t.lossyScale());
    switch (shape) {
    case ColliderShape::Box: return t.TransformPoint(center) + size * scale * 0.5f;
    case ColliderShape::Sphere: {
        const float r = radius * std::max({scale.x, scale.y, scale.z});
        return t.TransformPoint(center) + Vector3(r);
    }
    case ColliderShape::GroundProfile: {
        const Vector3 p = t.position();
        if (profile.empty()) return p;
        float highest = profile.front().y;
        for (const auto& v : profile) highest = std::max(highest, v.y);
        return Vector3(p.x + profile.back().x, p.y + highest, p.z + zMax);
    }
    }
    return t.position();
}

bool Collider::GroundHeightAt(float worldX, float& height) const {
    if (shape != ColliderShape::GroundProfile || profile.size() < 2) return false;
    const Vector3 p = transform().position();
    const float x = worldX - p.x;
    if (x < profile.front().x || x > profile.back().x) return false;
    // Segment i covers [x_i, x_i+1); the last one also takes its end point.
    auto it = std::upper_bound(profile.begin(), profile.end(), x,
                               [](float value, const Vector2& point) { return value < point.x; });
    size_t i = static_cast<size_t>(it - profile.begin());
    i = i == 0 ? 0 : i - 1;
    if (i + 1 >= profile.size()) i = profile.size() - 2;
    const Vector2 a = profile[i], b = profile[i + 1];
    const float span = b.x - a.x;
    const float s = span > 0.0f ? (x - a.x) / span : 0.0f;
    height = p.y + a.y + (b.y - a.y) * s;
    return true;
}

bool Collider::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit) const {
    switch (shape) {
    case ColliderShape::Box: {
        float t = 0.0f;
        Vector3 n, lo, hi;
        WorldBounds(lo, hi);
        if (!RayBox(origin, direction, lo, hi, maxDistance, t, n)) return false;
        hit.point = origin + direction * t;
        hit.normal = n;
        hit.distance = t;
        return true;
    }
    case ColliderShape::Sphere: {
        const Vector3 scale = glm::abs(transform().lossyScale());
        const float r = radius * std::max({scale.x, scale.y, scale.z});
        const Vector3 c = WorldPoint(transform(), center);
        const Vector3 oc = origin - c;
        const float b = glm::dot(oc, direction);
        const float cc = glm::dot(oc, oc) - r * r;
        if (cc <= 0.0f) return false;  // starts inside
        const float disc = b * b - cc;
        if (disc < 0.0f) return false;
        const float t = -b - std::sqrt(disc);
        if (t < 0.0f || t > maxDistance) return false;
        hit.point = origin + direction * t;
        hit.normal = glm::normalize(hit.point - c);
        hit.distance = t;
        return true;
    }
    case ColliderShape::GroundProfile: {
        if (profile.size() < 2) return false;
        const Vector3 p = transform().position();
        bool found = false;
        float best = maxDistance;
        Vector3 bestNormal(0.0f);
        // The surface is a polyline in the x-y plane; solve the ray against each segment there.
        const auto solve = [&](size_t i) {
            const Vector2 a(p.x + profile[i].x, p.y + profile[i].y);
            const Vector2 b(p.x + profile[i + 1].x, p.y + profile[i + 1].y);
            const Vector2 e = b - a;
            const float denom = direction.x * e.y - direction.y * e.x;
            if (denom == 0.0f) return;
            const Vector2 w(a.x - origin.x, a.y - origin.y);
            const float t = (w.x * e.y - w.y * e.x) / denom;
            const float s = (w.x * direction.y - w.y * direction.x) / denom;
            const bool last = i + 2 == profile.size();
            if (s < 0.0f || (last ? s > 1.0f : s >= 1.0f)) return;
            if (t < 0.0f || t > best) return;
            const float z = origin.z + direction.z * t - p.z;
            if (z < zMin || z > zMax) return;
            best = t;
            found = true;
            // Normal of the segment, pointing up; an exactly level segment gives exactly (0, 1, 0).
            const float len = std::sqrt(e.x * e.x + e.y * e.y);
            bestNormal = Vector3(-e.y / len, e.x / len, 0.0f);
            if (bestNormal.y < 0.0f) bestNormal = -bestNormal;
        };
        const size_t segments = profile.size() - 1;
        if (direction.x != 0.0f) {
            for (size_t i = 0; i < segments; ++i) solve(i);
        } else {
            // A ray straight up or down meets only the segments whose ends lie either side of its x
            // (any other gives s outside [0, 1)), and perhaps the last one, whose end point counts:
            // those alone are solved, in the same order, so the answer is the one of the whole walk.
            const auto firstPoint = [&](auto beyond) {  // first point index for which beyond(x) holds
                size_t lo = 0, hi = profile.size();
                while (lo < hi) {
                    const size_t mid = lo + (hi - lo) / 2;
                    if (beyond(p.x + profile[mid].x)) hi = mid;
                    else lo = mid + 1;
                }
                return lo;
            };
            // Rays come mostly from skiers close together on the track: the segment the last one
            // fell strictly inside usually takes the next one too, and then both searches end at
            // its far point (the points ascend).
            size_t reaching, past;
            const size_t h = rayHint_;
            if (h + 1 < profile.size() && p.x + profile[h].x < origin.x && p.x + profile[h + 1].x > origin.x) {
                reaching = past = h + 1;
            } else {
                reaching = firstPoint([&](float x) { return x >= origin.x; });
                // The points from `reaching` on lie at or past the ray's x, so the first one past
                // it is a short walk on (there is rarely a point right at the ray).
                past = reaching;
                while (past < profile.size() && !(p.x + profile[past].x > origin.x)) ++past;
                if (reaching > 0) rayHint_ = reaching - 1;
            }
            const size_t from = reaching > 0 ? reaching - 1 : 0;
            const size_t to = std::min(past, segments);
            for (size_t i = from; i < to; ++i) solve(i);
            const size_t last = segments - 1;
            if (last < from || last >= to) solve(last);
        }
        if (!found) return false;
        hit.point = origin + direction * best;
        hit.normal = bestNormal;
        hit.distance = best;
        return true;
    }
    }
    return false;
}

namespace {

// The solids a ray with `layerMask` tries, in joining order.
const std::vector<Handle<Collider>>& SolidsFor(World& w, uint32_t layerMask) {
    if (w.rayJoins != w.joins || w.rayKinds != ColliderKinds::Changes() || w.rayLayers != GameObject::LayerChanges()) {
        w.raySolids.clear();
        w.rayJoins = w.joins;
        w.rayKinds = ColliderKinds::Changes();
        w.rayLayers = GameObject::LayerChanges();
    }
    for (const RaySolids& s : w.raySolids)
        if (s.mask == layerMask) return s.colliders;
    if (w.raySolids.size() >= 8) w.raySolids.clear();  // a caller with many masks keeps a few
    RaySolids& solids = w.raySolids.emplace_back();
    solids.mask = layerMask;
    for (const auto& h : w.colliders) {
        const Collider* c = h.Get();
        if (!Usable(c) || c->isTrigger) continue;
        const int layer = c->gameObject().layer();
        if (layer < 0 || layer > 31 || !(layerMask & (1u << layer))) continue;
        solids.colliders.push_back(h);
    }
    return solids.colliders;
}

}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask) {
    hit = RaycastHit{};
    const float len = glm::length(direction);
    if (!(len > 0.0f) || !(maxDistance >= 0.0f)) return false;
    const Vector3 dir = direction / len;
    bool found = false;
    RaycastHit best;
    best.distance = maxDistance;
    for (const auto& h : SolidsFor(TheWorld(), layerMask)) {
        Collider* c = h.Get();
        if (!Usable(c)) continue;
        RaycastHit candidate;
        if (!c->Raycast(origin, dir, best.distance, candidate)) continue;
        if (found && candidate.distance >= best.distance) continue;
        candidate.collider = c;
        best = candidate;
        found = true;
    }
    if (found) hit = best;
    return found;
}

int Physics::NameToLayer(const std::string& name) {
    for (const auto& [layer, n] : LayerNames())
        if (n == name) return layer;
    return -1;
}

void Physics::SetLayerName(int layer, const std::string& name) {
    if (layer < 0 || layer > 31) return;
    LayerNames()[layer] = name;
}

uint32_t Physics::GetMask(std::initializer_list<const char*> names) {
    uint32_t mask = 0;
    for (const char* n : names) {
        const int layer = NameToLayer(n);
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

void Physics::Register(Collider* collider) {
    World& w = TheWorld();
    for (const auto& h : w.colliders)
        if (h.Get() == collider) return;
    w.colliders.emplace_back(collider);
    ++w.joins;
}

void Physics::Unregister(Collider* collider) {
    World& w = TheWorld();
    const ObjectId id = collider->Id();
    std::erase_if(w.colliders, [&](const Handle<Collider>& h) { return h.Id() == id || !h; });
    ++w.joins;
    // A volume or body that goes away leaves its contacts without an exit call.
    std::erase_if(w.contacts, [&](const Contact& c) { return c.trigger.Id() == id || c.body.Id() == id; });
}

size_t Physics::ColliderCount() {
    size_t n = 0;
    for (const auto& h : TheWorld().colliders)
        if (Usable(h.Get())) ++n;
    return n;
}

namespace {

void SortOut(World& w) {
    w.stepJoins = w.joins;
    w.stepKinds = ColliderKinds::Changes();
    w.volumes.clear();
    w.bodies.clear();
    w.placed = false;
    for (const auto& h : w.colliders) {
        const Collider* c = h.Get();
        if (!Usable(c)) continue;
        if (c->isTrigger && c->shape != ColliderShape::GroundProfile) {
            Volume& v = w.volumes.emplace_back();
            v.handle = h;
            v.order = static_cast<uint32_t>(w.volumes.size() - 1);
        } else if (c->detectsTriggers) {
            w.bodies.push_back(h);
        }
    }
}

// Bounds once per step: every body is tested against them. A volume that moved along x is placed
// again among the others.
void RefreshVolumes(World& w) {
    bool moved = !w.placed;
    for (Volume& v : w.volumes) {
        const Collider* c = v.handle.Get();
        v.live = Usable(c);
        if (!v.live) continue;
        Vector3 lo, hi;
        c->WorldBounds(lo, hi);
        if (!(lo.x == v.lo.x && hi.x == v.hi.x)) moved = true;
        v.lo = lo;
        v.hi = hi;
    }
    if (!moved) return;
    w.placed = true;
    w.alongX.clear();
    w.unplaced.clear();
    w.extentX = 0.0f;
    for (const Volume& v : w.volumes) {
        if (!v.live) continue;
        if (std::isfinite(v.lo.x) && std::isfinite(v.hi.x)) {
            w.alongX.push_back(v.order);
            w.extentX = std::max({w.extentX, std::fabs(v.lo.x), std::fabs(v.hi.x)});
        } else {
            w.unplaced.push_back(v.order);
        }
    }
    std::sort(w.alongX.begin(), w.alongX.end(), [&](uint32_t a, uint32_t b) {
        return w.volumes[a].lo.x < w.volumes[b].lo.x || (w.volumes[a].lo.x == w.volumes[b].lo.x && a < b);
    });
    w.reachX.resize(w.alongX.size());
    float reach = -std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < w.alongX.size(); ++i) w.reachX[i] = reach = std::max(reach, w.volumes[w.alongX[i]].hi.x);
}

// The volumes a body may meet whose path runs over [fromX, toX] with `halfX` either side, in
// joining order. The exact test in the step drops a volume only when that path, widened by a
// margin of 1e-5 of the sizes involved, ends short of it or starts past it; the bound here is
// ten times that margin wider, so it keeps every volume that test would keep.
void Candidates(World& w, float fromX, float toX, float halfX) {
    w.candidates.clear();
    if (!std::isfinite(fromX) || !std::isfinite(toX) || !std::isfinite(halfX)) {
        for (const Volume& v : w.volumes)
            if (v.live) w.candidates.push_back(v.order);
        return;
    }
    const float slack =
        halfX + 1.0e-4f * (1.0f + 2.0f * (w.extentX + std::fabs(halfX)) + std::fabs(fromX) + std::fabs(toX));
    const float upper = toX + slack, lower = fromX - slack;
    size_t end = static_cast<size_t>(std::upper_bound(w.alongX.begin(), w.alongX.end(), upper,
                                                      [&](float x, uint32_t v) { return x < w.volumes[v].lo.x; }) -
                                     w.alongX.begin());
    for (size_t i = end; i-- > 0 && w.reachX[i] >= lower;)
        if (w.volumes[w.alongX[i]].hi.x >= lower) w.candidates.push_back(w.alongX[i]);
    w.candidates.insert(w.candidates.end(), w.unplaced.begin(), w.unplaced.end());
    if (w.candidates.size() > 1) std::sort(w.candidates.begin(), w.candidates.end());
}

}  // namespace

void Physics::Step() {
    World& w = TheWorld();
    if (w.stepJoins != w.joins || w.stepKinds != ColliderKinds::Changes()) SortOut(w);
    RefreshVolumes(w);
    for (auto& c : w.contacts) c.seen = false;

    std::vector<Event> events;
    events.swap(w.events);  // the kept buffer, free for a step run from a receiver
    events.clear();

    for (const auto& bh : w.bodies) {
        Collider* body = bh.Get();
        if (!Usable(body)) continue;
        Vector3 lo, hi;
        body->WorldBounds(lo, hi);
        const Vector3 half = (hi - lo) * 0.5f;
        const Vector3 now = (lo + hi) * 0.5f;
        const Vector3 before = body->hasLastCenter_ ? body->lastCenter_ : now;
        const float fromX = std::min(before.x, now.x), toX = std::max(before.x, now.x);
        Candidates(w, fromX, toX, half.x);
        for (const uint32_t index : w.candidates) {
            const Volume& volume = w.volumes[index];
            const Handle<Collider>& th = volume.handle;
            Collider* trig = th.Get();
            if (!trig) continue;  // gone since the lists were made: it takes part in nothing
            const Vector3 tlo = volume.lo - half, thi = volume.hi + half;
            // Most volumes lie far along the track from a body: its path this step ends short of
            // them or starts past them in x, and then the exact tests below cannot pass either.
            // The margin covers their rounding near the faces, so this only saves the divisions.
            const float margin =
                1.0e-5f * (1.0f + std::fabs(tlo.x) + std::fabs(thi.x) + std::fabs(fromX) + std::fabs(toX));
            if (toX < tlo.x - margin || fromX > thi.x + margin) continue;
            if (trig == body || &trig->gameObject() == &body->gameObject()) continue;
            const bool inside = now.x >= tlo.x && now.x <= thi.x && now.y >= tlo.y && now.y <= thi.y &&
                                now.z >= tlo.z && now.z <= thi.z;
            const bool swept = inside || SegmentTouchesBox(before, now, tlo, thi);
            // Neither in nor through the volume: nothing to do whether a contact exists or not (an
            // existing one goes unseen and ends below).
            if (!swept) continue;
            auto it = std::find_if(w.contacts.begin(), w.contacts.end(), [&](const Contact& c) {
                return c.trigger.Id() == trig->Id() && c.body.Id() == body->Id();
            });
            if (it != w.contacts.end()) {
                if (inside) it->seen = true;
                continue;
            }
            if (inside) {
                w.contacts.push_back(Contact{th, bh, true});
                events.push_back({th, bh, true});
            } else if (swept) {
                // Passed clean through the volume since the last step.
                events.push_back({th, bh, true});
                events.push_back({th, bh, false});
            }
        }
        body->lastCenter_ = now;
        body->hasLastCenter_ = true;
    }
    for (auto it = w.contacts.begin(); it != w.contacts.end();) {
        if (!it->seen) {
            if (it->trigger && it->body) events.push_back({it->trigger, it->body, false});
            it = w.contacts.erase(it);
        } else {
            ++it;
        }
    }

    for (const auto& e : events) {
        Collider* trig = e.trigger.Get();
        Collider* body = e.body.Get();
        if (!trig || !body) continue;
        Deliver(trig->gameObject(), *body, e.enter);
        trig = e.trigger.Get();
        body = e.body.Get();
        if (!trig || !body) continue;
        Deliver(body->gameObject(), *trig, e.enter);
    }
    if (w.events.capacity() < events.capacity()) w.events.swap(events);
}

void Physics::Reset() {
    World& w = TheWorld();
    w.colliders.clear();
    w.contacts.clear();
    LayerNames() = DefaultLayers();
    ++w.joins;
}

}  // namespace engine
