#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio.h"

namespace engine::render {

// Plays the engine's audio events through SDL_mixer: a clip sounds from a WAV or
// OGG file of its name anywhere under the data folder, and a clip with no file stays
// silent. Volumes are the events' own (the sound settings already rule them).
class MixerDevice : public Audio::Device {
public:
    // Null when no audio device can be opened; the game then runs silent.
    static std::unique_ptr<MixerDevice> Open(const std::string& dataRoot, std::string& error);
    ~MixerDevice() override;

    void Handle(const Audio::Event& event) override;
    int Playing() const { return Mix_Playing(-1); }
    // The clips found as files.
    size_t clipFileCount() const { return files_.size(); }

private:
    MixerDevice() = default;
    Mix_Chunk* Chunk(const std::string& clip);
    int ChannelOf(const void* source) const;

    std::unordered_map<std::string, std::string> files_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::vector<const void*> owners_;  // by channel: the source playing there
};

}  // namespace engine::render
