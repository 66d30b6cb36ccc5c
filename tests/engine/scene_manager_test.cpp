/*
 * Checks how scenes are loaded, unloaded and made active. The fixture registers three scenes, each
 * with a builder that creates one root object carrying a Marker, and the markers count into
 * destroyedCount, so a test can tell how many scene roots have gone. A load or unload request
 * returns an operation that is carried out when `frames` is next stepped, so the tests step before
 * they look at the result; a request for an unknown scene has failed by the time it returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"

using namespace engine;

namespace {

struct Marker : Component {
    int* destroyed = nullptr;
    void OnDestroy() override {
        if (destroyed) ++*destroyed;
    }
};

class SceneManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The builder runs later, when its scene is loaded, so it keeps its own std::string of the
        // name and derives the root's name from it, such as RaceRoot.
        for (auto [name, index] : {std::pair{"Registration", 0}, {"Homescreen", 1}, {"Race", 5}})
            runtime().scenes().RegisterScene(name, index, [this, n = std::string(name)](Scene&) {
                GameObject::Create(n + "Root").AddComponent<Marker>().destroyed = &destroyedCount;
            });
    }
    SceneManager& sm() { return runtime().scenes(); }
    std::string Active() { return sm().GetActiveScene() ? sm().GetActiveScene()->name() : "<none>"; }
    int destroyedCount = 0;
};

}  // namespace

TEST_F(SceneManagerTest, SingleLoadReplacesEverySceneByNameOrIndex) {
    auto op = sm().LoadSceneAsync(0);
    EXPECT_FALSE(op->IsDone());
    frames.Step();
    EXPECT_TRUE(op->Succeeded());
    EXPECT_EQ(Active(), "Registration");
    sm().LoadSceneAsync("Race", LoadSceneMode::Single);
    frames.Step();
    EXPECT_EQ(Active(), "Race");
    EXPECT_EQ(sm().sceneCount(), 1);
    EXPECT_EQ(destroyedCount, 1);
    EXPECT_EQ(GameObject::Find("RegistrationRoot"), nullptr);
}

TEST_F(SceneManagerTest, AdditiveLoadKeepsTheActiveSceneUntilSet) {
    sm().LoadSceneAsync("Registration");
    frames.Step();
    auto op = sm().LoadSceneAsync("Homescreen", LoadSceneMode::Additive);
    frames.Step();
    EXPECT_EQ(sm().sceneCount(), 2);
    EXPECT_EQ(Active(), "Registration");
    ASSERT_TRUE(sm().SetActiveScene(op->scene()));
    EXPECT_EQ(Active(), "Homescreen");
    auto unload = sm().UnloadSceneAsync("Registration");
    frames.Step();
    EXPECT_TRUE(unload->Succeeded());
    EXPECT_EQ(sm().sceneCount(), 1);
    EXPECT_EQ(destroyedCount, 1);
}

TEST_F(SceneManagerTest, UnloadingTheActiveScenePromotesAnother) {
    sm().LoadSceneAsync("Registration");
    // Both requests are made before a frame has run, and both are done after the next one in the
    // order asked: Registration replaces what was there, then Homescreen joins it.
    sm().LoadSceneAsync("Homescreen", LoadSceneMode::Additive);
    frames.Step();
    sm().UnloadSceneAsync(sm().GetActiveScene());
    frames.Step();
    EXPECT_EQ(Active(), "Homescreen");
}

TEST_F(SceneManagerTest, KeptObjectsSurviveSingleLoads) {
    sm().LoadSceneAsync("Registration");
    frames.Step();
    GameObject& player = GameObject::Create("Player");
    Handle<GameObject> h(&player);
    // Without this the first of the two loads below would destroy the player along with
    // Registration's own root.
    GameObject::DontDestroyOnLoad(&player);
    sm().LoadSceneAsync("Race");
    frames.Step();
    sm().LoadSceneAsync("Homescreen");
    frames.Step();
    EXPECT_TRUE(h);
    EXPECT_EQ(GameObject::Find("Player"), &player);
}

TEST_F(SceneManagerTest, UnknownSceneFailsAtOnce) {
    testing_support::LogCapture log(true);
    auto op = sm().LoadSceneAsync("Nowhere");
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Succeeded());
    EXPECT_FALSE(op->error().empty());
    // 42 is none of the registered indices 0, 1 and 5; an unknown index fails like an unknown
    // name.
    EXPECT_FALSE(sm().LoadSceneAsync(42)->Succeeded());
}

TEST_F(SceneManagerTest, CancelledLoadNeverCompletes) {
    auto op = sm().LoadSceneAsync("Homescreen");
    // Comes before the frame that would carry the load out; the two frames after it would let a
    // load that is still pending complete.
    sm().Cancel(op);
    frames.Step(2);
    EXPECT_TRUE(op->IsCancelled());
    EXPECT_EQ(sm().GetSceneByName("Homescreen"), nullptr);
}

TEST_F(SceneManagerTest, ActiveSceneNameIsPublishedForOtherThreads) {
    sm().LoadSceneAsync("Homescreen");
    frames.Step();
    EXPECT_EQ(sm().ActiveSceneNameThreadSafe(), "Homescreen");
}

TEST_F(SceneManagerTest, RootKeptFromAwakeDoesNotStopTheOthersWaking) {
    struct Keeper : Component {
        // Takes the object out of the scene while that scene's objects are being woken, so its set
        // of roots changes before `next` has had its turn.
        void Awake() override { GameObject::DontDestroyOnLoad(&gameObject()); }
    };
    struct Woken : Component {
        bool* flag = nullptr;
        void Awake() override { *flag = true; }
    };
    bool secondWoke = false;
    sm().RegisterScene("Boot", 7, [&](Scene&) {
        GameObject::Create("kept").AddComponent<Keeper>();
        // The flag is set after AddComponent returns, so Awake must not run inside that call: it
        // would write through a null pointer. Waking has to wait until the builder has filled the
        // component in.
        GameObject::Create("next").AddComponent<Woken>().flag = &secondWoke;
    });
    sm().LoadSceneAsync("Boot");
    frames.Step();
    EXPECT_TRUE(secondWoke);
    EXPECT_EQ(sm().KeptScene().FindRoot("kept") != nullptr, true);
}

TEST_F(SceneManagerTest, ActiveSceneIsAnnouncedBeforeItsObjectsWake) {
    struct Noter : Component {
        std::vector<std::string>* order = nullptr;
        void Awake() override { order->push_back("awake"); }
    };
    std::vector<std::string> order;
    sm().RegisterScene("Announced", 8, [&](Scene&) { GameObject::Create("n").AddComponent<Noter>().order = &order; });
    // Added before the load, or the announcement would be missed. Both callbacks write to one
    // list, which makes their order visible.
    sm().activeSceneChanged.AddListener([&](Scene& s) { order.push_back("active:" + s.name()); });
    sm().LoadSceneAsync("Announced");
    frames.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"active:Announced", "awake"}));
}
