#include "race/race_controls_builder.h"

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "presentation/ui_factory.h"
#include "race/aim_controller.h"
#include "race/blur.h"
#include "race/boost_handler.h"
#include "race/boost_ui.h"
#include "race/npc_penalty.h"
#include "race/penalty_controller.h"
#include "race/penalty_counter.h"
#include "race/player_penalty.h"
#include "race/positioning.h"
#include "race/race_scene_settings.h"
#include "race/shooting_handler.h"
#include "race/skier_input.h"
#include "race/text_display.h"

#include <string>

namespace race {

namespace {

using engine::GameObject;
using engine::Vector2;
using F = UiFactory;

engine::CanvasGroup& Group(GameObject& o, float alpha) {
    engine::CanvasGroup& g = o.AddComponent<engine::CanvasGroup>();
    g.alpha = alpha;
    return g;
}

PenaltyCounter& Counter(GameObject* parent, const std::string& name, Vector2 at, float segment) {
    GameObject& o = F::Panel(parent, name, at, {120, 120});
    PenaltyCounter& c = o.AddComponent<PenaltyCounter>();
    c.segmentDuration = segment;
    c.canvasGroup = &Group(o, 0.0f);
    engine::Image& fill = F::Picture(&o, "Fill", "PenaltyFill", {0, 0}, {120, 120});
    fill.type = engine::ImageType::Filled;
    c.counterImage = &fill;
    c.counterText = &F::Text(&o, "Loops", "", {0, 0}, {120, 120}, 48);
    return c;
}

void BuildAim(GameObject& rig) {
    GameObject& aim = GameObject::Create("AimView", &rig);
    aim.transform().SetLocalPosition(engine::Vector3(0.0f));
    AimController& controller = aim.AddComponent<AimController>();
    GameObject& camera = GameObject::Create("MainCamera", &aim);
    camera.SetTag("MainCamera");
    camera.transform().SetLocalPosition(engine::Vector3(0.0f));
    GameObject& blurObject = GameObject::Create("Blur", &aim);
    controller.blur = &blurObject.AddComponent<Blur>();
    blurObject.SetActive(false);
}

void BuildShooting(GameObject& canvas, GameObject& rig, const RaceSceneSettings& settings) {
    GameObject& root = F::FullScreen(&canvas, "Shooting");
    ShootingHandler& handler = root.AddComponent<ShootingHandler>();
    handler.automaticShootTime = settings.automaticShootTime;
    handler.mainCamera = rig.FindChild("AimView/MainCamera");

    GameObject& info = F::Panel(&root, "ShootingInfo", {0, 380}, {600, 160});
    handler.uiHider = &Group(info, 0.0f);
    handler.maskObject = &info;
    engine::Image& gauge = F::Picture(&info, "BreathGauge", "BreathGauge", {0, -50}, {400, 30});
    gauge.type = engine::ImageType::Filled;
    handler.statusIndicator = &gauge;
    engine::Image& limit = F::Picture(&info, "HeartRateLimit", "HeartRateLimit", {0, 30}, {400, 50});
    limit.color.a = 0.0f;
    handler.hrLimitIndicator = &limit;
    handler.missedShotIndicator = &F::Panel(&info, "MissedShot", {0, 0}, {100, 100});

    GameObject& controls = F::Panel(&root, "ShootingControls", {0, -380}, {1600, 260});
    handler.controlHider = &Group(controls, 0.0f);
    engine::Handle<ShootingHandler> self(&handler);
    engine::Button& shoot = F::ButtonObject(&controls, "ShootButton", {640, 0}, {240, 240});
    shoot.onClick.AddListener(&shoot, [self] {
        if (ShootingHandler* h = self.Get()) SkierInput(h, nullptr).Shoot();
    });
    handler.shootingButton = &shoot;
    engine::Button& breath = F::ButtonObject(&controls, "HoldBreathButton", {-640, 0}, {240, 240});
    handler.holdBreathButton = &breath;
    handler.holdBreathHider = &Group(breath.gameObject(), 1.0f);
    const struct {
        const char* name;
        AimMovement movement;
        Vector2 at;
    } nudges[] = {{"AimUp", AimMovement::UP, {0, 80}},
                  {"AimDown", AimMovement::DOWN, {0, -80}},
                  {"AimLeft", AimMovement::LEFT, {-100, 0}},
                  {"AimRight", AimMovement::RIGHT, {100, 0}}};
    for (const auto& n : nudges) {
        engine::Button& b = F::ButtonObject(&controls, n.name, n.at, {90, 90});
        const AimMovement movement = n.movement;
        b.onClick.AddListener(&b, [self, movement] {
            if (ShootingHandler* h = self.Get()) SkierInput(h, nullptr).Nudge(movement);
        });
    }
}

void BuildBoost(GameObject& canvas) {
    GameObject& control = F::Panel(&canvas, "BoostControl", {700, -150}, {260, 260});
    Group(control, 1.0f);
    BoostHandler& handler = control.AddComponent<BoostHandler>();
    engine::Button& button = F::ButtonObject(&control, "BoostButton", {0, 0}, {220, 220});
    handler.boostHolder = &button.gameObject();
    BoostUi& ui = button.gameObject().AddComponent<BoostUi>();
    ui.boostHandler = &handler;
    engine::Label& number = F::Text(&control, "BoostEnergy", "", {0, -140}, {200, 60}, 40);
    TextDisplay& display = number.gameObject().AddComponent<TextDisplay>();
    display.textElement = &number;
    handler.energyText = &display;
}

void BuildPenalties(engine::Scene& scene, GameObject& canvas, const RaceSceneSettings& settings) {
    GameObject& controllerObject = GameObject::Create(scene, "PenaltyController");
    PenaltyController& controller = controllerObject.AddComponent<PenaltyController>();
    const float segment = static_cast<float>(settings.segmentDuration);

    GameObject& playerGroup = F::Panel(&canvas, "PlayerPenaltyGroup", {-600, 200}, {400, 400});
    controller.playerCanvasGroup = &Group(playerGroup, 0.0f);
    GameObject& panel = F::Panel(&playerGroup, "PlayerPenalty", {0, 0}, {400, 400});
    PlayerPenalty& player = panel.AddComponent<PlayerPenalty>();
    player.segmentDuration = settings.segmentDuration;
    player.pos = &F::Picture(&panel, "Marker", "PenaltyMarker", {-150, -150}, {30, 30}).gameObject();
    const Vector2 corners[] = {{-150, -150}, {150, -150}, {150, 150}, {-150, 150}, {-150, -150}};
    for (size_t i = 0; i < std::size(corners); ++i)
        player.waypoints.push_back(
            F::Panel(&panel, "Waypoint " + std::to_string(i), corners[i], {4, 4}).transform().position());
    PenaltyCounter& own = Counter(&panel, "Countdown", {0, 0}, segment);
    own.all = &Group(panel, 1.0f);
    player.counter = &own;
    controller.playerPenalty = &player;

    GameObject& npcGroup = F::Panel(&canvas, "NpcPenaltyGroup", {-600, -100}, {560, 280});
    controller.npcCanvasGroup = &Group(npcGroup, 0.0f);
    NpcPenalty& pool = npcGroup.AddComponent<NpcPenalty>();
    for (int i = 0; i < RaceControlsBuilder::kNpcCounters; ++i)
        pool.counters.emplace_back(&Counter(&npcGroup, "Counter " + std::to_string(i),
                                            {-210.0f + 140.0f * (i % 4), i < 4 ? 70.0f : -70.0f}, segment));
    controller.npcPenalty = &pool;
}

}  // namespace

void RaceControlsBuilder::Build(engine::Scene& scene, GameObject& cameraRig, const RaceSceneSettings& settings) {
    GameObject::Create(scene, "Positioning").AddComponent<Positioning>();
    BuildAim(cameraRig);
    GameObject& canvas = F::FullScreen(nullptr, "RaceControls");
    F::RootCanvas(canvas);
    BuildShooting(canvas, cameraRig, settings);
    BuildBoost(canvas);
    BuildPenalties(scene, canvas, settings);
}

}  // namespace race
