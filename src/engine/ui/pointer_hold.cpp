/*
 * Pairs each press taken with one release: held_ refuses a second press and ignores a release
 * without one.
 */
#include "engine/ui/pointer_hold.h"

#include "engine/game_object.h"
#include "engine/ui/selectable.h"

namespace engine {

bool PointerHold::Down() {
    const Selectable* control = gameObject().GetComponent<Selectable>();
    if (held_ || !isActiveAndEnabled() || (control && !control->IsInteractable())) return false;
    // Set before the signal, so a listener that calls Up() does release.
    held_ = true;
    onHold.Invoke(true);
    return true;
}

void PointerHold::Up() {
    if (!held_) return;
    held_ = false;
    onHold.Invoke(false);
}

}  // namespace engine
