#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"

namespace engine {

// A sound known by name (and length, when the clip table gives one). The headless
// build has no samples; a window backend plays the file of that name.
struct AudioClip {
    std::string name;
    float length = 0.0f;  // seconds; 0 when unknown
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

// A player of clips on a scene object: one clip with volume and looping for music
// or loops, and overlapping one-shots on top.
class AudioSource : public Component {
public:
    AudioClipRef clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    float dopplerLevel = 1.0f;
    bool mute = false;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const { return playing_; }
    // Plays `oneShot` once over whatever plays now, at volume × volumeScale.
    void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1.0f);
    // Seconds into the clip.
    float time() const { return position_; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    bool playing_ = false;
    bool paused_ = false;
    float position_ = 0.0f;
};

// The audio device. Headless it is silent and records what it was told, so tests
// can check what would be heard; a window run hands every event on to its device too.
class Audio {
public:
    enum class EventKind { Play, Stop, Pause, UnPause, OneShot };
    struct Event {
        EventKind kind;
        std::string sourceObject;  // name of the source's scene object
        std::string clip;          // "" when the source had no clip
        float volume = 1.0f;       // the volume it plays at (one-shots: source volume × scale)
        bool loop = false;
        float dopplerLevel = 1.0f;
        // Which source it came from, as an identity only (never dereferenced).
        const void* source = nullptr;
    };

    // Where the events go besides the record: a real audio device plays them.
    class Device {
    public:
        virtual ~Device() = default;
        virtual void Handle(const Event& event) = 0;
    };
    // The device stays the caller's; null for none (headless).
    static void SetDevice(Device* device);

    // Clips by name: the registered clip, or a new one of unknown length that is
    // registered from then on.
    static AudioClipRef Clip(const std::string& name);
    static void RegisterClip(const std::string& name, float length);
    static bool HasClip(const std::string& name);

    static void Record(Event event);
    static const std::vector<Event>& Events();
    static void ClearEvents();
    // Clears the clips and the record (tests).
    static void Reset();
};

}  // namespace engine
