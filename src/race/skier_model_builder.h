#pragma once

namespace engine {
class GameObject;
}

namespace race {

class Track;

// Builds what a skier shows and sounds like on its object: the model's six renderers with
// their material slots and the outfit painter, the position label above it, and for the
// local skier the sound sources of its one-shots and loops, for a computer skier its fade by
// distance.
class SkierModelBuilder {
public:
    SkierModelBuilder() = delete;
    static void Dress(engine::GameObject& skier, bool local);
    // Makes every skier the placed track's spawner creates come out dressed.
    static void DressSpawns(Track& placed);
};

}  // namespace race
