#include "race/race_controls_builder.h"

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/pointer_hold.h"
#include "presentation/ui_factory.h"
#include "race/aim_controller.h"
#include "race/blur.h"
#include "race/boost_handler.h"
#include "race/boost_ui.h"
#include "race/floating_text.h"
#include "race/npc_penalty.h"
#include "race/penalty_controller.h"
#include "race/penalty_counter.h"
#include "race/player_penalty.h"
#include "race/positioning.h"
#include "race/race_hud_builder.h"
#include "race/race_scene_settings.h"
#include "race/shooting_handler.h"
#include "race/shooting_panels.h"
#include "race/shootings_history.h"
#include "race/shots_info_panel.h"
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

// The shot card and the shooting record, with the time-penalty texts of an Individual race:
// all inside the shooting information panel, which shows them from the zoom at a stand until
// the skier leaves the range (or ends its penalty loops).
void BuildShootingPanel(GameObject& info) {
    GameObject& panel = F::Panel(&info, "ShootingPanel", {620, 80}, {600, 660});
    ShootingPanels& panels = panel.AddComponent<ShootingPanels>();
    // The time penalty of a miss, shown under the clock; one copy per miss.
    panels.floatingTextParent = &info;
    panels.floatingText = [](GameObject* parent) -> GameObject& {
        engine::Label& text = F::Text(parent, "PenaltyText", "", {0, 400}, {300, 60}, 40);
        text.gameObject().AddComponent<FloatingText>();
        return text.gameObject();
    };
    GameObject& card = F::Panel(&panel, "ShotsInfo", {0, 110}, {600, 440});
    ShotsInfoPanel& shots = card.AddComponent<ShotsInfoPanel>();
    panels.shotsInfoPanel = &shots;
    shots.rangeName = &F::Text(&card, "RangeName", "", {0, 190}, {560, 50}, 36);
    shots.bigTarget = &F::Picture(&card, "BigTarget", "StandingBigTarget", {0, 20}, {280, 280});
    shots.standingBigTargetSprite = engine::MakeSprite("StandingBigTarget");
    shots.proneBigTargetSprite = engine::MakeSprite("ProneBigTarget");
    shots.standingSmallTarget = engine::MakeSprite("StandingSmallTarget");
    shots.proneSmallTarget = engine::MakeSprite("ProneSmallTarget");
    shots.hitMark = [](GameObject* parent) -> GameObject& {
        return F::Picture(parent, "HitMark", "HitMark", {0, 0}, {24, 24}).gameObject();
    };
    GameObject& row = F::Panel(&card, "TargetRow", {0, -180}, {560, 70});
    for (int i = 0; i < RaceHudBuilder::kTargetsPerStand; ++i) {
        GameObject& slot =
            F::Panel(&row, "Shot" + std::to_string(i + 1), {-220.0f + 110.0f * static_cast<float>(i), 0}, {100, 70});
        shots.smallTargets.emplace_back(&F::Picture(&slot, "SmallTarget", "StandingSmallTarget", {0, 0}, {60, 60}));
        shots.bullets.emplace_back(&F::Picture(&slot, "Bullet", "Bullet", {0, -10}, {20, 50}).gameObject());
        GameObject& miss = F::Picture(&slot, "Miss", "MissMarker", {0, 0}, {60, 60}).gameObject();
        miss.SetActive(false);
        shots.hitInfo.emplace_back(&miss);
    }

    GameObject& record = F::Panel(&panel, "ShootingsHistory", {0, -230}, {320, 200});
    ShootingsHistory& history = record.AddComponent<ShootingsHistory>();
    panels.shootingsHistory = &history;
    history.currentPosition = &F::Text(&record, "Position", "", {-120, 60}, {60, 50}, 36);
    history.flagImage = &F::Picture(&record, "Flag", "", {-60, 60}, {60, 40});
    history.nationality = &F::Text(&record, "Country", "", {10, 60}, {80, 50}, 28);
    history.playerName = &F::Text(&record, "PlayerName", "", {0, 10}, {300, 50}, 32);
    for (int i = 0; i < RaceHudBuilder::kRangeIcons; ++i) {
        GameObject& cell = F::Panel(&record, "Range" + std::to_string(i + 1),
                                    {-100.0f + 68.0f * static_cast<float>(i), -60}, {60, 60});
        cell.transform().SetLocalScale(engine::Vector3(0.0f));
        history.shootingOutcome.emplace_back(&F::Text(&cell, "Misses", "", {0, 0}, {60, 60}, 36));
        cell.SetActive(false);
    }
}

