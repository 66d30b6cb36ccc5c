/*
 * Checks the boost energy of the local skier and of computer skiers, the on-screen energy number
 * and the computer's plan of missed targets. The fixture supplies shared attributes and builds a
 * skier and a boost control by hand, without a race. Tests press the control with OnBoost and pass
 * time by calling Drain or Tick directly, so the energy spent follows from the arguments. A boost
 * has two flags, one on the handler and one on the skier, and they can differ, because the skier
 * accepts a boost only in some states.
 */
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "race/boost_handler.h"
#include "race/boost_handler_ai.h"
#include "race/game_events.h"
#include "race/local_player.h"
#include "race/npc_ai.h"
#include "race/npc_player.h"
#include "race/player_attributes.h"
#include "race/text_display.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"

#include <memory>
#include <vector>

namespace {

using race::GameState;

class BoostTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The game events are static and outlive a test, so their listeners are cleared on both
        // sides of it.
        race::GameEvents::Clear();
        attributes = std::make_shared<race::PlayerAttributes>();
        attributes->maxBoostCapacity = 100;
        // Close to the maximum of 100 on purpose: one pick-up of 20 goes past it, which shows who
        // is capped and who is not.
        attributes->startingBoostCapacity = 95;
        attributes->boostPickUp = 20;
        attributes->boostDecreaseSpeed = 10;
    }
    void TearDown() override {
        EngineTest::TearDown();
        race::GameEvents::Clear();
    }
    race::LocalPlayer& Skier() {
        race::LocalPlayer& p = engine::GameObject::Create("Skier").AddComponent<race::LocalPlayer>();
        p.attributes = attributes;
        return p;
    }
    // Builds the control the way the handler needs it: a canvas group on the same object, a number
    // display on a child, and then Init. Init takes the starting energy from the skier's
    // attributes, so a test that wants another amount changes them before calling this.
    race::BoostHandler& Handler(race::Player& skier) {
        engine::GameObject& control = engine::GameObject::Create("BoostControl");
        group = &control.AddComponent<engine::CanvasGroup>();
        race::BoostHandler& h = control.AddComponent<race::BoostHandler>();
        engine::GameObject& number = engine::GameObject::Create("Energy", &control);
        label = &number.AddComponent<engine::Label>();
        race::TextDisplay& display = number.AddComponent<race::TextDisplay>();
        display.textElement = label;
        h.energyText = &display;
        h.Init(&skier);
        // The link back lets the skier reach its control, which pick-ups and the range volume
        // depend on.
        if (auto* local = dynamic_cast<race::LocalPlayer*>(&skier)) local->boostHandler = &h;
        return h;
    }
    std::shared_ptr<race::PlayerAttributes> attributes;
    engine::CanvasGroup* group = nullptr;
    engine::Label* label = nullptr;
};

TEST_F(BoostTest, APressWithoutEnergyIsAnnouncedButDoesNotBoost) {
    attributes->startingBoostCapacity = 0;
    race::LocalPlayer& skier = Skier();
    // The skier must be sliding here, or the missing boost could be put down to its state and not
    // to the empty energy.
    skier.playerState = GameState::SLIDING;
    race::BoostHandler& handler = Handler(skier);
    int clicks = 0;
    race::ClickEvents::BoostClicked.AddListener([&] { ++clicks; });
    handler.OnBoost(true);
    handler.OnBoost(false);
    EXPECT_EQ(clicks, 1) << "only presses are announced";
    EXPECT_FALSE(handler.isBoosted);
    EXPECT_FALSE(skier.isBoosted);
}

