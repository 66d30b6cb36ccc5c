#pragma once

#include "engine/component.h"
#include "race/game_data_holder.h"

#include <string>
#include <vector>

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

    StartingSequenceData values;
    std::string arenaName, venueName, disciplineInfo, bestTime, number;
    std::string arenaIcon, arenaFlagIcon;

    // What the sequence did and when (game time), for tests and diagnostics.
    struct Step {
        std::string what;
        double time;
    };
    std::vector<Step> steps;

    void Init(Track& track);
    // Length of the intro played one way.
    float IntroLength() const;
    // From Init to the race start: the intro both ways, the pause, three numbers and the GO slide.
    float TimeToRaceStart() const;

    void PlayRaceInfoSeq();
    void StarRace();

private:
    void Note(const std::string& what);
};

}  // namespace race
