/*
 * Checks who is called when a Signal is raised while listeners come and go. A listener can leave
 * by its token, with the GameObject that owns it, or with the ScopedSubscriptions that added it.
 * The tests record calls in variables the listeners can reach and compare them after Invoke, with
 * changes made both between raises and in the middle of one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/game_object.h"
#include "engine/signal.h"
#include "support/engine_fixture.h"

using namespace engine;

class SignalTest : public testing_support::EngineTest {};

TEST_F(SignalTest, ListenersRunInOrderAndTwiceWhenAddedTwice) {
    Signal<int> s;
    std::vector<int> calls;
    auto a = [&](int v) { calls.push_back(v * 10); };
    s.AddListener(a);
    s.AddListener([&](int v) { calls.push_back(v); });
    s.AddListener(a);
    s.Invoke(1);
    EXPECT_EQ(calls, (std::vector<int>{10, 1, 10}));
}

TEST_F(SignalTest, RemovalDuringEmissionIsSafe) {
    Signal<> s;
    int firstCalls = 0, secondCalls = 0, lateCalls = 0;
    // Declared ahead of the first listener, which captures it by reference and so reads the token
    // stored further down, before Invoke.
    SignalToken second = 0;
    s.AddListener([&] {
        ++firstCalls;
        s.RemoveListener(second);             // removes a listener not yet reached
        s.AddListener([&] { ++lateCalls; });  // added now, runs from the next raise
    });
    second = s.AddListener([&] { ++secondCalls; });
    s.Invoke();
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 0);
    EXPECT_EQ(lateCalls, 0);
    s.Invoke();
    // 1, not 2: the second raise runs the listener added in the first and adds one more, which
    // waits for the next.
    EXPECT_EQ(lateCalls, 1);
}

TEST_F(SignalTest, ListenerRemovingItselfRunsOnce) {
    Signal<> s;
    int calls = 0;
    SignalToken self = 0;
    self = s.AddListener([&] {
        ++calls;
        s.RemoveListener(self);
    });
    s.Invoke();
    s.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(s.HasListeners());
}

TEST_F(SignalTest, DestroyedOwnersListenersAreGone) {
    Signal<> s;
    int calls = 0;
    GameObject& o = GameObject::Create("listener");
    s.AddListener(&o, [&] { ++calls; });
    EXPECT_EQ(s.ListenerCount(), 1u);
    GameObject::Destroy(&o);
    // Checked without stepping a frame: the listener no longer counts as soon as Destroy returns.
    EXPECT_FALSE(s.HasListeners());
    s.Invoke();
    EXPECT_EQ(calls, 0);
}

// Listens to a signal that outlives it while it is enabled, as the game's components do.
class Listener : public Component {
public:
    Signal<int>* hub = nullptr;
    std::vector<int> heard;
    ScopedSubscriptions subscriptions;
    void OnEnable() override {
        // The lambda holds `this`, so it must leave the hub before the component goes. `hub` has
        // to be set before the component is enabled.
        subscriptions.Add(*hub, [this](int v) { heard.push_back(v); });
    }
    void OnDisable() override { subscriptions.Clear(); }
};

TEST_F(SignalTest, ScopedSubscriptionsRemoveTheirListenersAndNoOthers) {
    Signal<int> hub;
    int others = 0;
    hub.AddListener([&](int) { ++others; });
    GameObject& o = GameObject::Create("listener");
    // Inactive while the component is added, so OnEnable waits until `hub` has been set.
    o.SetActive(false);
    Listener& l = o.AddComponent<Listener>();
    l.hub = &hub;
    o.SetActive(true);
    hub.Invoke(1);
    l.SetEnabled(false);
    hub.Invoke(2);
    l.SetEnabled(true);
    hub.Invoke(3);
    EXPECT_EQ(l.heard, (std::vector<int>{1, 3})) << "heard while enabled, once each time";
    GameObject::Destroy(&o);
    frames.Step();
    EXPECT_EQ(hub.ListenerCount(), 1u) << "only the listener it did not add is left";
    hub.Invoke(4);
    EXPECT_EQ(others, 4);

    GameObject& owner = GameObject::Create("owner");
    {
        ScopedSubscriptions scoped;
        scoped.Add(hub, [&](int) { ++others; });
        scoped.Add(hub, &owner, [&](int) { ++others; });
        EXPECT_EQ(hub.ListenerCount(), 3u);
    }
    // The owner is still alive here, so both listeners left because of the scope: 3 back to 1.
    EXPECT_EQ(hub.ListenerCount(), 1u) << "removed when the member goes";
    GameObject::Destroy(&owner);
}

TEST_F(SignalTest, ScopedSubscriptionsOutlivingTheirSignalLetItGo) {
    ScopedSubscriptions scoped;
    auto signal = std::make_unique<Signal<>>();
    scoped.Add(*signal, [] {});
    Signal<> copy = *signal;  // a copy is a signal of its own
    signal.reset();
    scoped.Clear();  // reaches into no freed memory (the sanitizer build would stop here)
    EXPECT_TRUE(scoped.empty());
    // The copy took the listener along, but `scoped` is tied to the original alone, so Clear left
    // this one in place.
    EXPECT_EQ(copy.ListenerCount(), 1u);
}
