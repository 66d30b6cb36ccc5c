/*
 * Runs the game as a program: Main turns the command line into either a single race or a Client,
 * and the Client boots the engine, steps it frame by frame and yields the exit status. Boot puts
 * the settings, platform, transport and race services in place before it loads the first scene, so
 * a display has to be handed over earlier. Run chooses the game and real time of each frame and
 * passes them to Step, which wraps the runtime's frame in the script's hooks. Several of these
 * services are process-wide, and the destructor withdraws the ones this client installed.
 */
#include "app/client.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>
#include <vector>

#include "app/desktop_controls.h"
#include "app/scene_registry.h"
#include "app/script_driver.h"
#include "engine/assets.h"
#include "engine/background_work.h"
#include "engine/curl_transport.h"
#include "engine/display.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/platform/platform.h"
#include "engine/runtime.h"
#include "engine/settings_store.h"
#include "engine/ui/screen.h"
#include "engine/web_request.h"
#include "fiveshot_version.h"
#include "profile/remote_logger.h"
#include "profile/server_settings.h"
#include "race/race_runner.h"

namespace app {
namespace {
constexpr double kFrameTime = 1.0 / 60.0;

// The script or file name after the base address, without the query.
std::string RequestName(const std::string& url) {
    std::string path = url;
    const auto q = path.find_first_of("?#");
    if (q != std::string::npos) path.resize(q);
    const auto scheme = path.find("://");
    if (scheme != std::string::npos) {
        const auto slash = path.find('/', scheme + 3);
        path = slash == std::string::npos ? std::string() : path.substr(slash + 1);
    }
    while (!path.empty() && path.back() == '/') path.pop_back();
    const auto last = path.rfind('/');
    return last == std::string::npos ? path : path.substr(last + 1);
}
// Holds a window's frames to at most 60 a second of real time (none with --fast).
class FramePacer {
public:
    explicit FramePacer(bool fast) : fast_(fast) {}
    void Wait() {
        using Clock = std::chrono::steady_clock;
        const auto now = Clock::now();
        // The first call has no earlier frame to measure from, so it does not sleep.
        if (!fast_ && started_) {
            const auto end =
                last_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameTime));
            if (now < end) std::this_thread::sleep_until(end);
        }
        started_ = true;
        // Read again after the sleep, so a late frame moves the schedule on and the next ones do
        // not hurry to catch up.
        last_ = Clock::now();
    }

private:
    bool fast_;
    bool started_ = false;
    std::chrono::steady_clock::time_point last_;
};
}  // namespace

Client::Client(Options options, std::ostream& trace) : Client(std::move(options), trace, std::cerr) {}

Client::Client(Options options, std::ostream& trace, std::ostream& errors)
    : options_(std::move(options)), trace_(trace), errors_(errors) {}

Client::~Client() {
    // There is no runtime when Boot stopped at the script or was not called. Otherwise it goes
    // first, while the display, transport and platform it may still use exist.
    if (runtime_) {
        runtime_->NotifyQuit();
        runtime_.reset();
    }
    display_.reset();
    // Withdrawn before it is destroyed, so the global pointer does not dangle. A transport that
    // someone else has installed since is left in place.
    if (engine::WebTransport::Current() == transport_.get()) engine::WebTransport::SetCurrent(nullptr);
    transport_.reset();
    if (ownsPlatform_) engine::Platform::SetCurrent(nullptr);
    if (&race::RaceServices::Current() == &raceServices_) race::RaceServices::SetCurrent(nullptr);
}

