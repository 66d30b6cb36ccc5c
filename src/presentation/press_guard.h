#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "engine/handle.h"

namespace engine {
class Selectable;
}

// The one rule for a control whose press sends a request: while that request is in
// flight a second press does nothing. A screen keeps one guard per request kind and
// starts each request with `TryBegin`; the hold it gets back makes the given controls
// non-interactable and marks the guard busy until it is released (at the reply, or when
// the routine that holds it ends with its screen). A press that finds the guard busy
// gets no hold and sends nothing.
class PressGuard {
public:
    class Hold {
    public:
        Hold(Hold&& other) noexcept;
        Hold& operator=(Hold&& other) noexcept;
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        ~Hold();

        // Gives the controls back (those it switched off and that still exist) and frees the guard.
        void Release();

    private:
        friend class PressGuard;
        Hold(std::shared_ptr<bool> busy, std::vector<engine::Handle<engine::Selectable>> controls);

        std::shared_ptr<bool> busy_;
        std::vector<engine::Handle<engine::Selectable>> controls_;
    };

    bool busy() const { return *busy_; }

    // None when a request of this guard is still in flight.
    std::optional<Hold> TryBegin(std::initializer_list<engine::Selectable*> controls = {});

private:
    std::shared_ptr<bool> busy_ = std::make_shared<bool>(false);
};
