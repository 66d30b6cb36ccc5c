/*
 * Plays music and one-shot sounds through two audio sources and finds clips by sound id in the
 * preloaded assets. Awake claims the shared instance and registers for music updates, Start brings
 * the music in line with the player's setting, and OnDestroy gives up both claims. The
 * single-argument PlaySound creates the one-shot source on demand; the two-argument form only
 * reuses it and plays nothing while it is absent.
 */
#include "presentation/sound_manager.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "presentation/preloaded_assets.h"
#include "profile/player_manager.h"

bool SoundManager::MusicAllowed() {
    const PlayerManager* player = PlayerManager::Instance();
    return !player || player->Music;
}

bool SoundManager::SoundsAllowed() {
    const PlayerManager* player = PlayerManager::Instance();
    return !player || player->SFX;
}

void SoundManager::Awake() {
    if (SoundManager* older = instance.Get(); older && older != this) {
        engine::Log::Warning("More than one instance of SoundManager found");
        // Each manager sits on an object of its own, so this never takes a kept object with it.
        engine::GameObject::Destroy(&older->gameObject());
    }
    instance = this;
    engine::AudioSource* music = GetComponent<engine::AudioSource>();
    if (!music) music = &gameObject().AddComponent<engine::AudioSource>();
    MusicAudioSource = music;
    MusicLink::Register(*this, *this);
}

void SoundManager::Start() { UpdateMusic(); }

void SoundManager::OnDestroy() {
    MusicLink::Unregister(*this);
    // A newer manager may already hold the instance, so only the current holder clears it.
    if (instance.Get() == this) instance.Reset();
}

// The first row with a matching id wins. Missing assets and a missing row both end in the error
// log and a null clip, so callers must test the result.
engine::AudioClipRef SoundManager::GetAudioClip(Sound sound) const {
    if (const PreloadedAssets* assets = PreloadedAssets::instance.Get())
        for (const SoundAudioClip& row : assets->soundAudioClipArray)
            if (row.sound == sound) return row.audioClip;
    engine::Log::Error(std::string("Sound ") + SoundName(sound) + " not found!");
    return nullptr;
}

void SoundManager::PlaySound(Sound sound) {
    if (!SoundsAllowed()) return;
    if (!oneShotGameObject) {
        engine::Scene* active = engine::Scenes::Get().GetActiveScene();
        engine::GameObject& o =
            active ? engine::GameObject::Create(*active, "Sound") : engine::GameObject::Create("Sound");
        oneShotGameObject = &o;
        oneShotAudioSource = &o.AddComponent<engine::AudioSource>();
    }
    const engine::AudioClipRef clip = GetAudioClip(sound);
    engine::AudioSource* source = oneShotAudioSource.Get();
    if (!clip || !source) return;
    // The volume belongs to the shared source and outlasts this call, so it is set for each sound.
    // The two-argument form plays at whatever volume was left here.
    source->volume = clip->name == "StarSound" ? 0.2f : 1.0f;
    source->dopplerLevel = 0.0f;
    source->PlayOneShot(clip);
}

void SoundManager::PlaySound(Sound sound, engine::AudioSource* /*source*/) {
    if (!SoundsAllowed()) {
        engine::Log::Info("SFX are turned off");
        return;
    }
    engine::AudioSource* oneShot = oneShotAudioSource.Get();
    if (!oneShot) return;
    if (const engine::AudioClipRef clip = GetAudioClip(sound)) oneShot->PlayOneShot(clip);
}

void SoundManager::UpdateMusic() {
    engine::AudioSource* music = MusicAudioSource.Get();
    if (!music) return;
    if (!MusicAllowed()) {
        music->Stop();
        return;
    }
    // A track that is already playing is left alone, so repeated updates do not call Play on it
    // again.
    if (!music->isPlaying()) music->Play();
}

void SoundManager::ToggleMusic() {
    if (!MusicAllowed()) return;
    engine::AudioSource* music = MusicAudioSource.Get();
    if (!music) return;
    if (music->isPlaying()) {
        music->Stop();
        engine::Log::Info("Music turning OFF");
    } else {
        music->Play();
        engine::Log::Info("Music turning ON");
    }
}

void SoundManager::PlaySoundName(const std::string& /*name*/) {}
