#include "race/race_scene_builder.h"

#include "engine/animator.h"
#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/transform.h"
#include "presentation/sound_manager.h"
#include "race/biathlon_camera.h"
#include "race/checkpoint.h"
#include "race/game_timer.h"
#include "race/gameplay_manager.h"
#include "race/match_info.h"
#include "race/race_controls_builder.h"
#include "race/race_decor_builder.h"
#include "race/race_hud_builder.h"
#include "race/race_scene_settings.h"
#include "race/skier_model_builder.h"
#include "race/stages_controller.h"
#include "race/track_controller.h"

namespace race {

namespace {
nlohmann::json Settings(const char* name) {
    engine::AssetJson asset = engine::Assets::LoadSettings(name);
    if (!asset.Ok()) {
        engine::Log::Error(std::string(name) + " could not be loaded: " + asset.error);
        return nlohmann::json::object();
    }
    return asset.value;
}
}  // namespace

void RaceSceneBuilder::Build(engine::Scene& scene, std::shared_ptr<MatchInfo> match) {
    Build(scene, std::move(match), RaceSceneSettings::Load());
}

void RaceSceneBuilder::Build(engine::Scene& scene, std::shared_ptr<MatchInfo> match,
                             const RaceSceneSettings& settings) {
    engine::GameObject& managerObject = engine::GameObject::Create(scene, "GameplayManager");
    GameplayManager& manager = managerObject.AddComponent<GameplayManager>();
    manager.templateAttributes =
        std::make_shared<PlayerAttributes>(PlayerAttributes::FromJson(Settings("PlayerAttributesTemplate")));
    manager.parserConfig = AttributeParser::FromJson(Settings("AttributeParser"));
    manager.timeData = std::make_shared<TimeData>(TimeData::FromJson(Settings("TimeData")));
    manager.sceneSettings = settings;
    if (match) manager.matchInfo = std::move(match);
    managerObject.AddComponent<GameTimer>();

    engine::GameObject::Create(scene, "StagesController").AddComponent<StagesController>();
    engine::GameObject::Create(scene, "TrackController").AddComponent<TrackController>();

    engine::GameObject& rig = engine::GameObject::Create(scene, "BiathlonCamera");
    rig.transform().SetRotation(engine::EulerDegrees(settings.rigRotation));
    BiathlonCamera& camera = rig.AddComponent<BiathlonCamera>();
    camera.cameraOffset = settings.cameraOffset;
    camera.timeToZoomIn = settings.timeToZoomIn;
    camera.shootingZoom = settings.shootingZoom;
    camera.timeToChangeTarget = settings.timeToChangeTarget;
    camera.fieldOfView = settings.normalZoom;
    // The rig's intro clip: it ends with the event that hands the rig to the follow.
    engine::Animator& intro = rig.AddComponent<engine::Animator>();
    intro.AddState({"Intro", 3.0f, false, {{3.0f, "OnStartAnimationEnd"}}, ""});

    // The checkpoints are in track order before anything reads them (split tables, fake splits).
    manager.trackReadyListeners.push_back([](Track&) { Checkpoint::SortCheckpoints(); });
    RaceControlsBuilder::Build(scene, rig, settings);

    // The race screen, the skiers' looks and sounds, and the decoration along the track.
    RaceHudBuilder::Build();
    RaceDecorBuilder::Build();
    manager.trackReadyListeners.push_back([](Track& placed) { SkierModelBuilder::DressSpawns(placed); });

    // The race's sound manager turns the race's sound ids into clips. The race has no menu music:
    // its music source stays without a clip.
    engine::GameObject& sound = engine::GameObject::Create(scene, "SoundManager");
    sound.AddComponent<engine::AudioSource>();
    sound.AddComponent<SoundManager>();
}

}  // namespace race
