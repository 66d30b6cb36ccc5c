#pragma once

#include "engine/audio.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "presentation/sound.h"

namespace race {

// The local skier's sounds: one-shots by sound id on top of each other, and four loops
// (wind, skiing, breathing, heartbeat) that pause and resume where they were. Everything is
// silent in a developer race and while the player has sound effects off.
class SoundHandler : public engine::Component {
public:
    engine::Handle<engine::AudioSource> source;
    engine::Handle<engine::AudioSource> wind;
    engine::Handle<engine::AudioSource> skiing;
    engine::Handle<engine::AudioSource> breathing;
    engine::Handle<engine::AudioSource> heartBeat;

    void PlaySound(Sound sound, float volume);
    void PlayWindSound(bool play);
    void PlaySkiingSound(bool play);
    void PlayHeartBeatSound(bool play);
    void PlayBreathingSound(bool play);

    // Sound effects may play: not a developer race, and the player's SFX flag is on.
    static bool SoundsOn();
    // A race sound by its number in the sound table, on the local skier's handler; numbers
    // outside the table and races without a local skier play nothing. The race's services
    // hand their sounds on through this.
    static bool PlayForLocalSkier(int soundId, float volume);

private:
    void Loop(engine::AudioSource* loop, bool play);
};

}  // namespace race
