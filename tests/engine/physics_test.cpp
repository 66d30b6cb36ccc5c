/*
 * Checks ray casts against ground profiles, boxes and spheres, and the enter and exit calls that
 * Physics::Step raises between bodies and trigger volumes. Physics is reached through static
 * calls, so the fixture resets it before and after each test. A typical trigger test places its
 * objects, steps once to fix their starting positions, moves something, steps again and compares
 * the recorded calls. TriggerProbe keeps the calls of one object, while SceneLog writes those of a
 * whole scene into one list, so that the order across receivers can be checked too.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/physics.h"
#include "support/engine_fixture.h"

namespace {

using engine::Collider;
using engine::GameObject;
using engine::Physics;
using engine::RaycastHit;
using engine::Vector2;
using engine::Vector3;

// Records the trigger calls its object receives, with the other collider's object name.
class TriggerProbe : public engine::Component {
public:
    // Never cleared by the probe, so a test compares the whole history since the object was made.
    std::vector<std::string> calls;
    void OnTriggerEnter(Collider& other) override { calls.push_back("enter " + other.gameObject().name()); }
    void OnTriggerExit(Collider& other) override { calls.push_back("exit " + other.gameObject().name()); }
};

class PhysicsTest : public testing_support::EngineTest {
protected:
    // The base fixture comes up before Physics is reset, and TearDown runs the two in the opposite
    // order.
    void SetUp() override {
        EngineTest::SetUp();
        Physics::Reset();
    }
    void TearDown() override {
        Physics::Reset();
        EngineTest::TearDown();
    }

    // The profile holds x and height in the object's own space, so moving the object shifts the
    // ground. The last two arguments bound it in z, from -10 to 10. The layer lets a test aim its
    // rays at the ground alone through the Path mask.
    GameObject& Ground(std::vector<Vector2> profile) {
        GameObject& g = GameObject::Create("Ground");
        g.SetLayer(Physics::NameToLayer("Path"));
        Collider::AddGround(g, std::move(profile), -10.0f, 10.0f);
        return g;
    }
    // A body is a solid collider with detectsTriggers set. Its box is 0.5 wide in each direction,
    // so it reaches 0.25 to either side of its position; the distances in the trigger tests build
    // on that.
    GameObject& Body(const std::string& name, Vector3 at) {
        GameObject& b = GameObject::Create(name);
        b.transform().SetPosition(at);
        Collider& c = Collider::AddBox(b, Vector3(0.0f), Vector3(0.5f), false);
        c.detectsTriggers = true;
        b.AddComponent<TriggerProbe>();
        return b;
    }
    // The size is the full width, not the half: a volume of width 4 at x 10 spans 8 to 12. The
    // last argument of AddBox makes it a trigger, which rays pass through.
    GameObject& Volume(const std::string& name, Vector3 center, Vector3 size) {
        GameObject& v = GameObject::Create(name);
        v.transform().SetPosition(center);
        Collider::AddBox(v, Vector3(0.0f), size, true);
        v.AddComponent<TriggerProbe>();
        return v;
    }
};

TEST_F(PhysicsTest, GroundRayGivesHeightAndSignedSlopeNormal) {
    // Level, then rising 1 in 10, then falling 1 in 5.
    Ground({{0, 0}, {10, 0}, {20, 1}, {30, -1}});
    const uint32_t path = Physics::GetMask({"Path"});
    struct Case {
        float x;
        float height;
        float normalX;  // sign of the normal's x: rising ground tilts it toward -x
    };
    // The heights follow from the profile: x 15 is halfway from 0 up to 1, and x 25 halfway from 1
    // down to -1. At x 10, where the level and rising parts meet, the rising one must answer. At x
    // 30, the last point, the falling part still does.
    const Case cases[] = {{5, 0, 0}, {10, 0, -1}, {15, 0.5f, -1}, {25, 0, 1}, {30, -1, 1}};
    for (const Case& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Vector3(c.x, 50, 0), Vector3(0, -1, 0), hit, 250, path)) << c.x;
        EXPECT_NEAR(hit.point.y, c.height, 1e-4f) << c.x;
        // The ray starts at height 50 and points straight down with unit length, so at x 15 the
        // distance is 50 - 0.5 = 49.5.
        EXPECT_NEAR(hit.distance, 50 - c.height, 1e-3f) << c.x;
        EXPECT_GT(hit.normal.y, 0.0f);
        // Compared exactly, unlike the heights: a level stretch may not give a normal that is off
        // by rounding.
        if (c.normalX == 0) EXPECT_EQ(hit.normal, Vector3(0, 1, 0)) << "level ground must be exactly level";
        else EXPECT_EQ(hit.normal.x > 0, c.normalX > 0) << c.x;
        EXPECT_TRUE(hit.collider);
    }
}

TEST_F(PhysicsTest, StraightDownRayMeetsTheSameSegmentAsAnySlantedOne) {
    // Vertical rays solve only the segments around their x; at every point and between, the answer
    // must be the one of a walk over the whole profile, here a ray tilted by a hair too small to
    // move its x (1e-30 of a unit), which takes that walk.
    GameObject& g = Ground({{0, 0}, {10, 0}, {10, 2}, {20, 1}, {30, -1}, {30.5f, -1}, {40, 3}});
    // Moves the points to x 0.3, 10.3 and so on and raises the heights by 0.7, so the lookup by x
    // has to take the object's position into account.
    g.transform().SetPosition(Vector3(0.3f, 0.7f, 0));
    const uint32_t path = Physics::GetMask({"Path"});
    // The ground spans x 0.3 to 40.3, so the walk starts before it and ends past it, and misses
    // are compared as well as hits.
    for (float x = -1.0f; x <= 42.0f; x += 0.05f) {
        // Casts down from above and up from below, since at the upright step the first surface met
        // depends on the direction.
        for (float dy : {-1.0f, 1.0f}) {
            const Vector3 origin(x, dy < 0 ? 50.0f : -50.0f, 0.0f);
            RaycastHit straight, slanted;
            const bool a = Physics::Raycast(origin, Vector3(0, dy, 0), straight, 250, path);
            const bool b = Physics::Raycast(origin, Vector3(1e-30f, dy, 0), slanted, 250, path);
            ASSERT_EQ(a, b) << x << " " << dy;
            // Both rays missed, as they do beyond the ends, so there is no point to compare.
            if (!a) continue;
            // Exact equality is meant here: both ways of solving the ray have to give the same
            // float, not merely a close one.
            EXPECT_EQ(straight.point.y, slanted.point.y) << x;
            EXPECT_EQ(straight.normal.y, slanted.normal.y) << x;
            EXPECT_EQ(straight.distance, slanted.distance) << x;
        }
    }
    // The loop above steps by 0.05 with rounding and may not land on these values, so the points
    // where two segments meet get rays of their own.
    for (float x : {0.3f, 10.3f, 20.3f, 30.3f, 30.8f, 40.3f}) {  // exactly on the points
        RaycastHit straight, slanted;
        ASSERT_EQ(Physics::Raycast(Vector3(x, 50, 0), Vector3(0, -1, 0), straight, 250, path),
                  Physics::Raycast(Vector3(x, 50, 0), Vector3(1e-30f, -1, 0), slanted, 250, path))
            << x;
        EXPECT_EQ(straight.point.y, slanted.point.y) << x;
        // At a shared point the heights agree whichever segment answers, but the normals differ,
        // so the whole normal shows whether both rays chose the same segment.
        EXPECT_EQ(straight.normal, slanted.normal) << x;
    }
}

TEST_F(PhysicsTest, AVolumeMovedOrResizedBetweenStepsIsTestedWhereItIsNow) {
    GameObject& body = Body("skier", Vector3(0, 0, 0));
    GameObject& holder = GameObject::Create("holder");
    GameObject& volume = Volume("gate", Vector3(50, 0, 0), Vector3(2, 10, 10));
    // The holder stands at the origin, so the gate's local and world x are both 50 at this point.
    volume.SetParent(&holder, true);
    // A reference into the component, so it shows calls made by later steps; it holds as long as
    // the volume is not destroyed.
    auto& calls = volume.GetComponent<TriggerProbe>()->calls;
    Physics::Step();
    EXPECT_TRUE(calls.empty());
    holder.transform().SetPosition(Vector3(-50, 0, 0));  // the parent carries the gate onto the skier
    Physics::Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"enter skier"}));
    volume.GetComponent<Collider>()->size = Vector3(0.1f);  // shrunk away from the skier
    // The holder is at -50, so the gate's world x becomes 2. At 0.1 wide it spans 1.95 to 2.05,
    // clear of the skier, who reaches only to 0.25. The skier never moves in this test; each call
    // comes from a change to the volume.
    volume.transform().SetLocalPosition(Vector3(52, 0, 0));
    Physics::Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"enter skier", "exit skier"}));
    (void)body;
}

TEST_F(PhysicsTest, MissLeavesEmptyHitAndRespectsDistanceLayerAndWidth) {
    GameObject& g = Ground({{0, 0}, {100, 0}});
    const uint32_t path = Physics::GetMask({"Path"});
    RaycastHit hit;
    // A leftover value, so that the checks after the miss prove the cast clears the hit and does
    // not just leave it alone.
    hit.point = Vector3(7);
    // The ray starts 300 above the ground and reaches only 250.
    EXPECT_FALSE(Physics::Raycast(Vector3(50, 300, 0), Vector3(0, -1, 0), hit, 250, path)) << "too far below";
    EXPECT_FALSE(hit.collider);
    EXPECT_EQ(hit.point, Vector3(0));
    EXPECT_EQ(hit.normal, Vector3(0));
    // The ground ends at z 10 and this ray comes down at z 20.
    EXPECT_FALSE(Physics::Raycast(Vector3(50, 5, 20), Vector3(0, -1, 0), hit, 250, path))
        << "beside the ground's width";
    EXPECT_FALSE(Physics::Raycast(Vector3(150, 5, 0), Vector3(0, -1, 0), hit, 250, path)) << "past the profile's end";
    // The ray would meet the ground, but the ground is on the Path layer and the mask holds only
    // Default.
    EXPECT_FALSE(Physics::Raycast(Vector3(50, 5, 0), Vector3(0, -1, 0), hit, 250, Physics::GetMask({"Default"})));
    // Below the ground the upward ray finds it (the skiers' correction cast).
    EXPECT_TRUE(Physics::Raycast(Vector3(50, -5, 0), Vector3(0, 1, 0), hit, 350, path));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-5f);
    g.SetActive(false);
    EXPECT_FALSE(Physics::Raycast(Vector3(50, 5, 0), Vector3(0, -1, 0), hit, 250, path))
        << "inactive colliders answer nothing";
}

TEST_F(PhysicsTest, RayHitsTheNearestSolidAndPassesTriggers) {
    GameObject& near = GameObject::Create("near");
    near.transform().SetPosition(Vector3(0, 0, 10));
    Collider::AddSphere(near, Vector3(0), 0.5f, false);
    GameObject& far = GameObject::Create("far");
    far.transform().SetPosition(Vector3(0, 0, 20));
    Collider::AddBox(far, Vector3(0), Vector3(4, 4, 1), false);
    // Spans z 3 to 7, in front of both solids, so each ray below crosses it first and has to go
    // on.
    Volume("volume", Vector3(0, 0, 5), Vector3(4, 4, 4));

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit, 100));
    EXPECT_EQ(&hit.collider->gameObject(), &near);
    // The sphere's centre is at 10 and its radius is 0.5, so the ray meets it at 9.5.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
    // At x 1 the ray passes the sphere, which reaches only to 0.5, and meets the box, which spans
    // x -2 to 2. The box is 1 deep around z 20, so its near face is at 19.5.
    ASSERT_TRUE(Physics::Raycast(Vector3(1, 0, 0), Vector3(0, 0, 1), hit, 100)) << "beside the sphere";
    EXPECT_EQ(&hit.collider->gameObject(), &far);
    EXPECT_NEAR(hit.point.z, 19.5f, 1e-4f);
    EXPECT_EQ(hit.normal, Vector3(0, 0, -1));
    EXPECT_FALSE(Physics::Raycast(Vector3(1, 0, 0), Vector3(0, 0, 1), hit, 15)) << "out of reach";
    // These casts name no mask, and the default one leaves this layer out.
    far.SetLayer(Physics::kIgnoreRaycastLayer);
    EXPECT_FALSE(Physics::Raycast(Vector3(1, 0, 0), Vector3(0, 0, 1), hit, 100));
}

TEST_F(PhysicsTest, BodyEntersAndLeavesVolumeOncePerPass) {
    GameObject& body = Body("skier", Vector3(0, 0, 0));
    GameObject& volume = Volume("gate", Vector3(10, 0, 0), Vector3(4, 10, 10));
    // Fixes the starting position, so that the first move is measured from here.
    Physics::Step();
    // The gate spans x 8 to 12 and the body reaches 0.25 each way, so it touches from step 8 to
    // step 12 and is clear at 13. The steps in between, still in contact, must add no calls.
    for (float x = 0; x <= 20; x += 1.0f) {
        body.transform().SetPosition(Vector3(x, 0, 0));
        Physics::Step();
    }
    EXPECT_EQ(volume.GetComponent<TriggerProbe>()->calls, (std::vector<std::string>{"enter skier", "exit skier"}));
    EXPECT_EQ(body.GetComponent<TriggerProbe>()->calls, (std::vector<std::string>{"enter gate", "exit gate"}));
}

TEST_F(PhysicsTest, FastBodyStillCrossesThinVolume) {
    GameObject& body = Body("skier", Vector3(0, 0, 0));
    GameObject& volume = Volume("line", Vector3(10, 0, 0), Vector3(0.2f, 10, 10));
    Physics::Step();
    // The line spans 9.9 to 10.1 and the body touches it at neither 0 nor 25. Only the path
    // between the two steps crosses it, so that path has to be tested, and one Step then delivers
    // both the enter and the exit.
    body.transform().SetPosition(Vector3(25, 0, 0));  // jumps over the line between two steps
    Physics::Step();
    EXPECT_EQ(volume.GetComponent<TriggerProbe>()->calls, (std::vector<std::string>{"enter skier", "exit skier"}));
}

// Steps that end on a volume's face, stop just short of it or pass through it, near the origin
// and far down a track, from either side: a body touching the face is in.
TEST_F(PhysicsTest, BodyStepEndingAtAVolumeFaceCountsAsInside) {
    struct Case {
        const char* name;
        // The cases share one scene, and centres 4000 apart keep each body away from the other
        // volumes. The larger values also test faces where floats are coarser: near 20000
        // neighbouring floats are about 0.002 apart.
        float base;  // the volume's centre x; it is 1 wide and the body 0.5
        // Offsets from base, taken by the body before the first step and before the second.
        float from, to;
        std::vector<std::string> calls;
    };
    // Half the volume and half the body add up to 0.5 + 0.25 = 0.75, so at that offset the faces
    // just touch, and at 0.76 a gap of 0.01 remains. Even at the far bases that gap is several
    // floats wide, so it has to be told apart from touching.
    const Case cases[] = {
        {"ends on the near face", 0.0f, -5.0f, -0.75f, {"enter skier 0"}},
        {"ends on the near face far out", 4000.0f, -5.0f, -0.75f, {"enter skier 1"}},
        {"ends on the far face coming back", 8000.0f, 5.0f, 0.75f, {"enter skier 2"}},
        {"stops short", 12000.0f, -5.0f, -0.76f, {}},
        {"stops short coming back", 16000.0f, 5.0f, 0.76f, {}},
        {"passes through far out", 20000.0f, -3.0f, 3.0f, {"enter skier 5", "exit skier 5"}},
    };
    std::vector<GameObject*> bodies, volumes;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // The number in the name is the index of the case and has to match the expected calls, so
        // reordering the cases means renumbering them.
        bodies.push_back(&Body("skier " + std::to_string(i), Vector3(c.base + c.from, 0, 0)));
        volumes.push_back(&Volume("gate " + std::to_string(i), Vector3(c.base, 0, 0), Vector3(1, 4, 4)));
    }
    Physics::Step();
    for (size_t i = 0; i < std::size(cases); ++i)
        bodies[i]->transform().SetPosition(Vector3(cases[i].base + cases[i].to, 0, 0));
    // One step moves all the bodies at once, so each pair is judged while the others move too.
    Physics::Step();
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(volumes[i]->GetComponent<TriggerProbe>()->calls, cases[i].calls) << cases[i].name;
}

TEST_F(PhysicsTest, OnlyBodiesRaiseTriggersAndDisabledVolumesForgetContacts) {
    GameObject& scenery = GameObject::Create("rock");
    // It lies inside the zone, but without detectsTriggers it raises no call there.
    Collider::AddBox(scenery, Vector3(0), Vector3(1), false);  // solid but not a body
    GameObject& volume = Volume("zone", Vector3(0, 0, 0), Vector3(4, 4, 4));
    GameObject& body = Body("skier", Vector3(0, 0, 0));
    Physics::Step();
    auto& calls = volume.GetComponent<TriggerProbe>()->calls;
    EXPECT_EQ(calls, (std::vector<std::string>{"enter skier"}));
    // The contact is dropped in silence. Had it been kept, the step after switching back on would
    // find the skier already inside and raise no second enter.
    volume.SetActive(false);
    Physics::Step();
    volume.SetActive(true);
    Physics::Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"enter skier", "enter skier"}))
        << "a re-enabled volume sees the body enter again, with no exit while it was off";
    // Stepping twice in a row changes nothing: the same positions raise no new calls.
    Physics::Step();
    EXPECT_EQ(calls.size(), 2u);
    (void)body;
}

TEST_F(PhysicsTest, ReceiverMayDestroyObjectsDuringTheCall) {
    class Destroyer : public engine::Component {
    public:
        // Destroys the body while Step is still delivering calls, so Step has to cope with a
        // contact whose other side has gone.
        void OnTriggerEnter(Collider& other) override { GameObject::Destroy(&other.gameObject()); }
    };
    GameObject& volume = Volume("pit", Vector3(0), Vector3(4));
    volume.AddComponent<Destroyer>();
    // No reference is kept, because the first Step destroys this object.
    Body("skier", Vector3(0));
    Physics::Step();
    EXPECT_EQ(volume.GetComponent<TriggerProbe>()->calls.size(), 1u);
    Physics::Step();  // the destroyed body leaves no exit and no crash
    EXPECT_EQ(volume.GetComponent<TriggerProbe>()->calls.size(), 1u);
}

// Every trigger call of the scene in the order it is made, as "receiver: enter other".
class SceneLog : public engine::Component {
public:
    explicit SceneLog(std::vector<std::string>& log) : log_(log) {}
    void OnTriggerEnter(Collider& other) override { log_.push_back(name() + ": enter " + other.gameObject().name()); }
    void OnTriggerExit(Collider& other) override { log_.push_back(name() + ": exit " + other.gameObject().name()); }

private:
    // One list shared by all the logs of the scene, which is what puts the calls of different
    // receivers into a single order.
    std::vector<std::string>& log_;
};

// The delivery order: bodies in the order they joined, each with its volumes in the order they
// joined (not along x), a clean pass as enter then exit at once, and then the exits of contacts
// that ended, oldest contact first. A volume that goes away takes its contacts with it unheard.
TEST_F(PhysicsTest, TriggerCallsComeInJoiningOrderWithExitsLast) {
    std::vector<std::string> log;
    const auto volume = [&](const std::string& name, float x, float width) -> GameObject& {
        GameObject& v = GameObject::Create(name);
        v.transform().SetPosition(Vector3(x, 0, 0));
        Collider::AddBox(v, Vector3(0), Vector3(width, 10, 10), true);
        v.AddComponent<SceneLog>(log);
        return v;
    };
    const auto body = [&](const std::string& name) -> GameObject& {
        GameObject& b = GameObject::Create(name);
        Collider::AddBox(b, Vector3(0), Vector3(0.5f), false).detectsTriggers = true;
        b.AddComponent<SceneLog>(log);
        return b;
    };
    // "wide" reaches from far behind every other volume to past them all.
    GameObject& wide = volume("wide", 0, 1000);
    // Spans x 11 to 13 and joins before "early", which spans 9 to 11. A body coming from x 0
    // reaches "early" first, so the expected calls tell joining order from order along x.
    volume("late", 12, 2);
    volume("early", 10, 2);
    volume("line", 30, 0.2f);
    GameObject& s1 = body("s1");
    GameObject& s2 = body("s2");
    const auto at = [](GameObject& o, float x) { o.transform().SetPosition(Vector3(x, 0, 0)); };

    // Each row changes the scene with act, and the loop then steps once and compares the log.
    // Positions and contacts carry over from row to row, so the rows depend on their order.
    struct Row {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> calls;
    };
    const Row rows[] = {
        {"both start inside the wide volume",
         [] {},
         {"wide: enter s1", "s1: enter wide", "wide: enter s2", "s2: enter wide"}},
        {"s1 stops in two overlapping volumes, s2 passes three at once",
         [&] {
             // At 11 the body spans 10.75 to 11.25 and so is in both "late" and "early".
             at(s1, 11);
             // At 31 the body begins at 30.75, past the end of the line at 30.1, so all three
             // volumes are entered and left within the one step.
             at(s2, 31);
         },
         {"late: enter s1", "s1: enter late", "early: enter s1", "s1: enter early",  //
          "late: enter s2", "s2: enter late", "late: exit s2", "s2: exit late",      //
          "early: enter s2", "s2: enter early", "early: exit s2", "s2: exit early",  //
          "line: enter s2", "s2: enter line", "line: exit s2", "s2: exit line"}},
        {"s1 passes the line and leaves two volumes, s2 leaves the wide one",
         [&] {
             at(s1, 40);
             // The wide volume ends at 500, so s2 leaves it. That contact dates from the first row
             // and those of s1 with "late" and "early" from the second, so its exit comes before
             // theirs.
             at(s2, 600);
         },
         {"line: enter s1", "s1: enter line", "line: exit s1", "s1: exit line",  //
          "wide: exit s2", "s2: exit wide", "late: exit s1", "s1: exit late",    //
          "early: exit s1", "s1: exit early"}},
        {"standing still changes nothing", [] {}, {}},
        {"the wide volume goes away with s1 in it", [&] { GameObject::Destroy(&wide); }, {}},
        {"s1 stops being a body inside two volumes",
         [&] {
             at(s1, 11);
             at(s2, 11);
             // An extra step puts both bodies into "late" and "early", and the log is cleared of
             // its calls, so that only the effect of the next change is compared. Ending
             // detectsTriggers raises exits, unlike destroying or switching off an object.
             Physics::Step();
             log.clear();
             s1.GetComponent<Collider>()->detectsTriggers = false;
         },
         {"late: exit s1", "s1: exit late", "early: exit s1", "s1: exit early"}},
        {"s2 turned off and on again joins after s1",
         [&] {
             s1.GetComponent<Collider>()->detectsTriggers = true;
             // Switching s2 off and on makes it join anew behind s1. The step below then gives
             // both bodies fresh contacts, those of s1 older, which fixes the order of the exits
             // expected here.
             s2.SetActive(false);
             s2.SetActive(true);
             Physics::Step();
             log.clear();
             at(s1, 30);
             at(s2, 30);
         },
         {"line: enter s1", "s1: enter line", "line: enter s2", "s2: enter line",  //
          "late: exit s1", "s1: exit late", "early: exit s1", "s1: exit early",    //
          "late: exit s2", "s2: exit late", "early: exit s2", "s2: exit early"}},
    };
    for (const Row& row : rows) {
        // Cleared before act and not after, so a row that steps within act has to clear the log
        // itself.
        log.clear();
        row.act();
        Physics::Step();
        EXPECT_EQ(log, row.calls) << row.what;
    }
}

// Among solids at the same distance the one that joined first answers; one turned off and on
// again joins anew, last. A change of layer or of kind counts at once.
TEST_F(PhysicsTest, RayTieGoesToTheColliderThatJoinedFirst) {
    // Boxes made here fill the same place, z 9 to 11 and y -1 to 1, so a ray from the origin along
    // z meets them at the same distance, 9, and only the joining order can decide.
    const auto box = [](const std::string& name) -> GameObject& {
        GameObject& b = GameObject::Create(name);
        b.transform().SetPosition(Vector3(0, 0, 10));
        Collider::AddBox(b, Vector3(0), Vector3(2), false);
        return b;
    };
    GameObject& first = box("first");
    GameObject& second = box("second");
    // Rays along z at height 0 run below this ground, so only the boxes can answer them. The
    // downward rays start at z 10, the very edge of its width, and there it still counts; from
    // height 20, box top and ground are both 19 away.
    Ground({{-100, 1}, {100, 1}});  // level with the boxes' tops
    struct Row {
        const char* what;
        std::function<void()> act;
        Vector3 origin, direction;
        uint32_t mask;
        const char* hit;  // "" for a miss
    };
    const uint32_t all = Physics::kAllLayers;
    // The rows build on one another: a collider switched, moved to another layer or made a trigger
    // stays so until a later row changes it back.
    const Row rows[] = {
        {"two boxes in one place", [] {}, Vector3(0), Vector3(0, 0, 1), all, "first"},
        {"the first turned off and on again",
         [&] {
             // From here on "first" stands behind both "second" and the ground in joining order.
             first.SetActive(false);
             first.SetActive(true);
         },
         Vector3(0), Vector3(0, 0, 1), all, "second"},
        {"the second moved out of the masked layers", [&] { second.SetLayer(Physics::kIgnoreRaycastLayer); },
         Vector3(0), Vector3(0, 0, 1), Physics::kDefaultRaycastLayers, "first"},
        {"the first made a trigger", [&] { first.GetComponent<Collider>()->isTrigger = true; }, Vector3(0),
         Vector3(0, 0, 1), Physics::kDefaultRaycastLayers, ""},
        {"the second back on a masked layer", [&] { second.SetLayer(0); }, Vector3(0), Vector3(0, 0, 1),
         Physics::kDefaultRaycastLayers, "second"},
        {"the second takes the first's kind",
         [&] { second.GetComponent<Collider>()->isTrigger = first.GetComponent<Collider>()->isTrigger; }, Vector3(0),
         Vector3(0, 0, 1), Physics::kDefaultRaycastLayers, ""},
        {"the second solid again", [&] { second.GetComponent<Collider>()->isTrigger = false; }, Vector3(0),
         Vector3(0, 0, 1), Physics::kDefaultRaycastLayers, "second"},
        {"ground and box top level, the box joined first", [] {}, Vector3(0, 20, 10), Vector3(0, -1, 0), all, "second"},
        {"the box joined after the ground",
         [&] {
             // Joins anew behind the ground, so the same downward ray now gets the ground as its
             // answer.
             second.SetActive(false);
             second.SetActive(true);
         },
         Vector3(0, 20, 10), Vector3(0, -1, 0), all, "Ground"},
    };
    for (const Row& row : rows) {
        row.act();
        RaycastHit hit;
        const bool found = Physics::Raycast(row.origin, row.direction, hit, 100, row.mask);
        EXPECT_EQ(found, *row.hit != 0) << row.what;
        // The collider is read only after a hit; a miss gives an empty name, which matches the ""
        // in the row.
        EXPECT_EQ(found ? hit.collider->gameObject().name() : std::string(), row.hit) << row.what;
    }
}

TEST_F(PhysicsTest, LayerNames) {
    EXPECT_EQ(Physics::NameToLayer("Path"), 8);
    EXPECT_EQ(Physics::NameToLayer("Ignore Raycast"), 2);
    // An unknown name gives -1, which is no valid shift, so GetMask below has to skip such a name
    // and not turn it into a bit.
    EXPECT_EQ(Physics::NameToLayer("Nowhere"), -1);
    Physics::SetLayerName(9, "Targets");
    EXPECT_EQ(Physics::GetMask({"Path", "Targets", "Nowhere"}), (1u << 8) | (1u << 9));
}

}  // namespace
