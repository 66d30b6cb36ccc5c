/*
 * Turns calls on audio sources into events and keeps the clip table, the event record and the
 * optional device in one shared state. Play, Stop, Pause and UnPause first change the source's own
 * flags, then send an event through Audio::Record(), which passes it to the device before storing
 * it. Playback time is tracked here and not by the device: Update() advances the position and ends
 * or wraps a clip of known length.
 */
#include "engine/audio.h"

#include <unordered_map>

#include "engine/game_object.h"
#include "engine/runtime.h"

namespace engine {

namespace {

struct AudioState {
    std::unordered_map<std::string, AudioClipRef> clips;
    std::vector<Audio::Event> events;
    Audio::Device* device = nullptr;
};

AudioState& State() {
    static AudioState s;
    return s;
}

}  // namespace

AudioClipRef Audio::Clip(const std::string& name) {
    auto& clips = State().clips;
    if (auto it = clips.find(name); it != clips.end()) return it->second;
    // A name asked for before it is registered gets length 0, and later calls share this same
    // clip.
    auto clip = std::make_shared<const AudioClip>(AudioClip{name, 0.0f});
    clips.emplace(name, clip);
    return clip;
}

void Audio::RegisterClip(const std::string& name, float length) {
    // This swaps the table entry, not the clip, so sources holding the old reference keep the old
    // length. Zero or negative lengths become 0, meaning unknown.
    State().clips[name] = std::make_shared<const AudioClip>(AudioClip{name, length > 0.0f ? length : 0.0f});
}

bool Audio::HasClip(const std::string& name) { return State().clips.count(name) > 0; }

void Audio::SetDevice(Device* device) { State().device = device; }

void Audio::Record(Event event) {
    if (Device* device = State().device) device->Handle(event);
    // The record is for tests and short runs; a long headless run keeps only the recent part.
    auto& events = State().events;
    // At 4096 events the oldest 2048 go at once, so the shift happens once per 2048 events, not on
    // each one.
    if (events.size() >= 4096) events.erase(events.begin(), events.begin() + 2048);
    events.push_back(std::move(event));
}

const std::vector<Audio::Event>& Audio::Events() { return State().events; }

void Audio::ClearEvents() { State().events.clear(); }

// The device stays set.
void Audio::Reset() {
    State().clips.clear();
    State().events.clear();
}

void AudioSource::Awake() {
    if (playOnAwake && clip) Play();
}

void AudioSource::Play() {
    // Without a clip the source does not start, yet a Play event with an empty clip name is still
    // recorded.
    playing_ = clip != nullptr;
    paused_ = false;
    position_ = 0.0f;
    Audio::Record({Audio::EventKind::Play, gameObject().name(), clip ? clip->name : "", mute ? 0.0f : volume, loop,
                   dopplerLevel, this});
}

void AudioSource::Stop() {
    // A paused source counts as well; stopping an idle one records nothing.
    const bool was = playing_ || paused_;
    playing_ = false;
    paused_ = false;
    position_ = 0.0f;
    if (was)
        Audio::Record(
            {Audio::EventKind::Stop, gameObject().name(), clip ? clip->name : "", volume, loop, dopplerLevel, this});
}

void AudioSource::Pause() {
    if (!playing_) return;
    playing_ = false;
    paused_ = true;
    Audio::Record(
        {Audio::EventKind::Pause, gameObject().name(), clip ? clip->name : "", volume, loop, dopplerLevel, this});
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    playing_ = true;
    Audio::Record(
        {Audio::EventKind::UnPause, gameObject().name(), clip ? clip->name : "", volume, loop, dopplerLevel, this});
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
    if (!oneShot) return;
    Audio::Record({Audio::EventKind::OneShot, gameObject().name(), oneShot->name, mute ? 0.0f : volume * volumeScale,
                   false, dopplerLevel, this});
}

void AudioSource::Update() {
    if (!playing_ || !clip) return;
    // Sounds play on in real time whatever the game's time scale.
    position_ += Time::unscaledDeltaTime() * pitch;
    if (clip->length > 0.0f && position_ >= clip->length) {
        if (loop) {
            // Removes all whole loops at once, for a frame longer than the clip: length 2 and
            // position 5.5 give 5.5 - 2 * 2 = 1.5.
            position_ -= clip->length * static_cast<float>(static_cast<int>(position_ / clip->length));
        } else {
            // A clip that runs out records no Stop event.
            playing_ = false;
            position_ = 0.0f;
        }
    }
}

void AudioSource::OnDisable() {
    // A source that goes inactive falls silent, as a device source does.
    if (playing_) Stop();
}

}  // namespace engine
