#pragma once

#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {
class Painter;
}

namespace race {

// The race as a window shows it: the track's ground from the side as a filled slope under a
// sky with hills and trees, the skiers in their nation's colours with name tags, the start and
// finish arches, the ranges with their mats and target stands, the penalty loops, markers for
// the next range and the finish when they lie ahead out of sight, and while the local skier
// shoots the scope with its sway over the stand's targets. The view follows the race camera
// rig, as the phone's camera does, with the followed skier left of the middle so the track
// ahead shows. It reads the running race and draws nothing when there is none; the HUD is UI
// and draws over it. Every picture is drawn from the art of its sprite where the data folder
// has it (`race_skier_suit` tinted in the nation's colour under `race_skier_gear`, and so on)
// and from plain shapes where it does not.
class RaceSideView {
public:
    RaceSideView() = delete;
    static void Draw(engine::Painter& painter);

    // Pixels per metre of track for a picture of that size: the skier keeps about a seventh
    // of the picture's height, and a picture as wide as 28 m shows no more than that.
    static float Scale(float pictureWidth, float pictureHeight) {
        const float across = pictureWidth / kMetresAcross, up = pictureHeight / kMetresUp;
        return across < up ? across : up;
    }
    // Where the followed skier stands across the picture (0 left edge, 1 right edge).
    static constexpr float kFollowAt = 0.28f;
    // A skier's height from the ski to the top of the head, in metres.
    static constexpr float kSkierHeight = 2.0f;

    // Name tags that would cover each other are raised by up to kTagRows - 1 rows above their
    // skiers; a tag with no free place in any row joins the one it would cover ("+1"). For
    // each tag: `x` where its skier stands and `top` where its tag's top edge would be in the
    // lowest row (picture pixels), its `width`; tags are `height` tall and rows `step` apart.
    // The result gives each tag its row, or the index of the tag it joined.
    struct TagPlace {
        int row = 0;
        int joined = -1;  // the tag this one was merged into, or -1
        float left = 0;   // the tag's left edge
    };
    static constexpr int kTagRows = 3;
    static std::vector<TagPlace> PlaceTags(const std::vector<float>& x, const std::vector<float>& top,
                                           const std::vector<float>& width, float height, float step, float gap);

private:
    static constexpr float kMetresAcross = 28.0f;
    static constexpr float kMetresUp = 13.0f;
};

}  // namespace race
