#pragma once

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Label;
}

// A label holder of a developer sign-in scene; its start-up does nothing.
class playGamesSignIn : public engine::Component {
public:
    engine::Handle<engine::Label> debugText;
};
