// The reward fly-in: how many icons fly for an amount, the sounds and the blocker's release.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "boxes_shop/add_rewards_animation.h"
#include "engine/audio.h"
#include "engine/game_object.h"
#include "engine/settings_store.h"
#include "engine/transform.h"
#include "engine/ui/canvas_group.h"
#include "presentation/preloaded_assets.h"
#include "presentation/sound_manager.h"
#include "support/engine_fixture.h"
#include "support/fake_platform.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

using engine::Audio;
using engine::GameObject;

// Runs the reward animation without a real scene: the fixture builds the asset and sound
// singletons, one AddRewardsAnimation with its origins, a counter and a click blocker, all by
// hand. A test calls an Add method, steps frames, and then watches three things: the children of
// the origin, the recorded audio events and the blocker's flag. The objects built here go into a
// list that TearDown destroys, so nothing leaks into the next test. Audio events are global state,
// which is why they are reset at several points.
class FlyInTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Audio::Reset();
        engine::SettingsStore::Open(home.Path());
        // The two singletons are created before the animation, so they exist by the time it first
        // runs.
        made.push_back(&GameObject::Create("PreloadedAssets"));
        made.back()->AddComponent<PreloadedAssets>();
        made.push_back(&GameObject::Create("SoundManager"));
        made.back()->AddComponent<SoundManager>();
        made.push_back(&GameObject::Create("FlyIn"));
        flyIn = &made.back()->AddComponent<AddRewardsAnimation>();
        // Loops over pointers to the three origin fields, so each gets its own object and the
        // icons of one kind can be counted apart from the others.
        for (auto* origin : {&flyIn->CoinOrigin, &flyIn->DiamondsOrigin, &flyIn->TrophiesOrigin}) {
            GameObject& o = GameObject::Create("Origin");
            made.push_back(&o);
            *origin = &o;
        }
        // One counter serves as the destination for the three kinds; its position is what
        // AnIconReachesTheCounter compares against.
        GameObject& counter = GameObject::Create("Counter");
        counter.transform().SetPosition({500, 400, 0});
        made.push_back(&counter);
        flyIn->coinDestination = flyIn->diamondsDestination = flyIn->trophiesDestination = &counter;
        auto icon = [](GameObject* parent) -> GameObject& { return GameObject::Create("Icon", parent); };
        flyIn->coinPrefab = flyIn->diamondsPrefab = flyIn->trophiesPrefab = icon;
        made.push_back(&GameObject::Create("Blocker"));
        blocker = &made.back()->AddComponent<engine::CanvasGroup>();
        flyIn->BlockClicksHomescreen = blocker;
        // One frame lets the new components start up; the reset after it drops any sound they
        // made, so the counts begin at zero.
        frames.Step(1);
        Audio::Reset();
    }
    void TearDown() override {
        // Objects may already be gone by now, hence the IsAlive check. The frame afterwards runs
        // before the base teardown, while the engine is still up.
        for (GameObject* o : made)
            if (o->IsAlive()) GameObject::Destroy(o);
        frames.Step(1);
        Audio::Reset();
        EngineTest::TearDown();
    }
    // Counts one-shot events with exactly this clip name since the last Audio::Reset.
    static size_t Plays(const std::string& clip) {
        return static_cast<size_t>(std::count_if(
            Audio::Events().begin(), Audio::Events().end(),
            [&](const Audio::Event& e) { return e.kind == Audio::EventKind::OneShot && e.clip == clip; }));
    }

    testing_support::TempDir home;
    testing_support::FakePlatform platform;
    testing_support::LogCapture log{true};
    std::vector<GameObject*> made;
    AddRewardsAnimation* flyIn = nullptr;
    engine::CanvasGroup* blocker = nullptr;
};

// The icon count is the amount held between 1 and 15: 0 and -3 give 1, 5 gives 5, 200 gives 15.
// Coins sound once per icon, diamonds once for the whole flight (15 icons, one sound), and
// trophies play neither clip.
TEST_F(FlyInTest, AnAmountFliesOneToFifteenIconsWithTheSoundsOfItsKind) {
    enum Kind { Coins, Diamonds, Trophies };
    struct Case {
        Kind kind;
        int amount;
        size_t icons;
        size_t coinSounds, diamondSounds;
    };
    for (const Case& c : std::vector<Case>{{Coins, 0, 1, 1, 0},
                                           {Coins, 5, 5, 5, 0},
                                           {Coins, -3, 1, 1, 0},
                                           {Diamonds, 200, 15, 0, 1},
                                           {Trophies, 14, 14, 0, 0}}) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + ", amount " + std::to_string(c.amount));
        Audio::Reset();
        // Set by the test itself, so the false expected at the end can only come from the
        // animation releasing the blocker.
        blocker->blocksRaycasts = true;
        GameObject* origin = (c.kind == Coins      ? flyIn->CoinOrigin
                              : c.kind == Diamonds ? flyIn->DiamondsOrigin
                                                   : flyIn->TrophiesOrigin)
                                 .Get();
        if (c.kind == Coins) flyIn->AddCoins(c.amount);
        if (c.kind == Diamonds) flyIn->AddDiamonds(c.amount);
        if (c.kind == Trophies) flyIn->AddTrophies(c.amount);
        // The icons spawn over 0.6 s (each wait at least a frame), then fly and are gone 1.3 s later.
        size_t most = 0;
        // At 60 frames a second this is 4 s, well past the roughly 1.9 s that spawning and flying
        // take.
        for (int frame = 0; frame < 60 * 4; ++frame) {
            // The peak equals the total spawned because the last icon appears before the first is
            // removed: 0.6 s of spawning against 1.3 s of life.
            most = std::max(most, origin->children().size());
            frames.Step(1);
            // About half a second in, while icons are still spawning, so a release this early
            // would be wrong.
            if (frame == 30) {
                EXPECT_TRUE(blocker->blocksRaycasts) << "still flying";
            }
        }
        EXPECT_EQ(most, c.icons);
        EXPECT_TRUE(origin->children().empty());
        EXPECT_EQ(Plays("CoinsReceivedSound"), c.coinSounds);
        EXPECT_EQ(Plays("DiamondsReceivedSound"), c.diamondSounds);
        EXPECT_FALSE(blocker->blocksRaycasts) << "released at the end";
    }
}

TEST_F(FlyInTest, AnIconReachesTheCounter) {
    flyIn->AddCoins(1);
    // Just past the 0.6 s of spawning, so the single icon exists and has most of its flight ahead.
    frames.StepSeconds(0.65);
    ASSERT_EQ(flyIn->CoinOrigin->children().size(), 1u);
    // The reference holds as long as the icon lives, so the stepping below stops at the end of the
    // flight, before the icon is removed.
    const GameObject& icon = *flyIn->CoinOrigin->children().front();
    frames.StepSeconds(AddRewardsAnimation::kFlightTime);
    EXPECT_NEAR(icon.transform().position().x, 500.0f, 0.5f);
    EXPECT_NEAR(icon.transform().position().y, 400.0f, 0.5f);
}

}  // namespace
