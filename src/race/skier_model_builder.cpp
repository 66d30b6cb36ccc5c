/*
 * Adds a skier's renderers, label, sounds and effects in code and wires them to the components
 * that use them. DressSpawns wraps the spawner's two prefabs, so a skier goes through Dress before
 * the spawner receives it. That has to happen before Spawner::Spawn runs, because skiers already
 * made are not touched. Dress treats both kinds alike up to the label, then gives the local skier
 * sounds and a boost effect, and the others a distance fade and a finish effect.
 */
#include "race/skier_model_builder.h"

#include "engine/audio.h"
#include "engine/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "race/alpha_distance.h"
#include "race/effects_handler.h"
#include "race/effects_starter.h"
#include "race/follower.h"
#include "race/model_materials.h"
#include "race/player.h"
#include "race/player_world_canvas.h"
#include "race/sound_handler.h"
#include "race/spawner.h"
#include "race/track.h"

#include <string>

namespace race {

namespace {

// Each source gets a child object of its own under the skier. A null clip leaves the source
// without one, as suits a source that is handed its clips when it plays.
engine::AudioSource& Source(engine::GameObject& skier, const std::string& name, const char* clip, bool loop) {
    engine::GameObject& o = engine::GameObject::Create(name, &skier);
    engine::AudioSource& s = o.AddComponent<engine::AudioSource>();
    if (clip) s.clip = engine::Audio::Clip(clip);
    s.loop = loop;
    return s;
}

}  // namespace

void SkierModelBuilder::Dress(engine::GameObject& skier, bool local) {
    ModelMaterials& materials = skier.AddComponent<ModelMaterials>();
    // The body and rifle slot counts come from ModelMaterials itself, so renderers and painter
    // agree on them.
    materials.bodyRenderer = ModelRenderer::Make("Body", ModelMaterials::kBodySlots);
    materials.gunRenderer = ModelRenderer::Make("Rifle", ModelMaterials::kRifleSlots);
    materials.leftPoleRenderer = ModelRenderer::Make("LeftPole", 1);
    materials.rightPoleRenderer = ModelRenderer::Make("RightPole", 1);
    materials.leftSkiRenderer = ModelRenderer::Make("LeftSki", 1);
    materials.rightSkiRenderer = ModelRenderer::Make("RightSki", 1);

    engine::GameObject& label = engine::GameObject::Create("PositionLabel", &skier);
    // A child of the skier, so it moves along at 2.4 units above the skier's origin.
    label.transform().SetLocalPosition({0.0f, 2.4f, 0.0f});
    PlayerWorldCanvas& canvas = label.AddComponent<PlayerWorldCanvas>();
    canvas.group = &label.AddComponent<engine::CanvasGroup>();
    engine::GameObject& holder = engine::GameObject::Create("PositionHolder", &label);
    engine::Label& text = holder.AddComponent<engine::Label>();
    text.fontSize = 0.4f;
    canvas.positionHolder = &holder;
    canvas.positionText = &text;
    // The Player component has to be on the skier already; otherwise the label is built but no
    // player is linked to it.
    if (Player* player = skier.GetComponent<Player>()) player->playerCanvas = &canvas;

    if (local) {
        SoundHandler& sounds = skier.AddComponent<SoundHandler>();
        // Has no clip or loop, because SoundHandler::PlaySound passes a clip with each one-shot.
        sounds.source = &Source(skier, "OneShots", nullptr, false);
        // The loops' clips are the sound table's clips of the same sounds (data/sounds/).
        sounds.wind = &Source(skier, "WindLoop", "AmbientWindSound", true);
        sounds.skiing = &Source(skier, "SkiingLoop", "SkiingSound", true);
        sounds.breathing = &Source(skier, "BreathingLoop", "BreathingSound", true);
        sounds.heartBeat = &Source(skier, "HeartBeatLoop", "HeartBeatSound", true);
        EffectsHandler& effects = skier.AddComponent<EffectsHandler>();
        effects.trailVfx = std::make_shared<ParticleEffect>();
        // Captures nothing, so it can run long after Dress has returned; each call makes a new
        // boost object under the given parent.
        effects.effectPrefab = [](engine::GameObject* parent) -> engine::GameObject& {
            engine::GameObject& boost = engine::GameObject::Create("BoostEffect", parent);
            boost.AddComponent<Effect>();
            boost.AddComponent<Follower>();
            return boost;
        };
    } else {
        skier.AddComponent<AlphaDistance>();
        EffectsStarter& starter = skier.AddComponent<EffectsStarter>();
        Effect& effect = skier.AddComponent<Effect>();
        // This effect sits on the skier itself and exists from the start, while the local skier's
        // boost effect is made on demand.
        effect.type = EffectsType::NpcFinishDisappear;
        starter.effects.emplace_back(&effect);
    }
}

void SkierModelBuilder::DressSpawns(Track& placed) {
    Spawner* spawner = placed.spawner.Get();
    if (!spawner) return;
    auto dressed = [](engine::Prefab skier, bool local) -> engine::Prefab {
        // An empty prefab stays empty. Wrapped, it would look set, pass the check in
        // Spawner::Spawn and then fail when called.
        if (!skier) return skier;
        // Holds its own copy of the original prefab, since the spawner's field is about to be
        // replaced by this very wrapper.
        return [skier, local](engine::GameObject* parent) -> engine::GameObject& {
            engine::GameObject& made = skier(parent);
            Dress(made, local);
            return made;
        };
    };
    // Do this once per spawner: a second pass would wrap the wrapper, and each skier would be
    // dressed twice.
    spawner->localPlayerPrefab = dressed(spawner->localPlayerPrefab, true);
    spawner->npcPlayerPrefab = dressed(spawner->npcPlayerPrefab, false);
}

}  // namespace race
