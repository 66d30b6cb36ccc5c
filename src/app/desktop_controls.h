#pragma once

namespace app {

// The keyboard of the desktop window as the phone's touch controls, read once a
// frame from the engine's key state:
//   Space shoot, Shift or B boost (held), H or Ctrl hold breath (held),
//   the arrow keys nudge the aim, Escape goes back (out of a race: its way to the
//   home screen; elsewhere the topmost back, close or "no" control).
void ApplyDesktopKeys();

// Registers the views of the game world that the window draws under the UI
// (the race seen from the side).
void InstallWorldViews();

}  // namespace app
