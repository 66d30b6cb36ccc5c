// The race intro and the countdown as the player sees them: the start screen's dump taken every
// frame from the race scene's set-up to the start, read at the moments the sequence names.

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/screen_dump.h"
#include "presentation_fixture.h"
#include "race/starting_sequence.h"
#include "race/track.h"
#include "support/log_capture.h"

namespace {

struct Frame {
    double unscaled;  // real time since the set-up
    double game;      // game time since the set-up
    std::string dump;
};

// The dump line of object `name` in `dump` ("" when it is not shown).
std::string Line(const std::string& dump, const std::string& name) {
    const std::regex line("(^|\n) *" + name + " ([^\n]*)");
    std::smatch m;
    return std::regex_search(dump, m, line) ? m[2].str() : std::string();
}

struct Rect {
    float left = -1, top = -1, width = -1, height = -1;
    float CentreX() const { return left + width / 2; }
};

Rect RectOf(const std::string& dump, const std::string& name) {
    const std::string l = Line(dump, name);
    std::smatch m;
    Rect r;
    if (std::regex_search(l, m, std::regex(R"(rect=(-?[\d.]+),(-?[\d.]+),([\d.]+)x([\d.]+))"))) {
        r.left = std::stof(m[1]);
        r.top = std::stof(m[2]);
        r.width = std::stof(m[3]);
        r.height = std::stof(m[4]);
    }
    return r;
}

// A field of the line ("image_alpha", "text", "scale"); "" when the line does not carry it.
std::string Field(const std::string& dump, const std::string& name, const std::string& field) {
    const std::string l = Line(dump, name);
    std::smatch m;
    if (field == "text") return std::regex_search(l, m, std::regex(R"(text="([^"]*)\")")) ? m[1].str() : std::string();
    return std::regex_search(l, m, std::regex(field + R"(=([^ ]+))")) ? m[1].str() : std::string();
}

// An image's opacity as the dump shows it (the dump leaves out a full 1).
float AlphaOf(const std::string& dump, const std::string& name) {
    const std::string a = Field(dump, name, "image_alpha");
    return a.empty() ? 1.0f : std::stof(a);
}

class IntroTest : public race_test::PresentationTest {
protected:
    // Runs the race from its set-up to a second past the start, keeping every frame's dump of
    // the start screen.
    std::vector<Frame> Film(race::StartingSequence*& sequence, double& startedAt) {
        race::GameplayManager& manager =
            StartRaceWithScreen(race_test::MatchRecord(2, 1), ShippedTrack(1, 0, race::DisciplineType::Sprint));
        sequence = manager.track ? manager.track->startingSequence.Get() : nullptr;
        std::vector<Frame> film;
        if (!sequence) return film;
        engine::GameObject* canvas = engine::GameObject::Find("StartSequenceCanvas");
        EXPECT_NE(canvas, nullptr);
        if (!canvas) return film;
        const double unscaled0 = runtime().unscaledTime(), game0 = runtime().time();
        startedAt = -1;
        race::GameEvents::OnRaceStart.AddListener([&] { startedAt = runtime().time() - game0; });
        auto take = [&] {
            film.push_back(
                {runtime().unscaledTime() - unscaled0, runtime().time() - game0, engine::ScreenDump::Dump(*canvas)});
        };
        take();
        const double end = sequence->TimeToRaceStart() + sequence->values.value2 + 2.0;
        while (film.back().unscaled < end) {
            frames.Step();
            take();
        }
        return film;
    }
    // The first frame at or after `seconds` of real time.
    static const Frame& AtReal(const std::vector<Frame>& film, double seconds) {
        for (const Frame& f : film)
            if (f.unscaled >= seconds - 1e-6) return f;
        return film.back();
    }
    static const Frame& AtGame(const std::vector<Frame>& film, double seconds) {
        for (const Frame& f : film)
            if (f.game >= seconds - 1e-6) return f;
        return film.back();
    }
};

TEST_F(IntroTest, TheIntroSlidesInShowsTheRaceAndRollsBackThenTheCountdownCountsThroughTheBand) {
    testing_support::LogCapture log(true);
    race::StartingSequence* sequence = nullptr;
    double startedAt = -1;
    const std::vector<Frame> film = Film(sequence, startedAt);
    ASSERT_NE(sequence, nullptr);
    ASSERT_FALSE(film.empty());
    const race::StartingSequenceData& v = sequence->values;
    const double frame = 1.0 / 60.0;
    const double intro = sequence->IntroLength();
    const float screenWidth = 1920.0f, screenCentre = 960.0f;

    // At the set-up the intro waits right of the screen with its banner and icon unseen; the
    // countdown band is shut.
    const std::string& first = film.front().dump;
    EXPECT_GE(RectOf(first, "RaceInfo").left, screenWidth) << first;
    EXPECT_EQ(Field(first, "VenueHolder", "image_alpha"), "0") << first;
    EXPECT_EQ(Field(first, "ArenaIcon", "image_alpha"), "0") << first;
    EXPECT_EQ(RectOf(first, "CountDown").width, 0.0f) << first;
    // Rows one and two wait beside the panel, unseen until they start to slide in; the record
    // row waits unseen with the panel, which a window wider than 16:9 shows at its edge.
    EXPECT_EQ(Line(first, "RowOne"), "") << first;
    EXPECT_EQ(Line(first, "RowTwo"), "") << first;
    EXPECT_EQ(Line(first, "RowRecord"), "") << first;

    // After the opening moves the panel stands in the middle, banner and icon fully shown; the
    // rows have not moved within it yet.
    const std::string& opened = AtReal(film, v.value1 + frame).dump;
    EXPECT_EQ(Field(opened, "BestTime", "text"), "Personal best:  <color=#F7F391>N/A") << opened;
    const Rect recordStart = RectOf(opened, "RowRecord");
    EXPECT_NEAR(RectOf(opened, "RaceInfo").CentreX(), screenCentre, 0.5f) << opened;
    EXPECT_NEAR(AlphaOf(opened, "VenueHolder"), 1.0f, 1e-3f) << opened;
    EXPECT_NEAR(AlphaOf(opened, "ArenaIcon"), 1.0f, 1e-3f) << opened;

    // Once the rows are in: row one and row two each moved right by their move within the panel
    // since they showed up beside it, the record row down; then the panel holds for its hold.
    const std::string& shown = AtReal(film, intro - v.rollBackTime + frame).dump;
    auto within = [](const std::string& dump, const std::string& row) {
        return RectOf(dump, row).left - RectOf(dump, "RaceInfo").left;
    };
    for (const char* row : {"RowOne", "RowTwo"}) {
        const Frame* appeared = nullptr;
        for (const Frame& f : film)
            if (!Line(f.dump, row).empty()) {
                appeared = &f;
                break;
            }
        ASSERT_NE(appeared, nullptr) << row;
        EXPECT_GE(appeared->unscaled, v.value1 - frame) << row << " shows only when it starts to move";
        // Its first frame has it at most one frame's slide away from where it waited.
        EXPECT_NEAR(within(shown, row) - within(appeared->dump, row), race::StartingSequence::kRowMove, 80.0f)
            << row << "\n"
            << appeared->dump << shown;
        EXPECT_GE(RectOf(shown, row).left, 0.0f) << "in its place on the screen\n" << shown;
    }
    EXPECT_NEAR(RectOf(shown, "RowRecord").top - recordStart.top, -race::StartingSequence::kRecordMove, 0.5f)
        << "the record row drops below row two\n"
        << shown;
    EXPECT_EQ(Field(shown, "DisciplineInfo", "text"), "7.5km  Sprint") << shown;
    EXPECT_FALSE(Field(shown, "ArenaName", "text").empty()) << shown;
    EXPECT_FALSE(Field(shown, "VenueName", "text").empty()) << shown;
    EXPECT_EQ(AtReal(film, intro - frame).dump, shown) << "the intro holds before it rolls back";

    // Played backwards it is back where it began, unseen again.
    const std::string& rolledBack = AtReal(film, 2 * intro + frame).dump;
    EXPECT_GE(RectOf(rolledBack, "RaceInfo").left, screenWidth) << rolledBack;
    EXPECT_NEAR(AlphaOf(rolledBack, "VenueHolder"), 0.0f, 1e-3f) << rolledBack;
    EXPECT_EQ(Line(rolledBack, "RowOne"), "") << rolledBack;
    EXPECT_EQ(Line(rolledBack, "RowTwo"), "") << rolledBack;
    EXPECT_EQ(Line(rolledBack, "RowRecord"), "") << rolledBack;

    // The countdown: the band opens to its width; each number stands in the middle of the band
    // at its beep, in order; "GO!" is there when the race starts.
    const double countdown = AtReal(film, 2 * intro).game;
    const std::string& bandOpen = AtGame(film, countdown + v.value1 + frame).dump;
    EXPECT_NEAR(RectOf(bandOpen, "CountDown").width, 1700.0f, 0.5f) << bandOpen;
    std::vector<std::string> numbers;
    const double slideStart = countdown + std::max(v.betweenSequencesTime, v.value1);
    for (int i = 0; i < 4; ++i) {
        const std::string& at = AtGame(film, slideStart + i * 2 * race::StartingSequence::kSlideTime +
                                                 race::StartingSequence::kSlideTime + frame / 2)
                                    .dump;
        EXPECT_NEAR(RectOf(at, "Number").CentreX(), screenCentre, 8.0f) << at;
        numbers.push_back(Field(at, "Number", "text"));
    }
    EXPECT_EQ(numbers, (std::vector<std::string>{v.firstNumber, "2", "1", "GO!"}));
    ASSERT_GE(startedAt, 0.0);
    EXPECT_EQ(Field(AtGame(film, startedAt).dump, "Number", "text"), "GO!");
    // Between the numbers a number has slid out to the right and the next waits on the left.
    const std::string& between = AtGame(film, slideStart + 2 * race::StartingSequence::kSlideTime + frame / 2).dump;
    EXPECT_LT(RectOf(between, "Number").CentreX(), screenCentre - 400.0f) << between;

    // The band closes after "GO!" has gone, and the countdown is rewound to its first number.
    const std::string& closed = film.back().dump;
    EXPECT_EQ(RectOf(closed, "CountDown").width, 0.0f) << closed;
    EXPECT_EQ(Field(closed, "Number", "text"), v.firstNumber) << closed;
}

}  // namespace
