#pragma once

#include <string>

namespace engine {

class GameObject;
class Scene;

// A text picture of what a screen shows, for golden comparisons in tests: one line
// per active object, indented by depth, with what it draws and how:
//   Dialog alpha=1
//     Title text="Get 1200 diamonds ?"
//     Icon scale=0.5 sprite=DiamondIcon image_alpha=0.5
// Inactive objects (and everything below them) are left out. Numbers are written
// in the C locale with at most three decimals.
class ScreenDump {
public:
    static std::string Dump(const GameObject& root);
    static std::string Dump(const Scene& scene);
    // One number as the dump writes it.
    static std::string Number(float value);
};

}  // namespace engine
