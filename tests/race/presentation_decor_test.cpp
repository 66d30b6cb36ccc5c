/*
 * Checks the scenery that a match record chooses: the weather effect and the tile shown on the
 * billboards. Two tests call the static mappings with plain numbers; the DecorTest ones put the
 * numbers into a record, start a race from it and look at the objects in the scene. Numbers
 * without an effect or tile are covered both ways.
 */
#include <gtest/gtest.h>

#include "engine/random.h"
#include "presentation_fixture.h"
#include "race/billboard.h"
#include "race/weather_controller.h"
#include "support/log_capture.h"

namespace {

using race::Billboard;
using race::WeatherController;

// Indexes run from 0 to count − 1, so 3 of 3 is the first one past the end and falls back to 0
// just as −1 does.
TEST(WeatherChoice, ANumberWithoutAnEffectShowsTheFirst) {
    const struct { int weather, count, shown; } cases[] = {{0, 3, 0}, {2, 3, 2}, {5, 3, 0}, {3, 3, 0}, {-1, 3, 0}};
    for (const auto& c : cases) EXPECT_EQ(WeatherController::EffectFor(c.weather, c.count), c.shown) << c.weather;
}

// Ids 1 to 8 fill two columns, half a texture apart, and four rows, a quarter apart: id 4 is the
// second column of the second row, (0.5, −0.25). Id 9 shares its offset with the unknown ids but
// still counts as known.
TEST(BillboardTiles, EachIdShowsItsCellAndOthersFallOffTheTexture) {
    const struct {
        int id;
        engine::Vector2 offset;
        bool known;
    } cases[] = {{1, {0, 0}, true},       {2, {0.5f, 0}, true},     {3, {0, -0.25f}, true},   {4, {0.5f, -0.25f}, true},
                 {5, {0, -0.5f}, true},   {6, {0.5f, -0.5f}, true}, {7, {0, -0.75f}, true},   {8, {0.5f, -0.75f}, true},
                 {9, {1.5f, 1.0f}, true}, {0, {1.5f, 1.0f}, false}, {10, {1.5f, 1.0f}, false}};
    for (const auto& c : cases) {
        // Starts as the opposite of the expected answer, so the check passes only if TileOffset
        // writes it.
        bool known = !c.known;
        EXPECT_EQ(Billboard::TileOffset(c.id, &known), c.offset) << c.id;
        EXPECT_EQ(known, c.known) << c.id;
    }
}

class DecorTest : public race_test::PresentationTest {
protected:
    void Race(int weather, int bilboard) {
        nlohmann::json record = race_test::MatchRecord(2, 1);
        record["Weather"] = weather;
        record["bilboard"] = bilboard;
        StartRaceWithScreen(record, ShippedTrack(1, 0, race::DisciplineType::Sprint));
        frames.Step();
    }
    // Gives "none" both without a controller and without a current effect.
    std::string Shown() {
        WeatherController* w = Scene().FindObjectOfType<WeatherController>();
        return w && w->currentWeather ? w->currentWeather->name() : std::string("none");
    }
};

TEST_F(DecorTest, TheRecordsWeatherAndBillboardTileAreShown) {
    testing_support::LogCapture log(true);
    Race(2, 4);
    EXPECT_EQ(Shown(), "Blizzard");
    const std::vector<Billboard*> boards = Scene().FindObjectsOfType<Billboard>();
    ASSERT_FALSE(boards.empty());
    for (Billboard* b : boards) {
        EXPECT_EQ(b->id, 4);
        EXPECT_EQ(b->renderBillboard->sharedMaterial()->textureOffset, engine::Vector2(0.5f, -0.25f));
    }
    // The boards share one material, so a single texture offset serves them all.
    EXPECT_EQ(boards.front()->renderBillboard->sharedMaterial(), boards.back()->renderBillboard->sharedMaterial());
}

TEST_F(DecorTest, AnUnknownWeatherShowsTheFirstEffectAndAWrongTileIsReported) {
    testing_support::LogCapture log(true);
    Race(5, 10);
    EXPECT_EQ(Shown(), "Sunny");
    EXPECT_TRUE(log.ContainsText("Billboard received incorrect id"));
    Billboard* board = Scene().FindObjectOfType<Billboard>();
    EXPECT_EQ(board->renderBillboard->sharedMaterial()->textureOffset, engine::Vector2(1.5f, 1.0f));
}

TEST_F(DecorTest, TurningOffTwiceRemovesTheEffectAndShowsItAgain) {
    testing_support::LogCapture log(true);
    Race(1, 1);
    WeatherController* w = Scene().FindObjectOfType<WeatherController>();
    EXPECT_EQ(Shown(), "Snow");
    // TurnOff works as a switch: the first call removes the effect, the second shows one again.
    w->TurnOff();
    EXPECT_EQ(Shown(), "none");
    w->TurnOff();
    EXPECT_EQ(Shown(), "Sunny") << "the step operations use their own index, still 0";
    // Three steps from index 0 lead back to the first effect.
    w->PlayNextEffect();
    w->PlayNextEffect();
    w->PlayNextEffect();
    EXPECT_EQ(Shown(), "Sunny");
    // After this frame the effects replaced above must have left the holder, so only the current
    // one is counted.
    frames.Step();
    EXPECT_EQ(w->effectHolder->childCount(), 1u);
}

}  // namespace
