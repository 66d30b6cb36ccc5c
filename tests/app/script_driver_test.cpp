// The script driver: its commands, how `tap` finds what a finger could press, and its
// time-outs, on a small scene and on the whole client.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/client.h"
#include "app/options.h"
#include "app/script_driver.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/toggle.h"
#include "support/engine_fixture.h"
#include "support/fake_server.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

using Kind = app::ScriptCommand::Kind;

TEST(ScriptParse, ReadsEveryCommandAndSkipsBlankAndCommentLines) {
    const app::ScriptParse p = app::ParseScript(
        "# a comment\n\nwait scene Homescreen\n  tap PlayButton  \nwait text Starting match\nrace miss:2\n"
        "sleep 1.5\ndump\nquit\n");
    ASSERT_TRUE(p.error.empty()) << p.error;
    // The count is asserted first because the checks below index straight into the list.
    ASSERT_EQ(p.commands.size(), 7u);
    const std::vector<Kind> kinds = {Kind::WaitScene, Kind::Tap,  Kind::WaitText, Kind::Race,
                                     Kind::Sleep,     Kind::Dump, Kind::Quit};
    for (size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(p.commands[i].kind, kinds[i]) << i;
    EXPECT_EQ(p.commands[0].argument, "Homescreen");
    EXPECT_EQ(p.commands[0].line, 3);
    EXPECT_EQ(p.commands[1].argument, "PlayButton");
    EXPECT_EQ(p.commands[1].text, "tap PlayButton");
    EXPECT_EQ(p.commands[2].argument, "Starting match");
    EXPECT_EQ(p.commands[3].policy.kind, race::RaceInputPolicy::Kind::Miss);
    EXPECT_EQ(p.commands[3].policy.misses, 2);
    EXPECT_DOUBLE_EQ(p.commands[4].seconds, 1.5);
}

TEST(ScriptParse, NamesTheLineOfAnythingItCannotCarryOut) {
    const std::vector<std::string> bad = {"jump",       "wait",      "wait scene", "wait door Homescreen",
                                          "tap",        "race fast", "sleep",      "sleep -1",
                                          "sleep soon", "dump all",  "quit now"};
    // The bad line comes second, after a good one. The command list must still be empty, so one
    // unreadable line refuses the whole script instead of leaving the part before it to run.
    for (const std::string& line : bad) {
        const app::ScriptParse p = app::ParseScript("wait scene Homescreen\n" + line + "\n");
        EXPECT_TRUE(p.commands.empty()) << line;
        EXPECT_NE(p.error.find("line 2"), std::string::npos) << line << ": " << p.error;
    }
}

// A canvas with a Play button and a Music toggle, the way a screen builder makes them.
class ScriptScreen : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvas = &engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::RectTransform::Of(*canvas).Stretch();
        // The controls are 120 high and sit 600 apart around the centre, with the 80 high title
        // between them. None overlaps another, so a tap on one is blocked only when a test
        // arranges it.
        play = &Control("PlayButton", {0, -300});
        play->AddComponent<engine::Button>().onClick.AddListener([this] { ++presses; });
        music = &Control("MusicToggle", {0, 300});
        music->AddComponent<engine::Toggle>();
        engine::GameObject& textObject = engine::GameObject::Create("Title", canvas);
        engine::RectTransform::Of(textObject).Set({0.5f, 0.5f}, {0, 0}, {600, 80});
        // The markup and the full stop are deliberate. "wait text Starting match" has to find this
        // label, which works only if the tags are ignored and a part of the text is enough, while
        // a dump shows the text with its tags.
        textObject.AddComponent<engine::Label>().SetText("<b>Starting</b> match.");
    }
    void TearDown() override {
        engine::GameObject::Destroy(canvas);
        EngineTest::TearDown();
    }
    // The Image is what a pointer can hit. It makes the control pressable, and it also lets a bare
    // control without a button cover another one that was created earlier.
    engine::GameObject& Control(const char* name, engine::Vector2 position) {
        engine::GameObject& o = engine::GameObject::Create(name, canvas);
        engine::RectTransform::Of(o).Set({0.5f, 0.5f}, position, {300, 120});
        o.AddComponent<engine::Image>();
        return o;
    }
    // A script that does not parse marks the test as failed but still yields a driver. The driver
    // writes to the fixture's streams, so tests read out and err after stepping frames.
    app::ScriptDriver Driver(const std::string& script, double timeout = 1.0) {
        app::ScriptParse p = app::ParseScript(script);
        EXPECT_TRUE(p.error.empty()) << p.error;
        return app::ScriptDriver(std::move(p.commands), timeout, out, err, true);
    }
    // The driver works around the engine's frame: BeforeFrame, then one engine step, then
    // AfterFrame. Tests that count frames rely on one round being exactly one step.
    void Frames(app::ScriptDriver& driver, int n) {
        for (int i = 0; i < n; ++i) {
            driver.BeforeFrame(runtime());
            frames.Step();
            driver.AfterFrame(runtime());
        }
    }

    // Plain pointers to objects the engine holds. They are null until SetUp fills them, and
    // TearDown destroys the canvas under which the controls were made.
    engine::GameObject* canvas = nullptr;
    engine::GameObject* play = nullptr;
    engine::GameObject* music = nullptr;
    int presses = 0;
    std::ostringstream out;
    std::ostringstream err;
};

