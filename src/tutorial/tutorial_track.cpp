/*
 * Runs the hints of a tutorial race, from building their canvases to the way back to the tutorial
 * scene. AddToRaceScene creates a hint canvas, a dimmer canvas and a TutorialTrack, which turns
 * race events and trigger volumes into calls of TutorialTrigger. That method picks text, target
 * and timing for a step and hands them to TutorialUi, which animates bubble, coach, dimmer and
 * clock. A step that waits for the player ends in OnTutorialStepComplete, which acts once a hint's
 * sequence has set canConfirm. Objects are held through handles and looked up again at each use,
 * because tweens and listeners can outlive them.
 */
#include "tutorial/tutorial_track.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "presentation/localization_manager.h"
#include "presentation/ui_factory.h"
#include "race/boost_handler.h"
#include "race/coach_holder.h"
#include "race/finish_line.h"
#include "race/game_events.h"
#include "race/gameplay_manager.h"
#include "race/local_player.h"
#include "race/match_info.h"
#include "race/race_return.h"
#include "race/shooting_handler.h"
#include "race/track.h"

namespace {

// Where a hint points at a control: the middle of its top edge, in screen coordinates.
std::optional<engine::Vector2> Above(engine::GameObject* control) {
    // A missing control gives no position; the callers then fall back to (0, 0), so the hint text
    // still appears.
    if (control == nullptr) return std::nullopt;
    const engine::ScreenRect rect = engine::RectTransform::Of(*control).GetScreenRect();
    return engine::Vector2(rect.x + rect.width * 0.5f, rect.y);
}

// Distances along the track's x axis: a starting line at x = 100 puts the boost trigger at 130,
// and a pick-up at x = 200 puts its trigger at 185.
constexpr float kBoostTriggerAfterStart = 30.0f;
constexpr float kPickUpTriggerBefore = 15.0f;

}  // namespace

// --- the hint canvas ---------------------------------------------------------------------------

void TutorialUi::KeepInWindow(engine::Image& bubble, engine::Vector2 target) {
    // The bubble stands over what it points at, never on it (the control stays in sight and
    // in reach), and wholly inside the window, however near an edge the control lies.
    constexpr float kMargin = 8.0f;
    const engine::ScreenRect r = engine::RectTransform::Of(bubble.gameObject()).GetScreenRect();
    // A rect without size gives nothing to align, so the bubble stays where ShowHint has just put
    // it.
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    const float screenW = static_cast<float>(engine::Screen::width());
    const float screenH = static_cast<float>(engine::Screen::height());
    // The horizontal place is kept and the vertical one is worked out from the target. With a
    // target at y = 500 and a bubble 200 high, top is 500 - 8 - 200 = 292, so the bubble ends 8
    // pixels above the control.
    float left = r.x, top = target.y - kMargin - r.height;
    // std::clamp needs its lower bound not to exceed the upper one, which std::max ensures in a
    // window smaller than the bubble. A 520 wide bubble in a 500 wide window gives 500 - 8 - 520 =
    // -28, raised to 8, so the left edge wins.
    left = std::clamp(left, kMargin, std::max(kMargin, screenW - kMargin - r.width));
    top = std::clamp(top, kMargin, std::max(kMargin, screenH - kMargin - r.height));
    // Moving by the difference between the old and new corner, converted to world units, works
    // wherever the bubble's pivot lies, and leaves z alone.
    const engine::Vector2 from = engine::Screen::ToWorld({r.x, r.y});
    const engine::Vector2 to = engine::Screen::ToWorld({left, top});
    engine::Vector3 p = bubble.transform().position();
    p.x += to.x - from.x;
    p.y += to.y - from.y;
    bubble.transform().SetPosition(p);
}

