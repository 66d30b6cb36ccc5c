/*
 * Lets one press at a time take a guard, through a move-only Hold that gives everything back on
 * release or destruction. Guard and Hold share the busy flag, so a Hold can still release after
 * its guard is gone.
 */
#include "presentation/press_guard.h"

#include <utility>

#include "engine/ui/selectable.h"

PressGuard::Hold::Hold(std::shared_ptr<bool> busy, std::vector<engine::Handle<engine::Selectable>> controls)
    : busy_(std::move(busy)), controls_(std::move(controls)) {}

PressGuard::Hold::Hold(Hold&& other) noexcept : busy_(std::move(other.busy_)), controls_(std::move(other.controls_)) {}

PressGuard::Hold& PressGuard::Hold::operator=(Hold&& other) noexcept {
    if (this != &other) {
        // The old hold is released first, or its controls would stay off and its guard busy.
        Release();
        busy_ = std::move(other.busy_);
        controls_ = std::move(other.controls_);
    }
    return *this;
}

PressGuard::Hold::~Hold() { Release(); }

void PressGuard::Hold::Release() {
    for (const engine::Handle<engine::Selectable>& control : controls_) {
        if (engine::Selectable* selectable = control.Get()) selectable->interactable = true;
    }
    controls_.clear();
    if (busy_) *busy_ = false;
    // With the flag dropped, a second Release does nothing and cannot free a guard that a later
    // press has taken.
    busy_.reset();
}

std::optional<PressGuard::Hold> PressGuard::TryBegin(std::initializer_list<engine::Selectable*> controls) {
    if (*busy_) {
        return std::nullopt;
    }
    std::vector<engine::Handle<engine::Selectable>> held;
    for (engine::Selectable* control : controls) {
        // Only a control that was pressable is given back; one the screen had switched off stays off.
        if (control != nullptr && control->interactable) {
            control->interactable = false;
            held.emplace_back(control);
        }
    }
    *busy_ = true;
    return Hold(busy_, std::move(held));
}