// Each case blocks the button in one way, sees that the tap keeps waiting without pressing or
// finishing, then lifts the block and expects a single press within two frames.
TEST_F(ScriptScreen, TapWaitsUntilAFingerCouldPressTheControl) {
    struct Case {
        const char* what;
        std::function<void()> block;
        std::function<void()> unblock;
    };
    // Lives outside the table because two lambdas share it by reference: one stores the covering
    // object and the other destroys it.
    engine::GameObject* cover = nullptr;
    const std::vector<Case> cases = {
        {"not interactable", [&] { play->GetComponent<engine::Button>()->interactable = false; },
         [&] { play->GetComponent<engine::Button>()->interactable = true; }},
        {"switched off", [&] { play->SetActive(false); }, [&] { play->SetActive(true); }},
        {"covered by a later image",
         [&] {
             cover = &Control("Cover", {0, -300});
         },
         [&] { engine::GameObject::Destroy(cover); }},
        // Half of it shows at the left edge, but its centre lies beyond the edge: a finger cannot press there.
        {"its centre off the screen",
         [&] {
             // Positions count from the middle of the screen. On a screen 1280 wide, x becomes
             // -640 - 20 = -660, which puts the centre 20 beyond the left edge at -640, while the
             // right part of the 300 wide button still shows.
             engine::RectTransform::Of(*play).SetAnchoredPosition(
                 {-0.5f * static_cast<float>(engine::Screen::width()) - 20.0f, -300.0f});
         },
         [&] { engine::RectTransform::Of(*play).SetAnchoredPosition({0.0f, -300.0f}); }},
        {"its panel lets the pointer through",
         [&] { canvas->AddComponent<engine::CanvasGroup>().blocksRaycasts = false; },
         [&] { engine::GameObject::Destroy(canvas->GetComponent<engine::CanvasGroup>()); }},
    };
    // The cases share one screen, so each unblock has to restore it fully for the next. The press
    // count and the driver start afresh every time.
    for (const Case& c : cases) {
        presses = 0;
        // The limit of 100 seconds keeps the time-out out of play during the few blocked frames.
        app::ScriptDriver driver = Driver("tap PlayButton\n", 100.0);
        c.block();
        Frames(driver, 5);
        EXPECT_EQ(presses, 0) << c.what;
        EXPECT_FALSE(driver.finished()) << c.what;
        c.unblock();
        Frames(driver, 2);
        EXPECT_EQ(presses, 1) << c.what;
        EXPECT_TRUE(driver.finished()) << c.what;
    }
}

TEST_F(ScriptScreen, CarriesOutCommandsInOrderAndTracesEachByItsLine) {
    app::ScriptDriver driver = Driver("tap MusicToggle\nwait text Starting match\n# pause\nsleep 0.5\nquit\n");
    // One frame is enough for the tap to switch the toggle, and the script must then still be
    // short of its quit.
    Frames(driver, 1);
    EXPECT_TRUE(music->GetComponent<engine::Toggle>()->isOn());
    EXPECT_FALSE(driver.quitRequested()) << "the sleep holds the quit back";
    // Measured after the first frame has already run, hence the tolerance of 0.05 on the half
    // second.
    const double before = runtime().unscaledTime();
    // The counter keeps a driver that never asks to quit from hanging the test. At 60 frames a
    // second, 120 frames are two seconds, four times the sleep.
    int n = 0;
    while (!driver.quitRequested() && n++ < 120) Frames(driver, 1);
    EXPECT_TRUE(driver.quitRequested());
    EXPECT_NEAR(runtime().unscaledTime() - before, 0.5, 0.05);
    EXPECT_EQ(out.str(),
              "script: 1 tap MusicToggle\nscript: 2 wait text Starting match\nscript: 4 sleep 0.5\n"
              "script: 5 quit\n");
    EXPECT_TRUE(err.str().empty());
}