// Places and fills the bubble, then starts a sequence of fade-in, waiting time and a callback that
// applies `behaviour`. The waiting time counts from the end of the fade: a duration of 5 with a
// transitionSpeed of 0.3 ends after about 5.3 seconds.
void TutorialUi::ShowHint(engine::Vector2 target, const std::string& content, float duration, HintBehaviour behaviour) {
    engine::Image* bubble = hintImage.Get();
    if (bubble != nullptr) {
        const engine::Vector2 world = engine::Screen::ToWorld(target);
        bubble->transform().SetPosition(engine::Vector3(world.x, world.y, 0.0f));
        // In the right half of the window the bubble is flipped: at a width of 1920 the limit is
        // 960, so a target at x = 1500 gives -1.
        const float mirror = target.x > static_cast<float>(engine::Screen::width() / 2) ? -1.0f : 1.0f;
        engine::Vector3 scale = bubble->transform().localScale();
        scale.x = mirror;
        bubble->transform().SetLocalScale(scale);
        // Must follow the new position and scale, since it measures the bubble's current screen
        // rect.
        KeepInWindow(*bubble, target);
        if (engine::Label* text = hintContent.Get()) {
            engine::Vector3 textScale = text->transform().localScale();
            // The label is a child of the bubble and would be flipped with it; the same factor on
            // the label cancels that, as -1 times -1 is 1.
            textScale.x = mirror;
            text->transform().SetLocalScale(textScale);
        }
    }
    if (engine::Label* text = hintContent.Get()) text->SetText(content);
    // Without this the callback of the previous hint could still fire and hide the new one, or
    // make it confirmable too early.
    hintSequence_.Kill();
    engine::Sequence sequence = engine::Sequence::Create();
    if (engine::CanvasGroup* group = hintGroup.Get()) {
        sequence.Append(engine::Tweens::Fade(*group, 1.0f, transitionSpeed).SetEase(engine::Ease::Linear));
    }
    if (bubble != nullptr) bubble->gameObject().SetActive(true);
    sequence.AppendInterval(duration);
    const engine::Handle<TutorialUi> self(this);
    sequence.AppendCallback([self, behaviour] {
        TutorialUi* ui = self.Get();
        if (ui == nullptr) return;
        // An Input hint stays up until it is confirmed or hidden from outside. None does nothing
        // here, so such a hint needs a later HideHint, as CountShots gives it.
        if (behaviour == HintBehaviour::Input) ui->canConfirm = true;
        if (behaviour == HintBehaviour::Automatic) {
            ui->canConfirm = true;
            ui->HideHint();
        }
    });
    // Unscaled time is essential: the boost hints bring the clock to 0, and a sequence in game
    // time would stall before canConfirm is set, leaving the player no way to restart the race.
    sequence.SetUpdate(true).SetTarget(this);
    hintSequence_ = sequence;
    hintVisible = true;
}

void TutorialUi::HideHint() {
    // Stops a pending callback, which would otherwise set canConfirm again after the hint has
    // gone.
    hintSequence_.Kill();
    if (engine::CanvasGroup* group = hintGroup.Get()) {
        engine::Tweens::Fade(*group, 0.0f, transitionSpeed).SetUpdate(true).SetTarget(group);
    }
    if (engine::Image* dimmer = globalImage.Get()) {
        const engine::Handle<engine::Image> handle(dimmer);
        // The dimmer goes on catching clicks until it has faded out completely; the handle covers
        // the case that the image is destroyed during the fade.
        engine::Tweens::Fade(*dimmer, 0.0f, transitionSpeed).SetUpdate(true).SetTarget(dimmer).OnComplete([handle] {
            if (handle) handle->raycastTarget = false;
        });
    }
    hintVisible = false;
    canConfirm = false;
}

void TutorialUi::ShowBackground() {
    if (engine::Image* dimmer = globalImage.Get()) {
        // Clicks are caught from the first moment, before the fade to half black is visible. The
        // race controls sort above the dimmer and still receive theirs.
        dimmer->raycastTarget = true;
        engine::Tweens::Fade(*dimmer, 0.5f, transitionSpeed)
            .SetEase(engine::Ease::Linear)
            .SetUpdate(true)
            .SetTarget(dimmer);
    }
}