// Call once, after SetDisplay. A script that cannot be read or parsed ends it before any engine
// state is touched, with runtime_ still null, which ShouldQuit takes as a reason to stop.
void Client::Boot() {
    if (!options_.script.empty()) {
        std::ifstream in(options_.script, std::ios::binary);
        std::stringstream text;
        if (in) text << in.rdbuf();
        ScriptParse parsed = ParseScript(text.str());
        // False only when the file did not open. An empty file sets the fail bit on text, not on
        // in, and goes on as an empty script.
        if (!in) {
            errors_ << "script: cannot read " << options_.script << std::endl;
            scriptUnreadable_ = true;
            return;
        }
        if (!parsed.error.empty()) {
            errors_ << parsed.error << std::endl;
            scriptUnreadable_ = true;
            return;
        }
        script_ = std::make_unique<ScriptDriver>(std::move(parsed.commands), options_.scriptTimeout, trace_, errors_,
                                                 options_.trace);
    }
    if (!options_.dataDir.empty()) engine::Paths::SetDataRoot(options_.dataDir);
    if (!options_.homeDir.empty()) engine::Paths::SetHomeRoot(options_.homeDir);
    // Headless, the screens are laid out for the window the same run would open; a window
    // sets the screen's size from its own drawable size.
    if (!display_) engine::Screen::SetSize(options_.windowWidth, options_.windowHeight);
    // Comes after SetHomeRoot, as the store opens in the home folder just chosen.
    engine::SettingsStore::Open(engine::Paths::HomeRoot());
    // A platform installed before boot (a test's fakes) stays; otherwise the desktop one.
    if (auto installed = engine::Platform::SetCurrent(nullptr)) engine::Platform::SetCurrent(std::move(installed));
    else {
        // SetCurrent returns the platform it replaces, so the test above takes the installed one
        // out and puts it back.
        engine::Platform::SetCurrent(
            engine::Platform::MakeDesktop(engine::DesktopPlatformConfig{engine::Paths::HomeRoot(), FIVESHOT_VERSION}));
        // Tells the destructor to clear the platform; one installed from outside stays.
        ownsPlatform_ = true;
    }
    ServerSettings::Reload();
    // Follows the reload, so the address from the options is laid over the settings just read.
    ServerSettings::OverrideRequestAddress(options_.server);

    transport_ = std::make_unique<engine::CurlTransport>();
    // Both limits come from the server settings, so these have to be loaded by now.
    transport_->SetDefaultTimeout(ServerSettings::Current().RequestTimeoutSeconds);
    transport_->SetMaxReplyBytes(static_cast<std::size_t>(ServerSettings::Current().MaxReplyBytes));
    engine::WebTransport::SetCurrent(transport_.get());
    // The observer captures this; the client owns the transport and destroys it in its own
    // destructor. Printing just the name keeps queries out of the trace.
    if (options_.trace)
        transport_->SetRequestObserver(
            [this](const engine::WebRequest& r) { trace_ << "request: " << RequestName(r.Url()) << std::endl; });

    runtime_ = std::make_unique<engine::Runtime>();
    auto& scenes = runtime_->scenes();
    // Added before the first load is asked for, so that the first scene is traced too.
    scenes.activeSceneChanged.AddListener([this](engine::Scene& s) { TraceScene(s.name()); });
    // From here on, error and exception log lines queue for the server.
    RemoteLogger::BeforeFirstSceneLoad();
    race::RaceServices::SetCurrent(&raceServices_);
    RegisterGameScenes(scenes);
    // Scene 0 has to be registered by the call above. The load is asynchronous, so the frames that
    // follow carry it out.
    scenes.LoadSceneAsync(0, engine::LoadSceneMode::Single);
}

void Client::TraceScene(const std::string& name) {
    // Drops just immediate repeats: A, A, B, A prints A, B, A.
    if (!options_.trace || name == lastTracedScene_) return;
    lastTracedScene_ = name;
    trace_ << "scene: " << name << std::endl;
}

// Has to precede Boot, which sets the screen size itself when there is no display. Null leaves the
// client headless.
void Client::SetDisplay(std::unique_ptr<engine::Display> display) {
    display_ = std::move(display);
    if (display_) InstallWorldViews();
}

