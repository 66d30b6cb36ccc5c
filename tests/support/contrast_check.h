#pragma once

#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {
class GameObject;
}

namespace testing_support {

// Whether each text on screen reads against what is drawn under it. The loaded UI trees are
// walked in the order the window draws them; under the centre of every visible label, the
// colours of the pictures and panels drawn before it (their tint, at their alpha and their
// panels' alpha, over the window's own background; a screen-sized picture without art is left
// out, as the window leaves it out) are mixed as the window blends them, and the label's colour
// is held against the result by the contrast ratio of text on a screen.
struct LowContrast {
    std::string path;  // the label's object, from its root: "HomeCanvas/PlayButton/Text"
    std::string text;
    engine::Color color, under;
    float ratio = 0.0f;
};

// The contrast ratio of two colours (1 to 21), alpha ignored.
float ContrastRatio(engine::Color a, engine::Color b);

// Every visible label below `minimum` of the loaded scenes; only those inside `within` when given.
std::vector<LowContrast> LowContrastLabels(float minimum = 4.5f, const engine::GameObject* within = nullptr);

// One line per finding, for a test's failure message.
std::string Describe(const std::vector<LowContrast>& found);

}  // namespace testing_support
