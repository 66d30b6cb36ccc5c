#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

// Something drawn on a UI rectangle: it has a colour and may catch the pointer.
class Graphic : public Component {
public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    // Takes part in the pointer hit-test.
    bool raycastTarget = true;
};

}  // namespace engine
