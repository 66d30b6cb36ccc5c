#pragma once

#include <string>

#include "engine/audio.h"
#include "presentation/sound.h"

// One row of the sound table: a label for the row, the sound id and its clip.
struct SoundAudioClip {
    std::string name;
    Sound sound = Sound::Click;
    engine::AudioClipRef audioClip;
};
