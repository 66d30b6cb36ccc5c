// Pictures of the screens in the window, as SDL's offscreen driver draws them: the built program
// runs against a fake server with a script that walks to one screen and quits there, and writes
// its last picture (--screenshot). In the suite a few shapes of the home screen are taken and
// their size checked against --window; with FIVESHOT_SCREENSHOT_DIR set (`make screenshots`)
// every screen and the race's stages are written there (1280 x 720), and into a folder for each other
// window size (1024x768/, 2520x1080/).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "layout/script_servers.h"
#include "support/client_fixture.h"
#include "support/temp_dir.h"

namespace layout_test {
namespace {

namespace fs = std::filesystem;

struct Shot {
    const char* name;
    const char* server;  // the shipped script whose server it runs against
    const char* script;  // the lines that walk there
};

// From the start to each screen; each ends on the screen, waits for its windows to open and quits.
const Shot kScreens[] = {
    {"loading", "play-match.txt", "sleep 0.02\n"},
    {"home", "play-match.txt", "wait scene Homescreen\nsleep 1.5\n"},
    {"settings", "play-match.txt", "wait scene Homescreen\ntap SettingsButton\nsleep 1\n"},
    {"profile", "play-match.txt", "wait scene Homescreen\ntap ProfileButton\nsleep 1.5\n"},
    {"rankings", "play-match.txt", "wait scene Homescreen\ntap RankingsButton\nsleep 2\n"},
    {"pre-match", "play-match.txt", "wait scene Homescreen\ntap PlayButton\nwait text Starting match\nsleep 0.5\n"},
    {"post-match", "play-match.txt",
     "wait scene Homescreen\nrace best\ntap PlayButton\nwait scene RaceScene\nwait scene Homescreen\n"
     "wait text Continue\nsleep 3.5\n"},
    {"loadout", "loadout.txt", "wait scene Homescreen\ntap LoadoutsButton\nwait scene Loadouts\nsleep 1\n"},
    {"card-detail", "loadout.txt",
     "wait scene Homescreen\ntap LoadoutsButton\nwait scene Loadouts\ntap SpareCard2\ntap UseButton\ntap SwapUseButton\n"
     "tap SpareCard1\ntap UpgradeButton\nwait text UPGRADE\nsleep 1\n"},
    {"box-detail", "boxes.txt", "wait scene Homescreen\ntap BoxSlot1\nwait text Start delivery\nsleep 0.5\n"},
    {"box-reveal", "boxes.txt",
     "wait scene Homescreen\ntap BoxSlot2\ntap ContinueButton\nwait text Show Cards\nsleep 0.5\n"},
    {"shop", "shop.txt", "wait scene Homescreen\ntap ShopButton\nwait scene Shop\nsleep 1\n"},
    {"shop-deals", "shop.txt", "wait scene Homescreen\ntap ShopButton\nwait scene Shop\ntap ShopTab3\nsleep 1\n"},
    {"season-track", "season.txt", "wait scene Homescreen\ntap ChallangeBoxReady\nsleep 1\n"},
    {"trophy-road", "season.txt", "wait scene Homescreen\ntap ProgressButton\nsleep 1\n"},
    {"teams", "team.txt", "wait scene Homescreen\ntap TeamsButton\nwait scene Teams\nsleep 1\n"},
    {"team-chat", "team.txt",
     "wait scene Homescreen\ntap TeamsButton\nwait scene Teams\ntap SearchTab\nwait text Showing search results !\n"
     "tap CreateATeamButton\ntype TeamNameInput Ski Wolves\ntype TeamDescriptionInput We race every day\n"
     "tap CreateTeamButton\nwait text Ski Wolves was created\ntype MessageInput Hello team!\ntap SendMessageButton\n"
     "wait text seconds ago\nsleep 0.5\n"},
    {"tournaments", "tournament.txt", "wait scene Homescreen\ntap TournamentsButton\nwait scene Tournaments\nsleep 1\n"},
    {"championships", "championship.txt",
     "wait scene Homescreen\ntap ChampionshipsButton\nwait scene Championships\nwait text Mass start\nsleep 0.5\n"},
    {"tutorial-permissions", "tutorial.txt", "wait scene tutorial_scene_1\nsleep 1\n"},
};

// The race runner's stages of a Sprint: game seconds before the picture (0: the finish), the policy.
struct RaceShot {
    const char* name;
    int seconds;
    const char* input;
};
const RaceShot kRace[] = {
    {"race-start", 2, "boost"},  {"race-skiing", 25, "boost"},   {"race-range", 58, "boost"},
    {"race-aim", 64, "idle"},    {"race-penalty", 110, "miss:5"}, {"race-finish", 0, "best"},
};

struct Size {
    int width, height;
};
const Size kSizes[] = {{1280, 720}, {1024, 768}, {2520, 1080}};

std::string SizeText(const Size& s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

// The width and height of a PNG file from its header; {0, 0} when it is none.
Size PngSize(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return {0, 0};
    if (head[1] != 'P' || head[2] != 'N' || head[3] != 'G') return {0, 0};
    auto word = [&](int at) {
        return static_cast<int>((std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) |
                                (std::uint32_t{head[at + 2]} << 8) | std::uint32_t{head[at + 3]});
    };
    return {word(16), word(20)};
}

const ScriptServer* ServerFor(const std::string& script) {
    for (const ScriptServer& s : ShippedScripts())
        if (script == s.script) return &s;
    return nullptr;
}

bool WindowBuilt() {
    const fs::path program = testing_support::ProgramPath();
    return !program.empty() && fs::exists(program) && fs::exists(program.parent_path() / "fiveshot_window.so");
}

std::string Offscreen() {
    return "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + testing_support::ProgramPath().string();
}

// One screen at one size; the picture's path, or the failure.
::testing::AssertionResult TakeScreen(const Shot& shot, const Size& size, const fs::path& out) {
    const ScriptServer* server = ServerFor(shot.server);
    if (!server) return ::testing::AssertionFailure() << "no server for " << shot.server;
    testing_support::FakeServer fake;
    const std::shared_ptr<void> state = server->route(fake);
    testing_support::TempDir home;
    const fs::path script = home.Path() / "shot.txt";
    std::ofstream(script) << shot.script << "quit\n";
    const testing_support::ProgramRun run = testing_support::RunProgramAt(
        "env", Offscreen() + " --fast --seconds 3000 --script-timeout 600 --window " + SizeText(size) +
                   " --server " + fake.BaseUrl() + " --home " + home.Path().string() + " --script " + script.string() +
                   " --screenshot " + out.string());
    if (!run.Exited() || run.ExitCode() != 0)
        return ::testing::AssertionFailure() << shot.name << " at " << SizeText(size) << ":\n" << run.Text();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult TakeRace(const RaceShot& shot, const Size& size, const fs::path& out) {
    std::string arguments = " --fast --window " + SizeText(size) + " --race " + FIVESHOT_SOURCE_DATA_DIR +
                            "/../docs/examples/sprint_match.json --seed 3 --input " + shot.input +
                            " --screenshot " + out.string();
    if (shot.seconds > 0) arguments += " --seconds " + std::to_string(shot.seconds);
    const testing_support::ProgramRun run = testing_support::RunProgramAt("env", Offscreen() + arguments);
    // A race given up after its seconds says so and exits with a failure; its picture is still written.
    if (!run.Exited() || (shot.seconds == 0 && run.ExitCode() != 0))
        return ::testing::AssertionFailure() << shot.name << " at " << SizeText(size) << ":\n" << run.Text();
    return ::testing::AssertionSuccess();
}

// FIVESHOT_SCREENSHOT_ONLY="home,shop,race-aim" takes only the pictures of those names.
bool Wanted(const std::string& name) {
    const char* only = std::getenv("FIVESHOT_SCREENSHOT_ONLY");
    if (only == nullptr || *only == '\0') return true;
    return ("," + std::string(only) + ",").find("," + name + ",") != std::string::npos;
}

TEST(Screenshots, TheWindowAndItsPictureTakeTheSizeOfTheWindowFlag) {
    if (!WindowBuilt()) GTEST_SKIP() << "the program and its window backend are not built next to the tests";
    const char* wanted = std::getenv("FIVESHOT_SCREENSHOT_DIR");
    testing_support::TempDir scratch;
    const bool tour = wanted != nullptr && *wanted != '\0';
    const fs::path root = tour ? fs::path(wanted) : scratch.Path();
    for (const Size& size : kSizes) {
        // The window's default size at the top, the other shapes in a folder each.
        const fs::path folder = &size == &kSizes[0] ? root : root / SizeText(size);
        fs::create_directories(folder);
        std::vector<Shot> screens(std::begin(kScreens), std::end(kScreens));
        if (!tour) screens = {kScreens[1]};  // the home screen
        for (const Shot& shot : screens) {
            if (tour && !Wanted(shot.name)) continue;
            const fs::path out = folder / (std::string(shot.name) + ".png");
            ASSERT_TRUE(TakeScreen(shot, size, out));
            const Size got = PngSize(out);
            EXPECT_EQ(got.width, size.width) << shot.name;
            EXPECT_EQ(got.height, size.height) << shot.name;
        }
        if (!tour) continue;
        for (const RaceShot& shot : kRace) {
            if (!Wanted(shot.name)) continue;
            const fs::path out = folder / (std::string(shot.name) + ".png");
            ASSERT_TRUE(TakeRace(shot, size, out));
            EXPECT_EQ(PngSize(out).width, size.width) << shot.name;
        }
    }
}

}  // namespace
}  // namespace layout_test
