#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "app/client_race_services.h"
#include "app/options.h"

namespace engine {
class Display;
class Runtime;
class WebTransport;
}  // namespace engine

namespace app {

class ScriptDriver;

// The game client: the engine runtime, the web transport, the scene registry
// and the frame loop. main() runs one; end-to-end tests run one per test.
class Client {
public:
    // `trace` receives the --trace lines and the script's dumps (standard output in the
    // real run), `errors` the script's failures (standard error).
    Client(Options options, std::ostream& trace);
    Client(Options options, std::ostream& trace, std::ostream& errors);
    ~Client();

    // Prepares the runtime and loads the scene at build index 0. A --script file that cannot
    // be read or understood is reported on `errors`, and the client then does not start.
    void Boot();
    // One frame: `gameDelta` of unscaled game time, `realDelta` of real time.
    void Step(double gameDelta, double realDelta);
    // The frame loop of the real run, until quit or --seconds of game time. Returns the exit
    // status: 0, 2 for a script that could not be read, 3 when a script command timed out or
    // was still waiting when the run ended.
    int Run();
    // Shows the run in a window (before Boot, so that scenes lay out for its size):
    // events are read before each frame and the picture drawn after it.
    void SetDisplay(std::unique_ptr<engine::Display> display);

    bool ShouldQuit() const;
    int ExitStatus() const;
    engine::Runtime& runtime() { return *runtime_; }
    const Options& options() const { return options_; }
    // The active scene's name ("" when none).
    std::string ActiveSceneName() const;

private:
    void TraceScene(const std::string& name);
    int FinishWindow();

    Options options_;
    std::ostream& trace_;
    std::ostream& errors_;
    std::unique_ptr<ScriptDriver> script_;
    bool scriptUnreadable_ = false;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<engine::WebTransport> transport_;
    std::unique_ptr<engine::Display> display_;
    std::string lastTracedScene_;
    bool ownsPlatform_ = false;
    ClientRaceServices raceServices_;
};

// Opens the desktop window for a run; null, with the reason, when there is none.
using WindowFactory = std::function<std::unique_ptr<engine::Display>(const Options&, std::string& error)>;

// Starts the local game server for --local and gives its base address; the returned handle keeps
// it running. Null, with the reason, when it cannot start.
using LocalServerFactory = std::function<std::shared_ptr<void>(const Options&, std::string& baseUrl, std::string& error)>;

// The whole program: parses the command line and runs the client; without
// --headless in a window made by `window` (headless, saying so, when none opens); with --local
// against the server that `localServer` starts.
int Main(int argc, char** argv, const WindowFactory& window = nullptr, const LocalServerFactory& localServer = nullptr);

}  // namespace app
