#include "race/race_hud_builder.h"

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "presentation/ui_factory.h"
#include "race/effects_control.h"
#include "race/heart_beat.h"
#include "race/hud_panel.h"
#include "race/magnet_text.h"
#include "race/shootings_counter_ui.h"
#include "race/split_time_row.h"
#include "race/split_times_control.h"
#include "race/ui_controller.h"

#include <string>

namespace race {

namespace {

using engine::GameObject;
using engine::Vector2;
using F = UiFactory;

engine::Slider& Bar(GameObject* parent, const std::string& name, Vector2 position, Vector2 size) {
    GameObject& o = F::Panel(parent, name, position, size);
    o.AddComponent<engine::Image>().sprite = engine::MakeSprite("BarBackground", size.x, size.y);
    engine::Slider& slider = o.AddComponent<engine::Slider>();
    slider.interactable = false;
    engine::Image& fill = F::Picture(&o, "Fill", "BarFill", {0, 0}, size);
    fill.type = engine::ImageType::Filled;
    slider.fillImage = &fill;
    return slider;
}

// The HUD keeps to the window's edges: every readout is anchored to the corner or edge it
// sits by, so a wider or taller window moves it out with that edge instead of leaving it in
// the middle or cutting it off. Corners (x, y): 0,0 bottom left, 1,1 top right.
constexpr Vector2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1};
constexpr Vector2 kBottomLeft{0, 0}, kBottomRight{1, 0};

HudPanel& BuildHud(GameObject* canvas) {
    GameObject& hud = F::FullScreen(canvas, "Hud");
    HudPanel& panel = hud.AddComponent<HudPanel>();
    panel.timeText = &F::Text(&hud, "TimeText", "", kTop, {0, -60}, {400, 80}, 56);
    panel.placeText = &F::Text(&hud, "PlaceText", "", kTopLeft, {160, -60}, {260, 80}, 56);
    panel.distance = &F::Text(&hud, "DistanceText", "", kTopLeft, {160, -130}, {260, 56}, 40);

    GameObject& heart = F::Panel(&hud, "HeartRate", kBottomLeft, {240, 90}, {420, 120});
    panel.heartBeat =
        &F::Picture(&heart, "HeartIcon", "HeartIcon", {-170, 0}, {70, 70}).gameObject().AddComponent<HeartBeat>();
    panel.heartRateSlider = &Bar(&heart, "HeartRateSlider", {40, -30}, {320, 24});
    panel.heartRate = &F::Text(&heart, "HeartRateText", "", {40, 20}, {320, 50}, 36);

    GameObject& stamina = F::Panel(&hud, "Stamina", kBottomLeft, {240, 215}, {420, 100});
    panel.staminaSlider = &Bar(&stamina, "StaminaSlider", {40, -25}, {320, 24});
    panel.staminaText = &F::Text(&stamina, "StaminaText", "", {40, 20}, {320, 50}, 36);

    // The boost and speed readouts sit left of the boost control (bottom right), clear of the
    // aim controls in the middle; heart rate and stamina keep the bottom left, with the
    // hold-breath control beside them. No control lies over a readout in any state.
    GameObject& boost = F::Panel(&hud, "BoostGroup", kBottomRight, {-470, 95}, {380, 160});
    panel.boostGroup = &boost.AddComponent<engine::CanvasGroup>();
    panel.boostSlider = &Bar(&boost, "BoostSlider", {0, -50}, {340, 28});
    panel.boostText = &F::Text(&boost, "BoostText", "", {0, 10}, {200, 60}, 44);

    GameObject& speed = F::Panel(&hud, "SpeedGroup", kBottomRight, {-470, 230}, {340, 80});
    panel.speedGroup = &speed.AddComponent<engine::CanvasGroup>();
    panel.speedText = &F::Text(&speed, "SpeedText", "", {0, 0}, {320, 70}, 44);

    // The "+" and amount of a boost pick-up flies from the pick-up to the energy number.
    GameObject& magnet = F::Panel(&hud, "BoostPickUpText", {0, 0}, {200, 60});
    MagnetText& flying = magnet.AddComponent<MagnetText>();
    engine::Label& amount = F::Text(&magnet, "Amount", "", {0, 0}, {200, 60}, 40);
    flying.ammount = &amount;
    flying.textObject = &amount.gameObject();
    flying.destination = &panel.boostText->gameObject();
    amount.gameObject().SetActive(false);
    panel.magnetText = &flying;

    // The warning overlay of a high heart rate.
    GameObject& warning = F::FullScreen(&hud, "HighHrEffect");
    warning.AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
    engine::Image& vignette = F::Picture(&warning, "Vignette", "HighHeartRateVignette", {0, 0}, {1920, 1080});
    engine::RectTransform::Of(vignette.gameObject()).Stretch();
    warning.SetActive(false);

    // At the finish: the place and the time, in the middle, until the race hands over.
    GameObject& banner = F::Panel(&hud, "FinishBanner", {0, 160}, {900, 260});
    banner.AddComponent<engine::Image>().color = engine::Color(1.0f, 1.0f, 1.0f, 0.92f);
    panel.finishBanner = &banner;
    F::Text(&banner, "Title", "FINISH", {0, 60}, {860, 110}, 84);
    panel.finishText = &F::Text(&banner, "Result", "", {0, -60}, {860, 90}, 56);
    banner.SetActive(false);
    EffectsControl& effects = hud.AddComponent<EffectsControl>();
    effects.highHrEffect = &warning;

    UiController& controller = hud.AddComponent<UiController>();
    controller.hudPanel = &panel;
    controller.effects = &effects;
    return panel;
}

engine::Prefab SplitRowPrefab() {
    return [](GameObject* parent) -> GameObject& {
        GameObject& row = F::Panel(parent, "SplitTimeRow", {0, 0}, {900, 56});
        SplitTimeRow& r = row.AddComponent<SplitTimeRow>();
        r.positionText = &F::Text(&row, "Position", "", {-410, 0}, {60, 50}, 32);
        r.nationalityFlag = &F::Picture(&row, "Flag", "", {-345, 0}, {60, 40});
        r.nationalityText = &F::Text(&row, "Country", "", {-270, 0}, {80, 50}, 28);
        engine::Label& name = F::Text(&row, "Name", "", {-60, 0}, {320, 50}, 32);
        name.alignment = engine::TextAlignment::Left;
        r.playerNameText = &name;
        r.missedTargets = &F::Text(&row, "Misses", "", {140, 0}, {60, 50}, 32);
        GameObject& time = F::Panel(&row, "TimeHolder", {320, 0}, {240, 56});
        r.playerTimeHolder = &time;
        r.timeBackground = &F::Picture(&time, "TimeBackground", "SplitTimeBackground", {0, 0}, {240, 56});
        r.playerTimeText = &F::Text(&time, "Time", "", {0, 0}, {230, 50}, 32);
        r.leaderBackground = engine::MakeSprite("SplitLeaderBackground", 240, 56);
        r.normalBackground = engine::MakeSprite("SplitTimeBackground", 240, 56);
        // Rows stack downwards in the holder in the order they are created.
        const size_t index = parent ? parent->childCount() - 1 : 0;
        engine::RectTransform::Of(row).SetAnchoredPosition({0.0f, -60.0f * static_cast<float>(index)});
        return row;
    };
}

void BuildSplitTimes(GameObject* canvas) {
    // Under the range bar on the right, a little smaller than its rows are laid out.
    GameObject& table = F::Panel(canvas, "SplitTimes", kTopRight, {-412, -300}, {900, 400});
    table.transform().SetLocalScale(engine::Vector3(0.85f, 0.85f, 1.0f));
    SplitTimesControl& control = table.AddComponent<SplitTimesControl>();
    GameObject& rows = F::Panel(&table, "Rows", {0, 170}, {900, 60});
    control.rowsHolder = &rows;
    control.rowPrefab = SplitRowPrefab();
}

void BuildRangeBar(GameObject* canvas) {
    GameObject& bar = F::Panel(canvas, "ShootingsCounter", kTopRight, {-300, -70}, {560, 100});
    ShootingsCounterUi& counter = bar.AddComponent<ShootingsCounterUi>();
    for (int i = 0; i < RaceHudBuilder::kRangeIcons; ++i) {
        const float x = -210.0f + 140.0f * static_cast<float>(i);
        engine::Image& icon = F::Picture(&bar, "Range" + std::to_string(i + 1), "", {x, 0}, {90, 90});
        icon.gameObject().SetActive(false);
        counter.targets.emplace_back(&icon);
        engine::Image& mark = F::Picture(&icon.gameObject(), "CheckMark", "Checkmark", {25, -25}, {50, 50});
        counter.checkMarks.emplace_back(&engine::RectTransform::Of(mark.gameObject()));
    }
}

}  // namespace

GameObject& RaceHudBuilder::Build(GameObject* parent) {
    GameObject& canvas = F::FullScreen(parent, "RaceCanvas");
    F::RootCanvas(canvas);
    BuildHud(&canvas);
    BuildSplitTimes(&canvas);
    BuildRangeBar(&canvas);
    return canvas;
}

}  // namespace race
