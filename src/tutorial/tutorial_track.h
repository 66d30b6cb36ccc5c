#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "engine/signal.h"
#include "engine/tween.h"

namespace engine {
class Button;
class CanvasGroup;
class Collider;
class GameObject;
class Image;
class Label;
class Scene;
}  // namespace engine

namespace race {
class LocalPlayer;
class Track;
}  // namespace race

// The in-race hints (not the tutorial's step counter).
enum class TutorialStep { Boost = 0, Shooting, HoldingBreath, BreathHoldingSpike, Penalty, BoostPickUp, Finish };

// What a hint does once its display time has run out.
enum class HintBehaviour { Automatic = 0, Input, None };

struct TutorialTranslation {
    TutorialStep step = TutorialStep::Boost;
    std::string translationKey;
    std::string text;  // shown while the text store has no value for the key
};

// The hint canvas of a tutorial race: the speech bubble, the coach, the dimmer behind a
// hint and the finish's play button. Its animations run in unscaled time, so they go on
// while a hint holds the clock at 0.
class TutorialUi : public engine::Component {
public:
    static constexpr float kTimeScaleSeconds = 0.75f;

    float transitionSpeed = 0.3f;
    engine::Handle<engine::Button> globalButton;
    engine::Handle<engine::Image> globalImage;
    engine::Handle<engine::Image> coachImage;
    engine::Handle<engine::GameObject> coachPos;  // where the coach's bubble points
    engine::Handle<engine::Button> playButton;
    engine::Handle<engine::CanvasGroup> playGroup;
    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Handle<engine::Image> hintImage;
    engine::Handle<engine::Label> hintContent;
    engine::Handle<engine::CanvasGroup> hintGroup;
    bool coachVisible = false;
    bool hintVisible = false;
    bool canConfirm = false;

    // `target` in screen coordinates; `content` the text to show.
    void ShowHint(engine::Vector2 target, const std::string& content, float duration, HintBehaviour behaviour);
    // Moves the bubble over `target` (screen coordinates) and inside the window.
    static void KeepInWindow(engine::Image& bubble, engine::Vector2 target);
    void HideHint();
    void ShowBackground();
    void SlowDownTime(bool shouldSlowDown);
    void ShowCoach(const std::string& content, float duration, bool waitingForInput);
    void HideCoach();
    void OnTutorialStepComplete();
    void ShowPlayButton();

private:
    engine::Tween hintSequence_;
    engine::Tween coachSequence_;
    engine::Tween timeTween_;
};

// The tutorial layer of a tutorial race: listens to the race's events and shows the hints
// on its canvas; its trigger volumes start the boost hints where the local skier passes.
class TutorialTrack : public engine::Component {
public:
    static constexpr int kHoldBreathShot = 3;
    static constexpr int kHideShootingShot = 2;
    static constexpr int kHideBreathShot = 5;

    engine::Handle<TutorialUi> canvas;
    std::vector<TutorialTranslation> translations;
    int shotsFired = 0;
    int outOfBreath = 0;

    static TutorialTrack* instance() { return instance_.Get(); }

    // Adds the tutorial layer to a race scene whose match record is a tutorial race.
    static void AddToRaceScene(engine::Scene& scene);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Shows the hint of `step`; a value outside the enumeration is refused with an
    // out-of-range error naming "step" and shows nothing.
    void TutorialTrigger(TutorialStep step);
    std::string GetKey(TutorialStep step) const;
    // Back to the tutorial scene (the finish's play button); once per race.
    void LoadNextTrack();
    void OnRaceStart();
    void CountShots();

private:
    std::string HintText(TutorialStep step) const;
    void OnLocalPlayer(race::LocalPlayer* skier);
    void OnOutOfBreath(bool isOut);
    void PlaceTriggers(race::Track& track);
    engine::Routine LoadTutorialScreen();

    static inline engine::Handle<TutorialTrack> instance_;
    engine::ScopedSubscriptions events_;
    engine::Handle<race::LocalPlayer> skier_;
    bool loading_ = false;
    bool registered_ = false;
};

// A trigger volume on a tutorial track: the local skier's entry shows its hint.
class TutorialTrigger : public engine::Component {
public:
    TutorialStep stepType = TutorialStep::Boost;
    void OnTriggerEnter(engine::Collider& other) override;
};