// Needs a Boot that succeeded, as runtime_ is used unchecked.
void Client::Step(double gameDelta, double realDelta) {
    if (script_) script_->BeforeFrame(*runtime_);
    runtime_->Frame(engine::FrameStep{gameDelta, realDelta});
    if (script_) {
        script_->AfterFrame(*runtime_);
        // Passed on after the frame, so ShouldQuit sees it before another one starts.
        if (script_->quitRequested()) runtime_->RequestQuit();
    }
}

bool Client::ShouldQuit() const {
    if (!runtime_) return true;
    if (runtime_->quitRequested()) return true;
    if (script_ && script_->failed()) return true;
    // Zero or less means no time limit.
    return options_.seconds > 0.0 && runtime_->unscaledTime() >= options_.seconds;
}

// 2 for a script that could not be read or parsed, 3 for one that failed while running, 0
// otherwise.
int Client::ExitStatus() const {
    if (scriptUnreadable_) return 2;
    if (script_ && script_->failed()) return 3;
    return 0;
}

std::string Client::ActiveSceneName() const {
    engine::Scene* s = runtime_ ? runtime_->scenes().GetActiveScene() : nullptr;
    return s ? s->name() : std::string();
}

int Client::Run() {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!ShouldQuit()) {
        if (display_) {
            // Leaves the loop, not the method, so the script is still closed and the exit status
            // worked out.
            if (!display_->PollEvents()) break;  // the window was closed
            ApplyDesktopKeys();
        }
        // One frame at the game's target rate (the race asks for 60), 60 a second without one.
        const double frameTime = runtime_->TargetFrameTime();
        if (options_.fast) {
            // Back to back, one frame of game time a frame, except while the server is
            // being waited for or its reply is still being read: then game time follows
            // real time, so a race of game minutes never outruns a reply of a few milliseconds.
            const bool requests = transport_->HasInFlight();
            if (requests || engine::BackgroundWork::HasPending()) {
                const auto before = Clock::now();
                // Returns on activity or after about one frame, so the window and the quit tests
                // still get their turn during a long wait.
                if (requests) transport_->WaitForActivity(frameTime);
                else engine::BackgroundWork::WaitForActivity(frameTime);
                const double real = std::chrono::duration<double>(Clock::now() - before).count();
                // Moved past the wait, so the next frame does not count that time again.
                last = Clock::now();
                Step(real, real);
            } else {
                const auto now = Clock::now();
                const double real = std::chrono::duration<double>(now - last).count();
                last = now;
                // Game time and real time part here: a frame that took 2 ms still advances a
                // 60-a-second game by 16.7 ms, with 2 ms passed as real time.
                Step(frameTime, real);
            }
        } else {
            // At most the target's frames of game time a second, whatever the display's rate.
            const auto frameEnd =
                last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frameTime));
            // Returns at once when the frame is already late, and the real time measured next then
            // covers the whole delay.
            std::this_thread::sleep_until(frameEnd);
            const auto now = Clock::now();
            const double real = std::chrono::duration<double>(now - last).count();
            last = now;
            Step(real, real);
        }
        if (display_) display_->Present();
    }
    // A script still waiting when the run ends did not do what it says: that is no success.
    if (script_) script_->EndOfRun();
    return display_ ? FinishWindow() : ExitStatus();
}

int Client::FinishWindow() {
    if (options_.screenshot.empty()) return ExitStatus();
    std::string error;
    if (!display_->SaveScreenshot(options_.screenshot, error)) {
        std::cerr << "fiveshot: no screenshot: " << error << std::endl;
        // A failed screenshot takes precedence over the script's status 2 or 3.
        return 1;
    }
    return ExitStatus();
}

