#pragma once

#include <array>
#include <string>

#include "engine/math.h"

namespace engine {

// The keys the desktop window maps to the game's touch controls.
enum class Key { Escape, Space, Shift, Control, B, H, Up, Down, Left, Right, Return, Backspace, Count };

// Input state, written by the window backend (or a test) before each frame.
class Input {
public:
    // Any key, mouse button or touch held down.
    static bool anyHeld() { return state().anyHeld; }
    static void SetAnyHeld(bool held) { state().anyHeld = held; }

    // Held now.
    static bool GetKey(Key key) { return state().held[Index(key)]; }
    // Went down since the last ClearEdges (once per frame, by the backend).
    static bool GetKeyDown(Key key) { return state().down[Index(key)]; }
    static bool GetKeyUp(Key key) { return state().up[Index(key)]; }
    static void SetKey(Key key, bool held) {
        State& s = state();
        const size_t i = Index(key);
        if (held && !s.held[i]) s.down[i] = true;
        if (!held && s.held[i]) s.up[i] = true;
        s.held[i] = held;
    }
    static void ClearEdges() {
        state().down.fill(false);
        state().up.fill(false);
    }

    static void Reset() { state() = State{}; }

private:
    static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
    static size_t Index(Key key) { return static_cast<size_t>(key); }
    struct State {
        bool anyHeld = false;
        std::array<bool, kKeys> held{};
        std::array<bool, kKeys> down{};
        std::array<bool, kKeys> up{};
    };
    static State& state() {
        static State s;
        return s;
    }
};

}  // namespace engine