void TutorialUi::SlowDownTime(bool shouldSlowDown) {
    // One clock tween at a time, or a slow-down and a speed-up would both write the time scale.
    // The new one reads the current scale as its start: released at 0.4, the clock climbs from 0.4
    // to 1 without a jump.
    timeTween_.Kill();
    timeTween_ = engine::Tweens::To([] { return engine::Runtime::Get().timeScale(); },
                                    [](float scale) { engine::Runtime::Get().SetTimeScale(scale); },
                                    shouldSlowDown ? 0.0f : 1.0f, kTimeScaleSeconds)
                     .SetEase(engine::Ease::Linear)
                     .SetUpdate(true)
                     .SetTarget(this);
}

// Fades the coach in and shows `content` in the shared hint bubble beside it. After `duration` the
// coach leaves by itself unless `waitingForInput` is set.
void TutorialUi::ShowCoach(const std::string& content, float duration, bool waitingForInput) {
    coachSequence_.Kill();
    engine::Sequence sequence = engine::Sequence::Create();
    if (engine::Image* coach = coachImage.Get()) {
        sequence.Append(engine::Tweens::Fade(*coach, 1.0f, transitionSpeed).SetEase(engine::Ease::Linear));
        coach->gameObject().SetActive(true);
    }
    sequence.AppendInterval(duration);
    const engine::Handle<TutorialUi> self(this);
    sequence.AppendCallback([self, waitingForInput] {
        TutorialUi* ui = self.Get();
        if (ui == nullptr) return;
        ui->canConfirm = true;
        if (!waitingForInput) ui->HideCoach();
    });
    sequence.SetUpdate(true).SetTarget(this);
    coachSequence_ = sequence;
    coachVisible = true;
    engine::GameObject* pos = coachPos.Get();
    // The bubble points at the centre of a small panel that is a child of the coach, so moving the
    // coach moves the bubble with it.
    const engine::Vector2 target =
        pos != nullptr ? engine::RectTransform::Of(*pos).GetScreenRect().Center() : engine::Vector2(0.0f, 0.0f);
    // The bubble is Automatic in both cases, so the text fades after `duration` even where the
    // coach stays.
    ShowHint(target, content, duration, HintBehaviour::Automatic);
}

void TutorialUi::HideCoach() {
    coachSequence_.Kill();
    if (engine::Image* coach = coachImage.Get()) {
        engine::Tweens::Fade(*coach, 0.0f, transitionSpeed).SetUpdate(true).SetTarget(coach);
    }
    coachVisible = false;
    canConfirm = false;
}

void TutorialUi::OnTutorialStepComplete() {
    // Presses that come before the hint's time is up are ignored. The boost pick-up hint, for
    // example, takes 0.3 seconds of fade plus 1 second of waiting before it can be confirmed.
    if (!canConfirm) return;
    // Both hide methods clear canConfirm, so a second call for the same press, from the click
    // event and from the button's own listener, returns at the check above.
    if (coachVisible) HideCoach();
    if (hintVisible) HideHint();
    SlowDownTime(false);
}

void TutorialUi::ShowPlayButton() {
    // The root group lets clicks through during the race so that it doesn't cover the controls
    // below; the play button can take a press only once that is lifted.
    if (engine::CanvasGroup* own = canvasGroup.Get()) own->blocksRaycasts = true;
    engine::CanvasGroup* group = playGroup.Get();
    if (group == nullptr) return;
    const engine::Handle<engine::Button> button = playButton;
    // The button becomes pressable when the fade ends, 0.5 + 1.0 = 1.5 seconds after the call, so
    // it can't be hit while still invisible.
    engine::Tweens::Fade(*group, 1.0f, 1.0f).SetDelay(0.5f).SetTarget(group).OnComplete([button] {
        if (button) button->interactable = true;
    });
}

