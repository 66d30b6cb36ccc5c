#pragma once

#include "engine/component.h"

namespace race {

// Marks a decor skier in a scene.
class BiathlonistController : public engine::Component {};

}  // namespace race
