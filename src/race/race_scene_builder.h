#pragma once

#include <memory>

namespace engine {
class Scene;
}

namespace race {

struct MatchInfo;
struct RaceSceneSettings;

// Builds the race scene "RaceScene": the race manager and clock first (the manager's set-up
// places the track and spawns the skiers), then the range controller, the track controller,
// the camera rig, and the controls with their logic (shooting, boost, penalties, live positions). The scene's values
// come from the settings assets "PlayerAttributesTemplate", "AttributeParser", "TimeData" and "RaceScene".
class RaceSceneBuilder {
public:
    static constexpr const char* kSceneName = "RaceScene";
    static constexpr int kBuildIndex = 5;

    RaceSceneBuilder() = delete;
    // `match` null: the race takes the process-wide match record.
    static void Build(engine::Scene& scene, std::shared_ptr<MatchInfo> match = nullptr);
    static void Build(engine::Scene& scene, std::shared_ptr<MatchInfo> match, const RaceSceneSettings& settings);
};

}  // namespace race
