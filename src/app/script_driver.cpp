/*
 * Parses a script into a list of commands and plays them against the running game, one after
 * another across frames. AfterFrame tries the command at next_, moves on when it is done, and
 * otherwise tries it again on the next call until its time runs out. BeforeFrame turns what
 * AfterFrame left behind, the touch flag and the race policy, into input for the coming frame, so
 * the two calls must enclose each frame. Once quit_ or failed_ is set, no further command is
 * tried.
 */
#include "app/script_driver.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <sstream>

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/screen_dump.h"
#include "engine/ui/toggle.h"
#include "race/gameplay_manager.h"

namespace app {

namespace {

// Carriage returns count as blanks, so a script with Windows line ends parses the same. Text of
// blanks only becomes empty.
std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Every active object of the loaded scenes and the kept scene, depth first.
template <class F>
void ForEachObject(F&& visit) {
    // With no current runtime nothing is visited, so the searches below find no target and no
    // text.
    engine::Runtime* runtime = engine::Runtime::Current();
    if (!runtime) return;
    engine::SceneManager& scenes = runtime->scenes();
    std::vector<engine::GameObject*> stack;
    for (engine::Scene* scene : scenes.LoadedScenes())
        for (engine::GameObject* root : scene->GetRootGameObjects()) stack.push_back(root);
    for (engine::GameObject* root : scenes.KeptScene().GetRootGameObjects()) stack.push_back(root);
    // The stack hands out the last entry first: the kept scene's roots come before those of the
    // loaded scenes, and a later sibling with its subtree before an earlier one. A search that
    // keeps its first match therefore prefers the later sibling.
    while (!stack.empty()) {
        engine::GameObject* o = stack.back();
        stack.pop_back();
        // Skipping an inactive object also skips its children, since they are pushed only after
        // this check.
        if (!o || !o->IsAlive() || !o->activeSelf()) continue;
        visit(*o);
        for (const auto& child : o->children()) stack.push_back(child.get());
    }
}

// Being enabled is not enough: a greyed-out control does not count, so a tap on it waits until it
// can be used.
bool HasControl(const engine::GameObject& o) {
    for (const auto* b : o.GetComponents<engine::Button>())
        if (b->enabled() && b->IsInteractable()) return true;
    for (const auto* t : o.GetComponents<engine::Toggle>())
        if (t->enabled() && t->IsInteractable()) return true;
    for (const auto* f : o.GetComponents<engine::InputField>())
        if (f->enabled() && f->IsInteractable()) return true;
    return false;
}

}  // namespace

engine::Vector2 ScriptDriver::Centre(engine::GameObject& o) {
    // The layout above the object is brought up to date first; otherwise the centre could come
    // from a position that has since changed.
    engine::RectTransform::LayoutAbove(o);
    return engine::Screen::FromWorld(engine::RectTransform::Of(o).WorldCenter());
}

namespace {

// The control a click at the object's centre reaches: the first enabled selectable from the
// topmost object under that point upwards, as HitTest::ClickAt finds it. A centre off the screen
// is reached by nothing: no finger (and no mouse) can press there.
const engine::GameObject* ReachedAtCentre(engine::GameObject& o) {
    // Centre needs a RectTransform, so an object without one is turned away before the call.
    if (!o.GetComponent<engine::RectTransform>()) return nullptr;
    const engine::Vector2 centre = ScriptDriver::Centre(o);
    const engine::ScreenRect screen{0.0f, 0.0f, static_cast<float>(engine::Screen::width()),
                                    static_cast<float>(engine::Screen::height())};
    if (!screen.Contains(centre)) return nullptr;
    // When the topmost object is a child of a button, the walk upwards ends at the button. It
    // stops at the first enabled selectable even if that one is not interactable; the callers
    // check this for the object they named.
    for (engine::GameObject* hit = engine::HitTest::Raycast(centre); hit; hit = hit->parent())
        for (const engine::Selectable* s : hit->GetComponents<engine::Selectable>())
            if (s->enabled()) return hit;
    return nullptr;
}

}  // namespace

// The result is all or nothing: the first bad line sets the error and empties the command list, so
// no script runs halfway up to a typing mistake.
ScriptParse ParseScript(const std::string& text) {
    ScriptParse result;
    std::istringstream in(text);
    int lineNumber = 0;
    for (std::string raw; std::getline(in, raw);) {
        ++lineNumber;
        const std::string line = Trim(raw);
        // The line has already been counted, so messages keep the file's own numbering. A # starts
        // a comment only at the beginning of a line; later on it is part of the argument.
        if (line.empty() || line[0] == '#') continue;
        ScriptCommand c;
        c.line = lineNumber;
        c.text = line;
        const auto space = line.find_first_of(" \t");
        const std::string word = line.substr(0, space);
        // Everything after the first word stays together, so "tap Play Button" looks for an object
        // named "Play Button".
        const std::string rest = space == std::string::npos ? std::string() : Trim(line.substr(space + 1));
        auto fail = [&](const std::string& why) {
            result.error = "script: line " + std::to_string(lineNumber) + ": " + why + ": " + line;
            result.commands.clear();
            return result;
        };
        if (word == "wait") {
            const auto s2 = rest.find_first_of(" \t");
            const std::string what = rest.substr(0, s2);
            const std::string arg = s2 == std::string::npos ? std::string() : Trim(rest.substr(s2 + 1));
            if (arg.empty()) return fail("wait needs what to wait for");
            if (what == "scene") c.kind = ScriptCommand::Kind::WaitScene;
            else if (what == "text") c.kind = ScriptCommand::Kind::WaitText;
            else return fail("wait scene NAME or wait text TEXT");
            c.argument = arg;
        } else if (word == "tap") {
            if (rest.empty()) return fail("tap needs an object name");
            c.kind = ScriptCommand::Kind::Tap;
            c.argument = rest;
        } else if (word == "type") {
            // The field name ends at the first blank and so cannot contain one, while the text
            // can: "type NameField hello there" puts "hello there" into NameField. As `rest` is
            // already trimmed, a blank found here means that some text follows.
            const auto s2 = rest.find_first_of(" \t");
            if (rest.empty() || s2 == std::string::npos) return fail("type needs a field name and the text");
            c.kind = ScriptCommand::Kind::Type;
            c.argument = rest.substr(0, s2);
            c.typed = Trim(rest.substr(s2 + 1));
        } else if (word == "race") {
            // Parsed now and not when the command's turn comes, so an unknown policy is reported
            // before anything is played.
            const auto policy = race::RaceInputPolicy::Parse(rest);
            if (!policy) return fail("unknown race policy (idle, boost, clean, best, miss:K)");
            c.kind = ScriptCommand::Kind::Race;
            c.policy = *policy;
        } else if (word == "sleep") {
            char* end = nullptr;
            errno = 0;
            const double s = std::strtod(rest.c_str(), &end);
            // The whole argument must be a number: "2s" fails at the s. Zero is allowed and makes
            // a sleep that is done at once.
            if (rest.empty() || errno != 0 || *end != '\0' || !std::isfinite(s) || s < 0)
                return fail("sleep needs a number of seconds");
            c.kind = ScriptCommand::Kind::Sleep;
            c.seconds = s;
        } else if (word == "dump" && rest.empty()) {
            c.kind = ScriptCommand::Kind::Dump;
        } else if (word == "quit" && rest.empty()) {
            c.kind = ScriptCommand::Kind::Quit;
        } else {
            // A dump or quit with anything after it ends here as well, because those branches
            // require an empty rest.
            return fail("unknown command");
        }
        result.commands.push_back(std::move(c));
    }
    return result;
}

// The streams are kept by reference and must outlive the driver.
ScriptDriver::ScriptDriver(std::vector<ScriptCommand> commands, double timeoutSeconds, std::ostream& out,
                           std::ostream& err, bool trace)
    : commands_(std::move(commands)), timeout_(timeoutSeconds), out_(out), err_(err), trace_(trace) {}

engine::GameObject* ScriptDriver::TapTarget(const std::string& name) {
    engine::GameObject* target = nullptr;
    ForEachObject([&](engine::GameObject& o) {
        if (target || o.name() != name || !o.activeInHierarchy() || !HasControl(o)) return;
        // Several objects may share the name; the one wanted is the one that a click at its own
        // centre reaches. While an overlay covers it the result stays null, and the tap is tried
        // again after the next frame.
        if (ReachedAtCentre(o) == &o) target = &o;
    });
    return target;
}

engine::InputField* ScriptDriver::TypeTarget(const std::string& name) {
    engine::InputField* target = nullptr;
    ForEachObject([&](engine::GameObject& o) {
        if (target || o.name() != name || !o.activeInHierarchy()) return;
        // Only input fields count here, so a button with the same name is passed over.
        engine::InputField* input = o.GetComponent<engine::InputField>();
        if (input && input->enabled() && input->IsInteractable() && ReachedAtCentre(o) == &o) target = input;
    });
    return target;
}

bool ScriptDriver::TextShown(const std::string& text) {
    bool shown = false;
    ForEachObject([&](engine::GameObject& o) {
        if (shown) return;
        const auto* label = o.GetComponent<engine::Label>();
        if (!label || !label->enabled() || !o.activeInHierarchy()) return;
        // Part of the label's text is enough, with matching case, and either the plain or the raw
        // form may contain it.
        shown = label->PlainText().find(text) != std::string::npos || label->text().find(text) != std::string::npos;
    });
    return shown;
}

std::string ScriptDriver::DumpAll(engine::Runtime& runtime) {
    std::string out;
    for (engine::Scene* scene : runtime.scenes().LoadedScenes()) {
        out += "dump: " + scene->name() + "\n";
        out += engine::ScreenDump::Dump(*scene);
    }
    // The objects kept across scene changes (the error panel, the loading overlay) are on screen
    // as much as any scene's.
    engine::Scene& kept = runtime.scenes().KeptScene();
    if (!kept.GetRootGameObjects().empty()) {
        out += "dump: kept across scenes\n";
        out += engine::ScreenDump::Dump(kept);
    }
    return out;
}

void ScriptDriver::Complete(const ScriptCommand& command) {
    if (trace_) out_ << "script: " << command.line << " " << command.text << std::endl;
    // Both members change together: an empty startedAt_ is how AfterFrame and the sleep command
    // recognise the first try of the next command.
    ++next_;
    startedAt_.reset();
}

// Requires next_ to be within the list. True means the command is done; false leaves it current,
// to be tried again after the next frame, so a case must not return false once it has acted on the
// game.
bool ScriptDriver::TryCurrent(engine::Runtime& runtime) {
    const ScriptCommand& c = commands_[next_];
    switch (c.kind) {
    case ScriptCommand::Kind::WaitScene: {
        const engine::Scene* active = runtime.scenes().GetActiveScene();
        return active && active->name() == c.argument;
    }
    case ScriptCommand::Kind::Tap: {
        engine::GameObject* target = TapTarget(c.argument);
        if (!target) return false;
        // Finding the target does not settle it: if the click itself reaches nothing, the tap
        // counts as not done.
        if (engine::HitTest::ClickAt(Centre(*target)) == nullptr) return false;
        // The finger is on the screen for the next frame, as the inactivity watch would see it.
        touching_ = true;
        return true;
    }
    case ScriptCommand::Kind::Type: {
        // The field a tap would reach, then the text as a finished edit sends it.
        engine::InputField* field = TypeTarget(c.argument);
        if (!field) return false;
        field->SubmitText(c.typed);
        touching_ = true;
        return true;
    }
    case ScriptCommand::Kind::WaitText: return TextShown(c.argument);
    // The policy stays in force for later races too, until another race command replaces it.
    case ScriptCommand::Kind::Race: racePolicy_ = c.policy; return true;
    case ScriptCommand::Kind::Sleep:
        // The end time is set on the first try only, while startedAt_ is still empty. A "sleep 2"
        // first tried at 10.0 ends after the first frame at 12.0 or later; setting it on each try
        // would push the end away forever.
        if (!startedAt_) sleepUntil_ = runtime.unscaledTime() + c.seconds;
        return runtime.unscaledTime() >= sleepUntil_;
    case ScriptCommand::Kind::Dump: out_ << DumpAll(runtime) << std::flush; return true;
    case ScriptCommand::Kind::Quit: quit_ = true; return true;
    }
    return false;
}

// Returns true only when a command was still waiting and has just been reported. Setting failed_
// makes a second call return false, so the message appears once.
bool ScriptDriver::EndOfRun() {
    if (failed_ || quit_ || finished()) return false;
    const ScriptCommand& c = commands_[next_];
    err_ << "script: line " << c.line << " unfinished at the end of the run: " << c.text << std::endl;
    failed_ = true;
    return true;
}

void ScriptDriver::BeforeFrame(engine::Runtime&) {
    // The manager is looked up only when a policy is set, so a non-null manager also guarantees
    // that racePolicy_ can be dereferenced below.
    race::GameplayManager* manager = racePolicy_ ? race::GameplayManager::instance() : nullptr;
    // A policy that works the race's controls keeps a finger on the screen while it races.
    const bool racing = manager && racePolicy_->kind != race::RaceInputPolicy::Kind::Idle;
    // The frame after a touch needs one more call, to let go. A tap done after frame 7 holds
    // during frame 8 and is released in frame 9; from frame 10 on, the input state is left alone
    // unless something touches again.
    if (touching_ || racing || touchedLastFrame_) engine::Input::SetAnyHeld(touching_ || racing);
    touchedLastFrame_ = touching_ || racing;
    // Cleared before the early return below, so that a tap outside a race lasts one frame and not
    // longer.
    touching_ = false;
    if (!manager) return;
    // A new race has new controls: look them up once they exist, not on every frame.
    if (raceManager_.Get() != manager) {
        raceManager_ = engine::Handle<engine::Component>(manager);
        input_ = {};
    }
    // One missing control is enough to look both up again, so controls that appear at different
    // times are still picked up.
    if (!input_.shooting() || !input_.boost()) input_ = race::SkierInput::OfCurrentRace();
    racePolicy_->Drive(input_);
}

void ScriptDriver::AfterFrame(engine::Runtime& runtime) {
    // Several commands that need no wait (race, dump, a done wait) complete in one frame.
    while (!failed_ && !quit_ && next_ < commands_.size()) {
        const ScriptCommand& c = commands_[next_];
        // Read before TryCurrent, because Complete clears startedAt_ and the value is needed after
        // the try.
        const bool firstTry = !startedAt_;
        const bool done = TryCurrent(runtime);
        // The clock starts at the first failed try, not at the start of the script, so each
        // command has the full timeout. With 30 seconds and a first failure at 100.0, it fails
        // after the first frame past 130.0. This also ensures that startedAt_ holds a value when
        // it is read below.
        if (firstTry && !done) startedAt_ = runtime.realtimeSinceStartup();
        if (done) {
            Complete(c);
            continue;
        }
        // A sleep waits game time by design; only the other commands run out of time.
        if (c.kind != ScriptCommand::Kind::Sleep && runtime.realtimeSinceStartup() - *startedAt_ > timeout_) {
            err_ << "script: line " << c.line << " timed out: " << c.text << std::endl;
            failed_ = true;
        }
        // A command that is not done ends the work for this frame, so later commands never
        // overtake it.
        return;
    }
}

}  // namespace app
