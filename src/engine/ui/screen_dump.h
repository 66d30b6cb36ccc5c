#pragma once

#include <string>

namespace engine {

class GameObject;
class Scene;

// A text picture of what a screen shows, for golden comparisons in tests: one line
// per active object, indented by depth, with what it draws and how, and last the
// rectangle it covers on the screen (left, top, width x height, in screen
// coordinates: see Screen), scale included:
//   Dialog alpha=1 rect=660,290,600x500
//     Title text="Get 1200 diamonds ?" rect=710,340,500x80
//     Icon scale=0.5 sprite=DiamondIcon image_alpha=0.5 rect=935,515,50x50
// Inactive objects (and everything below them) are left out. Numbers are written
// in the C locale with at most three decimals. The tree is laid out first.
class ScreenDump {
public:
    static std::string Dump(GameObject& root);
    static std::string Dump(Scene& scene);
    // One number as the dump writes it.
    static std::string Number(float value);
};

}  // namespace engine
