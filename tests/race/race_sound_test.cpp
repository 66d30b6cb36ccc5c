// What a race sounds like: a whole Sprint recorded at the audio device, the race's one-shots
// and the local skier's four loops against the race's own events.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "presentation/preloaded_assets.h"
#include "presentation/sound_manager.h"
#include "presentation_fixture.h"
#include "race/local_player.h"
#include "race/opponent_info.h"
#include "race/presentation_random.h"
#include "race/race_input_policy.h"
#include "race/skier_input.h"
#include "race/sound_handler.h"
#include "support/log_capture.h"

namespace {

using Kind = engine::Audio::EventKind;

// The race's sounds go where the client sends them: to the local skier's sound handler.
class SoundingServices : public race_test::RecordingServices {
public:
    void PlaySound(int soundId, float volume) override { race::SoundHandler::PlayForLocalSkier(soundId, volume); }
};

// One line per thing heard or happened, in order: "ShootSound 1" for a one-shot at its volume,
// "SkiingLoop Play" for a loop, "= name" for a race event.
class SoundTimeline {
public:
    void Mark(const std::string& what) {
        Flush();
        lines.push_back("= " + what);
    }
    void Flush() {
        const auto& events = engine::Audio::Events();
        for (; seen_ < events.size(); ++seen_) {
            const engine::Audio::Event& e = events[seen_];
            if (e.sourceObject == "SoundManager") continue;  // the race has no music
            if (e.kind == Kind::OneShot) {
                char volume[16];
                std::snprintf(volume, sizeof volume, "%g", static_cast<double>(e.volume));
                lines.push_back(e.clip + " " + volume);
            } else {
                static const char* names[] = {"Play", "Stop", "Pause", "UnPause", "OneShot"};
                lines.push_back(e.sourceObject + " " + names[static_cast<int>(e.kind)]);
            }
        }
    }
    size_t Count(const std::string& line) const {
        return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
    }
    // The lines between the n-th occurrence (0-based) of `from` and the next `to` after it.
    std::vector<std::string> Between(const std::string& from, const std::string& to, int n = 0) const {
        std::vector<std::string> out;
        auto it = lines.begin();
        for (int k = 0; k <= n; ++k) {
            it = std::find(k == 0 ? lines.begin() : it + 1, lines.end(), from);
            if (it == lines.end()) return out;
        }
        for (++it; it != lines.end() && *it != to; ++it) out.push_back(*it);
        return out;
    }
    std::string Text() const {
        std::string all;
        for (const auto& l : lines) all += l + "\n";
        return all;
    }
    std::vector<std::string> lines;

private:
    size_t seen_ = 0;
};

bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The `n` lines before the first `marker` of `lines` (fewer when it comes early; none without it).
std::vector<std::string> Before(const std::vector<std::string>& lines, const std::string& marker, size_t n) {
    auto it = std::find(lines.begin(), lines.end(), marker);
    if (it == lines.end()) return {};
    const auto from =
        it - lines.begin() >= static_cast<std::ptrdiff_t>(n) ? it - static_cast<std::ptrdiff_t>(n) : lines.begin();
    return {from, it};
}

// The lines after the first `from` of `lines` up to the next `to`.
std::vector<std::string> After(const std::vector<std::string>& lines, const std::string& from, const std::string& to) {
    auto it = std::find(lines.begin(), lines.end(), from);
    if (it == lines.end()) return {};
    return {it + 1, std::find(it + 1, lines.end(), to)};
}

class RaceSoundTest : public race_test::PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        race::RaceServices::SetCurrent(&sounding);
        // The wind's draw stays silent one time in a hundred; this stream's first draws are not such.
        race::PresentationRandom::InitState(7);
        engine::Audio::ClearEvents();
    }
    void TearDown() override {
        race::RaceServices::SetCurrent(nullptr);
        PresentationTest::TearDown();
    }
    SoundingServices sounding;
};

