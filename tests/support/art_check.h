#pragma once

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace testing_support {

// A visible picture whose sprite has no art under the data folder: the window draws it as a
// plain tinted shape, a blank square where the player expects a picture.
struct MissingArt {
    std::string path;    // the image's object, from its root
    std::string sprite;  // the name it asks for
};

// Every shown image of the loaded UI trees (only those inside `within`, when given) whose sprite
// names no picture file, looked up as the window looks it up: by the file's stem or any tail of
// its path under the data folder. Pictures that came with the server's reply carry their own bytes.
std::vector<MissingArt> SpritesWithoutArt(const engine::GameObject* within = nullptr);

// One line per finding, for a test's failure message.
std::string Describe(const std::vector<MissingArt>& found);

}  // namespace testing_support