TEST_F(ScriptScreen, ACommandThatCannotActTimesOutWithItsLine) {
    app::ScriptDriver driver = Driver("\nwait text Play again\ntap PlayButton\n", 0.5);
    Frames(driver, 20);
    EXPECT_FALSE(driver.failed()) << "a third of a second is within the limit";
    Frames(driver, 20);
    EXPECT_TRUE(driver.failed());
    EXPECT_EQ(err.str(), "script: line 2 timed out: wait text Play again\n");
    EXPECT_EQ(presses, 0) << "nothing after the failed command runs";
}

TEST_F(ScriptScreen, DumpWritesEveryLoadedScene) {
    app::ScriptDriver driver = Driver("dump\n");
    // A dump waits for nothing, so a single frame has to produce it.
    Frames(driver, 1);
    EXPECT_NE(out.str().find("dump: "), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("PlayButton"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("text=\"<b>Starting</b> match.\""), std::string::npos) << out.str();
}

// The whole client with a script, as automation runs it.
class ScriptedClient : public ::testing::Test {
protected:
    // Declared in the fixture so that the home folder, the server and both streams outlive the
    // clients, which are locals of the test bodies.
    testing_support::TempDir home;
    testing_support::FakeServer server;
    testing_support::LogCapture log{true};
    std::ostringstream out;
    std::ostringstream err;

    // --fast runs game time far ahead of real time; the time-out counts real time.
    app::Options Options(const std::string& script, double timeout, double seconds = 30.0) {
        app::Options o;
        o.headless = true;
        o.fast = true;
        o.trace = true;
        o.seconds = seconds;
        o.server = server.BaseUrl();
        o.homeDir = home.Path().string();
        const std::filesystem::path file = home.Path() / "script.txt";
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before a client opens it. A second call in the same test overwrites the file.
        std::ofstream(file) << script;
        o.script = file.string();
        o.scriptTimeout = timeout;
        return o;
    }
};

TEST_F(ScriptedClient, ExitsWithStatusThreeWhenACommandTimesOut) {
    // No bound on game time (--fast runs hours of it in a fraction of a real second): only the
    // command's real-time limit can end this run.
    app::Client client(Options("wait scene Registration\nwait scene Nowhere\n", 0.3, 0.0), out, err);
    client.Boot();
    EXPECT_EQ(client.Run(), 3);
    // Real time is checked here, not game time, since the limit of 0.3 is counted in real seconds.
    EXPECT_GE(client.runtime().realtimeSinceStartup(), 0.3);
    EXPECT_NE(out.str().find("script: 1 wait scene Registration\n"), std::string::npos) << out.str();
    // Commands that were carried out are traced to out and the failure goes to err. The exact
    // match means nothing else may be written to err.
    EXPECT_EQ(err.str(), "script: line 2 timed out: wait scene Nowhere\n");
}

TEST_F(ScriptedClient, QuitEndsTheClientCleanly) {
    app::Client client(Options("wait scene Registration\nquit\n", 5.0), out, err);
    client.Boot();
    EXPECT_EQ(client.Run(), 0);
    // The run's own limit is 30 seconds of game time, so ending below 5 shows that the quit
    // stopped it and not the clock.
    EXPECT_LT(client.runtime().unscaledTime(), 5.0);
    EXPECT_NE(out.str().find("script: 2 quit\n"), std::string::npos) << out.str();
}

// Covers a script file that is absent and one that holds an unknown command. In both, Boot returns
// as usual and the status comes out of Run.
TEST_F(ScriptedClient, AScriptItCannotReadStopsTheStartWithStatusTwo) {
    app::Options missing = Options("", 1.0);
    // Only the path is changed. The helper did write script.txt, but this client is pointed at a
    // name that does not exist.
    missing.script = (home.Path() / "absent.txt").string();
    app::Client a(missing, out, err);
    a.Boot();
    EXPECT_EQ(a.Run(), 2);
    EXPECT_NE(err.str().find("cannot read"), std::string::npos) << err.str();

    app::Client b(Options("wait scene Homescreen\nfly away\n", 1.0), out, err);
    b.Boot();
    EXPECT_EQ(b.Run(), 2);
    EXPECT_NE(err.str().find("line 2"), std::string::npos) << err.str();
    // The bad script's first line is valid, yet no request reached the server: the script is
    // judged as a whole before the start-up begins.
    EXPECT_TRUE(server.Requests().empty()) << "nothing was started";
}

}  // namespace
