#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "race/race_input_policy.h"
#include "race/skier_input.h"

namespace engine {
class GameObject;
class InputField;
class Runtime;
}  // namespace engine

namespace app {

// One line of a UI script.
struct ScriptCommand {
    enum class Kind { WaitScene, Tap, Type, WaitText, Race, Sleep, Dump, Quit };
    Kind kind = Kind::Quit;
    int line = 0;          // 1-based line of the file
    std::string text;      // the command as written (for the trace and the time-out message)
    std::string argument;  // scene name, object name or text
    std::string typed;     // what `type` enters into its field
    race::RaceInputPolicy policy;
    double seconds = 0.0;
};

struct ScriptParse {
    std::vector<ScriptCommand> commands;
    std::string error;  // empty when every line was understood
};

// Reads a script, one command a line; empty lines and lines beginning with '#' are skipped.
ScriptParse ParseScript(const std::string& text);

// Carries out a script's commands against the running client, one at a time and in
// order, after each frame. A command waits until it can act, for at most `timeout`
// seconds of the runtime's real clock; a command that runs out of time ends the script
// with a failure. The driver only looks at the screen and acts through the hit test, as
// a player's finger would; it reaches into the game only to drive the local skier with
// the chosen race policy.
class ScriptDriver {
public:
    ScriptDriver(std::vector<ScriptCommand> commands, double timeoutSeconds, std::ostream& out, std::ostream& err,
                 bool trace);

    // Called once after every frame.
    void AfterFrame(engine::Runtime& runtime);
    // Called once before every frame: the race policy drives the local skier's controls.
    void BeforeFrame(engine::Runtime& runtime);

    // The run ends (its --seconds ran out, its window closed) before the script did: says which
    // command was still waiting and counts as a failure. False when there was nothing left to do.
    bool EndOfRun();

    bool failed() const { return failed_; }
    bool finished() const { return next_ >= commands_.size(); }
    bool quitRequested() const { return quit_; }

    // An active object named `name` with a responding button or toggle that a click at the
    // centre of its rectangle reaches through the hit test; null when none is reachable.
    static engine::GameObject* TapTarget(const std::string& name);
    // An active, usable text input named `name` that a tap at its centre reaches; null when none is.
    static engine::InputField* TypeTarget(const std::string& name);
    // The centre of the object's rectangle in screen coordinates, where a finger would tap it.
    static engine::Vector2 Centre(engine::GameObject& object);
    // Whether an active label shows `text` (or a part of its text is `text`).
    static bool TextShown(const std::string& text);
    // The screen dump of every loaded scene, each headed by "dump: NAME", then of the objects kept
    // across scene changes, headed "dump: kept across scenes".
    static std::string DumpAll(engine::Runtime& runtime);

private:
    // Tries the current command; true when it completed.
    bool TryCurrent(engine::Runtime& runtime);
    void Complete(const ScriptCommand& command);

    std::vector<ScriptCommand> commands_;
    double timeout_;
    std::ostream& out_;
    std::ostream& err_;
    bool trace_;
    size_t next_ = 0;
    std::optional<double> startedAt_;  // real clock when the current command began waiting
    double sleepUntil_ = 0.0;          // unscaled game clock at which a sleep ends
    bool failed_ = false;
    bool quit_ = false;
    std::optional<race::RaceInputPolicy> racePolicy_;
    engine::Handle<engine::Component> raceManager_;  // the race whose controls input_ holds
    race::SkierInput input_;
    bool touching_ = false;          // a tap this frame: held during the next one
    bool touchedLastFrame_ = false;  // the driver holds the input state and must let it go
};

}  // namespace app