// --- the tutorial layer ------------------------------------------------------------------------

void TutorialTrack::AddToRaceScene(engine::Scene& scene) {
    // Without a match record, or in an ordinary race, nothing is created and
    // TutorialTrack::instance() stays null, which trigger volumes check for.
    const std::shared_ptr<race::MatchInfo> match = race::MatchInfo::instance;
    if (!match || !match->isTutorial) return;

    engine::GameObject& root = engine::GameObject::Create(scene, "TutorialCanvas");
    UiFactory::RootCanvas(root).sortingOrder = 50;
    engine::RectTransform::Of(root).Stretch();
    TutorialUi& ui = root.AddComponent<TutorialUi>();
    engine::CanvasGroup& rootGroup = root.AddComponent<engine::CanvasGroup>();
    // This canvas sorts above the race's controls, so its group must not swallow their clicks;
    // ShowPlayButton switches blocking on at the finish.
    rootGroup.blocksRaycasts = false;
    ui.canvasGroup = &rootGroup;

    // The dimmer lies under the race's controls, so that the boost control it points at
    // stays within reach; the bubble, the coach and the play button lie over them.
    engine::GameObject& dimmerRoot = engine::GameObject::Create(scene, "TutorialDimmerCanvas");
    UiFactory::RootCanvas(dimmerRoot).sortingOrder = -1;
    engine::RectTransform::Of(dimmerRoot).Stretch();
    engine::Button& dimmer = UiFactory::ButtonObject(&dimmerRoot, "TutorialDimmer", {0, 0}, {1920, 1080});
    engine::RectTransform::Of(dimmer.gameObject()).Stretch();  // the whole window, whatever its shape
    engine::Image* dimmerImage = dimmer.gameObject().GetComponent<engine::Image>();
    // A plain black area, fully transparent and deaf to clicks until ShowBackground is called.
    dimmerImage->sprite = engine::SpriteRef{};
    dimmerImage->color = engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    dimmerImage->raycastTarget = false;
    ui.globalButton = &dimmer;
    ui.globalImage = dimmerImage;

    engine::Image& coach = UiFactory::Picture(&root, "TutorialCoach", "Coach", {-650, -200}, {400, 600});
    coach.color.a = 0.0f;
    coach.raycastTarget = false;
    race::CoachHolder& holder = coach.gameObject().AddComponent<race::CoachHolder>();
    engine::GameObject& coachPos = UiFactory::Panel(&coach.gameObject(), "CoachBubblePoint", {200, 250}, {10, 10});
    holder.pos = &coachPos;
    ui.coachImage = &coach;
    ui.coachPos = &coachPos;
    coach.gameObject().SetActive(false);

    engine::GameObject& bubbleGroup = UiFactory::FullScreen(&root, "TutorialHint");
    // Fading this group takes the bubble and its text together, so ShowHint and HideHint need no
    // separate tweens for them.
    engine::CanvasGroup& hintGroup = bubbleGroup.AddComponent<engine::CanvasGroup>();
    hintGroup.alpha = 0.0f;
    hintGroup.blocksRaycasts = false;
    ui.hintGroup = &hintGroup;
    engine::Image& bubble = UiFactory::Picture(&bubbleGroup, "TutorialBubble", "SpeechBubble", {0, 0}, {520, 200});
    bubble.raycastTarget = false;
    ui.hintImage = &bubble;
    engine::Label& text = UiFactory::Text(&bubble.gameObject(), "TutorialHintText", "", {0, 0}, {480, 180}, 32.0f);
    ui.hintContent = &text;
    bubble.gameObject().SetActive(false);

    engine::GameObject& playHolder = UiFactory::Panel(&root, "TutorialPlayGroup", {0, -300}, {400, 140});
    engine::CanvasGroup& playGroup = playHolder.AddComponent<engine::CanvasGroup>();
    playGroup.alpha = 0.0f;
    ui.playGroup = &playGroup;
    engine::Button& play = UiFactory::ButtonObject(&playHolder, "TutorialPlayButton", {0, 0}, {400, 140});
    UiFactory::Text(&play.gameObject(), "Text", "Continue", {0, 0}, {400, 140}, 40.0f);
    // Invisible and locked until the tween in ShowPlayButton has finished.
    play.interactable = false;
    ui.playButton = &play;

    engine::GameObject& trackObject = engine::GameObject::Create(scene, "TutorialTrack");
    TutorialTrack& track = trackObject.AddComponent<TutorialTrack>();
    // The canvas can be set after AddComponent because Awake and OnEnable don't use it; the
    // handlers fetch it when an event arrives.
    track.canvas = &ui;
    // One row per step: the step, its key in the text store and the built-in text. A new step
    // needs a row here, or its hint is empty, and a case in TutorialTrigger, or it throws.
    track.translations = {
        {TutorialStep::Boost, "tutorial_boost", "Tap BOOST to speed up!"},
        {TutorialStep::Shooting, "tutorial_shooting", "Aim at the target and shoot!"},
        {TutorialStep::HoldingBreath, "tutorial_holding_breath", "Hold your breath for a steady aim."},
        {TutorialStep::BreathHoldingSpike, "tutorial_breath_spike", "Out of breath! Your aim shakes."},
        {TutorialStep::Penalty, "tutorial_penalty", "Every miss costs you a penalty loop."},
        {TutorialStep::BoostPickUp, "tutorial_boost_pickup", "Pick up energy to boost again."},
        {TutorialStep::Finish, "tutorial_finish", "Well done! You made it to the finish."},
    };
    const engine::Handle<TutorialTrack> owner(&track);
    play.onClick.AddListener(&track, [owner] {
        if (TutorialTrack* live = owner.Get()) live->LoadNextTrack();
    });
}

