#pragma once

#include "engine/component.h"

namespace engine {

// Shows what lies under its object only inside the object's rectangle: the window draws the
// children clipped to it, and the hit test reaches none of them outside it (a row of tiles that
// scrolls behind the edges of its strip).
class RectMask : public Component {};

}  // namespace engine
