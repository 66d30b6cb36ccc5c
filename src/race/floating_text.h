#pragma once

#include "engine/component.h"

#include <string>

namespace race {

// A label that shows its text after a plus sign (the time penalty of a miss).
class FloatingText : public engine::Component {
public:
    void ShowText(const std::string& text);
};

}  // namespace race