void BuildShooting(GameObject& canvas, GameObject& rig, const RaceSceneSettings& settings) {
    GameObject& root = F::FullScreen(&canvas, "Shooting");
    ShootingHandler& handler = root.AddComponent<ShootingHandler>();
    handler.automaticShootTime = settings.automaticShootTime;
    handler.mainCamera = rig.FindChild("AimView/MainCamera");

    // The shooting information panel: the breath gauge and heart-rate warning above the aim
    // controls, the shot card and the shooting record on the right.
    GameObject& info = F::FullScreen(&root, "ShootingInfo");
    handler.uiHider = &Group(info, 0.0f);
    handler.uiHider->blocksRaycasts = false;
    handler.maskObject = &info;
    engine::Image& gauge = F::Picture(&info, "BreathGauge", "BreathGauge", {0, -175}, {400, 30});
    gauge.type = engine::ImageType::Filled;
    handler.statusIndicator = &gauge;
    engine::Image& limit = F::Picture(&info, "HeartRateLimit", "HeartRateLimit", {0, -125}, {400, 50});
    limit.color.a = 0.0f;
    handler.hrLimitIndicator = &limit;
    handler.missedShotIndicator = &F::Panel(&info, "MissedShot", {0, -175}, {100, 100});
    BuildShootingPanel(info);

    // The controls: shoot at the bottom right (where the boost control is while skiing),
    // hold breath at the bottom left beside the heart-rate and stamina readouts, the aim
    // nudges in the middle.
    GameObject& controls = F::FullScreen(&root, "ShootingControls");
    handler.controlHider = &Group(controls, 0.0f);
    handler.controlHider->blocksRaycasts = false;
    engine::Handle<ShootingHandler> self(&handler);
    engine::Button& shoot = F::ButtonObject(&controls, "ShootButton", {810, -390}, {220, 220});
    shoot.onClick.AddListener(&shoot, [self] {
        if (ShootingHandler* h = self.Get()) SkierInput(h, nullptr).Shoot();
    });
    handler.shootingButton = &shoot;
    // Breath is held while the finger stays on the control, from the moment it goes down.
    engine::Button& breath = F::ButtonObject(&controls, "HoldBreathButton", {-350, -390}, {220, 220});
    engine::PointerHold& hold = breath.gameObject().AddComponent<engine::PointerHold>();
    hold.onHold.AddListener(&hold, [self](bool down) {
        if (ShootingHandler* h = self.Get()) SkierInput(h, nullptr).HoldBreath(down);
    });
    handler.holdBreathButton = &breath;
    handler.holdBreathHider = &Group(breath.gameObject(), 1.0f);
    const struct {
        const char* name;
        AimMovement movement;
        Vector2 at;
    } nudges[] = {{"AimUp", AimMovement::UP, {0, -300}},
                  {"AimDown", AimMovement::DOWN, {0, -460}},
                  {"AimLeft", AimMovement::LEFT, {-100, -380}},
                  {"AimRight", AimMovement::RIGHT, {100, -380}}};
    for (const auto& n : nudges) {
        engine::Button& b = F::ButtonObject(&controls, n.name, n.at, {90, 90});
        const AimMovement movement = n.movement;
        b.onClick.AddListener(&b, [self, movement] {
            if (ShootingHandler* h = self.Get()) SkierInput(h, nullptr).Nudge(movement);
        });
    }
}