void TutorialTrack::Awake() {
    // A second instance removes its own object and leaves registered_ false, so the first one
    // stays in charge.
    if (TutorialTrack* existing = instance_.Get(); existing != nullptr && existing != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance_ = engine::Handle<TutorialTrack>(this);
    registered_ = true;
    if (race::GameplayManager* manager = race::GameplayManager::instance()) {
        const engine::Handle<TutorialTrack> self(this);
        // The volumes are placed relative to children of the track, so this waits for the track to
        // report itself ready.
        manager->trackReadyListeners.push_back([self](race::Track& track) {
            if (TutorialTrack* live = self.Get()) live->PlaceTriggers(track);
        });
    }
}

void TutorialTrack::OnDestroy() {
    // A rejected duplicate must not reset the clock or the instance handle while the real one may
    // be holding a hint.
    if (!registered_) return;
    if (instance_.Get() == this) instance_.Reset();
    // A hint may have stopped the clock, or be bringing it back, when the race ends: the
    // tutorial scene starts at normal speed.
    engine::Runtime::Get().SetTimeScale(1.0f);
}

// Ties race events to steps. Boost and BoostPickUp have no event here; their trigger volumes call
// TutorialTrigger directly. OnDisable drops the subscriptions, so enabling again doesn't double
// them.
void TutorialTrack::OnEnable() {
    events_.Add(race::GameEvents::OnCameraZoomed, this, [this] { TutorialTrigger(TutorialStep::Shooting); });
    events_.Add(race::GameEvents::OnShoot, this, [this] { CountShots(); });
    events_.Add(race::GameEvents::OutOfBreath, this, [this](bool isOut) { OnOutOfBreath(isOut); });
    events_.Add(race::GameEvents::OnPenaltyStart, this, [this] { TutorialTrigger(TutorialStep::Penalty); });
    // The penalty hint can be confirmed by the player, but it also goes when the penalty ends.
    events_.Add(race::GameEvents::OnPenaltyFinished, this, [this] {
        if (TutorialUi* ui = canvas.Get()) ui->HideHint();
    });
    events_.Add(race::GameEvents::OnFinished, this, [this] {
        TutorialTrigger(TutorialStep::Finish);
        if (TutorialUi* ui = canvas.Get()) ui->ShowPlayButton();
    });
    events_.Add(race::GameEvents::OnLocalPlayerExits, this, [this](race::LocalPlayer* skier) { OnLocalPlayer(skier); });
    events_.Add(race::ClickEvents::BoostClicked, this, [this] {
        if (TutorialUi* ui = canvas.Get()) ui->OnTutorialStepComplete();
    });
}

void TutorialTrack::OnDisable() { events_.Clear(); }

void TutorialTrack::OnLocalPlayer(race::LocalPlayer* skier) {
    skier_ = engine::Handle<race::LocalPlayer>(skier);
    if (skier == nullptr) return;
    // The breath button stays hidden until the HoldingBreath step fades it in.
    if (race::ShootingHandler* shooting = skier->shootingHandler.Get()) shooting->FadeBreathButton(0.0f);
    OnRaceStart();
    // A tap on the boost control confirms a hint like a press of it does.
    race::BoostHandler* boost = skier->boostHandler.Get();
    engine::GameObject* holder = boost != nullptr ? boost->boostHolder.Get() : nullptr;
    if (engine::Button* button = holder != nullptr ? holder->GetComponent<engine::Button>() : nullptr) {
        button->onClick.AddListener(this, [this] {
            if (TutorialUi* ui = canvas.Get()) ui->OnTutorialStepComplete();
        });
    }
}

// Greys out and locks the boost control until the Boost step releases it.
void TutorialTrack::OnRaceStart() {
    race::LocalPlayer* skier = skier_.Get();
    race::BoostHandler* boost = skier != nullptr ? skier->boostHandler.Get() : nullptr;
    if (boost == nullptr) return;
    if (engine::CanvasGroup* group = boost->hider.Get()) {
        // A fade still running on the group would overwrite the alpha set next.
        engine::Tweens::Kill(*group);
        group->alpha = 0.25f;
        group->interactable = false;
    }
}

void TutorialTrack::OnOutOfBreath(bool isOut) {
    // The event also reports recovery, which is not counted. Just the first time out of breath
    // shows the hint.
    if (!isOut) return;
    ++outOfBreath;
    if (outOfBreath == 1) TutorialTrigger(TutorialStep::BreathHoldingSpike);
}

// Counts over the whole race: shot 2 hides the aiming hint, shot 3 brings the breath hint and shot
// 5 hides it. Both hints have the behaviour None and would otherwise stay on screen.
void TutorialTrack::CountShots() {
    ++shotsFired;
    if (shotsFired == kHideShootingShot) {
        if (TutorialUi* ui = canvas.Get()) ui->HideHint();
    }
    if (shotsFired == kHoldBreathShot) TutorialTrigger(TutorialStep::HoldingBreath);
    if (shotsFired == kHideBreathShot) {
        if (TutorialUi* ui = canvas.Get()) ui->HideHint();
    }
}

std::string TutorialTrack::GetKey(TutorialStep step) const {
    for (const TutorialTranslation& entry : translations) {
        if (entry.step == step) return entry.translationKey;
    }
    return {};
}

// Takes the store's translation when there is one that isn't empty, else the built-in text from
// the table, else an empty string.
std::string TutorialTrack::HintText(TutorialStep step) const {
    const std::string key = GetKey(step);
    if (const LocalizationManager* store = LocalizationManager::instance.Get()) {
        const std::string value = store->GetLocalizedValue(key);
        if (!value.empty()) return value;
    }
    for (const TutorialTranslation& entry : translations) {
        if (entry.step == step) return entry.text;
    }
    return {};
}

// Changes to the race's controls come before the check for a canvas, so a control is still
// unlocked when no hint can be shown. The clock is stopped after that check, so the race doesn't
// freeze without a hint to release it.
void TutorialTrack::TutorialTrigger(TutorialStep step) {
    TutorialUi* ui = canvas.Get();
    race::LocalPlayer* skier = skier_.Get();
    race::BoostHandler* boost = skier != nullptr ? skier->boostHandler.Get() : nullptr;
    race::ShootingHandler* shooting = skier != nullptr ? skier->shootingHandler.Get() : nullptr;
    const std::string text = HintText(step);
    auto boostTarget = [&] { return Above(boost != nullptr ? boost->boostHolder.Get() : nullptr); };
    switch (step) {
    case TutorialStep::Boost: {
        // Undoes the lock from OnRaceStart. The fade is unscaled because the clock is about to
        // stop.
        if (boost != nullptr) {
            if (engine::CanvasGroup* group = boost->hider.Get()) {
                engine::Tweens::Kill(*group);
                engine::Tweens::Fade(*group, 1.0f, 0.25f).SetUpdate(true).SetTarget(group);
                group->interactable = true;
            }
        }
        if (ui == nullptr) return;
        ui->ShowHint(boostTarget().value_or(engine::Vector2(0.0f)), text, 0.0f, HintBehaviour::Input);
        ui->ShowBackground();
        ui->SlowDownTime(true);
        return;
    }
    case TutorialStep::Shooting: {
        if (ui == nullptr) return;
        const auto target = Above(shooting != nullptr ? shooting->GetShootingButtonPosition() : nullptr);
        // Stays until CountShots hides it at the second shot; the race goes on meanwhile.
        ui->ShowHint(target.value_or(engine::Vector2(0.0f)), text, 0.0f, HintBehaviour::None);
        return;
    }
    case TutorialStep::HoldingBreath: {
        if (shooting != nullptr) shooting->FadeBreathButton(1.0f);
        if (ui == nullptr) return;
        const auto target = Above(shooting != nullptr ? shooting->GetBreathButtonPosition() : nullptr);
        ui->ShowHint(target.value_or(engine::Vector2(0.0f)), text, 0.0f, HintBehaviour::None);
        return;
    }
    case TutorialStep::BreathHoldingSpike: {
        if (ui == nullptr) return;
        const auto target = Above(shooting != nullptr ? shooting->GetBreathButtonPosition() : nullptr);
        // Needs no confirmation: it hides itself after 5 seconds while the race runs on.
        ui->ShowHint(target.value_or(engine::Vector2(0.0f)), text, 5.0f, HintBehaviour::Automatic);
        return;
    }
    case TutorialStep::Penalty: {
        if (ui == nullptr) return;
        // 70 pixels above the middle of the screen (screen y grows downwards here).
        const engine::Vector2 target(static_cast<float>(engine::Screen::width() / 2),
                                     static_cast<float>(engine::Screen::height() / 2 - 70));
        // Dims the scene but leaves the clock running, so the penalty continues behind the hint.
        // In a window 1080 high the target lies at 540 - 70 = 470.
        ui->ShowHint(target, text, 1.0f, HintBehaviour::Input);
        ui->ShowBackground();
        return;
    }
    case TutorialStep::BoostPickUp: {
        // The clock stops until the boost control is pressed: it must be usable even
        // when the energy has run out and the race has switched it off.
        if (engine::CanvasGroup* group = boost != nullptr ? boost->hider.Get() : nullptr) group->interactable = true;
        if (ui == nullptr) return;
        ui->ShowHint(boostTarget().value_or(engine::Vector2(0.0f)), text, 1.0f, HintBehaviour::Input);
        ui->ShowBackground();
        ui->SlowDownTime(true);
        return;
    }
    case TutorialStep::Finish: {
        if (ui == nullptr) return;
        // The coach remains after the 10 seconds; the OnFinished handler brings up the play button
        // alongside.
        ui->ShowCoach(text, 10.0f, true);
        ui->ShowBackground();
        return;
    }
    }
    // Each case returns, so this is reached by a value outside the enumeration.
    throw std::out_of_range("step");
}

void TutorialTrack::PlaceTriggers(race::Track& track) {
    engine::GameObject& root = track.gameObject();
    const engine::GameObject* start = nullptr;
    const engine::GameObject* pickUp = nullptr;
    // Looks at direct children by exact name; with several of the same name the last one counts.
    // If one isn't found, its volume is left out and that hint doesn't appear by itself.
    for (const auto& child : root.children()) {
        if (child->name() == "StartingLine") start = child.get();
        if (child->name() == "BoostPickUp 0") pickUp = child.get();
    }
    auto place = [&root](const char* name, float x, TutorialStep step) {
        engine::GameObject& volume = engine::GameObject::Create(name, &root);
        volume.transform().SetPosition(engine::Vector3(x, 0.0f, 0.0f));
        engine::Collider::AddBox(volume, engine::Vector3(0.0f), engine::Vector3(2.0f, 400.0f, 60.0f), true);
        // The leading :: is required: inside TutorialTrack the plain name means the method
        // TutorialTrigger, not the component type.
        volume.AddComponent<::TutorialTrigger>().stepType = step;
    };
    if (start != nullptr) {
        place("TutorialTrigger Boost", start->transform().position().x + kBoostTriggerAfterStart, TutorialStep::Boost);
    }
    if (pickUp != nullptr) {
        place("TutorialTrigger BoostPickUp", pickUp->transform().position().x - kPickUpTriggerBefore,
              TutorialStep::BoostPickUp);
    }
}

void TutorialTrack::LoadNextTrack() {
    // Ignores further presses of the play button while the scene is loading.
    if (loading_) return;
    // The finish line of the second race may have started the same way back: one return only.
    if (race::GameplayManager* manager = race::GameplayManager::instance()) {
        race::Track* track = manager->track.Get();
        race::FinishLine* finish = track != nullptr ? track->finishLine.Get() : nullptr;
        if (finish != nullptr) {
            // returnStarted is shared with the finish line: whoever sets it first does the return,
            // and the other side's attempt ends here.
            if (finish->returnStarted) return;
            finish->returnStarted = true;
        }
    }
    loading_ = true;
    // The clock may still be stopped or on its way back to 1 when the button is pressed.
    engine::Runtime::Get().SetTimeScale(1.0f);
    engine::StartCoroutine(*this, LoadTutorialScreen());
}

engine::Routine TutorialTrack::LoadTutorialScreen() {
    engine::SceneManager& scenes = engine::Runtime::Get().scenes();
    // Remembered before loading, because the active scene changes below and the race scene must
    // still be known for unloading.
    engine::Scene* raceScene = scenes.GetActiveScene();
    // Loaded additively so that the race scene, which holds this component and its coroutine,
    // survives until the new scene is there. Unloading comes last for the same reason.
    auto load = scenes.LoadSceneAsync(race::RaceReturn::kTutorialBuildIndex, engine::LoadSceneMode::Additive);
    co_await engine::WaitFor(load);
    if (load->scene() != nullptr) scenes.SetActiveScene(load->scene());
    engine::Log::Info("Calling tutorial menu");
    if (raceScene != nullptr) scenes.UnloadSceneAsync(raceScene);
}

void TutorialTrigger::OnTriggerEnter(engine::Collider& other) {
    // Other colliders, such as those of other skiers, pass through without effect.
    if (other.gameObject().GetComponent<race::LocalPlayer>() == nullptr) return;
    if (TutorialTrack* track = TutorialTrack::instance()) track->TutorialTrigger(stepType);
}
