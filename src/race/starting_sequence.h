#pragma once

#include "engine/component.h"
#include "engine/easing.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/tween.h"
#include "race/game_data_holder.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Label;
class Scene;
}  // namespace engine

namespace race {

class Track;

// The race intro (arena, venue, discipline, track length, personal best) and the countdown
// "3", "2", "1", "GO!". The intro runs on the unscaled clock, forward and then back; the
// countdown runs on game time and raises the race start when "GO!" has slid in.
class StartingSequence : public engine::Component {
public:
    static constexpr float kSlideTime = 0.5f;
    static constexpr float kRowDelay = 0.25f;
    static constexpr int kCountdownBeep = 17;  // the sound table's id of the countdown beep
    // The moves of the intro and of the countdown number, in canvas units.
    static constexpr float kPanelMove = -1548.0f;
    static constexpr float kRowMove = 936.0f;
    static constexpr float kRecordMove = -55.0f;
    static constexpr float kNumberMove = 800.0f;

    StartingSequenceData values;

    // The screen: the intro panel with its banner, rows, texts and pictures, and the countdown
    // panel with its number (BuildScreen makes them).
    engine::Handle<engine::GameObject> raceInfo, countDown;
    engine::Handle<engine::Image> venueHolder;
    engine::Handle<engine::GameObject> rowOne, rowTwo, rowRecord;
    engine::Handle<engine::Label> arenaName, venueName, disciplineInfo, bestTime;
    engine::Handle<engine::Image> arenaFlagIcon, arenaIcon;
    engine::Handle<engine::Label> number;
    engine::Sequence raceInfoSequence;
    engine::Ease numberIn = engine::Ease::OutBack;
    engine::Ease numberOut = engine::Ease::InBack;

    // What the sequence did and when (game time), for tests and diagnostics.
    struct Step {
        std::string what;
        double time;
    };
    std::vector<Step> steps;

    // The intro and countdown panels on a canvas of their own in `scene`, over the race screen.
    void BuildScreen(engine::Scene& scene);
    void Init(Track& track);
    // Length of the intro played one way.
    float IntroLength() const;
    // From Init to the race start: the intro both ways, the pause, three numbers and the GO slide.
    float TimeToRaceStart() const;

    void PlayRaceInfoSeq();
    void RewindRaceInfo();
    void StarRace();

    // The countdown's moves, each started by the countdown's routine at its moment.
    void OpenCountdown();
    void SlideNumber(bool in);
    void ResetNumber(const std::string& text);
    void CloseCountdown();
    void RewindCountDownSequence();

private:
    void Note(const std::string& what);
    engine::Sequence IntroMoves(bool forward);

    engine::Sequence rewind_;
    engine::Vector3 numberStart_{0.0f};
    float countdownScale_ = 1.0f;
};

}  // namespace race
