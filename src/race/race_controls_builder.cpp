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
#include "engine/ui/rect_transform.h"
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

// Corners and edges the controls keep to, whatever the window's shape (x, y: 0,0 bottom left).
constexpr Vector2 kTopLeft{0, 1}, kTop{0.5f, 1}, kBottom{0.5f, 0};
constexpr Vector2 kBottomLeft{0, 0}, kBottomRight{1, 0};

// Moves an object made at its parent's centre to a corner or edge of it.
GameObject& Anchor(GameObject& o, Vector2 anchor, Vector2 position) {
    engine::RectTransform& r = engine::RectTransform::Of(o);
    r.Set(anchor, position, r.size());
    return o;
}

engine::CanvasGroup& Group(GameObject& o, float alpha) {
    engine::CanvasGroup& g = o.AddComponent<engine::CanvasGroup>();
    g.alpha = alpha;
    return g;
}

PenaltyCounter& Counter(GameObject* parent, const std::string& name, Vector2 at, float segment, float side = 120) {
    GameObject& o = F::Panel(parent, name, at, {side, side});
    PenaltyCounter& c = o.AddComponent<PenaltyCounter>();
    c.segmentDuration = segment;
    c.canvasGroup = &Group(o, 0.0f);
    engine::Image& fill = F::Picture(&o, "Fill", "PenaltyFill", {0, 0}, {side, side});
    fill.type = engine::ImageType::Filled;
    c.counterImage = &fill;
    c.counterText = &F::Text(&o, "Loops", "", {0, 0}, {side, side}, side * 0.4f);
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
    // On the left under the place and distance, three quarters of its laid-out size.
    GameObject& panel = F::Panel(&info, "ShootingPanel", kTopLeft, {255, -420}, {600, 660});
    panel.transform().SetLocalScale(engine::Vector3(0.75f, 0.75f, 1.0f));
    ShootingPanels& panels = panel.AddComponent<ShootingPanels>();
    // The time penalty of a miss, shown under the clock; one copy per miss.
    panels.floatingTextParent = &info;
    panels.floatingText = [](GameObject* parent) -> GameObject& {
        engine::Label& text = F::Text(parent, "PenaltyText", "", kTop, {0, -250}, {300, 60}, 40);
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
    // The breath gauge and the heart-rate warning under the clock, over the scope's top edge.
    engine::Image& gauge = F::Picture(&info, "BreathGauge", "BreathGauge", {0, 0}, {320, 30});
    Anchor(gauge.gameObject(), kTop, {0, -150});
    gauge.type = engine::ImageType::Filled;
    // Its art is white so that the state's colour tints it; it starts in the colour of a breath
    // that can be held, never as a bare white bar.
    gauge.color = handler.statusColors[0];
    handler.statusIndicator = &gauge;
    engine::Image& limit = F::Picture(&info, "HeartRateLimit", "HeartRateLimit", {0, 0}, {320, 50});
    Anchor(limit.gameObject(), kTop, {0, -200});
    limit.color.a = 0.0f;
    handler.hrLimitIndicator = &limit;
    handler.missedShotIndicator = &Anchor(F::Panel(&info, "MissedShot", {0, 0}, {100, 100}), kTop, {0, -150});
    BuildShootingPanel(info);

    // The controls: shoot at the bottom right (where the boost control is while skiing),
    // hold breath at the bottom left beside the heart-rate and stamina readouts, the aim
    // nudges in the middle.
    GameObject& controls = F::FullScreen(&root, "ShootingControls");
    handler.controlHider = &Group(controls, 0.0f);
    handler.controlHider->blocksRaycasts = false;
    engine::Handle<ShootingHandler> self(&handler);
    engine::Button& shoot = F::ButtonObject(&controls, "ShootButton", {0, 0}, {220, 220});
    Anchor(shoot.gameObject(), kBottomRight, {-140, 140});
    shoot.onClick.AddListener(&shoot, [self] {
        if (ShootingHandler* h = self.Get()) SkierInput(h, nullptr).Shoot();
    });
    handler.shootingButton = &shoot;
    F::Text(&shoot.gameObject(), "Caption", "SHOOT", {0, 0}, {200, 80}, 44);
    // Breath is held while the finger stays on the control, from the moment it goes down.
    engine::Button& breath = F::ButtonObject(&controls, "HoldBreathButton", {0, 0}, {220, 220});
    Anchor(breath.gameObject(), kBottomLeft, {560, 140});
    engine::PointerHold& hold = breath.gameObject().AddComponent<engine::PointerHold>();
    hold.onHold.AddListener(&hold, [self](bool down) {
        if (ShootingHandler* h = self.Get()) SkierInput(h, nullptr).HoldBreath(down);
    });
    handler.holdBreathButton = &breath;
    F::Text(&breath.gameObject(), "Caption", "HOLD BREATH", {0, 0}, {210, 80}, 30);
    handler.holdBreathHider = &Group(breath.gameObject(), 1.0f);
    // Each nudge shows the way it moves the sight.
    const struct {
        const char* name;
        const char* caption;
        AimMovement movement;
        Vector2 at;
    } nudges[] = {{"AimUp", "\u25B2", AimMovement::UP, {0, 240}},
                  {"AimDown", "\u25BC", AimMovement::DOWN, {0, 80}},
                  {"AimLeft", "\u25C0", AimMovement::LEFT, {-90, 160}},
                  {"AimRight", "\u25B6", AimMovement::RIGHT, {90, 160}}};
    for (const auto& n : nudges) {
        engine::Button& b = F::ButtonObject(&controls, n.name, {0, 0}, {80, 80});
        F::Text(&b.gameObject(), "Caption", n.caption, {0, 0}, {80, 80}, 40);
        Anchor(b.gameObject(), kBottom, n.at);
        const AimMovement movement = n.movement;
        b.onClick.AddListener(&b, [self, movement] {
            if (ShootingHandler* h = self.Get()) SkierInput(h, nullptr).Nudge(movement);
        });
    }
}

void BuildBoost(GameObject& canvas) {
    // Bottom right, with its energy number on the button: the speed and boost readouts keep
    // their own places left of it.
    GameObject& control = F::Panel(&canvas, "BoostControl", kBottomRight, {-140, 140}, {220, 220});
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
    F::Text(&button.gameObject(), "Caption", "BOOST", {0, 20}, {200, 80}, 44);
    engine::Label& number = F::Text(&button.gameObject(), "BoostEnergy", "", {0, -70}, {200, 60}, 40);
    TextDisplay& display = number.gameObject().AddComponent<TextDisplay>();
    display.textElement = &number;
    // Dark shades, to read on the light button: plenty, running low, nearly none.
    display.normalEnergycolor = {0.1f, 0.12f, 0.2f, 1.0f};
    display.mediumEnergycolor = {0.6f, 0.38f, 0.0f, 1.0f};
    display.lowEnergycolor = {0.75f, 0.05f, 0.05f, 1.0f};
    handler.energyText = &display;
}

void BuildPenalties(engine::Scene& scene, GameObject& canvas, const RaceSceneSettings& settings) {
    GameObject& controllerObject = GameObject::Create(scene, "PenaltyController");
    PenaltyController& controller = controllerObject.AddComponent<PenaltyController>();
    const float segment = static_cast<float>(settings.segmentDuration);

    // The local loop beside the shot card, which stays in sight during a penalty; the computer
    // skiers' countdowns in a row over the aim controls, which are gone by then.
    GameObject& playerGroup = F::Panel(&canvas, "PlayerPenaltyGroup", kTopLeft, {640, -410}, {280, 280});
    controller.playerCanvasGroup = &Group(playerGroup, 0.0f);
    GameObject& panel = F::Panel(&playerGroup, "PlayerPenalty", {0, 0}, {280, 280});
    PlayerPenalty& player = panel.AddComponent<PlayerPenalty>();
    player.segmentDuration = settings.segmentDuration;
    // The loop drawn under the marker that runs round it.
    F::Picture(&panel, "LoopTrack", "race_penalty_loop", {0, 0}, {250, 250});
    player.pos = &F::Picture(&panel, "Marker", "PenaltyMarker", {-110, -110}, {30, 30}).gameObject();
    const Vector2 corners[] = {{-110, -110}, {110, -110}, {110, 110}, {-110, 110}, {-110, -110}};
    for (size_t i = 0; i < std::size(corners); ++i)
        player.waypoints.emplace_back(&F::Panel(&panel, "Waypoint " + std::to_string(i), corners[i], {4, 4}));
    PenaltyCounter& own = Counter(&panel, "Countdown", {0, 0}, segment);
    // The local countdown fades the whole panel (its own group stays opaque inside it).
    own.canvasGroup->alpha = 1.0f;
    own.all = &Group(panel, 1.0f);
    player.counter = &own;
    controller.playerPenalty = &player;

    GameObject& npcGroup = F::Panel(&canvas, "NpcPenaltyGroup", kBottom, {0, 340}, {800, 100});
    controller.npcCanvasGroup = &Group(npcGroup, 0.0f);
    NpcPenalty& pool = npcGroup.AddComponent<NpcPenalty>();
    for (int i = 0; i < RaceControlsBuilder::kNpcCounters; ++i)
        pool.counters.emplace_back(
            &Counter(&npcGroup, "Counter " + std::to_string(i), {-350.0f + 100.0f * static_cast<float>(i), 0}, segment, 90));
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
