// The double-press rule: one request per guard in flight, its controls off until the reply.

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "presentation/press_guard.h"
#include "support/engine_fixture.h"

namespace {

using PressGuardTest = testing_support::EngineTest;

TEST_F(PressGuardTest, ASecondPressWhileInFlightGetsNothingAndTheReplyGivesTheControlsBack) {
    engine::GameObject& object = engine::GameObject::Create("Buttons");
    auto& first = object.AddComponent<engine::Button>();
    auto& second = object.AddComponent<engine::Button>();
    second.interactable = false;  // the screen had switched it off for its own reason

    PressGuard guard;
    std::optional<PressGuard::Hold> hold = guard.TryBegin({&first, &second, nullptr});
    ASSERT_TRUE(hold.has_value());
    EXPECT_TRUE(guard.busy());
    EXPECT_FALSE(first.interactable);
    EXPECT_FALSE(guard.TryBegin({&first}).has_value()) << "a second press sends nothing";

    hold->Release();
    EXPECT_FALSE(guard.busy());
    EXPECT_TRUE(first.interactable);
    EXPECT_FALSE(second.interactable) << "a control that was off stays off";

    // A hold that goes with its routine (the screen closed) frees the guard too.
    { auto gone = guard.TryBegin({&first}); }
    EXPECT_FALSE(guard.busy());
    EXPECT_TRUE(first.interactable);

    // A control destroyed while the request is in flight is skipped at the reply.
    auto held = guard.TryBegin({&first});
    engine::GameObject::Destroy(&object);
    held.reset();
    EXPECT_FALSE(guard.busy());
    frames.Step(1);
}

}  // namespace
