#include <gtest/gtest.h>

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
  SignalToken second = 0;
  s.AddListener([&] {
    ++firstCalls;
    s.RemoveListener(second);                    // removes a listener not yet reached
    s.AddListener([&] { ++lateCalls; });         // added now, runs from the next raise
  });
  second = s.AddListener([&] { ++secondCalls; });
  s.Invoke();
  EXPECT_EQ(firstCalls, 1);
  EXPECT_EQ(secondCalls, 0);
  EXPECT_EQ(lateCalls, 0);
  s.Invoke();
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
  EXPECT_FALSE(s.HasListeners());
  s.Invoke();
  EXPECT_EQ(calls, 0);
}
