/*
 * Checks what the race HUD shows. The format tests call HudPanel's static text functions with
 * chosen numbers and compare them with fixed strings or with printf itself. The HudTest ones run a
 * race with its screen and compare the labels with the skier's live values, at the start, frame by
 * frame and against each other. The last tests cover penalty time in the clock and the fading of
 * the boost and speed groups on race events.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/screen_dump.h"
#include "engine/ui/slider.h"
#include "presentation_fixture.h"
#include "profile/extension_methods.h"
#include "race/local_player.h"
#include "support/log_capture.h"

namespace {

using race::HudPanel;

// The shown text is computed while the table is being built, so one loop can check results from
// different functions; what names the row that failed.
struct FormatCase {
    const char* what;
    std::string shown;
    std::string expected;
};

// A hundred world units count as one kilometre. TrackSpeed(750, 250) is therefore 7.5 km in 250 s,
// and 7.5 / 250 × 3600 = 108 km/h. Heart rate is rounded to hundredths first and then cut, so
// 129.996 becomes 130.00 and shows 130, while 129.994 shows 129.
TEST(HudFormats, NumbersAreShownInTheirFixedFormats) {
    const FormatCase cases[] = {
        {"distance 1234.5", HudPanel::DistanceText(1234.5f), "12.35km"},
        {"distance 0", HudPanel::DistanceText(0.0f), "0.00km"},
        {"distance 100 units", HudPanel::DistanceText(100.0f), "1.00km"},
        {"heart rate rounds up to 130", HudPanel::HeartRateText(129.996f), "130 Bpm"},
        {"heart rate cut to 129", HudPanel::HeartRateText(129.994f), "129 Bpm"},
        {"heart rate 85", HudPanel::HeartRateText(85.0f), "85 Bpm"},
        {"stamina 0.999", HudPanel::StaminaText(0.999f), "99%"},
        {"stamina 1", HudPanel::StaminaText(1.0f), "100%"},
        {"boost 49.9", HudPanel::BoostText(49.9f), "49"},
        {"standing still", HudPanel::SpeedText(0.0f), "00.00km/h"},
        {"17.5 km/h", HudPanel::SpeedText(17.5f), "17.50km/h"},
        {"a fast stretch", HudPanel::SpeedText(112.345f), "112.35km/h"},
        {"7.50km in 4:10 of race time", HudPanel::SpeedText(HudPanel::TrackSpeed(750.0f, 250.0f)), "108.00km/h"},
        {"no race time passed", HudPanel::SpeedText(HudPanel::TrackSpeed(5.0f, 0.0f)), "00.00km/h"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.shown, c.expected) << c.what;
}

// Zero padding applies to finite numbers only, so nan and inf are filled with spaces to the width
// of five. A negative speed is shown as zero, whereas a negative distance, even minus zero, keeps
// its sign.
TEST(HudFormats, EdgeValuesKeepPrintfsCharacters) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const FormatCase cases[] = {
        // Exact halves round to the even hundredth, as printf does.
        {"distance 12.5 is 0.125km", HudPanel::DistanceText(12.5f), "0.12km"},
        {"distance 37.5 is 0.375km", HudPanel::DistanceText(37.5f), "0.38km"},
        {"distance 62.5 is 0.625km", HudPanel::DistanceText(62.5f), "0.62km"},
        {"distance just under a hundredth", HudPanel::DistanceText(0.9999f), "0.01km"},
        {"distance of a marathon", HudPanel::DistanceText(4219500.0f), "42195.00km"},
        {"distance beyond the count", HudPanel::DistanceText(1.0e20f), "1000000053026226176.00km"},
        {"distance behind the start", HudPanel::DistanceText(-50.0f), "-0.50km"},
        {"distance minus zero", HudPanel::DistanceText(-0.0f), "-0.00km"},
        {"distance not a number", HudPanel::DistanceText(nan), "nankm"},
        {"distance infinite", HudPanel::DistanceText(inf), "infkm"},
        {"speed 9.86 pads to two digits", HudPanel::SpeedText(9.86f), "09.86km/h"},
        {"speed 0.125 rounds half to even", HudPanel::SpeedText(0.125f), "00.12km/h"},
        {"speed backwards", HudPanel::SpeedText(-5.0f), "00.00km/h"},
        {"speed not a number", HudPanel::SpeedText(nan), "  nankm/h"},
        {"speed infinite", HudPanel::SpeedText(inf), "  infkm/h"},
        {"heart rate 0", HudPanel::HeartRateText(0.0f), "0 Bpm"},
        {"heart rate 129.995 rounds to 130.00", HudPanel::HeartRateText(129.995f), "129 Bpm"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.shown, c.expected) << c.what;
}

// The distance and speed texts against printf itself, over floats spread across the range a
// race covers and every exact half-hundredth below 10 km (the values where rounding decides).
TEST(HudFormats, DistanceAndSpeedTextsMatchPrintf) {
    auto printed = [](const char* format, float value) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, format, static_cast<double>(value));
        return std::string(buffer);
    };
    std::vector<float> values;
    // The bit patterns of positive floats rise in the same order as their values, so stepping
    // through the patterns covers tiny and large magnitudes alike. The stride of 7919 leaves about
    // 160,000 values up to 2.0e7.
    for (std::uint32_t bits = 0; bits < std::bit_cast<std::uint32_t>(2.0e7f); bits += 7919)
        values.push_back(std::bit_cast<float>(bits));
    // 12.5 units are 0.125 km, so each odd multiple lies exactly halfway between two hundredths.
    // Multiples of an eighth are exact in binary, so the rounding rule alone decides the last
    // digit.
    for (int eighths = 0; eighths < 8000; ++eighths) values.push_back(static_cast<float>(eighths) * 12.5f);
    for (float v : values) {
        ASSERT_EQ(HudPanel::DistanceText(v), printed("%.2fkm", v / 100.0f)) << v;
        // Dividing by 1.0e4 turns the same values into speeds from 0 to 2000, on both sides of the
        // width where zero padding stops.
        ASSERT_EQ(HudPanel::SpeedText(v / 1.0e4f), printed("%05.2fkm/h", v / 1.0e4f)) << v / 1.0e4f;
    }
}

class HudTest : public race_test::PresentationTest {};

TEST_F(HudTest, ShowsTheSkiersStartingValuesUntilTheRaceStarts) {
    testing_support::LogCapture log(true);
    race::GameplayManager& manager =
        StartRaceWithScreen(race_test::MatchRecord(2, 1), ShippedTrack(1, 0, race::DisciplineType::Sprint));
    frames.Step(10);
    ASSERT_NE(manager.localPlayer.Get(), nullptr);
    // The view below holds only before the start: once the skier moves, the clock, distance and
    // speed change.
    ASSERT_EQ(manager.localPlayer->playerState, race::GameState::PREPARINGRACE);
    const int boost = manager.localPlayerAttributes->startingBoostCapacity;
    // Both capacities are converted before the division; as integers, a partly filled bar would
    // come out as 0.
    const float boostBar =
        static_cast<float>(boost) / static_cast<float>(manager.localPlayerAttributes->maxBoostCapacity);
    // Indentation shows the nesting and each line carries text, bar value and rectangle, so a
    // moved, renamed or added element fails the comparison. The boost numbers are inserted from
    // the attributes, as they depend on the loadout and not on the layout.
    const std::string expected =
        "Hud rect=0,0,1920x1080\n"
        "  TimeText text=\"00.00\" rect=760,20,400x80\n"
        "  PlaceText text=\"\" rect=30,20,260x80\n"
        "  DistanceText text=\"0.00km\" rect=30,102,260x56\n"
        "  HeartRate rect=30,930,420x120\n"
        "    HeartRateSlider sprite=BarBackground value=0.654 disabled rect=120,1008,320x24\n"
        "      Fill sprite=BarFill fill=0.654 rect=120,1008,320x24\n"
        "    HeartRateText text=\"85 Bpm\" rect=120,945,320x50\n"
        "  Stamina rect=30,815,420x100\n"
        "    StaminaSlider sprite=BarBackground value=1 disabled rect=120,878,320x24\n"
        "      Fill sprite=BarFill fill=1 rect=120,878,320x24\n"
        "    StaminaText text=\"100%\" rect=120,820,320x50\n"
        "  BoostGroup alpha=1 rect=1260,905,380x160\n"
        "    BoostSlider sprite=BarBackground value=" +
        engine::ScreenDump::Number(boostBar) +
        " disabled rect=1280,1021,340x28\n"
        "      Fill sprite=BarFill fill=" +
        engine::ScreenDump::Number(boostBar) +
        " rect=1280,1021,340x28\n"
        "    BoostText text=\"" +
        std::to_string(boost) +
        "\" rect=1350,945,200x60\n"
        "  SpeedGroup alpha=1 rect=1280,810,340x80\n"
        "    SpeedText text=\"00.00km/h\" rect=1290,815,320x70\n"
        "  BoostPickUpText rect=860,510,200x60\n";
    // The heart icon pulses on its own clock; every other line is the golden view.
    std::string shown;
    // Lines naming the icon are dropped before comparing, and each kept line gets back the newline
    // that getline removed.
    std::istringstream lines(engine::ScreenDump::Dump(Object("Hud")));
    for (std::string line; std::getline(lines, line);)
        if (line.find("HeartIcon") == std::string::npos) shown += line + "\n";
    EXPECT_EQ(shown, expected);
}

TEST_F(HudTest, FollowsTheSkierWhileItSkis) {
    testing_support::LogCapture log(true);
    race::GameplayManager& manager =
        StartRaceWithScreen(race_test::MatchRecord(2, 1), ShippedTrack(1, 0, race::DisciplineType::Sprint));
    race::LocalPlayer* local = manager.localPlayer.Get();
    ASSERT_NE(local, nullptr);
    ASSERT_TRUE(frames.StepUntil([&] { return local->playerState == race::GameState::SLIDING; }, 60 * 60));
    frames.StepSeconds(20);
    // Checked again because the comparisons below are meant for a skier on the move; a stop at the
    // range within the 20 seconds would end the test here.
    ASSERT_EQ(local->playerState, race::GameState::SLIDING);
    // The clock in a Sprint is shown bare; the other texts are the skier's live values.
    EXPECT_EQ(Text("Hud/TimeText"), ExtensionMethods::TimeToString(manager.CurrentRaceTime(), false));
    EXPECT_GT(manager.CurrentRaceTime(), 10.0f);
    EXPECT_TRUE(std::regex_match(Text("Hud/DistanceText"), std::regex(R"(\d+\.\d\dkm)"))) << Text("Hud/DistanceText");
    EXPECT_NE(Text("Hud/DistanceText"), "0.00km");
    // The speed is padded to two digits before the point, and a fast stretch takes three, hence
    // two or three.
    EXPECT_TRUE(std::regex_match(Text("Hud/SpeedGroup/SpeedText"), std::regex(R"(\d{2,3}\.\d\dkm/h)")));
    EXPECT_NE(Text("Hud/SpeedGroup/SpeedText"), "00.00km/h");
    EXPECT_EQ(Text("Hud/Stamina/StaminaText"), HudPanel::StaminaText(local->stats.stamina));
    EXPECT_TRUE(std::regex_match(Text("Hud/HeartRate/HeartRateText"), std::regex(R"(\d+ Bpm)")));
}

TEST_F(HudTest, EveryTextIsTheSkiersValueAtEveryFrame) {
    testing_support::LogCapture log(true);
    race::GameplayManager& manager =
        StartRaceWithScreen(race_test::MatchRecord(2, 1), ShippedTrack(1, 0, race::DisciplineType::Sprint));
    race::LocalPlayer* local = manager.localPlayer.Get();
    ASSERT_NE(local, nullptr);
    ASSERT_TRUE(frames.StepUntil([&] { return local->playerState == race::GameState::SLIDING; }, 60 * 60));
    struct Shown {
        const char* path;
        bool moves;  // changes many times in twenty seconds of skiing
        // Called anew after each frame, so it reads the values of that moment and not those from
        // when the table was built.
        std::function<std::string()> expected;
        std::set<std::string> seen = {};
    };
    // A reference, not a copy: the functions in the table must see the stats change as the race
    // runs.
    const race::PlayerStats& stats = local->stats;
    Shown texts[] = {
        {"Hud/TimeText", true, [&] { return ExtensionMethods::TimeToString(manager.CurrentRaceTime(), false); }},
        {"Hud/DistanceText", true, [&] { return HudPanel::DistanceText(stats.distanceTraveled); }},
        {"Hud/HeartRate/HeartRateText", false, [&] { return HudPanel::HeartRateText(stats.hearthRate); }},
        {"Hud/Stamina/StaminaText", false, [&] { return HudPanel::StaminaText(stats.stamina); }},
        {"Hud/BoostGroup/BoostText", false, [&] { return HudPanel::BoostText(stats.boostStatus); }},
    };
    // A text written only when its shown value changes must never lag a frame behind.
    for (int frame = 0; frame < 60 * 20 && local->playerState == race::GameState::SLIDING; ++frame) {
        frames.Step(1);
        for (Shown& t : texts) {
            const std::string shown = Text(t.path);
            ASSERT_EQ(shown, t.expected()) << t.path << " at frame " << frame;
            t.seen.insert(shown);
        }
    }
    for (const Shown& t : texts) {
        // Ten or fewer different texts would mean that the value hardly moved, and the
        // frame-by-frame match would then prove little. Heart rate, stamina and boost may stand
        // still and are not held to this.
        if (t.moves) {
            EXPECT_GT(t.seen.size(), 10u) << t.path;
        }
    }
}

// The three readouts a player holds against each other tell one story: the kilometres the
// distance text gains over the minutes the clock runs are the speed the speed text shows.
TEST_F(HudTest, TheSpeedIsTheDistanceCoveredOverTheClock) {
    testing_support::LogCapture log(true);
    race::GameplayManager& manager =
        StartRaceWithScreen(race_test::MatchRecord(2, 1), ShippedTrack(1, 0, race::DisciplineType::Sprint));
    race::LocalPlayer* local = manager.localPlayer.Get();
    ASSERT_NE(local, nullptr);
    ASSERT_TRUE(frames.StepUntil([&] { return local->playerState == race::GameState::SLIDING; }, 60 * 60));
    // Three seconds pass before the first reading, so the start from standstill stays out of the
    // average.
    frames.StepSeconds(3);
    // stod reads the leading number and stops at the unit: "12.35km" gives 12.35.
    auto number = [&](const std::string& path) { return std::stod(Text(path)); };
    double speedSum = 0;
    int samples = 0;
    const double km0 = number("Hud/DistanceText");
    const double clock0 = manager.CurrentRaceTime();
    for (int second = 0; second < 20 && local->playerState == race::GameState::SLIDING; ++second) {
        frames.StepSeconds(1);
        // Taken once a second, so that the plain mean of the samples can stand for the speed over
        // the whole stretch.
        speedSum += number("Hud/SpeedGroup/SpeedText");
        ++samples;
    }
    ASSERT_EQ(samples, 20) << "the skier skis on for the whole stretch";
    // The clock counts seconds; dividing by 3600 turns the gain in kilometres into km/h, the unit
    // of the speed text.
    const double hours = (manager.CurrentRaceTime() - clock0) / 3600.0;
    const double byReadouts = (number("Hud/DistanceText") - km0) / hours;
    // The 5% leaves room for the distance being read to a hundredth of a kilometre and for the
    // speed changing between samples.
    EXPECT_NEAR(speedSum / samples, byReadouts, byReadouts * 0.05)
        << "the speed text against the distance text over the clock";
    // And the HUD is a view: the skier's own measured speed keeps its world units.
    EXPECT_LT(local->stats.speed, 15.0f);
}

class HudTimeTest : public race_test::PresentationTest, public testing::WithParamInterface<int> {};

TEST_P(HudTimeTest, IndividualTimeCarriesThePenaltiesOthersShowTheClock) {
    testing_support::LogCapture log(true);
    // The parameter serves twice, as the discipline in the match record and as the type of the
    // track, so the two agree.
    const int discipline = GetParam();
    race::GameplayManager& manager = StartRaceWithScreen(
        race_test::MatchRecord(discipline, 1), ShippedTrack(1, 0, static_cast<race::DisciplineType>(discipline)));
    race::LocalPlayer* local = manager.localPlayer.Get();
    ASSERT_NE(local, nullptr);
    ASSERT_TRUE(frames.StepUntil([&] { return local->playerState == race::GameState::SLIDING; }, 60 * 60));
    frames.StepSeconds(2);
    // The misses are written straight into the data, so the test need not ski to a range and
    // shoot; the single frame after it lets the text catch up.
    manager.localPlayerData->opponentInfo->missedTargets = 3;
    frames.Step(1);
    const bool individual = discipline == 1;
    // The penalty per miss is 60 seconds in discipline 1 and 0 in the other, so three misses add
    // 180 seconds or nothing.
    ASSERT_EQ(manager.disciplineData.timePenaltyValue, individual ? 60 : 0);
    const float penalty = individual ? 3.0f * 60.0f : 0.0f;
    EXPECT_EQ(Text("Hud/TimeText"), ExtensionMethods::TimeToString(manager.CurrentRaceTime() + penalty, false));
    // Three minutes on top of a clock of a few seconds.
    if (individual) EXPECT_EQ(Text("Hud/TimeText").substr(0, 3), "03:");
    else EXPECT_EQ(Text("Hud/TimeText").find(':'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Disciplines, HudTimeTest, testing::Values(1, 2));

TEST_F(HudTest, BoostAndSpeedFadeAtTheStandNotWhenTheRangeIsNear) {
    testing_support::LogCapture log(true);
    StartRaceWithScreen(race_test::MatchRecord(2, 1), ShippedTrack(1, 0, race::DisciplineType::Sprint));
    engine::CanvasGroup* boost = Object("Hud/BoostGroup").GetComponent<engine::CanvasGroup>();
    engine::CanvasGroup* speed = Object("Hud/SpeedGroup").GetComponent<engine::CanvasGroup>();
    // Nearing the range must leave the groups alone: after 1.2 s, long enough for a whole fade,
    // boost is still fully visible.
    race::GameEvents::OnShootingRangeProximity.Invoke(true);
    frames.StepSeconds(1.2);
    EXPECT_FLOAT_EQ(boost->alpha, 1.0f);
    race::GameEvents::OnStopPoint.Invoke();
    // Half a second after the stop the alpha lies strictly between 0 and 1, so the group fades
    // gradually. At 0.5 + 0.7 = 1.2 s it has to be gone.
    frames.StepSeconds(0.5);
    EXPECT_GT(boost->alpha, 0.0f);
    EXPECT_LT(boost->alpha, 1.0f);
    frames.StepSeconds(0.7);
    EXPECT_FLOAT_EQ(boost->alpha, 0.0f);
    EXPECT_FLOAT_EQ(speed->alpha, 0.0f);
    // The same event with false, raised on leaving the range, brings both groups back.
    race::GameEvents::OnShootingRangeProximity.Invoke(false);
    frames.StepSeconds(1.2);
    EXPECT_FLOAT_EQ(boost->alpha, 1.0f);
    EXPECT_FLOAT_EQ(speed->alpha, 1.0f);
}

}  // namespace
