/*
 * Plays race sounds for the local skier, with SoundsOn asked before each one. One-shots fetch
 * their clip from the sound manager at each call, while the loops use the clip already on their
 * source and share Loop. Callers without a handler at hand come in through PlayForLocalSkier.
 */
#include "race/sound_handler.h"

#include "engine/log.h"
#include "presentation/sound_manager.h"
#include "race/gameplay_manager.h"
#include "race/local_player.h"

namespace race {

bool SoundHandler::SoundsOn() {
    const GameplayManager* manager = GameplayManager::instance();
    // With no race manager, the player's setting alone decides.
    if (manager && manager->debugMode) return false;
    return SoundManager::SoundsAllowed();
}

bool SoundHandler::PlayForLocalSkier(int soundId, float volume) {
    // Checked before the cast to Sound; valid numbers run from 0 to kSoundCount - 1.
    if (soundId < 0 || soundId >= kSoundCount) return false;
    const GameplayManager* manager = GameplayManager::instance();
    const LocalPlayer* local = manager ? manager->localPlayer.Get() : nullptr;
    SoundHandler* handler = local ? local->GetComponent<SoundHandler>() : nullptr;
    if (!handler) return false;
    handler->PlaySound(static_cast<Sound>(soundId), volume);
    // True means a handler was found, not that a sound was heard: PlaySound may still stay silent.
    return true;
}

void SoundHandler::PlaySound(Sound sound, float volume) {
    if (!SoundsOn()) return;
    SoundManager* manager = SoundManager::instance.Get();
    if (!manager) {
        engine::Log::Error("Sound manager does not exist. Are you in Debug mode?");
        return;
    }
    if (engine::AudioSource* s = source.Get()) s->PlayOneShot(manager->GetAudioClip(sound), volume);
}

void SoundHandler::Loop(engine::AudioSource* loop, bool play) {
    if (!loop || !SoundsOn()) return;
    if (!play) {
        loop->Pause();
        return;
    }
    // A paused loop goes on where it stopped; a loop that never ran starts from its beginning.
    if (loop->isPlaying()) return;
    // UnPause comes first, so Play is reached only when there was no pause to end.
    loop->UnPause();
    if (!loop->isPlaying()) loop->Play();
}

void SoundHandler::PlayWindSound(bool play) { Loop(wind.Get(), play); }
void SoundHandler::PlaySkiingSound(bool play) { Loop(skiing.Get(), play); }
void SoundHandler::PlayHeartBeatSound(bool play) { Loop(heartBeat.Get(), play); }
void SoundHandler::PlayBreathingSound(bool play) { Loop(breathing.Get(), play); }

}  // namespace race
