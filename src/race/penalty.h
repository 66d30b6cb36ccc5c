#pragma once

#include "engine/component.h"

namespace race {

// Marks the penalty loop's objects on a track; it carries nothing and does nothing.
class Penalty : public engine::Component {};

}  // namespace race
