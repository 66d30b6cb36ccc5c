#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace race {

struct RaceSceneSettings;

// Builds the race scene's controls and their logic: the aiming view under the camera rig (the
// sway, the camera that carries the shot, the scope blur), the shooting controller with its
// shoot, hold-breath and aim controls and its information panel (breath gauge, shot card,
// shooting record, time-penalty texts), the boost control, the penalty panels with the
// computer skiers' countdowns, and the live positions. Controls and readouts keep places of
// their own on the 1920 x 1080 screen; the boost and hold-breath buttons act while held.
class RaceControlsBuilder {
public:
    static constexpr int kNpcCounters = 8;

    RaceControlsBuilder() = delete;
    static void Build(engine::Scene& scene, engine::GameObject& cameraRig, const RaceSceneSettings& settings);
};

}  // namespace race
