/*
 * Checks the lifetime rules of game objects, components and handles, and the world placement
 * worked out through a chain of transforms. Probe components write the hooks they receive into a
 * journal of strings, so one comparison covers both which hooks ran and in what order. Tests move
 * time on with frames.Step(), during which pending scene loads, Start, Update and the destroy
 * flush take place. The transform tests set what the engine returns against the same values worked
 * out again level by level.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// Records every hook into a shared journal as "<name>.<Hook>".
class Probe : public Component {
public:
    // The journal is borrowed, not owned, and has to outlive the probe, since tear-down hooks
    // still write to it.
    Probe(std::vector<std::string>* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    // Counts each call but journals it only on request, so tests that step many frames can compare
    // the other hooks without Update entries.
    void Update() override {
        ++updates;
        if (logUpdates) Note("Update");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    int updates = 0;
    bool logUpdates = false;

private:
    void Note(const char* hook) { journal_->push_back(tag_ + "." + hook); }
    std::vector<std::string>* journal_;
    std::string tag_;
};

using Journal = std::vector<std::string>;

}  // namespace

// The journal outlives the runtime, whose tear-down still runs the hooks.
class ObjectModel : public EngineTest {
protected:
    Journal j;
};

TEST_F(ObjectModel, HooksRunParentsFirstInAndChildrenFirstOut) {
    runtime().scenes().RegisterScene("Tree", 0, [&](Scene&) {
        GameObject& parent = GameObject::Create("parent");
        parent.AddComponent<Probe>(&j, "parent");
        GameObject& child = GameObject::Create("child", &parent);
        child.AddComponent<Probe>(&j, "child");
    });
    runtime().scenes().LoadSceneAsync("Tree");
    EXPECT_TRUE(j.empty()) << "a scene load completes on a later frame";
    frames.Step();
    // Awake and OnEnable come as a pair for each object, while Start waits until the whole tree is
    // awake.
    EXPECT_EQ(j, (Journal{"parent.Awake", "parent.OnEnable", "child.Awake", "child.OnEnable", "parent.Start",
                          "child.Start"}));
    j.clear();
    // The journal is compared without another step, so the tear-down hooks must run inside Destroy
    // itself.
    GameObject::Destroy(runtime().scenes().GetActiveScene()->FindRoot("parent"));
    EXPECT_EQ(j, (Journal{"child.OnDisable", "child.OnDestroy", "parent.OnDisable", "parent.OnDestroy"}));
}

TEST_F(ObjectModel, StartRunsOnceBeforeTheFirstUpdate) {
    GameObject& o = GameObject::Create("o");
    Probe& p = o.AddComponent<Probe>(&j, "p");
    p.logUpdates = true;
    // Three frames give one Start and three updates, so Start and the first Update share a frame.
    frames.Step(3);
    EXPECT_EQ(j, (Journal{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.Update", "p.Update"}));
    o.SetActive(false);
    o.SetActive(true);
    // Cleared after the toggling, which journals OnDisable and OnEnable of its own.
    j.clear();
    frames.Step();
    EXPECT_EQ(j, (Journal{"p.Update"})) << "re-enabling never runs Start again";
}

TEST_F(ObjectModel, InactiveObjectWakesOnFirstActivationOnly) {
    GameObject& o = GameObject::Create("o");
    // Switched off before the component is added, so the probe has had no chance to wake.
    o.SetActive(false);
    Probe& p = o.AddComponent<Probe>(&j, "p");
    frames.Step(2);
    EXPECT_TRUE(j.empty());
    EXPECT_EQ(p.updates, 0);
    o.SetActive(true);
    o.SetActive(false);
    o.SetActive(true);
    // The second activation brings OnEnable alone; Awake belongs to the first one.
    EXPECT_EQ(j, (Journal{"p.Awake", "p.OnEnable", "p.OnDisable", "p.OnEnable"}));
}

TEST_F(ObjectModel, DisabledComponentIsNotUpdated) {
    GameObject& o = GameObject::Create("o");
    Probe& p = o.AddComponent<Probe>(&j, "p");
    frames.Step(2);
    p.SetEnabled(false);
    frames.Step(2);
    EXPECT_EQ(p.updates, 2);
    p.SetEnabled(true);
    frames.Step();
    EXPECT_EQ(p.updates, 3);
}

TEST_F(ObjectModel, DestroyedHandleReadsUnsetAtOnceAndReusedSlotNeverMatches) {
    GameObject& o = GameObject::Create("o");
    Probe& p = o.AddComponent<Probe>(&j, "p");
    Handle<GameObject> ho(&o);
    Handle<Probe> hp(&p);
    ASSERT_TRUE(ho);
    GameObject::Destroy(&o);
    EXPECT_FALSE(ho) << "unset before the destroy flush";
    EXPECT_FALSE(hp) << "components go with their object";
    frames.Step();
    // New objects reuse the freed slots; the old handles must not see them.
    for (int i = 0; i < 8; ++i) GameObject::Create("again" + std::to_string(i));
    // A handle that looked only at the slot would now return one of the new objects.
    EXPECT_EQ(ho.Get(), nullptr);
    EXPECT_EQ(hp.Get(), nullptr);
}

#ifndef NDEBUG
using ObjectModelDeathTest = ObjectModel;

TEST_F(ObjectModelDeathTest, DereferencingAnUnsetHandleStopsDebugBuilds) {
    // In this style GoogleTest runs the test again from its start in a child process for each
    // death check, so the setup below is repeated there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    GameObject& o = GameObject::Create("o");
    Handle<GameObject> h(&o);
    // Both ways of dereferencing must work on a live object first, so the deaths below can be put
    // down to the destroy or the empty handle.
    EXPECT_EQ(h->name(), "o");
    EXPECT_EQ((*h).name(), "o");
    GameObject::Destroy(&o);
    EXPECT_DEATH((void)h->name(), "unset or whose object is destroyed");
    EXPECT_DEATH((void)(*Handle<GameObject>()).name(), "unset or whose object is destroyed");
}
#endif

TEST_F(ObjectModel, DestroyingAComponentLeavesItsObject) {
    GameObject& o = GameObject::Create("o");
    Probe& p = o.AddComponent<Probe>(&j, "p");
    frames.Step();
    GameObject::Destroy(&p);
    // The component is no longer found straight after Destroy; the list itself is checked after
    // the next step, once the flush has run.
    EXPECT_EQ(o.GetComponent<Probe>(), nullptr);
    frames.Step();
    EXPECT_TRUE(o.components().empty());
    EXPECT_TRUE(Handle<GameObject>(&o));
}

TEST_F(ObjectModel, ReparentingKeepsWorldPositionAndFindsByPath) {
    GameObject& a = GameObject::Create("a");
    a.transform().SetLocalPosition({10, 0, 0});
    GameObject& b = GameObject::Create("b");
    b.transform().SetPosition({12, 3, 0});
    // With one argument the world position is kept, so the local one is worked out anew: 12 - 10 =
    // 2 for x, while y stays 3 because the parent sits at 0.
    b.SetParent(&a);
    EXPECT_FLOAT_EQ(b.transform().localPosition().x, 2.0f);
    EXPECT_FLOAT_EQ(b.transform().position().y, 3.0f);
    GameObject& c = GameObject::Create("c", &b);
    EXPECT_EQ(a.FindChild("b/c"), &c);
    EXPECT_EQ(a.FindChild("b/x"), nullptr);
    EXPECT_EQ(GameObject::Find("c"), &c);
    // The grandchild was never switched off itself; it becomes inactive through its parent.
    b.SetActive(false);
    EXPECT_EQ(GameObject::Find("c"), nullptr) << "Find sees active objects only";
}

TEST_F(ObjectModel, KeptWorldPositionFollowsEveryChangeUpTheChain) {
    GameObject& root = GameObject::Create("root");
    GameObject& mid = GameObject::Create("mid", &root);
    GameObject& leaf = GameObject::Create("leaf", &mid);
    GameObject& other = GameObject::Create("other");
    other.transform().SetPosition({0, 100, 0});
    leaf.transform().SetLocalPosition({1, 0, 0});
    // Starts from the leaf's local position and goes through its parent, so it does not use the
    // world position kept for the leaf. It is a callable because the value has to be worked out
    // again after each change.
    const auto fresh = [&] { return mid.transform().TransformPoint(leaf.transform().localPosition()); };
    // The world rotation worked out again up the chain, as a first read does.
    const std::function<engine::Quaternion(const engine::Transform&)> freshRotation = [&](const engine::Transform& t) {
        // The parent's rotation goes on the left, so the outermost turn is applied last. A
        // std::function is used because the lambda has to call itself.
        return t.parent() ? freshRotation(*t.parent()) * t.localRotation() : t.localRotation();
    };
    const std::function<Vector3(const engine::Transform&)> freshScale = [&](const engine::Transform& t) {
        return t.parent() ? freshScale(*t.parent()) * t.localScale() : t.localScale();
    };
    // The changes build on each other and their order matters: "other moved" can reach the leaf
    // only because the entry before it put mid under that object. Together they cover moves,
    // turns, scales and a new parent.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"root moved",
         [&] {
             root.transform().SetPosition({5, 0, 0});
         }},
        {"mid turned", [&] { mid.transform().SetLocalRotation(engine::Quaternion(Vector3(0, 0, 1.5707964f))); }},
        {"mid scaled",
         [&] {
             mid.transform().SetLocalScale({2, 2, 2});
         }},
        {"root turned", [&] { root.transform().SetRotation(engine::Quaternion(Vector3(0, 0.5f, 0))); }},
        {"leaf moved",
         [&] {
             leaf.transform().Translate({0, 1, 0});
         }},
        {"mid reparented", [&] { mid.SetParent(&other, false); }},
        {"other moved",
         [&] {
             other.transform().SetLocalPosition({0, -50, 3});
         }},
    };
    for (const auto& [what, change] : changes) {
        (void)leaf.transform().position();  // kept now
        (void)leaf.transform().rotation();
        (void)leaf.transform().lossyScale();
        // The reads above fill the kept values first. Without them the next read would work
        // everything out afresh, and a change that failed to mark the leaf as stale would go
        // unnoticed.
        change();
        EXPECT_EQ(leaf.transform().position(), fresh()) << what;
        // The second read checks the value stored by the first one, not just the one it returned.
        EXPECT_EQ(leaf.transform().position(), fresh()) << what << ", read again";
        EXPECT_EQ(leaf.transform().rotation(), freshRotation(leaf.transform())) << what;
        EXPECT_EQ(leaf.transform().lossyScale(), freshScale(leaf.transform())) << what;
    }
}

namespace {

// Every level's full step, scale, turn, then move, as the chain defines world placement.
Vector3 FullTransformPoint(const Transform& t, Vector3 p) {
    // Climbs from the given level to the root, turning the point from each level's space into its
    // parent's. With a child at x = 1 under a root at x = 5, the origin becomes 1 and then 6.
    for (const Transform* level = &t; level; level = level->parent())
        p = level->localRotation() * (p * level->localScale()) + level->localPosition();
    return p;
}

// Recurses to the root first and undoes the levels on the way back down, each in reverse order:
// move, turn, then scale. With a single level at x = 10 and scale 2, world x = 14 becomes 4 and
// then 2.
Vector3 FullInverseTransformPoint(const Transform& t, const Vector3& world) {
    Vector3 p = t.parent() ? FullInverseTransformPoint(*t.parent(), world) : world;
    p = glm::inverse(t.localRotation()) * (p - t.localPosition());
    // An axis scaled to zero has no inverse, so it gives 0 instead of an infinity or NaN.
    const auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return Vector3(safeDiv(p.x, t.localScale().x), safeDiv(p.y, t.localScale().y), safeDiv(p.z, t.localScale().z));
}

// Stricter than == for zeros, which must agree in sign, and looser for NaN, which matches itself
// when the bits are the same.
bool SameBits(const Vector3& a, const Vector3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

std::string Text(const Vector3& v) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%g, %g, %g)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return buffer;
}

}  // namespace

// Levels that only move are passed by adding their positions; every point, the signs of its
// zeros, its infinities and overflows included, comes out bit for bit as the full steps give it.
TEST_F(ObjectModel, PointsThroughMovingOnlyLevelsMatchTheFullStepsBitForBit) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    // Close to the largest float, so adding two of these overflows to infinity, which the short
    // way must reproduce.
    constexpr float big = 3.0e38f;
    GameObject& root = GameObject::Create("root");
    GameObject& mid = GameObject::Create("mid", &root);
    GameObject& turned = GameObject::Create("turned", &mid);
    GameObject& leaf = GameObject::Create("leaf", &turned);
    GameObject& tip = GameObject::Create("tip", &leaf);
    mid.transform().SetLocalPosition({-0.0f, 2.0f, -3.0f});
    // The one level that turns and scales, with moving-only levels both above and below it, so
    // both runs and the step between them are covered.
    turned.transform().SetLocalRotation(engine::Quaternion(Vector3(0.0f, 0.0f, 0.7f)));
    turned.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    leaf.transform().SetLocalPosition({1.0f, -0.0f, 0.0f});
    const Vector3 rootPlaces[] = {{100.0f, -0.0f, 0.0f}, {-100.0f, 0.0f, -0.0f}, {big, 1.0f, -big}, {inf, 0.0f, 0.0f}};
    // Several points cancel against the chain: x = -100 meets the root's 100, and y = -2, z = 3
    // meet mid's 2 and -3. The sign of the resulting zero then depends on how the additions are
    // grouped. Others cover the smallest subnormals, overflow, infinities and NaN.
    const Vector3 points[] = {
        {5.0f, -7.0f, 0.25f},  {0.0f, 0.0f, 0.0f},      {-0.0f, -0.0f, -0.0f}, {-100.0f, 0.0f, 0.0f},
        {100.0f, -2.0f, 3.0f}, {1e-45f, -1e-45f, 0.0f}, {big, -big, big},      {inf, 1.0f, -inf},
        {nan, 1.0f, 2.0f},     {-0.0f, 2.0f, 3.0f},
    };
    for (const Vector3& place : rootPlaces) {
        root.transform().SetLocalPosition(place);
        for (const Vector3& p : points) {
            const std::string what = "point " + Text(p) + " under " + Text(place);
            // Asking at each depth tests runs of different lengths, from the root alone to the
            // full chain of five.
            for (const GameObject* o : {&root, &mid, &turned, &leaf, &tip}) {
                const Transform& t = o->transform();
                EXPECT_TRUE(SameBits(t.TransformPoint(p), FullTransformPoint(t, p))) << o->name() << ", " << what;
                EXPECT_TRUE(SameBits(t.InverseTransformPoint(p), FullInverseTransformPoint(t, p)))
                    << o->name() << " inverse, " << what;
            }
            // The setter has to take the same inverse path through the parent, so the local
            // position it stores is compared with the full steps as well.
            tip.transform().SetPosition(p);
            EXPECT_TRUE(SameBits(tip.transform().localPosition(), FullInverseTransformPoint(leaf.transform(), p)))
                << what;
            EXPECT_TRUE(SameBits(tip.transform().position(),
                                 FullTransformPoint(leaf.transform(), tip.transform().localPosition())))
                << what;
        }
    }
}

// A world rotation that works out to the local rotation already held changes nothing, so values
// kept against the change count stay; a zero of the other sign is a change.
TEST_F(ObjectModel, SettingTheHeldRotationAgainIsNoChange) {
    GameObject& root = GameObject::Create("root");
    GameObject& child = GameObject::Create("child", &root);
    root.transform().SetLocalRotation(engine::Quaternion(Vector3(0.0f, 0.3f, 0.0f)));
    const engine::Quaternion turn(Vector3(0.2f, 0.0f, 0.0f));
    child.transform().SetRotation(turn);
    uint64_t count = Transform::ChangeCount();
    // The local rotation is derived from the parent's, and the same inputs give the same result,
    // so this second call must not raise the count.
    child.transform().SetRotation(turn);
    EXPECT_FALSE(child.transform().ChangedSince(count));

    root.transform().SetRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    // Taken again because turning the root back has just changed the child's chain.
    count = Transform::ChangeCount();
    root.transform().SetRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(child.transform().ChangedSince(count));
    // The second constructor argument is x. -0.0 equals 0.0 under ==, so only a comparison that
    // looks at the sign sees this as a change.
    root.transform().SetRotation(engine::Quaternion(1.0f, -0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(child.transform().ChangedSince(count)) << "the child's chain turned";
    EXPECT_TRUE(std::signbit(root.transform().localRotation().x));
}

TEST_F(ObjectModel, ComponentAddedDuringAwakeWakesToo) {
    struct Adder : Component {
        // The component list grows while the object is still waking its components, so that walk
        // has to cope with additions and reach the new one.
        void Awake() override { gameObject().AddComponent<Probe>(journal, "added"); }
        Journal* journal = nullptr;
    };
    GameObject& o = GameObject::Create("o");
    // Kept inactive until the journal pointer is set; waking earlier would hand the new probe a
    // null journal.
    o.SetActive(false);
    o.AddComponent<Adder>().journal = &j;
    o.SetActive(true);
    EXPECT_EQ(j, (Journal{"added.Awake", "added.OnEnable"}));
}