TEST_F(BoostTest, DrainingToZeroEndsTheBoostAndDimsTheControl) {
    attributes->startingBoostCapacity = 1;
    race::LocalPlayer& skier = Skier();
    skier.playerState = GameState::SLIDING;
    race::BoostHandler& handler = Handler(skier);
    handler.OnBoost(true);
    ASSERT_TRUE(skier.isBoosted);
    // At 10 per second, 0.2 seconds would cost 2 units, but only 1 is there, so the energy stops
    // at 0 and does not go negative.
    handler.Drain(0.2f);
    EXPECT_FLOAT_EQ(handler.currentCapacity, 0.0f);
    EXPECT_FALSE(handler.isBoosted);
    EXPECT_FALSE(skier.isBoosted);
    EXPECT_TRUE(handler.boostDisabled);
    EXPECT_FALSE(group->interactable);
    // The control stops reacting at once, while its alpha fades over time, so the fade is given
    // 1.2 seconds to settle.
    frames.StepSeconds(1.2);
    EXPECT_NEAR(group->alpha, 0.2f, 1e-4f);
    handler.OnBoost(true);
    EXPECT_FALSE(skier.isBoosted) << "an empty control does not boost";
}

TEST_F(BoostTest, APressBeforeTheSkierSlidesDrainsWithoutABoost) {
    race::LocalPlayer& skier = Skier();
    race::BoostHandler& handler = Handler(skier);
    handler.OnBoost(true);
    EXPECT_TRUE(handler.isBoosted);
    EXPECT_FALSE(skier.isBoosted) << "the skier takes a boost only while sliding";
    handler.Drain(1.0f);
    EXPECT_FLOAT_EQ(handler.currentCapacity, 95.0f) << "no drain before the skier slides";
    // Starting to slide lets the earlier press drain 10 units in a second, from 95 to 85, yet the
    // skier is not boosted by it.
    skier.playerState = GameState::SLIDING;
    handler.Drain(1.0f);
    EXPECT_FLOAT_EQ(handler.currentCapacity, 85.0f);
    EXPECT_FALSE(skier.isBoosted);
}

TEST_F(BoostTest, PickUpsRefillTheLocalSkierWithoutCapAndComputersUpToTheirMaximum) {
    race::LocalPlayer& skier = Skier();
    race::BoostHandler& handler = Handler(skier);
    // Disabled first, so that the pick-up has something to undo.
    handler.DisableBoostControl();
    skier.OnEnergyPickUp();
    EXPECT_FLOAT_EQ(handler.currentCapacity, 115.0f);
    EXPECT_EQ(label->text(), "115");
    EXPECT_FALSE(handler.boostDisabled) << "a pick-up makes the control usable again";

    race::NpcPlayer& npc = engine::GameObject::Create("Npc").AddComponent<race::NpcPlayer>();
    npc.attributes = attributes;
    race::BoostHandlerAi& ai = npc.gameObject().AddComponent<race::BoostHandlerAi>();
    ai.Init(&npc);
    EXPECT_FLOAT_EQ(ai.currentCapacity(), 95.0f);
    npc.boostHandler = &ai;
    // The same 95 + 20 that gave the local skier 115 stops at the maximum of 100 here.
    npc.OnEnergyPickUp();
    EXPECT_FLOAT_EQ(ai.currentCapacity(), 100.0f);
}

TEST_F(BoostTest, ARangesVolumeEndsTheBoostAndHidesTheControl) {
    race::LocalPlayer& skier = Skier();
    skier.playerState = GameState::SLIDING;
    race::BoostHandler& handler = Handler(skier);
    handler.OnBoost(true);
    ASSERT_TRUE(skier.isBoosted);
    // Entering the volume clears both boost flags and disables the control. Leaving it only
    // enables the control again.
    skier.SetShootingRangeProximity(true);
    EXPECT_FALSE(skier.isBoosted);
    EXPECT_FALSE(handler.isBoosted);
    EXPECT_TRUE(handler.boostDisabled);
    handler.OnBoost(true);
    EXPECT_FALSE(skier.isBoosted) << "no boost near a range";
    skier.SetShootingRangeProximity(false);
    EXPECT_FALSE(handler.boostDisabled);
    EXPECT_FALSE(skier.isBoosted) << "the button must be pressed again";
}

