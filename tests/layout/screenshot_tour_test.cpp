// Pictures of the screens in the window, as SDL's offscreen driver draws them: the built program
// runs against a fake server with a script that walks to one screen and quits there, and writes
// its last picture (--screenshot). In the suite a few shapes of the home screen are taken and
// their size checked against --window; with FIVESHOT_SCREENSHOT_DIR set (`make screenshots`)
// every screen and the race's stages are written there (1280 x 720), and into a folder for each other
// window size (1024x768/, 2520x1080/).

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "layout/script_servers.h"
#include "support/client_fixture.h"
#include "support/temp_dir.h"

namespace layout_test {
namespace {

namespace fs = std::filesystem;

const ScriptServer* ServerFor(const std::string& script) {
    for (const ScriptServer& s : ShippedScripts())
        if (script == s.script) return &s;
    return nullptr;
}

struct Shot {
    const char* name;
    const char* server;  // the shipped script whose server it runs against
    std::string script;  // the lines that walk there
    // A server of its own, where no shipped script's reaches the screen (a failure, the recap).
    std::shared_ptr<void> (*route)(testing_support::FakeServer& server) = nullptr;
};

using Reply = testing_support::FakeServer::Reply;

// The known player's own record, which the profile window asks for.
std::shared_ptr<void> OwnProfile(testing_support::FakeServer& server) {
    std::shared_ptr<void> state = ServerFor("play-match.txt")->route(server);
    server.Route("getUserProfile.php",
                 Reply::Ok(R"({"Name": "Kari", "UserID": 42, "Nationality": 12, "Avatar": 1, "BestSeasonNr": "4",
                                                     "Trophies": 520, "MaxStage": 1, "Level": "3",
                                                     "BestSeasonTrophies": 650})"));
    return state;
}

// The shop whose daily deal the server refuses: the error panel.
std::shared_ptr<void> FailingShop(testing_support::FakeServer& server) {
    std::shared_ptr<void> state = ServerFor("shop.txt")->route(server);
    server.Route("buyDailyDeal.php", Reply::Status(500, "down"));
    return state;
}

// A season ended since the last start: the recap shows on the home screen that follows.
std::shared_ptr<void> Recap(testing_support::FakeServer& server) {
    std::shared_ptr<void> state = ServerFor("shop.txt")->route(server);
    server.Route("getSeasonRecap.php",
                 Reply::Ok(R"({"TrophiesOld": 4200, "TrophiesNew": 4000, "StageOld": 3, "StageNew": 2})"));
    server.Route("clearSeasonRecap.php", Reply::Ok(""));
    return state;
}

// The last task of the season, next to the bowl of the season before, still for sale.
std::shared_ptr<void> Bowl(testing_support::FakeServer& server) {
    std::shared_ptr<void> state = ServerFor("season.txt")->route(server);
    std::string rewards, collected;
    for (int i = 0; i < 35; ++i) {
        rewards += std::string(i ? ", " : "") + "\"c100\"";
        collected += std::string(i ? ", " : "") + "1";
    }
    const auto season = [&](const char* name, int number, const char* end) {
        return std::string(R"({"Season": ")") + name + R"(", "ChallangeNumber": )" + std::to_string(number) +
               R"(, "ChallangeID": 2, "Description": "Win 3 races", "MyProgress": 1, "GoalAmount": 3,
                  "UnlockAt": "2020-01-01 00:00:00", "SeasonEndtime": ")" +
               end + R"(", "NormalRewards": [)" + rewards + "], \"PremiumRewards\": [" + rewards +
               "], \"NormalCollected\": [" + collected + "], \"PremiumCollected\": [" + collected +
               "], \"seasonBowlBought\": 0}";
    };
    server.Route("getCurrentChallange.php",
                 Reply::Ok("{\"Challange\": [" + season("Winter", 35, "2099-01-01 00:00:00") + ", " +
                           season("Autumn", 35, "2021-01-01 00:00:00") + "]}"));
    server.Route("buySeasonBowl.php", Reply::Ok(""));
    return state;
}

// The tutorial from its start to its first race's boost hint, and on to the registration panel.
const std::string kTutorialToRace =
    "wait scene tutorial_scene_1\ntap Permission1\ntap Permission2\ntap PermissionsContinue\nrace clean\n"
    "tap PlayButton\nwait scene RaceScene\nwait text Tap BOOST to speed up!\n";
const std::string kTutorialFirstBox = kTutorialToRace +
                                      "sleep 1\ntap BoostButton\nwait text Pick up energy to boost again.\nsleep 2\n"
                                      "tap BoostButton\ntap TutorialPlayButton\nwait scene tutorial_scene_1\n";
const std::string kTutorialToRegistration =
    kTutorialFirstBox +
    "tap TutorialBox\ntap ContinueButton\nsleep 1.5\ntap ContinueButton\nwait text Exit\nsleep 0.6\n"
    "tap ContinueButton\ntap BoxOpeningBackground\ntap LoadoutsButton\ntap TutorialCardButton\n"
    "tap CardUpgradeButton\ntap CardDetailHomeButton\ntap PlayButton\nwait scene RaceScene\n"
    "wait text Tap BOOST to speed up!\nsleep 1\ntap BoostButton\nwait text Pick up energy to boost again.\n"
    "sleep 2\ntap BoostButton\nwait scene tutorial_scene_1\ntap TutorialBox\ntap ContinueButton\nsleep 1.5\n"
    "tap ContinueButton\nsleep 1.5\ntap ContinueButton\nwait text Exit\nsleep 0.6\ntap ContinueButton\n"
    "tap BoxOpeningBackground\ntap LoadoutsButton\ntap TutorialCardButton\ntap LoadoutHomeButton\n";

const std::string kTeamCreated =
    "wait scene Homescreen\ntap TeamsButton\nwait scene Teams\ntap SearchTab\nwait text Showing search results !\n"
    "tap CreateATeamButton\ntype TeamNameInput Ski Wolves\ntype TeamDescriptionInput We race every day\n"
    "tap CreateTeamButton\nwait text Ski Wolves was created\n";

const std::string kCardDetail =
    "wait scene Homescreen\ntap LoadoutsButton\nwait scene Loadouts\ntap SpareCard2\ntap UseButton\n"
    "tap SwapUseButton\ntap SpareCard1\ntap UpgradeButton\nwait text UPGRADE\n";

const std::string kShop = "wait scene Homescreen\ntap ShopButton\nwait scene Shop\n";

// From the start to each screen; each ends on the screen, waits for its windows to open and quits.
const Shot kScreens[] = {
    {"loading", "play-match.txt", "sleep 0.02\n"},
    {"tutorial-permissions", "tutorial.txt", "wait scene tutorial_scene_1\nsleep 1\n"},
    {"tutorial-race-hint", "tutorial.txt", kTutorialToRace + "sleep 1\n"},
    {"tutorial-box", "tutorial.txt", kTutorialFirstBox + "sleep 1\n"},
    {"tutorial-card", "tutorial.txt",
     kTutorialFirstBox + "tap TutorialBox\ntap ContinueButton\nsleep 1.5\ntap ContinueButton\nwait text Exit\n"
                         "sleep 0.6\ntap ContinueButton\ntap BoxOpeningBackground\ntap LoadoutsButton\n"
                         "tap TutorialCardButton\nsleep 1\n"},
    {"registration", "tutorial.txt", kTutorialToRegistration + "sleep 1\n"},
    {"registration-refused", "tutorial.txt",
     kTutorialToRegistration +
         "type NameInput Taken\ntap RegisterButton\nwait text Username already taken.\nsleep 0.5\n"},
    {"home", "play-match.txt", "wait scene Homescreen\nsleep 1.5\n"},
    {"settings", "play-match.txt", "wait scene Homescreen\ntap SettingsButton\nsleep 1\n"},
    {"profile", "play-match.txt", "wait scene Homescreen\ntap ProfileButton\nsleep 1.5\n", OwnProfile},
    {"rankings", "play-match.txt", "wait scene Homescreen\ntap RankingsButton\nsleep 2\n"},
    {"pre-match", "play-match.txt", "wait scene Homescreen\ntap PlayButton\nwait text Starting match\nsleep 0.5\n"},
    {"post-match", "play-match.txt",
     "wait scene Homescreen\nrace best\ntap PlayButton\nwait scene RaceScene\nwait scene Homescreen\n"
     "wait text Continue\nsleep 3.5\n"},
    {"loadout", "loadout.txt", "wait scene Homescreen\ntap LoadoutsButton\nwait scene Loadouts\nsleep 1\n"},
    {"loadout-swap", "loadout.txt",
     "wait scene Homescreen\ntap LoadoutsButton\nwait scene Loadouts\ntap SpareCard2\ntap UseButton\nsleep 1\n"},
    {"card-detail", "loadout.txt", kCardDetail + "sleep 1\n"},
    {"card-upgrade", "loadout.txt", kCardDetail + "tap CardDetailUpgradeButton\nsleep 3\n"},
    {"box-detail", "boxes.txt", "wait scene Homescreen\ntap BoxSlot1\nwait text Start delivery\nsleep 0.5\n"},
    {"box-reveal", "boxes.txt",
     "wait scene Homescreen\ntap BoxSlot2\ntap ContinueButton\nwait text Show Cards\nsleep 0.5\n"},
    {"box-reveal-cards", "boxes.txt",
     "wait scene Homescreen\ntap BoxSlot2\ntap ContinueButton\nwait text Show Cards\ntap ContinueButton\n"
     "wait text Exit\nsleep 0.5\n"},
    {"shop", "shop.txt", kShop + "sleep 1\n"},
    {"shop-tab2", "shop.txt", kShop + "tap ShopTab2\nsleep 1\n"},
    {"shop-deals", "shop.txt", kShop + "tap ShopTab3\nsleep 1\n"},
    {"shop-boxes", "shop.txt", kShop + "tap ShopTab4\nsleep 1\n"},
    {"shop-tab5", "shop.txt", kShop + "tap ShopTab5\nsleep 1\n"},
    {"shop-coins", "shop.txt", kShop + "tap ShopTab6\nsleep 1\n"},
    {"shop-tab7", "shop.txt", kShop + "tap ShopTab7\nsleep 1\n"},
    {"confirmation", "shop.txt", kShop + "tap ShopTab3\ntap BuyDailyDeal0\nsleep 1\n"},
    {"error-panel", "shop.txt", kShop + "tap ShopTab3\ntap BuyDailyDeal0\ntap YesButton\nsleep 1.5\n", FailingShop},
    {"season-track", "season.txt", "wait scene Homescreen\ntap ChallangeBoxReady\nsleep 1\n"},
    {"season-skip", "season.txt",
     "wait scene Homescreen\ntap ChallangeBoxReady\ntap CollectNormal\ntap ContinueButton\nwait text Show Cards\n"
     "tap ContinueButton\nwait text Exit\ntap ContinueButton\nsleep 1\ntap SkipButton\nsleep 0.5\n"},
    {"season-bowl", "season.txt", "wait scene Homescreen\ntap ChallangeBoxOpen\nsleep 1\n", Bowl},
    {"trophy-road", "season.txt", "wait scene Homescreen\ntap ProgressButton\nsleep 1\n"},
    {"recap", "shop.txt", "wait scene Homescreen\nwait text 4 200\nsleep 0.5\n", Recap},
    {"recap-reset", "shop.txt", "wait scene Homescreen\nwait text 4 200\ntap RecapBackground\nsleep 2.5\n", Recap},
    {"teams", "team.txt", "wait scene Homescreen\ntap TeamsButton\nwait scene Teams\nsleep 1\n"},
    {"team-search", "team.txt",
     "wait scene Homescreen\ntap TeamsButton\nwait scene Teams\ntap SearchTab\nwait text Showing search results !\n"
     "sleep 0.5\n"},
    {"team-create", "team.txt",
     "wait scene Homescreen\ntap TeamsButton\nwait scene Teams\ntap SearchTab\nwait text Showing search results !\n"
     "tap CreateATeamButton\nsleep 0.5\n"},
    {"team-chat", "team.txt",
     kTeamCreated + "type MessageInput Hello team!\ntap SendMessageButton\nwait text seconds ago\nsleep 0.5\n"},
    {"team-detail", "team.txt", kTeamCreated + "tap TeamDetailTab\nsleep 1\n"},
    {"team-competition", "team.txt", kTeamCreated + "tap CompetitionTab\nsleep 1\n"},
    {"team-member", "team.txt", kTeamCreated + "tap TeamDetailTab\ntap MemberAvatar\nwait text Season 4\nsleep 0.5\n"},
    {"tournaments", "tournament.txt",
     "wait scene Homescreen\ntap TournamentsButton\nwait scene Tournaments\nsleep 1\n"},
    {"tournament-post-match", "tournament.txt",
     "wait scene Homescreen\nrace clean\ntap TournamentsButton\nwait scene Tournaments\ntap JoinFreeButton\n"
     "tap PlayTournamentButton\nwait scene RaceScene\nwait scene Tournaments\nwait text Continue\nsleep 3.5\n"},
    {"championships", "championship.txt",
     "wait scene Homescreen\ntap ChampionshipsButton\nwait scene Championships\nwait text Mass start\nsleep 0.5\n"},
};

// The race runner's stages of a Sprint: game seconds before the picture (0: the finish), the policy.
struct RaceShot {
    const char* name;
    int seconds;
    const char* input;
};
const RaceShot kRace[] = {
    {"race-start", 2, "boost"}, {"race-skiing", 25, "boost"},    {"race-range", 67, "boost"},
    {"race-aim", 90, "idle"},   {"race-penalty", 110, "miss:5"}, {"race-finish", 0, "best"},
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
    const std::shared_ptr<void> state = shot.route ? shot.route(fake) : server->route(fake);
    testing_support::TempDir home;
    const fs::path script = home.Path() / "shot.txt";
    std::ofstream(script) << shot.script << "quit\n";
    const testing_support::ProgramRun run = testing_support::RunProgramAt(
        "env", Offscreen() + " --fast --seconds 3000 --script-timeout 2400 --window " + SizeText(size) + " --server " +
                   fake.BaseUrl() + " --home " + home.Path().string() + " --script " + script.string() +
                   " --screenshot " + out.string());
    if (!run.Exited() || run.ExitCode() != 0)
        return ::testing::AssertionFailure() << shot.name << " at " << SizeText(size) << ":\n" << run.Text();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult TakeRace(const RaceShot& shot, const Size& size, const fs::path& out) {
    std::string arguments = " --fast --window " + SizeText(size) + " --race " + FIVESHOT_SOURCE_DATA_DIR +
                            "/../docs/examples/sprint_match.json --seed 3 --input " + shot.input + " --screenshot " +
                            out.string();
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

// FIVESHOT_SCREENSHOT_SIZES="1280x720" takes the pictures at those window sizes only.
bool WantedSize(const Size& size) {
    const char* only = std::getenv("FIVESHOT_SCREENSHOT_SIZES");
    if (only == nullptr || *only == '\0') return true;
    return ("," + std::string(only) + ",").find("," + SizeText(size) + ",") != std::string::npos;
}

// FIVESHOT_SCREENSHOT_JOBS pictures are taken at once (4 unless told): each is a program of its own,
// and a screen behind a whole race takes minutes of drawing.
int Jobs() {
    const char* jobs = std::getenv("FIVESHOT_SCREENSHOT_JOBS");
    const int n = jobs != nullptr ? std::atoi(jobs) : 0;
    return n > 0 ? n : 4;
}

// One picture to take: its file, its size, and how; the failure once taken.
struct Picture {
    fs::path out;
    Size size;
    std::function<::testing::AssertionResult()> take;
    bool slow;  // a whole race runs before it
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
};

TEST(Screenshots, TheWindowAndItsPictureTakeTheSizeOfTheWindowFlag) {
    if (!WindowBuilt()) GTEST_SKIP() << "the program and its window backend are not built next to the tests";
    const char* wanted = std::getenv("FIVESHOT_SCREENSHOT_DIR");
    testing_support::TempDir scratch;
    const bool tour = wanted != nullptr && *wanted != '\0';
    const fs::path root = tour ? fs::path(wanted) : scratch.Path();
    std::vector<Picture> pictures;
    for (const Size& size : kSizes) {
        if (tour && !WantedSize(size)) continue;
        // The window's default size at the top, the other shapes in a folder each.
        const fs::path folder = &size == &kSizes[0] ? root : root / SizeText(size);
        fs::create_directories(folder);
        for (const Shot& shot : kScreens) {
            // In the suite, the home screen only.
            if (tour ? !Wanted(shot.name) : std::string(shot.name) != "home") continue;
            const fs::path out = folder / (std::string(shot.name) + ".png");
            const bool slow = shot.script.find("RaceScene\nwait scene") != std::string::npos ||
                              shot.script.find("TutorialPlayButton") != std::string::npos;
            pictures.push_back({out, size, [&shot, size, out] { return TakeScreen(shot, size, out); }, slow});
        }
        if (!tour) continue;
        for (const RaceShot& shot : kRace) {
            if (!Wanted(shot.name)) continue;
            const fs::path out = folder / (std::string(shot.name) + ".png");
            pictures.push_back(
                {out, size, [&shot, size, out] { return TakeRace(shot, size, out); }, shot.seconds == 0});
        }
    }
    // The long ones first, so that they do not end the run alone.
    std::stable_partition(pictures.begin(), pictures.end(), [](const Picture& p) { return p.slow; });
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    for (int n = 0; n < Jobs(); ++n)
        workers.emplace_back([&] {
            for (size_t i = next++; i < pictures.size(); i = next++) pictures[i].result = pictures[i].take();
        });
    for (std::thread& worker : workers) worker.join();

    for (const Picture& picture : pictures) {
        EXPECT_TRUE(picture.result);
        if (!picture.result) continue;
        const Size got = PngSize(picture.out);
        EXPECT_EQ(got.width, picture.size.width) << picture.out;
        EXPECT_EQ(got.height, picture.size.height) << picture.out;
    }
}

}  // namespace
}  // namespace layout_test
