#pragma once

#include "engine/math.h"

namespace engine {

// Input state, written by the window backend (or a test) before each frame.
class Input {
 public:
  // Any key, mouse button or touch held down.
  static bool anyHeld() { return state().anyHeld; }
  static void SetAnyHeld(bool held) { state().anyHeld = held; }
  static void Reset() { state() = State{}; }

 private:
  struct State {
    bool anyHeld = false;
  };
  static State& state() {
    static State s;
    return s;
  }
};

}  // namespace engine
