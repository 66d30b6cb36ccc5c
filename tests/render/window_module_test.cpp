// The built program and its window module: the window comes from fiveshot_window.so beside the
// program and is loaded only when a window is asked for. A headless run loads none of SDL, a window
// run draws through the module, and a program without the module says why and runs on headless.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/window.h"
#include "render/picture_checks.h"
#include "support/client_fixture.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string MatchFile() {
    return (fs::path(FIVESHOT_SOURCE_DATA_DIR) / ".." / "docs" / "examples" / "sprint_match.json").string();
}

bool HasLine(const testing_support::ProgramRun& run, const std::string& start) {
    for (const std::string& line : run.lines)
        if (line.rfind(start, 0) == 0) return true;
    return false;
}

// Sets an environment variable for the programs a test starts, and takes it away again.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) { setenv(name, value, 1); }
    ~ScopedEnv() { unsetenv(name_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
};

class WindowModule : public ::testing::Test {
protected:
    void SetUp() override {
        program = testing_support::ProgramPath();
        if (program.empty() || !fs::exists(program)) GTEST_SKIP() << "the program is not built next to the tests";
        // No display in CI: SDL draws into memory and plays into nothing.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }

    // What the loader wrote to the files whose names start with `prefix`.
    std::string LoaderTrace(const std::string& prefix) const {
        std::string all;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir.Path())) {
            if (entry.path().filename().string().rfind(prefix + ".", 0) != 0) continue;
            std::ifstream in(entry.path());
            all.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return all;
    }

    fs::path program;
    testing_support::TempDir dir;
};

TEST_F(WindowModule, AHeadlessRunLoadsNoWindowLibraryAndAWindowRunDrawsThroughTheModule) {
    // The dynamic loader names every object it loads, at start and by dlopen alike, in a file per
    // process (the shell that starts the program has one too).
    const ScopedEnv trace("LD_DEBUG", "files");
    const ScopedEnv traceFiles("LD_DEBUG_OUTPUT", (dir / "headless").c_str());
    const testing_support::ProgramRun headless =
        testing_support::RunProgram("--headless --fast --race " + MatchFile() + " --seconds 2");
    ASSERT_TRUE(headless.Exited());
    ASSERT_TRUE(HasLine(headless, "{\"entries\":")) << headless.Text();
    const std::string headlessLoads = LoaderTrace("headless");
    ASSERT_NE(headlessLoads.find("file=libc.so.6"), std::string::npos) << "the loader printed nothing";
    EXPECT_EQ(headlessLoads.find("libSDL2"), std::string::npos) << headlessLoads;
    EXPECT_EQ(headlessLoads.find("fiveshot_window.so"), std::string::npos) << headlessLoads;

    setenv("LD_DEBUG_OUTPUT", (dir / "window").c_str(), 1);
    const std::string shot = (dir / "race.png").string();
    const testing_support::ProgramRun window =
        testing_support::RunProgram("--fast --race " + MatchFile() + " --seconds 2 --screenshot " + shot);
    ASSERT_TRUE(window.Exited());
    const std::string windowText = window.Text();
    const std::string windowLoads = LoaderTrace("window");
    EXPECT_NE(windowLoads.find("fiveshot_window.so"), std::string::npos) << windowLoads;
    EXPECT_NE(windowLoads.find("libSDL2"), std::string::npos) << windowLoads;
    EXPECT_FALSE(HasLine(window, "fiveshot: no window")) << windowText;
    EXPECT_FALSE(HasLine(window, "fiveshot: no screenshot")) << windowText;
    std::string error;
    const engine::render::Picture picture = engine::render::LoadPng(shot, error);
    ASSERT_FALSE(picture.empty()) << error << "\n" << windowText;
    EXPECT_EQ(picture.width, 1280) << "the window's landscape default";
    EXPECT_EQ(picture.height, 720);
    // Drawn, not a blank picture: the sky above the ground differs from the snow below.
    const engine::Color sky = render_test::DominantColor(picture, {0, 0, 1280, 90});
    const engine::Color snow = render_test::DominantColor(picture, {0, 630, 1280, 90});
    EXPECT_GT(render_test::Distance(sky, snow), 0.1f);
}

TEST_F(WindowModule, WithoutTheModuleBesideItTheProgramSaysWhyItHasNoWindow) {
    const fs::path copy = dir / "fiveshot";
    fs::copy_file(program, copy);
    const std::string reason = "fiveshot: no window (cannot load the window backend: " +
                               (dir / "fiveshot_window.so").string() + ": cannot open shared object file";
    struct Case {
        std::string arguments;
        std::string after;  // how the reason's line ends
        bool raced;
    };
    const std::vector<Case> cases = {
        // A race goes on headless and still prints its result.
        {"--fast --race " + MatchFile() + " --seconds 2", "; running headless", true},
        // A screenshot cannot be had headless: the run fails at once.
        {"--fast --seconds 1 --screenshot " + (dir / "home.png").string(), ", so no screenshot", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const testing_support::ProgramRun run = testing_support::RunProgramAt(copy, c.arguments);
        ASSERT_TRUE(run.Exited());
        EXPECT_EQ(run.ExitCode(), 1) << run.Text();
        bool said = false;
        for (const std::string& line : run.lines)
            if (line.rfind(reason, 0) == 0 && line.size() >= c.after.size() &&
                line.compare(line.size() - c.after.size(), c.after.size(), c.after) == 0)
                said = true;
        EXPECT_TRUE(said) << run.Text();
        EXPECT_EQ(HasLine(run, "{\"entries\":"), c.raced) << run.Text();
    }
}

}  // namespace