int Main(int argc, char** argv, const WindowFactory& window, const LocalServerFactory& localServer) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = ParseOptions(args);
    if (!parsed.options) {
        std::cerr << "fiveshot: " << parsed.error << "\n" << UsageText();
        return 2;
    }
    Options& o = *parsed.options;
    if (o.help) {
        std::cout << UsageText();
        return 0;
    }
    if (o.version) {
        std::cout << FIVESHOT_VERSION << std::endl;
        return 0;
    }
    // Leftover arguments select the race runner, which returns from this block without creating a
    // Client.
    if (!o.extra.empty()) {
        // The race runner: one race from a match record, results as JSON on standard output.
        std::string error;
        auto race = race::ParseRaceOptions(o.extra, &error);
        if (!race) {
            std::cerr << "fiveshot: " << error << "\n" << UsageText();
            return 2;
        }
        if (!o.dataDir.empty()) engine::Paths::SetDataRoot(o.dataDir);
        if (!o.homeDir.empty()) engine::Paths::SetHomeRoot(o.homeDir);
        if (o.seconds > 0.0) race->maxSeconds = o.seconds;
        std::unique_ptr<engine::Display> display;
        if (!o.headless) {
            // Stays as the message when no window factory was given; a factory can replace it with
            // its own reason.
            std::string error = "this build has no window backend";
            display = window ? window(o, error) : nullptr;
            if (!display) std::cerr << "fiveshot: no window (" << error << "); running headless" << std::endl;
        }
        if (!display) engine::Screen::SetSize(o.windowWidth, o.windowHeight);
        FramePacer pacer(o.fast);
        if (display) {
            // The race in the window: the person's keys drive the skier beside the input policy.
            InstallWorldViews();
            // Captures locals by reference, which holds because RunRaceFromFile below runs within
            // the same block. Returning false reports that the window was closed.
            race->betweenFrames = [&display, &pacer] {
                display->Present();
                pacer.Wait();
                if (!display->PollEvents()) return false;
                ApplyDesktopKeys();
                return true;
            };
        }
        // Stays true when no screenshot is taken, so the race's own status is returned.
        bool shot = true;
        if (display && !o.screenshot.empty()) {
            race->atEnd = [&display, &o, &shot] {
                std::string error;
                shot = display->SaveScreenshot(o.screenshot, error);
                if (!shot) std::cerr << "fiveshot: no screenshot: " << error << std::endl;
            };
        }
        const int rc = race::RunRaceFromFile(*race, std::cout, std::cerr);
        return shot ? rc : 1;
    }
    // The local server outlives the client that talks to it.
    std::shared_ptr<void> server;
    if (o.local) {
        // Boot sets these roots as well, but the server factory runs before it and needs them now.
        if (!o.dataDir.empty()) engine::Paths::SetDataRoot(o.dataDir);
        if (!o.homeDir.empty()) engine::Paths::SetHomeRoot(o.homeDir);
        std::string baseUrl;
        std::string error = "this build has no local server";
        server = localServer ? localServer(o, baseUrl, error) : nullptr;
        if (!server) {
            std::cerr << "fiveshot: cannot start the local server: " << error << std::endl;
            return 1;
        }
        // Replaces any server address given in the options, and has to happen before the client
        // takes its copy of them.
        o.server = baseUrl;
    }
    Client client(o, std::cout);
    if (!o.headless) {
        std::string error = "this build has no window backend";
        std::unique_ptr<engine::Display> display = window ? window(o, error) : nullptr;
        if (display) {
            client.SetDisplay(std::move(display));
        } else {
            // A requested screenshot makes the window compulsory; without one the run goes on
            // headless.
            if (!o.screenshot.empty()) {
                std::cerr << "fiveshot: no window (" << error << "), so no screenshot" << std::endl;
                return 1;
            }
            std::cerr << "fiveshot: no window (" << error << "); running headless" << std::endl;
        }
    }
    client.Boot();
    // Boot returns nothing, so its failure shows here: Run finds no runtime, skips the loop and
    // ends with the exit status.
    return client.Run();
}

}  // namespace app
