/*
 * Turns key state into calls on the race's controls and on the screens' own buttons. Escape is
 * handled first and works on any screen; the other keys need the current race's controls, which
 * are looked up again on each call. Nothing is remembered here between frames about held keys:
 * that is read from Input each time.
 */
#include "app/desktop_controls.h"

#include <array>
#include <string>

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/painter.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "race/gameplay_manager.h"
#include "race/race_side_view.h"
#include "race/skier_input.h"

namespace app {

namespace {

using engine::Input;
using engine::Key;

// The names the screens give the controls that step back out of them.
constexpr std::array<const char*, 5> kBackNames{"BackButton", "CloseButton", "NoButton", "ExitButton",
                                                "BackgroundButton"};

// Visits a parent before its children and overwrites `found` at each match, so a later sibling or
// a deeper button wins. An inactive object rules out its whole subtree.
void Find(engine::GameObject& o, engine::Button*& found) {
    if (!o.IsAlive() || !o.activeSelf()) return;
    for (const char* name : kBackNames)
        if (o.name() == name)
            if (auto* b = o.GetComponent<engine::Button>(); b && b->IsInteractable()) found = b;
    for (const auto& child : o.children()) Find(*child, found);
}

void GoBack() {
    if (race::GameplayManager* race = race::GameplayManager::instance()) {
        race->BackToMenu();
        return;
    }
    // The last one found is the one drawn on top.
    engine::Button* top = nullptr;
    for (engine::GameObject* root : engine::Canvas::LoadedRoots())
        if (root->activeInHierarchy()) Find(*root, top);
    if (top) top->Press();
}

}  // namespace

void ApplyDesktopKeys() {
    if (Input::GetKeyDown(Key::Escape)) GoBack();
    race::SkierInput input = race::SkierInput::OfCurrentRace();
    // With neither control present there is no race to steer, and the remaining keys do nothing.
    if (!input.shooting() && !input.boost()) return;
    if (Input::GetKeyDown(Key::Shift) || Input::GetKeyDown(Key::B)) input.BoostPress(true);
    // Boost ends only when both of its keys are up: with Shift and B down together, letting go of
    // B leaves the boost on until Shift is released too.
    if ((Input::GetKeyUp(Key::Shift) || Input::GetKeyUp(Key::B)) && !Input::GetKey(Key::Shift) &&
        !Input::GetKey(Key::B))
        input.BoostPress(false);
    if (Input::GetKeyDown(Key::H) || Input::GetKeyDown(Key::Control)) input.HoldBreath(true);
    if ((Input::GetKeyUp(Key::H) || Input::GetKeyUp(Key::Control)) && !Input::GetKey(Key::H) &&
        !Input::GetKey(Key::Control))
        input.HoldBreath(false);
    if (Input::GetKeyDown(Key::Space)) input.Shoot();
    if (Input::GetKeyDown(Key::Up)) input.Nudge(race::AimMovement::UP);
    if (Input::GetKeyDown(Key::Down)) input.Nudge(race::AimMovement::DOWN);
    if (Input::GetKeyDown(Key::Left)) input.Nudge(race::AimMovement::LEFT);
    if (Input::GetKeyDown(Key::Right)) input.Nudge(race::AimMovement::RIGHT);
}

void InstallWorldViews() {
    // Once Add has returned a non-zero token, later calls return early, so the race is not drawn
    // twice per frame.
    static int token = 0;
    if (token) return;
    token = engine::WorldViews::Add([](engine::Painter& p) { race::RaceSideView::Draw(p); });
}

}  // namespace app