void BuildBoost(GameObject& canvas) {
    // Bottom right, with its energy number on the button: the speed and boost readouts keep
    // their own places left of it.
    GameObject& control = F::Panel(&canvas, "BoostControl", {810, -390}, {220, 220});
    Group(control, 1.0f);
    BoostHandler& handler = control.AddComponent<BoostHandler>();
    engine::Button& button = F::ButtonObject(&control, "BoostButton", {0, 0}, {220, 220});
    handler.boostHolder = &button.gameObject();
    BoostUi& ui = button.gameObject().AddComponent<BoostUi>();
    ui.boostHandler = &handler;
    // The boost acts from the moment the finger goes down until it comes up.
    engine::Handle<BoostUi> boostUi(&ui);
    engine::PointerHold& hold = button.gameObject().AddComponent<engine::PointerHold>();
    hold.onHold.AddListener(&hold, [boostUi](bool down) {
        if (BoostUi* u = boostUi.Get()) u->OnBoost(down);
    });
    engine::Label& number = F::Text(&button.gameObject(), "BoostEnergy", "", {0, -70}, {200, 60}, 40);
    TextDisplay& display = number.gameObject().AddComponent<TextDisplay>();
    display.textElement = &number;
    handler.energyText = &display;
}

void BuildPenalties(engine::Scene& scene, GameObject& canvas, const RaceSceneSettings& settings) {
    GameObject& controllerObject = GameObject::Create(scene, "PenaltyController");
    PenaltyController& controller = controllerObject.AddComponent<PenaltyController>();
    const float segment = static_cast<float>(settings.segmentDuration);

    // The local loop between the split-time table and the shot card, which stay in sight
    // during a penalty; the computer skiers' countdowns under the split-time table.
    GameObject& playerGroup = F::Panel(&canvas, "PlayerPenaltyGroup", {160, 210}, {280, 280});
    controller.playerCanvasGroup = &Group(playerGroup, 0.0f);
    GameObject& panel = F::Panel(&playerGroup, "PlayerPenalty", {0, 0}, {280, 280});
    PlayerPenalty& player = panel.AddComponent<PlayerPenalty>();
    player.segmentDuration = settings.segmentDuration;
    player.pos = &F::Picture(&panel, "Marker", "PenaltyMarker", {-110, -110}, {30, 30}).gameObject();
    const Vector2 corners[] = {{-110, -110}, {110, -110}, {110, 110}, {-110, 110}, {-110, -110}};
    for (size_t i = 0; i < std::size(corners); ++i)
        player.waypoints.push_back(
            F::Panel(&panel, "Waypoint " + std::to_string(i), corners[i], {4, 4}).transform().position());
    PenaltyCounter& own = Counter(&panel, "Countdown", {0, 0}, segment);
    // The local countdown fades the whole panel (its own group stays opaque inside it).
    own.canvasGroup->alpha = 1.0f;
    own.all = &Group(panel, 1.0f);
    player.counter = &own;
    controller.playerPenalty = &player;

    GameObject& npcGroup = F::Panel(&canvas, "NpcPenaltyGroup", {-620, -115}, {560, 260});
    controller.npcCanvasGroup = &Group(npcGroup, 0.0f);
    NpcPenalty& pool = npcGroup.AddComponent<NpcPenalty>();
    for (int i = 0; i < RaceControlsBuilder::kNpcCounters; ++i)
        pool.counters.emplace_back(&Counter(&npcGroup, "Counter " + std::to_string(i),
                                            {-210.0f + 140.0f * (i % 4), i < 4 ? 65.0f : -65.0f}, segment));
    controller.npcPenalty = &pool;
}

}  // namespace

void RaceControlsBuilder::Build(engine::Scene& scene, GameObject& cameraRig, const RaceSceneSettings& settings) {
    GameObject::Create(scene, "Positioning").AddComponent<Positioning>();
    BuildAim(cameraRig);
    GameObject& canvas = F::FullScreen(nullptr, "RaceControls");
    F::RootCanvas(canvas);
    // The shooting controls lie over the boost control, which shares their corner: while they
    // are hidden they let the pointer through to it.
    BuildBoost(canvas);
    BuildShooting(canvas, cameraRig, settings);
    BuildPenalties(scene, canvas, settings);
}

}  // namespace race
