#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"

namespace race {

// Where a scene places its coach figure.
class CoachHolder : public engine::Component {
public:
    engine::Handle<engine::GameObject> pos;
};

}  // namespace race