// A Sprint of two ranges, one wide shot at each: the countdown, the start, the track's
// checkpoints and pick-ups, the ranges with their shots, breath and heartbeat, the penalty loops
// and the finish, each heard when the race gets there.
TEST_F(RaceSoundTest, ASprintPlaysItsLoopsAndOneShotsWhenTheRaceGetsThere) {
    testing_support::LogCapture log(true);
    engine::GameObject& assets = engine::GameObject::Create("Assets");
    assets.AddComponent<PreloadedAssets>();
    SoundTimeline heard;
    int shots = 0, misses = 0, checkpoints = 0, penaltyLoops = 0, ranges = 0;
    race::GameEvents::OnRaceStart.AddListener([&] { heard.Mark("race start"); });
    race::GameEvents::OnShootingRangeProximity.AddListener(
        [&](bool close) { heard.Mark(close ? "range near" : "range left"); });
    race::GameEvents::OnCameraZoomed.AddListener([&] { heard.Mark("aiming"); });
    race::GameEvents::OnHoldingBreath.AddListener([&](bool held) { heard.Mark(held ? "breath held" : "breath out"); });
    race::GameEvents::OnShoot.AddListener([&] {
        ++shots;
        heard.Mark("shot");
    });
    race::GameEvents::OnPenalty.AddListener([&](int n) { misses += n; });
    race::GameEvents::OnShootingEnded.AddListener([&] {
        ++ranges;
        heard.Mark("range done");
    });
    race::GameEvents::OnPenaltyStart.AddListener([&] {
        ++penaltyLoops;
        heard.Mark("penalty");
    });
    race::GameEvents::OnCheckpoint.AddListener([&](race::Checkpoint*, const race::SplitTimeData& split) {
        if (split.opponentInfo && split.opponentInfo->isUser) ++checkpoints;
    });

    race::GameplayManager& manager =
        StartRaceWithScreen(race_test::MatchRecord(2, 1), ShippedTrack(1, 0, race::DisciplineType::Sprint));
    race::LocalPlayer* local = manager.localPlayer.Get();
    ASSERT_NE(local, nullptr);
    ASSERT_NE(local->soundHandler.Get(), nullptr);
    race::RaceInputPolicy policy(race::RaceInputPolicy::Kind::Miss, 1);
    ASSERT_TRUE(frames.StepUntil(
        [&] {
            race::SkierInput input = race::SkierInput::OfCurrentRace();
            policy.Drive(input);
            return local->playerState == race::GameState::FINISHED;
        },
        60 * 60 * 20));
    heard.Mark("finished");
    frames.StepSeconds(1.0);
    heard.Flush();
    const std::string all = heard.Text();

    // Before the start: the crowd, then the countdown's three beeps; "GO!" beeps after the start.
    const std::vector<std::string> beforeStart(heard.lines.begin(),
                                               std::find(heard.lines.begin(), heard.lines.end(), "= race start"));
    EXPECT_EQ(beforeStart, (std::vector<std::string>{"CrowdBeforeStartSound 0.5", "CountdownBeepSound 1",
                                                     "CountdownBeepSound 1", "CountdownBeepSound 1"}))
        << all;
    const auto started = heard.Between("= race start", "= range near");
    ASSERT_GE(started.size(), 3u) << all;
    EXPECT_EQ(std::vector<std::string>(started.begin(), started.begin() + 3),
              (std::vector<std::string>{"CrowdStartReactionSound 1", "SkiingLoop Play", "CountdownBeepSound 1"}))
        << all;

    // Every shot is heard with its reload and the crowd's answer, a miss as a miss.
    ASSERT_GT(shots, 0);
    ASSERT_EQ(ranges, 2);
    EXPECT_EQ(misses, 2) << "one wide shot at each range";
    EXPECT_EQ(heard.Count("ShootSound 1"), static_cast<size_t>(shots)) << all;
    EXPECT_EQ(heard.Count("ReloadSound 1"), static_cast<size_t>(shots)) << all;
    EXPECT_EQ(heard.Count("CrowdMissReactionSound 0.3"), static_cast<size_t>(misses)) << all;
    EXPECT_EQ(heard.Count("CrowdHitReactionSound 0.3"), static_cast<size_t>(shots - misses)) << all;
    EXPECT_EQ(heard.Count("CheckpointSound 1"), static_cast<size_t>(checkpoints)) << all;
    EXPECT_GT(checkpoints, 0);
    EXPECT_EQ(heard.Count("PenaltyStartSound 1"), static_cast<size_t>(penaltyLoops)) << all;
    EXPECT_EQ(penaltyLoops, 2);
    EXPECT_EQ(heard.Count("CrowdFinishReactionSound 1"), 1u) << all;
    EXPECT_GT(heard.Count("BoostPickUpSound 1"), 0u) << all;

    for (int range = 0; range < ranges; ++range) {
        // Near the range the skis fall silent and the wind comes up.
        const auto approach = heard.Between("= range near", "= aiming", range);
        EXPECT_TRUE(Has(approach, "SkiingLoop Pause")) << "range " << range << "\n" << all;
        EXPECT_TRUE(Has(approach, "WindLoop Play") || Has(approach, "WindLoop UnPause")) << all;
        // Aiming is heard as breathing; a held breath as the heartbeat alone; a shot lets the
        // breath go again.
        const auto aiming = heard.Between("= aiming", "= range done", range);
        ASSERT_FALSE(aiming.empty()) << all;
        EXPECT_TRUE(aiming[0] == "BreathingLoop Play" || aiming[0] == "BreathingLoop UnPause") << all;
        const auto held = Before(aiming, "= breath held", 2);
        ASSERT_EQ(held.size(), 2u) << all;
        EXPECT_TRUE(held[0] == "HeartBeatLoop Play" || held[0] == "HeartBeatLoop UnPause") << all;
        EXPECT_EQ(held[1], "BreathingLoop Pause") << all;
        const auto released = Before(After(aiming, "= breath held", "= range done"), "= breath out", 2);
        EXPECT_EQ(released, (std::vector<std::string>{"HeartBeatLoop Pause", "BreathingLoop UnPause"})) << all;
        // The range ends quiet: heartbeat and breathing off; leaving it, the skis come back and
        // the wind drops.
        const auto after = heard.Between("= range done", "= range left", range);
        EXPECT_TRUE(Has(after, "BreathingLoop Pause")) << all;
        const auto away = heard.Between("= range left", "= range near", range);
        ASSERT_GE(away.size(), 2u) << all;
        EXPECT_EQ(away[0], "SkiingLoop UnPause") << all;
        EXPECT_EQ(away[1], "WindLoop Pause") << all;
    }
    // At the finish the loops still play as the skier glides out; nothing is left paused that
    // the race meant to play.
    EXPECT_TRUE(local->soundHandler->skiing->isPlaying());
    EXPECT_FALSE(local->soundHandler->heartBeat->isPlaying());
    EXPECT_FALSE(local->soundHandler->breathing->isPlaying());
    engine::GameObject::Destroy(&assets);
}

}  // namespace
