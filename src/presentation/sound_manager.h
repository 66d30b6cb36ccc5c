#pragma once

#include <string>

#include "engine/audio.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "presentation/sound.h"
#include "profile/music_hooks.h"

namespace engine {
class GameObject;
}

// The menu music and the one-shot interface sounds, silenced by the player's
// music and sound settings; also where every part of the game turns a sound id
// into its clip. Each scene that plays sounds has one; the newest takes over.
class SoundManager : public engine::Component, public MusicHooks {
public:
    using Sound = ::Sound;

    static inline engine::Handle<SoundManager> instance;

    engine::Handle<engine::GameObject> oneShotGameObject;
    engine::Handle<engine::AudioSource> oneShotAudioSource;
    engine::Handle<engine::AudioSource> MusicAudioSource;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void PlaySound(Sound sound);
    // The second form: plays on the one-shot source as it is; `source` is not used.
    void PlaySound(Sound sound, engine::AudioSource* source);
    engine::AudioClipRef GetAudioClip(Sound sound) const;
    void UpdateMusic() override;
    void ToggleMusic();
    void PlaySoundName(const std::string& name);

    // The player's flags; both count as on while no player object exists.
    static bool MusicAllowed();
    static bool SoundsAllowed();
};
