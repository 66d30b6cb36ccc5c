#pragma once

namespace engine {
class Painter;
}

namespace race {

// The race as a window shows it: the track's ground from the side, the skiers as
// figures in their nation's colours, the ranges with their targets, the finish, and
// while the local skier shoots the scope with its sway over the stand's targets. The
// view follows the race camera rig, as the phone's camera does. It reads the running
// race and draws nothing when there is none; the HUD is UI and draws over it.
class RaceSideView {
public:
    RaceSideView() = delete;
    static void Draw(engine::Painter& painter);
    // Pixels per metre of track at a given picture width.
    static float Scale(float pictureWidth) { return pictureWidth / kMetresAcross; }

private:
    static constexpr float kMetresAcross = 24.0f;
};

}  // namespace race