TEST_F(BoostTest, ComputerBoostsDrainFiftyPerSecondAndStopAtZero) {
    race::NpcPlayer& npc = engine::GameObject::Create("Npc").AddComponent<race::NpcPlayer>();
    attributes->startingBoostCapacity = 30;
    npc.attributes = attributes;
    npc.playerState = GameState::SLIDING;
    race::BoostHandlerAi& ai = npc.gameObject().AddComponent<race::BoostHandlerAi>();
    ai.Init(&npc);
    ai.frequency = 1000;  // no decision during the test
    ai.SetBoosted(true);
    ASSERT_TRUE(npc.isBoosted);
    // Half a second at 50 per second takes 25 of the 30 units. The next half second finds only 5
    // and stops at 0. The attribute boostDecreaseSpeed, 10 in this fixture, has no part in this
    // rate.
    ai.Tick(0.5f);
    EXPECT_FLOAT_EQ(ai.currentCapacity(), 5.0f);
    ai.Tick(0.5f);
    EXPECT_FLOAT_EQ(ai.currentCapacity(), 0.0f);
    EXPECT_FALSE(ai.isBoosted);
    EXPECT_FALSE(npc.isBoosted);
    ai.SetBoosted(true);
    EXPECT_FALSE(npc.isBoosted) << "no energy, no boost";
}

TEST_F(BoostTest, EnergyNumbersAreCutAndColouredByTheirBand) {
    engine::GameObject& o = engine::GameObject::Create("Number");
    engine::Label& text = o.AddComponent<engine::Label>();
    race::TextDisplay& display = o.AddComponent<race::TextDisplay>();
    display.textElement = &text;
    // Both limits belong to the band below them: 10 is still low and 30 is still medium.
    display.lowLimit = 10;
    display.mediumLimit = 30;
    struct Case {
        float value;
        const char* shown;
        engine::Color color;
    };
    // The text drops the fraction, but the colour is chosen from the full value. That is why 30
    // and 30.5 both show "30" in different colours.
    for (const Case& c : {Case{3.9f, "3", display.lowEnergycolor}, Case{10.0f, "10", display.lowEnergycolor},
                          Case{30.0f, "30", display.mediumEnergycolor}, Case{30.5f, "30", display.normalEnergycolor}}) {
        display.SetNumberText(c.value);
        EXPECT_EQ(text.text(), c.shown) << c.value;
        EXPECT_EQ(text.color, c.color) << c.value;
    }
}

TEST(ComputerPlan, AShortPlanCostsTwoMissesPerRangeWithAWarning) {
    testing_support::LogCapture log(true);
    race::PlayerBehaviour behaviour;
    // The plan covers two ranges, and four are asked for below. Ranges 0 and 1 return their
    // entries, and ranges 2 and 3 return 2 misses with one warning each.
    behaviour.missedTargets = {0, 3};
    behaviour.shootingTimeMin = 20;
    behaviour.shootingTimeMax = 25;
    behaviour.boostFrequencyMin = 5;
    behaviour.boostDurationMax = 2;
    const race::NpcAi ai(behaviour);
    std::vector<int> misses;
    for (int range = 0; range < 4; ++range) misses.push_back(ai.GetMissedTargets(range));
    EXPECT_EQ(misses, (std::vector<int>{0, 3, 2, 2}));
    EXPECT_EQ(log.Count(engine::LogType::Warning), 2u);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "More ranges than simulated shots!!"));
    // The limits of the behaviour must arrive in the configuration with minimum and maximum not
    // swapped.
    EXPECT_FLOAT_EQ(ai.aiConfig.minShootingTime, 20.0f);
    EXPECT_FLOAT_EQ(ai.aiConfig.maxShootingTime, 25.0f);
    EXPECT_FLOAT_EQ(ai.aiConfig.minFrequency, 5.0f);
    EXPECT_FLOAT_EQ(ai.aiConfig.maxBoostDuration, 2.0f);
}

}  // namespace
