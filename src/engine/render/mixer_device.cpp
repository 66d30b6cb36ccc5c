/*
 * Turns the engine's audio events into SDL_mixer calls. Opening starts SDL's audio and indexes the
 * sound files below the data folder by stem; a clip is read from disk when it is first played and
 * kept until the device is destroyed. Events name a source, not a channel, so a table of the
 * source last started on each channel links a later stop or pause to its sound.
 */
#include "engine/render/mixer_device.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <memory>
#include <system_error>

#include "engine/log.h"

namespace engine::render {

namespace {

constexpr int kChannels = 32;

bool IsSound(const std::filesystem::path& p) {
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".wav" || ext == ".ogg";
}

// 0.5 becomes 64 of 128, and 1.7 is held at 128.
int MixVolume(float v) { return std::clamp(static_cast<int>(std::lround(v * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME); }

}  // namespace

std::unique_ptr<MixerDevice> MixerDevice::Open(const std::string& dataRoot, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio device: ") + SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = std::string("no audio device: ") + Mix_GetError();
        // The subsystem was started above, and no device object exists yet whose destructor would
        // stop it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    std::unique_ptr<MixerDevice> d(new MixerDevice());
    d->owners_.assign(kChannels, nullptr);
    namespace fs = std::filesystem;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(dataRoot, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        // The first file found with a stem keeps it: emplace ignores a later one from another
        // folder.
        if (it->is_regular_file(ec) && IsSound(it->path()))
            d->files_.emplace(it->path().stem().string(), it->path().string());
    }
    return d;
}

MixerDevice::~MixerDevice() {
    // Channels are silenced first, so that none is still reading a chunk as it is freed.
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerDevice::Chunk(const std::string& clip) {
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    if (auto f = files_.find(clip); f != files_.end()) {
        chunk = Mix_LoadWAV(f->second.c_str());
        if (!chunk) Log::Warning("Sound " + clip + " could not be read from " + f->second + ": " + Mix_GetError());
    }
    chunks_.emplace(clip, chunk);  // a missing clip is remembered as silent
    return chunk;
}

// A finished sound leaves its source in owners_, so a match must also be playing. SDL_mixer counts
// a paused channel as playing, which lets UnPause find it.
int MixerDevice::ChannelOf(const void* source) const {
    if (!source) return -1;
    for (int ch = 0; ch < static_cast<int>(owners_.size()); ++ch)
        if (owners_[static_cast<size_t>(ch)] == source && Mix_Playing(ch)) return ch;
    return -1;
}

void MixerDevice::Handle(const Audio::Event& e) {
    using Kind = Audio::EventKind;
    switch (e.kind) {
    case Kind::Play: {
        // The source's former sound ends even when the new clip is empty or has no file.
        if (const int ch = ChannelOf(e.source); ch >= 0) Mix_HaltChannel(ch);
        Mix_Chunk* chunk = e.clip.empty() ? nullptr : Chunk(e.clip);
        if (!chunk) return;
        const int ch = Mix_PlayChannel(-1, chunk, e.loop ? -1 : 0);
        if (ch < 0) return;  // every channel busy: this sound is dropped
        // A channel keeps its volume from one sound to the next, so it is set at every start.
        Mix_Volume(ch, MixVolume(e.volume));
        owners_[static_cast<size_t>(ch)] = e.source;
        return;
    }
    case Kind::OneShot: {
        Mix_Chunk* chunk = e.clip.empty() ? nullptr : Chunk(e.clip);
        if (!chunk) return;
        const int ch = Mix_PlayChannel(-1, chunk, 0);
        if (ch < 0) return;
        Mix_Volume(ch, MixVolume(e.volume));
        // Without this, a source whose sound had ended on this channel would match again, and its
        // Stop would cut the one-shot.
        owners_[static_cast<size_t>(ch)] = nullptr;
        return;
    }
    case Kind::Stop:
        if (const int ch = ChannelOf(e.source); ch >= 0) Mix_HaltChannel(ch);
        return;
    case Kind::Pause:
        if (const int ch = ChannelOf(e.source); ch >= 0) Mix_Pause(ch);
        return;
    case Kind::UnPause:
        if (const int ch = ChannelOf(e.source); ch >= 0) Mix_Resume(ch);
        return;
    }
}

}  // namespace engine::render
